// Checked parsing of command arguments and the answer line of a command.
#include "frontends/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace knobless {

using nlohmann::ordered_json;

std::vector<std::string> commandWords(std::string_view line) {
  const auto hash = line.find('#');
  if (hash != std::string_view::npos) line = line.substr(0, hash);
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

void needArguments(const std::vector<std::string>& words, std::size_t count, const char* usage) {
  if (words.size() != count + 1) throw CommandError(std::string("usage: ") + usage);
}

double parseSeconds(const std::string& text, double most) {
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v) || v < 0 || v > most) {
    throw CommandError("wait needs a number of seconds from 0 to " +
                       std::to_string(static_cast<long long>(most)) + ", got '" + text + "'");
  }
  return v;
}

int parseCoordinate(const std::string& text, const char* axis, int least, int most) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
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

std::string answerCommand(const std::function<void(ordered_json&)>& body, bool& failed) {
  ordered_json answer;
  answer["ok"] = true;
  try {
    body(answer);
    failed = false;
  } catch (const std::exception& e) {
    failed = true;
    answer = ordered_json();
    answer["ok"] = false;
    answer["error"] = e.what();
  }
  return answer.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::optional<std::string> runCommandLine(std::span<const Command> table, std::string_view line,
                                          bool& failed) {
  const std::vector<std::string> words = commandWords(line);
  if (words.empty()) return std::nullopt;
  return answerCommand(
      [&](ordered_json& answer) {
        for (const Command& c : table) {
          if (c.name != words[0]) continue;
          needArguments(words, c.arguments, std::string(c.usage).c_str());
          c.run(words, answer);
          return;
        }
        throw CommandError("unknown command '" + words[0] + "' (" + commandNames(table) + ")");
      },
      failed);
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
