// Checked parsing of command arguments and the answer line of a command.
#include "frontends/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "io/file_store.h"

namespace knobless {

using nlohmann::ordered_json;

// The comment sign cuts the line wherever it stands, even inside a word: "tap a#b" gives "tap" and
// "a". Words are split at whitespace with no quoting, so an argument cannot contain a space.
std::vector<std::string> commandWords(std::string_view line) {
  const auto hash = line.find('#');
  if (hash != std::string_view::npos) line = line.substr(0, hash);
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The command's own name is words[0], hence the one added to the count.
void needArguments(const std::vector<std::string>& words, std::size_t count, const char* usage) {
  if (words.size() != count + 1) throw CommandError(std::string("usage: ") + usage);
}

// Works on unsigned bytes so that the shifts and comparisons hold above 0x7f. Byte 0x1b has the
// halves 1 and 11 and comes out as \x1b.
std::string CommandError::escapedBytes(std::string_view text) {
  std::string out;
  auto escape = [&](unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) {
      escape(c);
      ++i;
      continue;
    }
    // A whole UTF-8 sequence passes as it is; a broken one is shown byte by byte.
    const std::size_t length = c < 0x80         ? 1
                               : (c >> 5) == 6  ? 2
                               : (c >> 4) == 14 ? 3
                               : (c >> 3) == 30 ? 4
                                                : 0;
    // The length is checked before the following bytes are read, so a sequence cut off by the end
    // of the text counts as broken. For 0xC3 0xA9 the first byte gives length 2 and 0xA9 >> 6 is
    // 2, so both pass; 0xC3 before "a" is escaped alone and "a" is looked at afresh.
    bool whole = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; whole && k < length; ++k)
      whole = (static_cast<unsigned char>(text[i + k]) >> 6) == 2;
    if (!whole) {
      escape(c);
      ++i;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

double parseSeconds(const std::string& text, double most) {
  // Checked before strtod, which would also take signs, exponents, hexadecimal, "inf" and leading
  // blanks. "12" and "0.5" pass; ".5", "5." and "1e3" are refused.
  const bool decimal = !text.empty() &&
                       text.find_first_not_of("0123456789.") == std::string::npos &&
                       std::count(text.begin(), text.end(), '.') <= 1 && text != "." &&
                       text.front() != '.' && text.back() != '.';
  char* end = nullptr;
  errno = 0;
  const double v = decimal ? std::strtod(text.c_str(), &end) : 0;
  // The order matters: end is still null when the text was not decimal, so !decimal has to be
  // tested before *end.
  if (!decimal || *end != '\0' || errno == ERANGE || !std::isfinite(v) || v < 0 || v > most) {
    throw CommandError("wait needs a number of seconds from 0 to " +
                       std::to_string(static_cast<long long>(most)) + ", got '" + text + "'");
  }
  return v;
}

// An empty text leaves strtol's end on the terminator just as a full parse does, so it is refused
// separately. The range is compared as long, before the cast, so the narrowing to int cannot
// change the value.
int parseCoordinate(const std::string& text, const char* axis, int least, int most) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno == ERANGE || v < least || v > most)
    throw CommandError(std::string("needs an integer ") + axis + " from " + std::to_string(least) +
                       " to " + std::to_string(most) + ", got '" + text + "'");
  return static_cast<int>(v);
}

// Whichever type the field holds picks the JSON type, so numbers stay numbers and strings stay
// strings.
ordered_json fieldJson(const FieldValue& value) {
  return std::visit([](const auto& x) { return ordered_json(x); }, value);
}

// Goes through Session::tap, so the session's own rules decide; a result other than Tapped becomes
// the command's error, with the reason spelled out.
void tapByName(Session& session, Scene& scene, const std::string& name) {
  SceneObject* o = scene.find(name);
  if (!o) throw CommandError("no scene object named '" + name + "'");
  const TapResult r = session.tap(*o);
  if (r != TapResult::Tapped) throw CommandError("cannot tap '" + name + "': it " + describe(r));
}

std::string answerCommand(const std::function<void(ordered_json&)>& body, bool& failed,
                          PreferenceStore* prefs) {
  ordered_json answer;
  answer["ok"] = true;
  if (prefs) prefs->takeCommitError();  // a failure before this command is not its own
  try {
    body(answer);
    failed = false;
    if (prefs)
      if (auto error = prefs->takeCommitError()) answer["save_error"] = *error;
  } catch (const CommandError& e) {
    failed = true;
    // Starts the answer again, so fields the body added before it threw do not appear beside the
    // error.
    answer = ordered_json();
    answer["ok"] = false;
    answer["error"] = e.message;
  } catch (const std::exception& e) {
    failed = true;
    answer = ordered_json();
    answer["ok"] = false;
    answer["error"] = CommandError::escapedBytes(e.what());
  }
  // Indent -1 keeps the answer on one line. This runs outside the try, so invalid UTF-8 in a field
  // is replaced instead of making dump throw.
  return answer.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

ordered_json storedSave(const std::string& path) {
  ordered_json store = ordered_json::object();
  std::ifstream file(path, std::ios::binary);
  if (!file) return store;
  std::stringstream text;
  text << file.rdbuf();
  const SaveContents save = parseSave(text.str());
  for (const auto& [key, value] : save.entries) store[key] = value;
  // Foreign keys and values are held as JSON text, so both are parsed back here; the key is itself
  // a quoted JSON string. Being written second, they win over an entry of the same key.
  for (const auto& [key, value] : save.foreign)
    store[ordered_json::parse(key).get<std::string>()] = ordered_json::parse(value);
  return store;
}

// A blank line returns before `failed` is touched, so it keeps the value of the previous command.
// Lookup and argument checks run inside the body, which turns their CommandErrors into JSON
// answers.
std::optional<std::string> runCommandLine(std::span<const Command> table, std::string_view line,
                                          bool& failed, PreferenceStore* prefs) {
  const std::vector<std::string> words = commandWords(line);
  if (words.empty()) return std::nullopt;
  return answerCommand(
      [&](ordered_json& answer) {
        for (const Command& c : table) {
          if (c.name != words[0]) continue;
          // A string_view need not end in a zero byte, so the usage is copied; the temporary lives
          // until needArguments returns.
          needArguments(words, c.arguments, std::string(c.usage).c_str());
          c.run(words, answer);
          return;
        }
        throw CommandError("unknown command '" + words[0] + "' (" + commandNames(table) + ")");
      },
      failed, prefs);
}

std::string commandNames(std::span<const Command> table) {
  std::string names;
  for (const Command& c : table) {
    if (!names.empty()) names += ", ";
    names += c.name;
  }
  return names;
}

std::string usageText(std::span<const Command> table) {
  std::string text;
  for (const Command& c : table) {
    text += c.usage;
    text += "\n";
  }
  return text;
}

}  // namespace knobless
