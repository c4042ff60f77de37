// What changed is found by matching the two lists (the longest run of operations both draw in
// the same order): outside the rectangles of the operations left unmatched, both frames draw
// the same operations over every pixel, so the pixels there are already right. A clip cuts
// fills and unscaled copies exactly; a scaled copy or an outline is drawn whole, its rectangle
// grown into the damage, so that every pixel comes out as a whole frame would draw it.
#include "frontends/desktop/frame_painter.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace knobless {

namespace {

// More rectangles than this are drawn as the one that holds them.
constexpr std::size_t kMostRects = 8;
// A damage covering more than this share of the output is drawn whole, in one pass.
constexpr double kWholeShare = 0.6;
// Lists whose changed middles are longer than this (product of both lengths) are not matched:
// their middles count as changed.
constexpr std::size_t kLargestMatch = 64 * 1024;

bool sameColour(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool sameRect(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

// Joins overlapping rectangles until none overlap; too many become one.
void merge(std::vector<SDL_Rect>& rects) {
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < rects.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (overlap(rects[i], rects[j])) {
          rects[i] = unite(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
          break;
        }
  }
  if (rects.size() > kMostRects) {
    SDL_Rect all = rects.front();
    for (const SDL_Rect& r : rects) all = unite(all, r);
    rects.assign(1, all);
  }
}

}  // namespace

bool FramePainter::Op::operator==(const Op& o) const {
  return kind == o.kind && source == o.source && sameRect(at, o.at) && sameColour(colour, o.colour);
}

FramePainter::FramePainter(SDL_Renderer* renderer) : renderer_(renderer) {}

std::uint64_t FramePainter::newSourceId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

void FramePainter::begin(int outputW, int outputH) {
  outputW_ = outputW;
  outputH_ = outputH;
  ops_.clear();
}

void FramePainter::add(Op op) {
  // One pixel more on each side: SDL rounds float rectangles, and a linear scale reads one
  // neighbour.
  const int x0 = static_cast<int>(std::floor(op.at.x)) - 1;
  const int y0 = static_cast<int>(std::floor(op.at.y)) - 1;
  const int x1 = static_cast<int>(std::ceil(op.at.x + op.at.w)) + 1;
  const int y1 = static_cast<int>(std::ceil(op.at.y + op.at.h)) + 1;
  const SDL_Rect raw{x0, y0, x1 - x0, y1 - y0};
  const SDL_Rect output{0, 0, outputW_, outputH_};
  if (!SDL_IntersectRect(&raw, &output, &op.bounds)) return;  // nothing of it is seen
  ops_.push_back(op);
}

void FramePainter::fill(const SDL_FRect& r, SDL_Color c) {
  if (c.a == 0 || r.w <= 0 || r.h <= 0) return;
  add({Kind::Fill, r, c, nullptr, 0, {}});
}

void FramePainter::outline(const SDL_FRect& r, SDL_Color c) {
  if (c.a == 0) return;
  add({Kind::Outline, r, c, nullptr, 0, {}});
}

void FramePainter::copy(SDL_Texture* texture, std::uint64_t source, const SDL_Rect& at,
                        SDL_Color mod) {
  if (!texture || mod.a == 0 || at.w <= 0 || at.h <= 0) return;
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  const SDL_FRect f{static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w),
                    static_cast<float>(at.h)};
  add({w == at.w && h == at.h ? Kind::Copy : Kind::ScaledCopy, f, mod, texture, source, {}});
}

void FramePainter::copy(SDL_Texture* texture, std::uint64_t source, const SDL_FRect& at,
                        SDL_Color mod) {
  if (!texture || mod.a == 0 || at.w <= 0 || at.h <= 0) return;
  // SDL's software renderer takes a float rectangle's whole parts: one of the texture's own
  // size is copied unscaled.
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  const bool unscaled = static_cast<int>(at.w) == w && static_cast<int>(at.h) == h;
  add({unscaled ? Kind::Copy : Kind::ScaledCopy, at, mod, texture, source, {}});
}

void FramePainter::play(const Op& op) const {
  switch (op.kind) {
    case Kind::Fill:
      // Blending costs SDL's software renderer several times a plain fill.
      SDL_SetRenderDrawBlendMode(renderer_,
                                 op.colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, op.colour.r, op.colour.g, op.colour.b, op.colour.a);
      SDL_RenderFillRectF(renderer_, &op.at);
      break;
    case Kind::Outline:
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, op.colour.r, op.colour.g, op.colour.b, op.colour.a);
      SDL_RenderDrawRectF(renderer_, &op.at);
      break;
    case Kind::Copy:
    case Kind::ScaledCopy: {
      SDL_SetTextureColorMod(op.texture, op.colour.r, op.colour.g, op.colour.b);
      SDL_SetTextureAlphaMod(op.texture, op.colour.a);
      SDL_RenderCopyF(renderer_, op.texture, nullptr, &op.at);
      break;
    }
  }
}

