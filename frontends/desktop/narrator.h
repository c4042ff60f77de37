// What the desktop says aloud, in the player's language: the focused object's accessible name
// as Tab moves, the captions and the clerk's lines as they appear, and each notice as it shows.
#pragma once

#include <map>
#include <string>

#include "engine/notices.h"
#include "frontends/accessible_names.h"
#include "frontends/desktop/speech.h"
#include "frontends/input_rules.h"

namespace knobless {

class Narrator {
 public:
  Narrator(Speaker& speaker, const AccessibleNames& names) : speaker_(speaker), names_(names) {}

  // Says what changed since the last call; called after every step of the loop.
  void update(const Scene& scene, const GameDirector& g, InputRules& input,
              const NoticeBoard& notices);

 private:
  Speaker& speaker_;
  const AccessibleNames& names_;
  const SceneObject* focus_ = nullptr;
  std::string focusName_;
  std::map<const SceneObject*, std::string> lines_;
  std::string notice_;
};

}  // namespace knobless
