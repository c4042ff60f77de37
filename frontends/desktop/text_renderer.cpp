// Dark ink with a light halo, so a label reads on a picture, a panel or the black backdrop.
#include "frontends/desktop/text_renderer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "frontends/desktop/frame_painter.h"
#include "frontends/desktop/late_libraries.h"
#include "frontends/desktop/text_layout.h"

namespace knobless {

namespace {
// Draws wrapped labels into textures and keeps them while they are in use. label() looks a request
// up in the cache; on a miss layOut() shrinks the text until breakLines() makes it fit, composes
// halo and ink on a transparent surface and uploads the result. Every face reads the font file
// through one memory mapping, which must outlive the faces. prepare() may open a face on another
// thread, so code that touches the faces joins that thread first. endFrame() closes each frame by
// dropping the labels it did not use.
constexpr SDL_Color kHalo{255, 250, 240, 235};
constexpr double kLineSpacing = 1.3;

// Straight-alpha "over" of one ARGB8888 surface onto another at (x, y); SDL's own blit would
// darken the edges of text composed on a transparent surface.
void blendOver(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
  // Both surfaces must be ARGB8888, since pixels are read as 32-bit words. The colour sum is
  // divided by the resulting alpha to stay straight: a half-opaque source on an empty pixel keeps
  // its full colour and its own alpha, where a plain blend would halve the colour.
  SDL_LockSurface(src);
  SDL_LockSurface(dst);
  for (int sy = 0; sy < src->h; ++sy) {
    const int dy = y + sy;
    if (dy < 0 || dy >= dst->h) continue;
    const auto* s =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + sy * src->pitch);
    auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
    for (int sx = 0; sx < src->w; ++sx) {
      const int dx = x + sx;
      if (dx < 0 || dx >= dst->w) continue;
      const Uint32 sp = s[sx], dp = d[dx];
      const double sa = (sp >> 24) / 255.0, da = (dp >> 24) / 255.0;
      const double oa = sa + da * (1 - sa);
      // Two fully transparent pixels leave nothing to draw, and going on would divide by zero.
      if (oa <= 0) continue;
      auto channel = [&](int shift) {
        const double sc = (sp >> shift) & 0xff, dc = (dp >> shift) & 0xff;
        return static_cast<Uint32>(std::lround((sc * sa + dc * da * (1 - sa)) / oa)) << shift;
      };
      d[dx] = (static_cast<Uint32>(std::lround(oa * 255)) << 24) | channel(16) | channel(8) |
              channel(0);
    }
  }
  SDL_UnlockSurface(dst);
  SDL_UnlockSurface(src);
}
}  // namespace

// The language index and the face number differ: 2 maps to face 2, but 3 maps to face 1. Other
// values, English among them, use the Japanese face.
TextFace faceForLanguage(int language) {
  switch (language) {
    case 2:
      return TextFace::SimplifiedChinese;
    case 3:
      return TextFace::Korean;
    default:
      return TextFace::Japanese;
  }
}

