// What the input rules show over the scene on the desktop: the keyboard's focus frame and the
// hotspot aid's outlines, drawn after the scene in the same letterbox.
#pragma once

#include <SDL.h>

#include "frontends/desktop/scene_renderer.h"
#include "frontends/input_rules.h"

namespace knobless {

void drawInputOverlay(FramePainter& painter, const Letterbox& box, InputRules& input);

}  // namespace knobless
