// Every drawing of a frame goes through the painter, which keeps it as a list of operations and
// draws, in an output that keeps its pixels between frames (SDL's software renderer), only the
// rectangles where this frame's list differs from the last one's.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace knobless {

class FramePainter {
 public:
  explicit FramePainter(SDL_Renderer* renderer);
  void setRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }

  // A number no other texture drawn through a painter has: what the painter compares a
  // texture's drawings by, as an address may come back for other pixels.
  static std::uint64_t newSourceId();

  void begin(int outputW, int outputH);
  // Drawing of this frame. A fill blends unless opaque; a copy at a whole-pixel rectangle of the
  // texture's own size is unscaled, one at a float rectangle is scaled by SDL.
  void fill(const SDL_FRect& r, SDL_Color c);
  void outline(const SDL_FRect& r, SDL_Color c);
  void copy(SDL_Texture* texture, std::uint64_t source, const SDL_Rect& at, SDL_Color mod);
  void copy(SDL_Texture* texture, std::uint64_t source, const SDL_FRect& at, SDL_Color mod);
  // Draws the frame: all of it when `whole` (or when the output was not drawn through this
  // painter at this size before), else what changed since the last frame. The textures copied
  // must live until then.
  void finish(bool whole);

  // What the last finish() drew, in output pixels: the whole output, a few rectangles, or
  // nothing when the frame equals the last one.
  const std::vector<SDL_Rect>& drawn() const { return drawn_; }
  bool drewWhole() const { return drewWhole_; }

 private:
  enum class Kind : std::uint8_t { Fill, Outline, Copy, ScaledCopy };
  struct Op {
    Kind kind = Kind::Fill;
    SDL_FRect at{};
    SDL_Color colour{};  // the fill's colour, or the texture's colour and alpha modulation
    SDL_Texture* texture = nullptr;  // valid during the frame that recorded it only
    std::uint64_t source = 0;
    SDL_Rect bounds{};  // every output pixel it may touch
    bool operator==(const Op& o) const;
  };
  void add(Op op);
  void damage(std::vector<SDL_Rect>& rects) const;
  void play(const Op& op) const;

  SDL_Renderer* renderer_;
  int outputW_ = 0, outputH_ = 0;
  int drawnW_ = -1, drawnH_ = -1;  // the size of the output's pixels the last list drew
  std::vector<Op> ops_, last_;
  std::vector<SDL_Rect> drawn_;
  bool drewWhole_ = false;
};

}  // namespace knobless