std::string findCjkFont() {
  static constexpr const char* kCandidates[] = {
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/noto-cjk/NotoSansCJK-Bold.ttc",
      "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Bold.ttc",
      "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
  };
  for (const char* path : kCandidates) {
    // With an error code, a path that cannot be examined counts as absent instead of throwing. The
    // first match wins, so bold is preferred to regular within a folder.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
  }
  return {};
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, const std::string& fontPath)
    : renderer_(renderer) {
  if (fontPath.empty()) return;
  const int fd = ::open(fontPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  // The size is later passed to SDL as an int, hence the upper limit. On any failure fontData_
  // stays null, and label() then returns null. A mapping outlives its descriptor, so the file can
  // be closed straight away.
  if (::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < INT32_MAX) {
    void* data =
        ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (data != MAP_FAILED) {
      fontData_ = data;
      fontSize_ = static_cast<std::size_t>(st.st_size);
    }
  }
  ::close(fd);
}

TextRenderer::~TextRenderer() {
  // The order matters: the thread may still be adding to faces_, and the open fonts read from the
  // mapping, so they are closed before it is unmapped.
  waitForPreparing();
  clear();
  for (auto& [index, font] : faces_)
    if (font) ttf_->CloseFont(font);
  if (fontData_) ::munmap(const_cast<void*>(fontData_), fontSize_);
}

void TextRenderer::prepare(TextFace face) {
  // joinable() is tested before faces_ is looked at, because a running thread may be writing to
  // the map. A finished thread that was not joined yet also blocks a second preparation.
  if (!fontData_ || preparing_.joinable() || faces_.count(static_cast<int>(face))) return;
  preparing_ = std::thread(
      [this, index = static_cast<int>(face)] { faces_.emplace(index, openFace(index)); });
}

void TextRenderer::waitForPreparing() {
  if (preparing_.joinable()) preparing_.join();
}

TTF_Font* TextRenderer::openFace(int index) {
  if (!fontData_) return nullptr;
  if (!ttf_) ttf_ = ttfCalls();
  if (!ttf_ || (!ttf_->WasInit() && ttf_->Init() != 0)) return nullptr;
  SDL_RWops* source = SDL_RWFromConstMem(fontData_, static_cast<int>(fontSize_));
  // The 1 lets SDL_ttf close the source along with the font. The 24 is only a starting size, as
  // layOut() sets its own before measuring.
  TTF_Font* font = source ? ttf_->OpenFontIndexRW(source, 1, 24, index) : nullptr;
  if (font) ttf_->SetFontHinting(font, TTF_HINTING_LIGHT);
  return font;
}

TTF_Font* TextRenderer::faceFont(TextFace face) {
  waitForPreparing();
  const int index = static_cast<int>(face);
  auto it = faces_.find(index);
  // Opened when first drawn: a screen without words never starts the font engine.
  if (it == faces_.end()) it = faces_.emplace(index, openFace(index)).first;
  // A null entry records a face that failed to open, so it is not tried again. The fallback
  // recurses at most once, since the Japanese face returns here whatever it holds.
  if (it->second || face == TextFace::Japanese) return it->second;
  return faceFont(TextFace::Japanese);  // the face the file surely has
}

void TextRenderer::clear() {
  cache_.clear();
}

void TextRenderer::endFrame() {
  // A collection's glyphs lie all over its file: the pages a game's words touch would stay
  // counted in the game's memory.
  if (laidOut_ && fontData_) ::madvise(const_cast<void*>(fontData_), fontSize_, MADV_DONTNEED);
  laidOut_ = false;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A label survives the frame it was used in and goes at the next endFrame() if it was not
    // asked for in between. Pointers from label() hold until then or until clear().
    if (!it->second.used) {
      it = cache_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

const TextRenderer::Drawn* TextRenderer::label(std::string_view text, TextFace face, int boxW,
                                               int boxH, int maxSize, Ink ink) {
  if (!fontData_ || text.empty() || boxW <= 0 || boxH <= 0) return nullptr;
  const SDL_Color c = ink.colour;
  const Uint32 packed = (Uint32{c.r} << 24) | (Uint32{c.g} << 16) | (Uint32{c.b} << 8) | c.a;
  // Everything that changes the pixels belongs in the key. The default ink packs to 0x3b2a20ff.
  Key key{std::string(text), static_cast<int>(face), boxW, boxH, maxSize, packed, ink.halo};
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    Drawn drawn = layOut(text, face, boxW, boxH, maxSize, ink);
    // A failure is not cached, so the next call tries again.
    if (!drawn.texture) return nullptr;
    it = cache_.emplace(std::move(key), Entry{TextureHandle{drawn.texture}, drawn, true}).first;
  }
  it->second.used = true;
  return &it->second.drawn;
}

TextRenderer::Drawn TextRenderer::layOut(std::string_view text, TextFace face, int boxW, int boxH,
                                         int maxSize, Ink ink) {
  TTF_Font* font = faceFont(face);
  if (!font) return {};
  laidOut_ = true;
  // Counted at each layout, repeats included; a label served from the cache adds nothing.
  for (char32_t cp : decodeUtf8(text))
    if (cp != U'\n' && cp != U' ' && !ttf_->GlyphIsProvided32(font, static_cast<Uint32>(cp)))
      ++missingGlyphs_;

  int size = std::max(6, std::min(maxSize, static_cast<int>(boxH * 0.62)));
  std::vector<std::string> lines;
  int halo = 0;
  auto measure = [&](const std::string& s) {
    int w = 0, h = 0;
    ttf_->SizeUTF8(font, s.c_str(), &w, &h);
    return w + 2 * halo;
  };
  // A box 60 high with a large maxSize starts at 37. Text that stays on two lines then tries 33,
  // 29 and 26, where two lines of 34 just meet the limit of 60 + 26 / 3 = 68. At 6 the loop stops
  // even if the text does not fit.
  for (;; size = std::max(6, static_cast<int>(size * 0.9))) {
    ttf_->SetFontSize(font, size);
    // measure() reads this by reference, so it must be set before breakLines() runs; both sides of
    // the halo count toward the width.
    halo = ink.halo ? std::max(1, size / 12) : 0;
    lines = breakLines(text, boxW, measure);
    const int lineH = static_cast<int>(std::lround(size * kLineSpacing));
    int widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, measure(l));
    const bool fits = static_cast<int>(lines.size()) * lineH <= boxH + size / 3 && widest <= boxW;
    if (fits || size <= 6) break;
  }

  const int lineH = static_cast<int>(std::lround(size * kLineSpacing));
  const int fontH = ttf_->FontHeight(font);
  // Negative when the font is taller than the line. With a line of 34, a font height of 38 and a
  // halo of 2 it is -2, and the overhang below becomes 5.
  const int ascentPad = (lineH - fontH) / 2;
  // The face's glyphs are taller than the line spacing: room for them above the first line and
  // below the last (and a row to spare for the antialiased edge), the same on both sides so
  // that the lines stay where the box centres them.
  const int overhang = 1 + std::max({0, halo - ascentPad, ascentPad + fontH + halo - lineH});
  const int height = std::max(1, static_cast<int>(lines.size()) * lineH) + 2 * overhang;
  const SurfaceHandle canvas{
      SDL_CreateRGBSurfaceWithFormat(0, boxW, height, 32, SDL_PIXELFORMAT_ARGB8888)};
  if (!canvas) return {};
  SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // An empty line draws nothing but keeps its row, as positions come from the index.
    if (lines[i].empty()) continue;
    SurfaceHandle back;
    if (halo > 0) {
      // The font keeps its outline until told otherwise, so it goes back to 0 before the ink is
      // rendered and before anything else is measured.
      ttf_->SetFontOutline(font, halo);
      back.reset(ttf_->RenderUTF8_Blended(font, lines[i].c_str(), kHalo));
      ttf_->SetFontOutline(font, 0);
    }
    const SurfaceHandle front{ttf_->RenderUTF8_Blended(font, lines[i].c_str(), ink.colour)};
    // blendOver() can read no other format, so a line that failed to render or came out
    // differently is left out.
    const bool argb = front && front->format->format == SDL_PIXELFORMAT_ARGB8888 &&
                      (!back || back->format->format == SDL_PIXELFORMAT_ARGB8888);
    if (argb) {
      // The outlined image is larger by the halo on each side, so the ink goes in by that much,
      // and the line's position below is moved up by the same amount.
      if (back) blendOver(front.get(), back.get(), halo, halo);
      SDL_Surface* line = back ? back.get() : front.get();
      blendOver(line, canvas.get(), (boxW - line->w) / 2,
                overhang + static_cast<int>(i) * lineH + ascentPad - halo);
    }
  }
  Drawn drawn;
  drawn.texture = SDL_CreateTextureFromSurface(renderer_, canvas.get());
  drawn.w = canvas->w;
  drawn.h = canvas->h;
  drawn.overhang = overhang;
  drawn.id = FramePainter::newSourceId();
  // A null texture is passed back as it is, and label() takes it as the failure.
  if (drawn.texture) {
    SDL_SetTextureBlendMode(drawn.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(drawn.texture, SDL_ScaleModeLinear);
  }
  return drawn;
}

}  // namespace knobless