void FramePainter::damage(std::vector<SDL_Rect>& rects) const {
  const std::vector<Op>& a = last_;
  const std::vector<Op>& b = ops_;
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  std::size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head &&
         a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
    ++tail;
  const std::size_t n = a.size() - head - tail, m = b.size() - head - tail;
  std::vector<bool> keptA(n, false), keptB(m, false);
  if (n > 0 && m > 0 && n * m <= kLargestMatch) {
    // The longest common subsequence of the two middles, by the usual table.
    std::vector<std::uint16_t> len((n + 1) * (m + 1), 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return len[i * (m + 1) + j]; };
    for (std::size_t i = n; i-- > 0;)
      for (std::size_t j = m; j-- > 0;)
        at(i, j) = a[head + i] == b[head + j] ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                                              : std::max(at(i + 1, j), at(i, j + 1));
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
      if (a[head + i] == b[head + j]) {
        keptA[i++] = true;
        keptB[j++] = true;
      } else if (at(i + 1, j) >= at(i, j + 1)) {
        ++i;
      } else {
        ++j;
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i)
    if (!keptA[i]) rects.push_back(a[head + i].bounds);
  for (std::size_t j = 0; j < m; ++j)
    if (!keptB[j]) rects.push_back(b[head + j].bounds);
  merge(rects);
  // Grow the damage over every scaled copy or outline it cuts, until none is cut.
  for (bool grown = true; grown;) {
    grown = false;
    for (SDL_Rect& r : rects)
      for (const Op& op : b)
        if ((op.kind == Kind::ScaledCopy || op.kind == Kind::Outline) && overlap(r, op.bounds) &&
            !contains(r, op.bounds)) {
          r = unite(r, op.bounds);
          grown = true;
        }
    if (grown) merge(rects);
  }
}

void FramePainter::finish(bool whole) {
  drawn_.clear();
  whole = whole || outputW_ != drawnW_ || outputH_ != drawnH_;
  if (!whole) {
    damage(drawn_);
    double area = 0;
    for (const SDL_Rect& r : drawn_) area += double(r.w) * r.h;
    whole = area > kWholeShare * outputW_ * outputH_;
  }
  if (whole) {
    drawn_.assign(1, SDL_Rect{0, 0, outputW_, outputH_});
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The bars around the canvas, then every operation.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const Op& op : ops_) play(op);
  } else {
    for (const SDL_Rect& r : drawn_) {
      SDL_RenderSetClipRect(renderer_, &r);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      const SDL_FRect bar{float(r.x), float(r.y), float(r.w), float(r.h)};
      SDL_RenderFillRectF(renderer_, &bar);
      for (const Op& op : ops_)
        if (overlap(r, op.bounds)) play(op);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  drewWhole_ = whole;
  drawnW_ = outputW_;
  drawnH_ = outputH_;
  last_.swap(ops_);
  for (Op& op : last_) op.texture = nullptr;  // only compared from now on
}

}  // namespace knobless
