// What the scene file says about drawing that the scene model does not keep: which images
// were given a colour, and each label's text size and colour.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/scene.h"

namespace knobless {

struct LabelStyle {
  int size = 36;                 // canvas pixels, the largest the text is drawn at
  std::optional<Colour> colour;  // none: dark ink with a light halo, legible anywhere
};

struct SceneStyle {
  std::set<std::string> colouredImages;
  std::map<std::string, LabelStyle> labels;
};

// Reads the styles from the scene file; a value of the wrong shape is left at its default
// (the scene loader has already refused a malformed file).
SceneStyle readSceneStyle(const std::string& scenePath);

}  // namespace knobless
