// What the input rules show over the scene on the desktop: the keyboard's focus frame, the
// hotspot aid's outlines and the ripple of a tap that answered nothing, drawn after the scene in
// the same letterbox.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "frontends/desktop/scene_renderer.h"
#include "frontends/desktop/sdl_handles.h"
#include "frontends/input_rules.h"

namespace knobless {

// The ripple's ring: one texture, made on the renderer at first use and drawn scaled and faded
// through the painter, so that a frame redraws only where the ring was and is.
class RippleRing {
 public:
  void draw(SDL_Renderer* renderer, FramePainter& painter, const Letterbox& box,
            const Ripple& ripple, Millis now);
  // The renderer's textures went with its device.
  void forget() { texture_.reset(); }

 private:
  TextureHandle texture_;
  std::uint64_t id_ = 0;
};

// `ring` may be null: no ripple is drawn.
void drawInputOverlay(FramePainter& painter, const Letterbox& box, InputRules& input,
                      SDL_Renderer* renderer = nullptr, RippleRing* ring = nullptr);

}  // namespace knobless
