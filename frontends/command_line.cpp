// Checked parsing of command arguments and the answer line of a command.
#include "frontends/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "io/file_store.h"

namespace knobless {

using nlohmann::ordered_json;

std::vector<std::string> commandWords(std::string_view line) {
  // A # starts a comment anywhere, even within a word: "tap#door" leaves "tap". The rest is split
  // at white space with no quoting, so an argument cannot contain a space.
  const auto hash = line.find('#');
  if (hash != std::string_view::npos) line = line.substr(0, hash);
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

void needArguments(const std::vector<std::string>& words, std::size_t count, const char* usage) {
  // words[0] is the command itself, hence one more word than there are arguments.
  if (words.size() != count + 1) throw CommandError(std::string("usage: ") + usage);
}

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
    // Control characters, line breaks among them, are spelled out, so the result stays on one
    // line: byte 0x1b becomes the four characters \x1b.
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
    // A length of 0 means the byte cannot start a sequence, and one that runs past the end of the
    // text is not whole either. The loop then wants the top bits 10 in each following byte.
    bool whole = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; whole && k < length; ++k)
      whole = (static_cast<unsigned char>(text[i + k]) >> 6) == 2;
    if (!whole) {
      // Only the first byte is used up, so the next one is judged afresh: the bytes e3 41 come out
      // as \xe3 followed by A.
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
  // The spelling is checked first because strtod alone would also take signs, leading spaces,
  // exponents, hexadecimal and "inf". A point needs digits on both sides, so "0.5" passes while
  // ".5" and "5." do not.
  const bool decimal = !text.empty() &&
                       text.find_first_not_of("0123456789.") == std::string::npos &&
                       std::count(text.begin(), text.end(), '.') <= 1 && text != "." &&
                       text.front() != '.' && text.back() != '.';
  char* end = nullptr;
  errno = 0;
  const double v = decimal ? std::strtod(text.c_str(), &end) : 0;
  // The test of decimal must come first: without a decimal spelling strtod was not called and end
  // is still null.
  if (!decimal || *end != '\0' || errno == ERANGE || !std::isfinite(v) || v < 0 || v > most) {
    throw CommandError("wait needs a number of seconds from 0 to " +
                       std::to_string(static_cast<long long>(most)) + ", got '" + text + "'");
  }
  return v;
}

int parseCoordinate(const std::string& text, const char* axis, int least, int most) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  // An empty text needs its own test, as strtol leaves end at its terminating zero and answers 0.
  // "12a" stops at the a and is refused. The range is compared as long, before the cast to int
  // could cut anything off.
  if (text.empty() || *end != '\0' || errno == ERANGE || v < least || v > most)
    throw CommandError(std::string("needs an integer ") + axis + " from " + std::to_string(least) +
                       " to " + std::to_string(most) + ", got '" + text + "'");
  return static_cast<int>(v);
}

ordered_json fieldJson(const FieldValue& value) {
  return std::visit([](const auto& x) { return ordered_json(x); }, value);
}

void tapByName(Session& session, Scene& scene, const std::string& name) {
  SceneObject* o = scene.find(name);
  if (!o) throw CommandError("no scene object named '" + name + "'");
  const TapResult r = session.tap(*o);
  if (r != TapResult::Tapped) throw CommandError("cannot tap '" + name + "': it " + describe(r));
}

namespace {

// The member of an answer that holds its raw fields: a name no command uses.
constexpr const char* kRawFields = "\u0001raw";

// A validated JSON text without the spaces between its tokens, so that it fits on one line.
void appendCompact(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A string is copied whole, since the spaces inside it are content and not layout.
    if (c == '"') {
      const std::size_t start = i;
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
      out.append(text.substr(start, i - start + 1));
    } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
      out += c;
    }
  }
}

}  // namespace

