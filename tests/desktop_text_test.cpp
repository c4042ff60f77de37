// Label text as drawn: the face follows the language (the same code point has a Japanese and a
// Chinese shape), missing glyphs are counted, and long text shrinks into its box.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "frontends/desktop/text_renderer.h"

namespace knobless {
namespace {

class DesktopText : public ::testing::Test {
 protected:
  void SetUp() override {
    target = SDL_CreateRGBSurfaceWithFormat(0, 240, 120, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer) << SDL_GetError();
    const std::string font = findCjkFont();
    ASSERT_FALSE(font.empty()) << "Noto Sans CJK is not installed (fonts-noto-cjk)";
    text = std::make_unique<TextRenderer>(renderer, font);
    ASSERT_TRUE(text->ready());
  }
  void TearDown() override {
    text.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }

  // The pixels of `s` drawn black on white in the face.
  std::vector<Uint32> draw(const char* s, TextFace face) {
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    const TextRenderer::Drawn* d = text->label(s, face, 240, 120, 96, {{0, 0, 0, 255}, false});
    EXPECT_NE(d, nullptr);
    if (d) {
      const SDL_Rect at{0, 0, d->w, d->h};
      SDL_RenderCopy(renderer, d->texture, nullptr, &at);
    }
    SDL_RenderPresent(renderer);
    const auto* p = static_cast<const Uint32*>(target->pixels);
    return {p, p + target->w * target->h};
  }

  static int differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  }

  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextRenderer> text;
};

TEST_F(DesktopText, EachLanguageGetsTheFaceOfItsOwnScript) {
  EXPECT_EQ(faceForLanguage(0), TextFace::Japanese);
  EXPECT_EQ(faceForLanguage(1), TextFace::Japanese);  // Latin text: any face
  EXPECT_EQ(faceForLanguage(2), TextFace::SimplifiedChinese);
  EXPECT_EQ(faceForLanguage(3), TextFace::Korean);

  // 直 and 骨 are drawn differently in Japanese and in Chinese.
  const auto japanese = draw("直骨", TextFace::Japanese);
  const auto again = draw("直骨", TextFace::Japanese);
  const auto chinese = draw("直骨", TextFace::SimplifiedChinese);
  EXPECT_EQ(differing(japanese, again), 0);
  EXPECT_GT(differing(japanese, chinese), 100);
  const auto blank = draw(" ", TextFace::Japanese);
  EXPECT_GT(differing(japanese, blank), 1000);
}

TEST_F(DesktopText, GlyphsTheFontLacksAreCounted) {
  draw("처음부터 놉니까 ? 接続 Language", TextFace::Korean);
  EXPECT_EQ(text->missingGlyphs(), 0u);
  draw("\xF0\x9F\x80\x84", TextFace::Japanese);  // a mahjong tile, not in Noto Sans CJK
  EXPECT_EQ(text->missingGlyphs(), 1u);
}

TEST_F(DesktopText, LongTextShrinksIntoItsBox) {
  const char* line = "接続環境が良好な状態で再度お試しください。";
  // At 36 px the line needs four lines of 47 px here; it must shrink to fit 60 px instead.
  const TextRenderer::Drawn* tight = text->label(line, TextFace::Japanese, 200, 60, 36, {});
  ASSERT_TRUE(tight);
  EXPECT_EQ(tight->w, 200);
  EXPECT_LE(tight->h - 2 * tight->overhang, 60 + 36 / 3);
}

// The face's glyphs are taller than the lines' spacing: a caption's descenders and its halo
// are drawn whole, with blank rows below the last line and above the first.
TEST_F(DesktopText, DescendersAndTheHaloAreDrawnWhole) {
  for (const bool halo : {false, true}) {
    SCOPED_TRACE(halo);
    // A caption's box at 360 px: one line of 14 px in 26.
    const TextRenderer::Drawn* d =
        text->label("gypq jog", TextFace::Japanese, 200, 26, 14, {{0, 0, 0, 255}, halo});
    ASSERT_TRUE(d);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect at{0, 0, d->w, d->h};
    SDL_RenderCopy(renderer, d->texture, nullptr, &at);
    SDL_RenderPresent(renderer);
    const auto* p = static_cast<const Uint32*>(target->pixels);
    auto inked = [&](int y) {
      for (int x = 0; x < d->w; ++x)
        if ((p[y * target->w + x] & 0xff) < 0xf0) return true;
      return false;
    };
    int first = -1, last = -1;
    for (int y = 0; y < d->h; ++y) {
      if (!inked(y)) continue;
      if (first < 0) first = y;
      last = y;
    }
    ASSERT_GE(first, 0) << "nothing drawn";
    EXPECT_GT(first, 0) << "the top row is inked: the glyphs are cut above";
    EXPECT_LT(last, d->h - 1) << "the bottom row is inked: the descenders are cut";
  }
}

}  // namespace
}  // namespace knobless
