// Pictures come at the level that fits the output's pixels per canvas point and SDL scales
// them to the size drawn; the cache keeps them, and the text renderer keeps the labels.
#include "frontends/desktop/scene_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace knobless {

namespace {

// Turns one frame of the scene into painter calls. Rectangles start in canvas points, pass through
// the clips' transform, and only then through the letterbox into output pixels. prefetch,
// picturesReady and draw each refit the letterbox first, because the sizes asked of the picture
// cache derive from it. For scene objects, those requests and the lookups made while drawing share
// restSize, so both name the same picture at the same size. draw layers scene, ad, notice and
// overlay in that order, between the begin and end calls of the picture cache and the painter.
constexpr SDL_Color kCanvasBackground{58, 42, 34, 255};

// The disabled tint of a button: colours at 200/255, half as opaque (the web build's too).
constexpr double kDimmedAlpha = 0.5;
// The product is taken in int before the division, so it neither wraps at eight bits nor truncates
// early: 255 gives 200 and 100 gives 78.
constexpr std::uint8_t dimmedChannel(std::uint8_t v) {
  return static_cast<std::uint8_t>(v * 200 / 255);
}

// The hue comes from the name's hash, so a name keeps its colour for the whole run. Channels stay
// between 150 and 230: hue 0 gives red 230 and the other two about 170.
SDL_Color tintFor(std::string_view name) {
  const std::size_t h = std::hash<std::string_view>{}(name);
  const double hue = static_cast<double>(h % 360);
  // A soft pastel from the hue, so neighbouring placeholders are told apart.
  auto channel = [&](double offset) {
    const double v = 0.5 + 0.5 * std::cos((hue + offset) * M_PI / 180.0);
    return static_cast<Uint8>(150 + 80 * v);
  };
  return {channel(0), channel(120), channel(240), 255};
}

}  // namespace

Letterbox Letterbox::fit(int outputW, int outputH) {
  Letterbox b;
  // The tighter side sets the scale and the other gets the bars: on a 720 x 1280 canvas, 1920 x
  // 1080 gives min(2.667, 0.84375) = 0.84375, a canvas 607.5 wide, and bars of 656.25 left and
  // right.
  b.scale = std::min(static_cast<double>(outputW) / kCanvasWidth,
                     static_cast<double>(outputH) / kCanvasHeight);
  b.x = (outputW - kCanvasWidth * b.scale) / 2;
  b.y = (outputH - kCanvasHeight * b.scale) / 2;
  return b;
}

SDL_FRect Letterbox::toOutput(double cx, double cy, double cw, double ch) const {
  return {static_cast<float>(x + cx * scale), static_cast<float>(y + cy * scale),
          static_cast<float>(cw * scale), static_cast<float>(ch * scale)};
}

bool Letterbox::toCanvas(double ox, double oy, int& cx, int& cy) const {
  if (scale <= 0) return false;
  const double px = (ox - x) / scale, py = (oy - y) / scale;
  // Tested before the casts, which truncate toward zero and would turn -0.5 in a bar into canvas
  // point 0. The far edges are exclusive, and cx and cy are left untouched on false.
  if (px < 0 || py < 0 || px >= kCanvasWidth || py >= kCanvasHeight) return false;
  cx = static_cast<int>(px);
  cy = static_cast<int>(py);
  return true;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::vector<std::string> pictureFolders,
                             const std::string& fontPath, std::size_t pictureBudget)
    : renderer_(renderer),
      painter_(renderer),
      text_(renderer, fontPath),
      pictures_(renderer, std::move(pictureFolders), pictureBudget) {}

void SceneRenderer::attach(SDL_Renderer* renderer) {
  // The painter, the text renderer and the picture cache each keep their own pointer, so all
  // switch together: an SDL texture can be drawn only by the renderer it was made for.
  renderer_ = renderer;
  painter_.setRenderer(renderer);
  text_.setRenderer(renderer);
  pictures_.setRenderer(renderer);
}

void SceneRenderer::fitOutput(int outputW, int outputH) {
  // Labels are laid out in output pixels, so a new size makes them stale. Pictures are let go only
  // when the scale crosses 1 and the level below changes.
  if (outputW != outputW_ || outputH != outputH_) {
    text_.clear();
    outputW_ = outputW;
    outputH_ = outputH;
  }
  box_ = Letterbox::fit(outputW, outputH);
  // The scene's points drawn over more than one pixel each want the finer level.
  pictures_.setLevel(box_.scale > 1.0 ? 2 : 1);
}

PictureCache::Want SceneRenderer::restSize(const SceneObject& o) const {
  // Clips are left out on purpose: the size is part of what the cache is asked for, so following a
  // scaling clip would ask for a new picture at each step. The floor of 1 matters because 0 x 0
  // would mean the file's own size. The object must have an image.
  const SDL_FRect rest = box_.toOutput(0, 0, o.rect.w, o.rect.h);
  return {std::string(o.image->picture.name()), std::max(1, static_cast<int>(std::lround(rest.w))),
          std::max(1, static_cast<int>(std::lround(rest.h)))};
}

