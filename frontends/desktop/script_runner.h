// Harness-style commands run against the desktop front end, for tests and for looking at any
// view without playing to it: one command a line in, one JSON line out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frontends/desktop/desktop_app.h"

namespace knobless {

class ScriptRunner {
 public:
  explicit ScriptRunner(DesktopApp& app) : app_(app) {}
  // The answer to one line ({"ok":true,...} or {"ok":false,"error":...}); nullopt for a blank
  // line or a comment.
  std::optional<std::string> execute(std::string_view line);
  bool lastFailed() const { return lastFailed_; }

 private:
  DesktopApp& app_;
  bool lastFailed_ = false;
};

}  // namespace knobless
