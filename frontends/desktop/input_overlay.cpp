// Frames are drawn as bands a few canvas points thick, dark under light, so they read on any
// picture behind them.
#include "frontends/desktop/input_overlay.h"

#include <algorithm>
#include <cmath>

namespace knobless {

namespace {

void frame(FramePainter& painter, const Letterbox& box, const Rect& r, int thickness,
           SDL_Color colour) {
  const float t =
      static_cast<float>(std::max(1, static_cast<int>(std::lround(thickness * box.scale))));
  const SDL_FRect o = box.toOutput(r.x, r.y, r.w, r.h);
  const SDL_FRect bands[] = {{o.x, o.y, o.w, t},
                             {o.x, o.y + o.h - t, o.w, t},
                             {o.x, o.y, t, o.h},
                             {o.x + o.w - t, o.y, t, o.h}};
  for (const SDL_FRect& band : bands) painter.fill(band, colour);
}

Rect inset(const Rect& r, int by) {
  return {r.x + by, r.y + by, std::max(0, r.w - 2 * by), std::max(0, r.h - 2 * by)};
}

}  // namespace

void drawInputOverlay(FramePainter& painter, const Letterbox& box, InputRules& input) {
  const bool aid = input.aidShowing();
  const SceneObject* focus = input.focusVisible() ? input.focused() : nullptr;
  if (!aid && !focus) return;
  const HitMap map = input.hitMap();
  if (aid)
    for (const HitArea& a : map.areas()) {
      frame(painter, box, a.area, 6, {40, 20, 10, 200});
      frame(painter, box, inset(a.area, 2), 3, {255, 236, 140, 255});
    }
  if (focus)
    if (const auto a = map.find(focus)) {
      frame(painter, box, a->area, 10, {20, 10, 5, 230});
      frame(painter, box, inset(a->area, 3), 5, {120, 220, 255, 255});
    }
}

}  // namespace knobless