std::vector<PictureCache::Want> SceneRenderer::picturesShown(const Scene& scene) const {
  std::vector<PictureCache::Want> wants;
  for (const SceneObject* o : scene.visibleInDrawOrder())
    if (o->image && o->image->picture.valid() && o->rect.w > 0 && o->rect.h > 0)
      wants.push_back(restSize(*o));
  return wants;
}

void SceneRenderer::prefetch(const Scene& scene, int outputW, int outputH) {
  fitOutput(outputW, outputH);
  pictures_.expect(picturesShown(scene));
}

void SceneRenderer::prepareText(const Scene& scene, int language) {
  // One label with words is enough, since the face depends on the language alone.
  for (const SceneObject* o : scene.visibleInDrawOrder())
    if (o->label && !o->label->text().empty()) return text_.prepare(faceForLanguage(language));
}

bool SceneRenderer::picturesReady(const Scene& scene, int outputW, int outputH) {
  fitOutput(outputW, outputH);
  return pictures_.ready(picturesShown(scene));
}

SceneRenderer::Transform SceneRenderer::transformOf(const SceneObject& o,
                                                    const ClipPlayer& clips) const {
  Transform t;
  // Poses are composed from the object outwards to its root, each scaling about the centre of its
  // own rectangle and then shifting by canvas points. A 100-wide object at x = 100 scaled by 0.5
  // has centre 150, so atx = 75: its edges 100 and 200 land on 125 and 175, and the centre stays
  // put. Applying a parent before its child would scale the wrong offsets.
  for (const SceneObject* a = &o; a; a = a->parent) {
    const ClipPose p = clips.pose(*a);
    if (p == ClipPose{}) continue;
    const double cx = a->rect.x + a->rect.w / 2.0, cy = a->rect.y + a->rect.h / 2.0;
    const double atx = cx * (1 - p.scale) + p.x, aty = cy * (1 - p.scale) + p.y;
    t.tx = p.scale * t.tx + atx;
    t.ty = p.scale * t.ty + aty;
    t.s *= p.scale;
    t.opacity *= p.opacity;
  }
  return t;
}

SDL_FRect SceneRenderer::placed(const Rect& r, const Transform& t) const {
  return box_.toOutput(r.x * t.s + t.tx, r.y * t.s + t.ty, r.w * t.s, r.h * t.s);
}

void SceneRenderer::fill(const SDL_FRect& r, SDL_Color c) {
  painter_.fill(r, c);
}

void SceneRenderer::text(std::string_view s, const SDL_FRect& dest, float layoutW, float layoutH,
                         int maxCanvasSize, int language, Uint8 alpha, TextRenderer::Ink ink) {
  // Laid out at the letterboxed rest size of the box; a clip's scale only stretches the result
  // about the box's centre, so an animation does not lay the text out again every frame.
  const int w = static_cast<int>(std::lround(layoutW)), h = static_cast<int>(std::lround(layoutH));
  if (w <= 0 || h <= 0) return;
  const int maxSize = std::max(6, static_cast<int>(std::lround(maxCanvasSize * box_.scale)));
  const TextRenderer::Drawn* d = text_.label(s, faceForLanguage(language), w, h, maxSize, ink);
  if (!d) return;
  // The label's height is stretched by the same ratio as its width: laid out 200 wide and 40 high,
  // it is drawn 20 high in a dest 100 wide. The check on w above keeps layoutW from being zero
  // here.
  const float height = static_cast<float>(d->h) * dest.w / layoutW;
  const SDL_FRect at{dest.x, dest.y + (dest.h - height) / 2, dest.w, height};
  painter_.copy(d->texture, d->id, at, {255, 255, 255, alpha});
}

void SceneRenderer::text(std::string_view s, const SDL_FRect& box, int maxCanvasSize, int language,
                         Uint8 alpha, TextRenderer::Ink ink) {
  text(s, box, box.w, box.h, maxCanvasSize, language, alpha, ink);
}

void SceneRenderer::drawPlaceholder(std::string_view name, const SDL_FRect& at, Uint8 alpha,
                                    int language) {
  SDL_Color c = tintFor(name);
  c.a = alpha;
  fill(at, c);
  text(name, at, 28, language, alpha);
}

