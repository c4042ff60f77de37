// Frames are drawn as bands a few canvas points thick, dark under light, so they read on any
// picture behind them.
#include "frontends/desktop/input_overlay.h"

#include <algorithm>
#include <cmath>

namespace knobless {

namespace {

// Draws what input needs to show over the picture: a fading ring where a tap landed, frames around
// tappable areas, and a frame around the focused object. drawInputOverlay reads that state from
// InputRules, and Letterbox turns canvas points into output pixels. Everything goes through the
// FramePainter, which only records it, so the ring's texture, kept by RippleRing between frames,
// must live until the painter finishes.
void frame(FramePainter& painter, const Letterbox& box, const Rect& r, int thickness,
           SDL_Color colour) {
  // At least one output pixel, so a small window does not lose the band: thickness 3 at scale 0.1
  // would round to 0.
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

// The ring's texture: a light band between two dark ones, smooth at their edges, on a square
// whose half side is the ring's outer radius.
constexpr int kRingSide = 160;
// Radii in texture pixels: light from 64 to 74, dark from 60 to 64 and from 74 to 78.
constexpr double kRingOuter = 78, kBandOuter = 74, kBandInner = 64, kRingInner = 60;
// A ripple grows from a fingertip's radius to twice that as it fades (canvas points).
constexpr double kRippleFrom = 30, kRippleTo = 74;

// Fades over one pixel centred on each edge: for the band 64 to 74, a distance of 63.5 gives 0, 64
// gives 0.5 and 64.5 gives 1.
double coverage(double d, double from, double to) {
  return std::clamp(std::min(d - from, to - d) + 0.5, 0.0, 1.0);
}

SDL_Texture* makeRing(SDL_Renderer* renderer) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, kRingSide, kRingSide, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  auto* px = static_cast<Uint32*>(s->pixels);
  const double c = kRingSide / 2.0;
  for (int y = 0; y < kRingSide; ++y)
    for (int x = 0; x < kRingSide; ++x) {
      const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
      const double light = coverage(d, kBandInner, kBandOuter);
      const double dark =
          std::max(coverage(d, kRingInner, kBandInner), coverage(d, kBandOuter, kRingOuter)) * 0.75;
      // The paper white over the pictures' line brown, blended into one pixel.
      const double a = light + dark * (1 - light);
      // Divides by a because the texture's colours are not premultiplied. Where light is 0.5 and
      // dark 0.375, a is 0.6875 and red is (127.5 + 13.875) / 0.6875, about 206. Outside the ring
      // a is 0, hence the guard.
      const auto ch = [&](double lightC, double darkC) {
        return a > 0 ? static_cast<Uint32>(
                           std::lround((lightC * light + darkC * dark * (1 - light)) / a))
                     : 0u;
      };
      px[y * (s->pitch / 4) + x] = static_cast<Uint32>(std::lround(a * 255)) << 24 |
                                   ch(255, 74) << 16 | ch(250, 47) << 8 | ch(240, 35);
    }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace

void RippleRing::draw(SDL_Renderer* renderer, FramePainter& painter, const Letterbox& box,
                      const Ripple& ripple, Millis now) {
  if (!texture_) {
    texture_.reset(makeRing(renderer));
    // A new texture needs a new id, or the painter could take its drawing for an older one's.
    id_ = FramePainter::newSourceId();
  }
  if (!texture_) return;
  const double t = std::clamp(static_cast<double>(now - ripple.at) / kRippleMs, 0.0, 1.0);
  // Growth slows towards the end: at t = 0.5 the ring's radius is 30 + 44 * 0.75 = 63. The factor
  // 80 / 78 turns that into the half side of the square drawn.
  const double radius = (kRippleFrom + (kRippleTo - kRippleFrom) * (1 - (1 - t) * (1 - t))) *
                        (kRingSide / 2.0) / kRingOuter;
  // Reaches 0 at the end, where the painter drops the copy.
  const auto alpha = static_cast<Uint8>(std::lround(230 * (1 - t)));
  painter.copy(texture_.get(), id_,
               box.toOutput(ripple.x - radius, ripple.y - radius, 2 * radius, 2 * radius),
               {255, 255, 255, alpha});
}

void drawInputOverlay(FramePainter& painter, const Letterbox& box, InputRules& input,
                      SDL_Renderer* renderer, RippleRing* ring) {
  if (ring && renderer)
    if (const auto ripple = input.ripple())
      ring->draw(renderer, painter, box, *ripple, input.now());
  const bool aid = input.aidShowing();
  const SceneObject* focus = input.focusVisible() ? input.focused() : nullptr;
  // Returning here spares building the hit map on frames that show neither.
  if (!aid && !focus) return;
  const HitMap map = input.hitMap();
  if (aid)
    for (const HitArea& a : map.areas()) {
      // The 3 thick light band, inset by 2 in a dark one of 6, leaves dark edges of 2 outside and
      // 1 inside.
      frame(painter, box, a.area, 6, {40, 20, 10, 200});
      frame(painter, box, inset(a.area, 2), 3, {255, 236, 140, 255});
    }
  // Drawn last, so the focus stays visible over the aid's frames. An object with no area in the
  // map gets none.
  if (focus)
    if (const auto a = map.find(focus)) {
      frame(painter, box, a->area, 10, {20, 10, 5, 230});
      frame(painter, box, inset(a->area, 3), 5, {120, 220, 255, 255});
    }
}

}  // namespace knobless
