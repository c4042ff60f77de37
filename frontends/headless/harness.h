// knobless-cli's command interpreter: the whole game on the headless platform, one command a
// line in, one JSON line out. Kept apart from main() so tests can drive it in-process.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace knobless {

struct HarnessOptions {
  std::string assetsDir;  // empty: the assets folder of the source tree
  std::string prefsPath;  // empty: a temporary store removed when the harness ends
  std::string language = "ja";
  bool network = true;
  bool ads = true;  // false: the platform offers no ad at all
};

class Harness {
 public:
  explicit Harness(HarnessOptions options);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // Answers one command line with one JSON object (no newline); nullopt for a blank line or
  // a comment.
  std::optional<std::string> execute(std::string_view line);
  // Answers a line that could not be taken as a command (too long to read) as refused.
  std::string refuse(const std::string& why);
  bool lastFailed() const { return lastFailed_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  bool lastFailed_ = false;
};

}  // namespace knobless
