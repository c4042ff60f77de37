// Harness-style commands run against the desktop front end, for tests and for looking at any
// view without playing to it: one command a line in, one JSON line out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/command_line.h"
#include "frontends/desktop/desktop_app.h"

namespace knobless {

class ScriptRunner {
 public:
  explicit ScriptRunner(DesktopApp& app);
  // The answer to one line ({"ok":true,...} or {"ok":false,"error":...}); nullopt for a blank
  // line or a comment.
  std::optional<std::string> execute(std::string_view line);
  bool lastFailed() const { return lastFailed_; }
  // One usage line per command.
  std::string usage() const { return usageText(commands_); }
  // The commands' names, for the desktop's help.
  static std::string commandList();

 private:
  static std::vector<Command> table(DesktopApp* app);

  DesktopApp& app_;
  std::vector<Command> commands_;
  bool lastFailed_ = false;
};

}  // namespace knobless