void SceneRenderer::drawObject(const SceneObject& o, const FrameInput& frame) {
  const Transform t = transformOf(o, frame.clips);
  if (t.opacity <= 0 || o.rect.w <= 0 || o.rect.h <= 0) return;
  const SDL_FRect dest = placed(o.rect, t);
  // A button that cannot be pressed now is drawn in a UI layer's disabled tint.
  const bool dimmed = o.button && !o.button->interactable();
  const double opacity = t.opacity * (dimmed ? kDimmedAlpha : 1.0);
  if (o.image) {
    Colour c = o.image->colour;
    if (dimmed) c = {dimmedChannel(c.r), dimmedChannel(c.g), dimmedChannel(c.b), c.a};
    // Clip opacity, dimming and the image's own alpha multiply together: 255 on a dimmed button at
    // full clip opacity gives 127.5, rounded to 128.
    const auto alpha = static_cast<Uint8>(std::lround(c.a * opacity));
    if (o.image->picture.valid()) {
      const std::string_view name = o.image->picture.name();
      const PictureCache::Want rest = restSize(o);
      if (const PictureCache::Drawable* tex = pictures_.get(name, rest.w, rest.h)) {
        const SDL_Color mod{c.r, c.g, c.b, alpha};
        // An exact comparison works because s starts at 1 and is only multiplied by clip scales,
        // so a clip that merely moves or fades still takes the whole-pixel path.
        if (t.s == 1) {
          // At rest a picture made at its drawn size lands on whole pixels, unscaled.
          const SDL_Rect at{static_cast<int>(std::lround(dest.x)),
                            static_cast<int>(std::lround(dest.y)), rest.w, rest.h};
          painter_.copy(tex->texture, tex->id, at, mod);
        } else {
          painter_.copy(tex->texture, tex->id, dest, mod);
        }
        picturesDrawn_.emplace_back(name);
      } else {
        drawPlaceholder(name, dest, alpha, frame.language);
        ++cardsDrawn_;
      }
    } else if (o.image->paintsColour()) {
      fill(dest, {c.r, c.g, c.b, alpha});
    }
  }
  if (o.label && !o.label->text().empty()) {
    const SDL_FRect rest = box_.toOutput(0, 0, o.rect.w, o.rect.h);
    const int size = o.label->style.size;
    TextRenderer::Ink ink;
    double alpha = 255 * opacity;
    if (const auto& c = o.label->style.colour) {
      // The ink stays opaque and the style's alpha goes into the draw alpha instead: 128 on a
      // dimmed button gives 127.5 * 128 / 255 = 64.
      ink = {{c->r, c->g, c->b, 255}, false};  // the scene chose a colour for its backdrop
      alpha *= c->a / 255.0;
    }
    text(o.label->text(), dest, rest.w, rest.h, size, frame.language,
         static_cast<Uint8>(std::lround(alpha)), ink);
  }
  if (frame.showHotspots && (o.button || o.blocksInput)) {
    const bool live = o.button && o.button->interactable();
    painter_.outline(dest, live ? SDL_Color{233, 60, 60, 220} : SDL_Color{120, 120, 120, 160});
  }
}

void SceneRenderer::drawPicture(std::string_view name, const Rect& r, int language) {
  const SDL_FRect dest = box_.toOutput(r.x, r.y, r.w, r.h);
  const int w = std::max(1, static_cast<int>(std::lround(dest.w)));
  const int h = std::max(1, static_cast<int>(std::lround(dest.h)));
  if (const PictureCache::Drawable* tex = pictures_.get(name, w, h)) {
    const SDL_Rect at{static_cast<int>(std::lround(dest.x)), static_cast<int>(std::lround(dest.y)),
                      w, h};
    painter_.copy(tex->texture, tex->id, at, {255, 255, 255, 255});
    picturesDrawn_.emplace_back(name);
  } else {
    drawPlaceholder(name, dest, 255, language);
    ++cardsDrawn_;
  }
}

void SceneRenderer::drawAd(const HouseAds& ads, int language) {
  const HouseAdLook& look = houseAdLook();
  const auto sdl = [](Colour c) { return SDL_Color{c.r, c.g, c.b, c.a}; };
  fill(box_.toOutput(0, 0, kCanvasWidth, kCanvasHeight), sdl(look.backdrop));
  drawPicture(look.picture, kHouseAdCard, language);
  for (const HouseAdWords& w : look.words)
    text(houseAdText(w, language), box_.toOutput(w.box.x, w.box.y, w.box.w, w.box.h), w.size,
         language, 255, {sdl(w.ink), false});
  const Rect& x = kHouseAdClose;
  if (ads.closable()) {
    drawPicture(look.closePicture, x, language);
  } else {
    drawPicture(look.waitPicture, x, language);
    text(std::to_string(ads.secondsLeft()), box_.toOutput(x.x, x.y, x.w, x.h), look.countSize,
         language, 255, {sdl(look.countInk), false});
  }
}

void SceneRenderer::draw(const FrameInput& frame, int outputW, int outputH, bool whole,
                         const Overlay& overlay) {
  fitOutput(outputW, outputH);
  picturesDrawn_.clear();
  cardsDrawn_ = 0;
  // Must come before the first lookup, so that this frame's pictures are kept while others are let
  // go. The matching endFrame waits until the painter has finished, because the painter was handed
  // the caches' textures.
  pictures_.beginFrame(picturesShown(frame.scene));
  painter_.begin(outputW, outputH);
  fill(box_.toOutput(0, 0, kCanvasWidth, kCanvasHeight), kCanvasBackground);
  for (const SceneObject* o : frame.scene.visibleInDrawOrder()) drawObject(*o, frame);
  if (frame.ads && frame.ads->showing()) drawAd(*frame.ads, frame.language);
  if (frame.notice) drawNotice(*frame.notice, frame.language);
  if (overlay) overlay(painter_, box_);
  painter_.finish(whole);
  text_.endFrame();
  pictures_.endFrame();
}

}  // namespace knobless