void setRawField(ordered_json& answer, std::string_view name, std::string jsonText) {
  // The text is parked as a string under a reserved member, and answerCommand later splices it in
  // unquoted. It is not parsed on the way, so it must be valid JSON without line breaks.
  answer[kRawFields][std::string(name)] = std::move(jsonText);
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
    // Starting afresh drops the fields, raw ones included, that the body had set before it threw.
    answer = ordered_json();
    answer["ok"] = false;
    answer["error"] = e.message;
  } catch (const std::exception& e) {
    failed = true;
    answer = ordered_json();
    answer["ok"] = false;
    answer["error"] = CommandError::escapedBytes(e.what());
  }
  ordered_json raw;
  if (const auto at = answer.find(kRawFields); at != answer.end()) {
    // Taken out before the dump, which would otherwise write the raw texts as quoted strings under
    // the reserved name.
    raw = std::move(*at);
    answer.erase(at);
  }
  // The indent of -1 keeps the answer on one line, and the replace handler puts a substitute
  // character for invalid UTF-8 where the default would throw.
  std::string line = answer.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
  if (raw.is_object()) {
    // The brace is taken off and put back after the raw fields: {"ok":true} becomes
    // {"ok":true,"state":[1,2]}. The comma is right because "ok" already stands before it.
    line.pop_back();  // the closing brace
    for (const auto& [name, text] : raw.items()) {
      line += ',' + ordered_json(name).dump() + ':';
      line += text.get_ref<const std::string&>();
    }
    line += '}';
  }
  return line;
}

std::string storedSave(const std::string& path) {
  const SaveFileText file = readSaveText(path);
  // No save yet is an ordinary state and gives an empty object; a save that exists but cannot be
  // read is an error.
  if (file.missing) return "{}";
  if (!file.text) throw CommandError("the save cannot be read: " + file.problem);
  SaveContents save;
  try {
    save = parseSave(*file.text);
  } catch (const std::exception& e) {
    throw CommandError(std::string("the save on disk is damaged: ") + e.what());
  }
  // The game's keys by their last value, at their first place, as a launch reads them.
  std::unordered_map<std::string, std::size_t> at;
  PreferenceEntries own;
  for (const auto& [key, value] : save.entries) {
    // The place offered is the next free one in own, and a key seen before keeps its old place.
    // The entries a=1, b=2, a=3 therefore give a=3, b=2.
    auto [it, added] = at.try_emplace(key, own.size());
    if (added)
      own.emplace_back(key, value);
    else
      own[it->second].second = value;
  }
  std::string out = "{";
  for (const auto& [key, value] : own) {
    // Anything longer than the opening brace means a member is already there. The second loop uses
    // the same test, so the comma between the two groups comes out right even if one is empty.
    if (out.size() > 1) out += ',';
    out += ordered_json(key).dump() + ':' + std::to_string(value);
  }
  for (const auto& [key, value] : save.foreign) {
    if (out.size() > 1) out += ',';
    // Unlike the game's own keys, this one is written as it stands, so it must already be quoted
    // JSON text.
    out += key;
    out += ':';
    appendCompact(out, value);
  }
  return out + "}";
}

// Characters are taken straight from the stream's buffer, which must outlive the reader; the
// stream's own state flags are neither read nor set.
LineReader::LineReader(std::istream& in, std::size_t limit) : in_(in.rdbuf()), limit_(limit) {}

LineReader::Result LineReader::next(std::string& line) {
  line.clear();
  if (!in_) return Result::End;
  for (;;) {
    const int c = in_->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      // A last line without a line break still counts as a line. The end of an overlong line does
      // not, as its text was already cleared.
      const bool some = !line.empty();
      skipping_ = false;
      return some ? Result::Line : Result::End;
    }
    if (c == '\n') {
      // This break ends the overlong line reported by the previous call, so reading goes on with
      // the line after it.
      if (skipping_) {
        skipping_ = false;
        continue;
      }
      return Result::Line;
    }
    if (skipping_) continue;
    // Tested only when another character arrives, so a line of exactly the limit passes. With a
    // limit of 4, "abcd" is a line and "abcde" is TooLong at the e; the rest is skipped on the
    // next call.
    if (line.size() == limit_) {
      skipping_ = true;
      line.clear();
      return Result::TooLong;
    }
    line += static_cast<char>(c);
  }
}

std::optional<std::string> runCommandLine(std::span<const Command> table, std::string_view line,
                                          bool& failed, PreferenceStore* prefs) {
  const std::vector<std::string> words = commandWords(line);
  // A blank or comment line has no answer, and failed keeps its earlier value.
  if (words.empty()) return std::nullopt;
  return answerCommand(
      [&](ordered_json& answer) {
        // The search runs inside the body, so an unknown command or a wrong number of arguments
        // becomes an error answer instead of an exception for the caller.
        for (const Command& c : table) {
          if (c.name != words[0]) continue;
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
