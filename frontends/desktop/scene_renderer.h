// Draws the scene model into an SDL renderer: the 720 x 1280 canvas letterboxed into the
// output, objects in draw order with their parents' visibility and clips, then the house ad.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/house_ads.h"
#include "engine/notices.h"
#include "engine/scene.h"
#include "frontends/desktop/frame_painter.h"
#include "frontends/desktop/picture_cache.h"
#include "frontends/desktop/text_renderer.h"
#include "io/clip_player.h"

namespace knobless {

// The canvas placed in an output of w x h pixels: uniform scale, centred, bars around.
struct Letterbox {
  double scale = 1;
  double x = 0, y = 0;  // output position of the canvas origin
  static Letterbox fit(int outputW, int outputH);
  SDL_FRect toOutput(double cx, double cy, double cw, double ch) const;
  // Canvas point of an output point; false outside the canvas.
  bool toCanvas(double ox, double oy, int& cx, int& cy) const;
};

struct FrameInput {
  const Scene& scene;
  const ClipPlayer& clips;
  const HouseAds* ads = nullptr;  // null: no ad service to draw
  int language = 0;               // the game's language index, for the text face
  bool showHotspots = false;
  const Notice* notice = nullptr;  // drawn over everything, the ad too
};

class SceneRenderer {
 public:
  // `pictureFolders` are searched in order for <name>.png and <name>@2x.png; decoded pictures
  // are kept within `pictureBudget` bytes beyond those on screen. Without a renderer yet
  // (null), it can prefetch but not draw until attach().
  SceneRenderer(SDL_Renderer* renderer, std::vector<std::string> pictureFolders,
                const std::string& fontPath, std::size_t pictureBudget);
  void attach(SDL_Renderer* renderer);
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Drawn over everything else of a frame.
  using Overlay = std::function<void(FramePainter&, const Letterbox&)>;
  // Draws the frame: whole, or only where it differs from the last one (`whole` false).
  void draw(const FrameInput& frame, int outputW, int outputH, bool whole = true,
            const Overlay& overlay = {});
  // Starts decoding, off the main thread, the pictures the scene shows now, so the next frame
  // finds them ready.
  void prefetch(const Scene& scene, int outputW, int outputH);
  // A screen at rest is kept by the window's own pixels: its pictures are let go, and the next
  // frame decodes them again and is drawn whole.
  void rest() { pictures_.letGoOfTextures(); }
  // Opens the face of `language` ahead, when the scene shows words.
  void prepareText(const Scene& scene, int language);
  // Whether the scene's pictures are all decoded (or known missing) for this output.
  bool picturesReady(const Scene& scene, int outputW, int outputH);

  bool hasFont() const { return text_.ready(); }
  std::uint64_t missingGlyphs() const { return text_.missingGlyphs(); }
  // Picture names drawn without a PNG (as a card with the name).
  const std::set<std::string>& missingPictures() const { return pictures_.missing(); }
  const PictureCache& pictures() const { return pictures_; }
  // What the last frame drew: the pictures, and the cards drawn for pictures it had not.
  const std::vector<std::string>& picturesDrawn() const { return picturesDrawn_; }
  std::size_t cardsDrawn() const { return cardsDrawn_; }
  // The output rectangles the last frame drew.
  const FramePainter& painter() const { return painter_; }

 private:
  struct Transform {
    double s = 1, tx = 0, ty = 0, opacity = 1;
  };
  Transform transformOf(const SceneObject& o, const ClipPlayer& clips) const;
  void fitOutput(int outputW, int outputH);
  PictureCache::Want restSize(const SceneObject& o) const;
  std::vector<PictureCache::Want> picturesShown(const Scene& scene) const;
  void drawObject(const SceneObject& o, const FrameInput& frame);
  void drawPlaceholder(std::string_view name, const SDL_FRect& at, Uint8 alpha, int language);
  // A picture by name at a canvas rectangle, outside the scene (the house card's).
  void drawPicture(std::string_view name, const Rect& r, int language);
  void drawAd(const HouseAds& ads, int language);
  void drawNotice(const Notice& notice, int language);  // in notice_drawing.cpp
  void fill(const SDL_FRect& r, SDL_Color c);
  void text(std::string_view s, const SDL_FRect& box, int maxCanvasSize, int language, Uint8 alpha,
            TextRenderer::Ink ink = {});
  // Laid out in a box of layoutW x layoutH output pixels, drawn stretched into `dest`.
  void text(std::string_view s, const SDL_FRect& dest, float layoutW, float layoutH,
            int maxCanvasSize, int language, Uint8 alpha, TextRenderer::Ink ink);
  SDL_FRect placed(const Rect& r, const Transform& t) const;

  SDL_Renderer* renderer_;
  FramePainter painter_;
  TextRenderer text_;
  Letterbox box_;
  int outputW_ = 0, outputH_ = 0;
  PictureCache pictures_;
  std::vector<std::string> picturesDrawn_;
  std::size_t cardsDrawn_ = 0;
};

}  // namespace knobless
