// The whole game played in the window (SDL's offscreen driver) with a small picture budget:
// the picture cache never holds more than the budget and one screen's worth, lets pictures go
// as the game moves on, and every screen still finds all of its pictures (none drawn as a card);
// a new view's frame held for its pictures no longer than the hold.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "frontends/desktop/desktop_app.h"
#include "frontends/desktop/script_runner.h"
#include "playthrough/solution.h"

namespace knobless {
namespace {

namespace fs = std::filesystem;

constexpr int kBudgetMiB = 2;
// One screen's pictures at the scene's points (the busiest holds about 9 MiB), and the decodes
// still on their way for a screen that changed before it was drawn (two workers, one
// full-canvas picture of 3.5 MiB each).
constexpr std::size_t kScreenMargin = 16u << 20;

TEST(DesktopMemory, TheWholeGameStaysWithinTheBudgetAndEveryScreenHasItsPictures) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::vector<std::string>& actions = testing::solutionTranscript("ja");
  const fs::path prefs =
      fs::temp_directory_path() / ("knobless-memory-" + std::to_string(::getpid()) + ".json");
  fs::remove(prefs);

  DesktopOptions o;
  o.language = "ja";
  o.prefsPath = prefs.string();
  o.hiddenWindow = true;
  o.softwareRenderer = true;
  o.silent = true;
  o.pictureMemoryMiB = kBudgetMiB;
  DesktopApp app(o, findAssetFolders("", "", KNOBLESS_ASSETS, KNOBLESS_BUILD_ASSETS));
  ScriptRunner runner(app);
  const PictureCache& cache = app.renderer().pictures();
  ASSERT_EQ(cache.budget(), std::size_t{kBudgetMiB} << 20);

  std::set<std::string> drawn;
  std::size_t screens = 0, letGo = 0;
  bool sawTheEnd = false;
  auto checkScreen = [&](const std::string& after) {
    if (!app.drawIfNeeded()) return;
    ++screens;
    sawTheEnd = sawTheEnd || app.scene().find("GAend")->visible();
    EXPECT_EQ(app.renderer().cardsDrawn(), 0u)
        << "a picture drawn as a card after '" << after << "'";
    for (const std::string& name : app.renderer().picturesDrawn()) {
      EXPECT_TRUE(cache.holds(name)) << name << " on screen after '" << after << "'";
      drawn.insert(name);
    }
    EXPECT_LE(cache.bytes(), cache.budget() + kScreenMargin) << "after '" << after << "'";
  };
  checkScreen("launch");
  for (const std::string& action : actions) {
    const auto answer = runner.execute(action);
    ASSERT_FALSE(runner.lastFailed()) << action << " -> " << answer.value_or("");
    checkScreen(action);
    if (::testing::Test::HasFailure()) break;
  }
  for (const std::string& name : drawn) letGo += cache.holds(name) ? 0 : 1;

  EXPECT_TRUE(sawTheEnd) << "the end screen was never drawn";
  EXPECT_TRUE(app.renderer().missingPictures().empty())
      << *app.renderer().missingPictures().begin();
  EXPECT_LE(cache.peakBytes(), cache.budget() + kScreenMargin);
  // The game drew far more than the budget holds, so pictures must have been let go.
  EXPECT_GT(drawn.size(), 100u);
  EXPECT_GT(letGo, drawn.size() / 2);
  EXPECT_GT(screens, 300u);
  std::printf("%zu screens, %zu pictures, peak %.1f MiB of pictures\n", screens, drawn.size(),
              static_cast<double>(cache.peakBytes()) / (1 << 20));
  fs::remove(prefs);
}

TEST(DesktopMemory, ANewViewsFrameWaitsForItsPicturesNoLongerThanTheHold) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path prefs =
      fs::temp_directory_path() / ("knobless-hold-" + std::to_string(::getpid()) + ".json");
  std::ofstream(prefs) << R"({"hatu00": 1})";
  DesktopOptions o;
  o.language = "en";
  o.prefsPath = prefs.string();
  o.hiddenWindow = true;
  o.softwareRenderer = true;
  o.silent = true;
  o.ads = false;
  o.pictureMemoryMiB = 0;  // every view left is let go: each turn decodes anew
  o.holdFramesForPictures = true;
  DesktopApp app(o, findAssetFolders("", "", KNOBLESS_ASSETS, KNOBLESS_BUILD_ASSETS));

  // The loop's way: draw if the pictures are in, else come back shortly, time passing.
  auto drawnWithinTheHold = [&](const char* what) {
    for (Millis waited = 0; waited <= kPictureHold; ++waited) {
      if (app.drawIfNeeded()) {
        EXPECT_EQ(app.renderer().cardsDrawn(), 0u) << what;
        EXPECT_FALSE(app.renderer().picturesDrawn().empty()) << what;
        return;
      }
      ASSERT_EQ(app.nextWakeIn(), Millis{2}) << what << ": held, it looks again soon";
      app.advance(1);
    }
    ADD_FAILURE() << what << ": not drawn within " << kPictureHold << " ms";
  };
  drawnWithinTheHold("the title");
  ASSERT_EQ(app.session().tap(*app.scene().find("START")), TapResult::Tapped);
  app.advance(2000);
  drawnWithinTheHold("the first wall");
  for (const char* turn : {"boL", "boL", "boR"}) {
    ASSERT_EQ(app.session().tap(*app.scene().find(turn)), TapResult::Tapped) << turn;
    drawnWithinTheHold(turn);
  }
  EXPECT_FALSE(app.drawIfNeeded());  // drawn and settled: nothing is held
  fs::remove(prefs);
}

}  // namespace
}  // namespace knobless
