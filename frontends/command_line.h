// The pieces of the harness protocol every command interpreter shares (knobless-cli and the
// desktop's --script): words of a line, checked numbers, and the one-line JSON answer.
#pragma once

#include <functional>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/field_table.h"
#include "core/session.h"

namespace knobless {

// Bad input: answered as {"ok":false,"error":...} and nothing changes. The message keeps every
// byte of what was typed, control bytes and broken UTF-8 shown escaped (\x00).
struct CommandError : std::runtime_error {
  explicit CommandError(const std::string& what)
      : std::runtime_error(what), message(escapedBytes(what)) {}
  static std::string escapedBytes(std::string_view text);
  std::string message;
};

// The words of a line, '#' starting a comment; empty for a blank or comment-only line.
std::vector<std::string> commandWords(std::string_view line);
// Throws CommandError with `usage` unless the command has exactly `count` arguments.
void needArguments(const std::vector<std::string>& words, std::size_t count, const char* usage);

// A plain decimal number of seconds (digits, an optional fraction) from 0 to `most`.
double parseSeconds(const std::string& text, double most);
int parseCoordinate(const std::string& text, const char* axis, int least, int most);

nlohmann::ordered_json fieldJson(const FieldValue& value);
// Taps the button of the scene object named, as a finger would; CommandError when it cannot.
void tapByName(Session& session, Scene& scene, const std::string& name);

// Puts a field into an answer as JSON text given whole, dumped as it is after the other fields
// (for texts too deep or too large to be worth a document: a save's keys as they stood).
void setRawField(nlohmann::ordered_json& answer, std::string_view name, std::string jsonText);

// Runs one command's body and answers its JSON line: the body's fields after "ok": true, or
// the error of whatever it threw. `failed` tells which. A command that took effect but whose
// save could not be written still answers "ok": true, with "save_error".
std::string answerCommand(const std::function<void(nlohmann::ordered_json&)>& body, bool& failed,
                          PreferenceStore* prefs = nullptr);
// The save file's keys and values as they stand on disk, as one line of JSON ({} when there is
// none), in time linear in its length whatever it holds; CommandError when it cannot be read.
std::string storedSave(const std::string& path);

// Lines of a script or of standard input, each at most `limit` bytes: a longer one is answered
// as too long once its limit is reached, and the rest of it is skipped, so no input can make a
// line grow without end.
class LineReader {
 public:
  enum class Result { Line, TooLong, End };
  static constexpr std::size_t kLimit = 64 * 1024;
  explicit LineReader(std::istream& in, std::size_t limit = kLimit);
  Result next(std::string& line);
  std::size_t limit() const { return limit_; }

 private:
  std::streambuf* in_;
  std::size_t limit_;
  bool skipping_ = false;  // the rest of a line that was too long
};

// One row of an interpreter's table: its name, how many arguments it takes, its usage line
// and what it does (the answer's fields are added to `answer`; CommandError refuses).
struct Command {
  std::string_view name;
  std::size_t arguments = 0;
  std::string_view usage;
  std::function<void(const std::vector<std::string>& words, nlohmann::ordered_json& answer)> run;
};

// Answers one line by the table: nullopt for a blank or comment line; an unknown command or a
// wrong number of arguments is refused with the names or the usage the table gives.
std::optional<std::string> runCommandLine(std::span<const Command> table, std::string_view line,
                                          bool& failed, PreferenceStore* prefs = nullptr);
// "tap, touch, …": the table's command names in order.
std::string commandNames(std::span<const Command> table);
// Every usage line of the table, one a line.
std::string usageText(std::span<const Command> table);

}  // namespace knobless
