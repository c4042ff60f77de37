// The desktop's picture cache on SDL's software renderer: the level that fits the window with
// the other standing in, the byte budget (least recently drawn out first, what a frame draws
// kept), decodes ahead of need, and pictures refused from their header like missing ones.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "frontends/desktop/picture_cache.h"

namespace knobless {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSquare = 32 * 32 * 4;  // bytes of a 32 x 32 picture

class DesktopPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("knobless-pictures-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
    ASSERT_EQ(SDL_Init(0), 0);  // SDL's own state, let go again at SDL_Quit
    target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    cache.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    SDL_Quit();
    fs::remove_all(folder);
  }
  void write(const std::string& file, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 90, 40, 255));
    ASSERT_EQ(IMG_SavePNG(s, (folder / file).c_str()), 0);
    SDL_FreeSurface(s);
  }
  PictureCache& open(std::size_t budget) {
    cache =
        std::make_unique<PictureCache>(renderer, std::vector<std::string>{folder.string()}, budget);
    return *cache;
  }
  // One frame that draws `names`.
  void frame(std::initializer_list<const char*> names) {
    std::vector<PictureCache::Want> wants;
    for (const char* n : names) wants.push_back({n});
    cache->beginFrame(wants);
    for (const char* n : names) ASSERT_NE(cache->get(n), nullptr) << n;
    cache->endFrame();
  }

  fs::path folder;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<PictureCache> cache;
};

TEST_F(DesktopPictures, TheLevelThatFitsIsLoadedAndTheOtherStandsInForAMissingOne) {
  write("card.png", 8, 4);
  write("card@2x.png", 16, 8);
  write("plain.png", 6, 6);
  write("fine@2x.png", 20, 20);
  struct Case {
    int level;
    const char* name;
    int w, h;
  };
  const Case cases[] = {{1, "card", 8, 4},  {1, "plain", 6, 6}, {1, "fine", 20, 20},
                        {2, "card", 16, 8}, {2, "plain", 6, 6}, {2, "fine", 20, 20},
                        {1, "card", 8, 4}};  // and back: the finer level was let go
  PictureCache& c = open(1 << 20);
  for (const Case& k : cases) {
    c.setLevel(k.level);
    const PictureCache::Drawable* d = c.get(k.name);
    ASSERT_NE(d, nullptr) << k.name;
    EXPECT_EQ(d->w, k.w) << k.name << " at " << k.level;
    EXPECT_EQ(d->h, k.h) << k.name << " at " << k.level;
  }
  EXPECT_TRUE(c.missing().empty());
}

TEST_F(DesktopPictures, TheBudgetLetsTheLeastRecentlyDrawnGoButNeverWhatAFrameDraws) {
  for (const char* n : {"a", "b", "c", "d", "e"}) write(std::string(n) + ".png", 32, 32);
  PictureCache& c = open(3 * kSquare);
  frame({"a"});
  frame({"b"});
  frame({"c", "d"});
  EXPECT_FALSE(c.holds("a"));  // the oldest went
  EXPECT_TRUE(c.holds("b") && c.holds("c") && c.holds("d"));
  EXPECT_EQ(c.bytes(), 3 * kSquare);

  frame({"b"});  // drawn again: now the newest of those not on screen next
  frame({"e"});
  EXPECT_TRUE(c.holds("b") && c.holds("e"));
  EXPECT_LE(c.bytes(), c.budget());

  frame({"a", "b", "c", "d", "e"});  // a screen larger than the budget is drawn whole
  for (const char* n : {"a", "b", "c", "d", "e"}) EXPECT_TRUE(c.holds(n)) << n;
  EXPECT_EQ(c.peakBytes(), 5 * kSquare);
  frame({"e"});
  EXPECT_TRUE(c.holds("e"));
  EXPECT_LE(c.bytes(), c.budget());

  PictureCache& none = open(0);  // no budget at all: only what is on screen stays
  frame({"a", "b"});
  frame({"c"});
  EXPECT_TRUE(none.holds("c"));
  EXPECT_FALSE(none.holds("a") || none.holds("b"));
  EXPECT_EQ(none.bytes(), kSquare);  // after the frame, nothing beyond it
}

TEST_F(DesktopPictures, PicturesDecodedAheadAreTheOnesDrawn) {
  write("wall.png", 24, 40);
  write("wall@2x.png", 48, 80);
  PictureCache& c = open(1 << 20);
  c.expect({{"wall"}, {"nothing"}});
  c.expect({{"nothing"}, {"wall"}});  // asked twice, decoded once
  const PictureCache::Drawable* d = c.get("wall");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->w, 24);
  EXPECT_EQ(c.bytes(), 24u * 40 * 4);
  EXPECT_EQ(c.get("nothing"), nullptr);
  EXPECT_EQ(c.missing().count("nothing"), 1u);
  // Decodes on their way when the level changes are not drawn at the wrong level.
  c.expect({{"wall"}});
  c.setLevel(2);
  c.expect({{"wall"}});
  d = c.get("wall");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->w, 48);
  // Made ahead at the size drawn: smaller than the file, by SDL's scaler; never larger.
  c.expect({{"wall", 12, 20}, {"wall", 100, 100}});
  d = c.get("wall", 12, 20);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->w, 12);
  EXPECT_EQ(d->h, 20);
  d = c.get("wall", 100, 100);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->w, 48);
  EXPECT_EQ(c.bytes(), (2 * 48u * 80 + 12u * 20) * 4);  // with the one drawn as the file has it
  std::vector<PictureCache::Want> many;
  for (int i = 0; i < 20; ++i) many.push_back({"wall", i + 1, i + 1});
  c.expect(many);
  c.expect({{"wall"}});  // the screen changed again before it was drawn
  c.clear();             // with decodes queued and running
  EXPECT_EQ(c.bytes(), 0u);
}

TEST_F(DesktopPictures, PicturesTooLargeOrNotPngAreRefusedLikeMissingOnes) {
  fs::copy_file(KNOBLESS_HUGE_PICTURE, folder / "huge.png");
  int w = 0, h = 0;
  ASSERT_TRUE(pngSize((folder / "huge.png").string(), w, h));
  EXPECT_EQ(w, 30000);
  EXPECT_EQ(h, 30000);
  std::ofstream(folder / "text.png") << "not a picture at all, though named like one";
  std::ofstream(folder / "empty.png");
  write("wide.png", kLargestPictureSide + 1, 1);
  write("edge.png", kLargestPictureSide, 2);
  std::string truncated;
  {
    write("whole.png", 16, 16);
    std::ifstream in(folder / "whole.png", std::ios::binary);
    truncated.assign(std::istreambuf_iterator<char>(in), {});
    truncated.resize(truncated.size() / 2);
    std::ofstream(folder / "torn.png", std::ios::binary) << truncated;
  }
  PictureCache& c = open(1 << 30);
  for (const char* n : {"huge", "text", "empty", "wide", "torn"}) {
    c.expect({{n}});
    EXPECT_EQ(c.get(n), nullptr) << n;
    EXPECT_EQ(c.missing().count(n), 1u) << n;
  }
  c.setLevel(2);  // the other level's name is refused the same way
  EXPECT_EQ(c.get("huge"), nullptr);
  EXPECT_EQ(c.bytes(), 0u);
  ASSERT_NE(c.get("edge"), nullptr);  // as large as a picture may be
  EXPECT_EQ(c.get("edge")->w, kLargestPictureSide);
}

}  // namespace
}  // namespace knobless
