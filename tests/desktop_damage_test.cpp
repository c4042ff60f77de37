// The desktop draws only where a frame differs from the last one: through the whole game, with
// the clips' frames in between and rests that let the pictures go, each frame drawn so is the
// frame drawn whole, pixel for pixel.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "frontends/desktop/desktop_app.h"
#include "frontends/desktop/script_runner.h"
#include "playthrough/solution.h"

namespace knobless {
namespace {

namespace fs = std::filesystem;

using Surface = SurfaceHandle;

// The first row and column where two frames differ, or empty.
std::string firstDifference(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return "sizes differ";
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    if (std::memcmp(ra, rb, static_cast<std::size_t>(a->w) * 4) == 0) continue;
    for (int x = 0; x < a->w; ++x)
      if (std::memcmp(ra + 4 * x, rb + 4 * x, 4) != 0)
        return "pixel " + std::to_string(x) + ", " + std::to_string(y);
  }
  return {};
}

TEST(DesktopDamage, EveryFrameDrawnInPartsEqualsTheFrameDrawnWhole) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::vector<std::string>& actions = testing::solutionTranscript("en");
  const fs::path prefs =
      fs::temp_directory_path() / ("knobless-damage-" + std::to_string(::getpid()) + ".json");
  fs::remove(prefs);
  DesktopOptions o;
  o.language = "en";
  o.prefsPath = prefs.string();
  o.hiddenWindow = true;
  o.softwareRenderer = true;
  o.silent = true;
  DesktopApp app(o, findAssetFolders("", "", KNOBLESS_ASSETS, KNOBLESS_BUILD_ASSETS));
  ScriptRunner runner(app);

  std::size_t compared = 0, inParts = 0, rests = 0;
  std::uint64_t partPixels = 0;
  auto check = [&](const std::string& after) {
    app.drawIfNeeded();  // as the window's loop draws
    const Surface parts(app.captureFrame());
    const FramePainter& painter = app.renderer().painter();
    if (!painter.drewWhole()) {
      ++inParts;
      for (const SDL_Rect& r : painter.drawn()) partPixels += std::uint64_t(r.w) * r.h;
    }
    app.invalidate();
    const Surface whole(app.captureFrame());
    ASSERT_TRUE(parts && whole);
    ASSERT_TRUE(app.renderer().painter().drewWhole());
    EXPECT_EQ(firstDifference(parts.get(), whole.get()), "") << "after '" << after << "'";
    ++compared;
    app.drawIfNeeded();  // settles what invalidate() asked for, as the loop would
  };
  check("launch");
  std::size_t played = 0;
  for (const std::string& action : actions) {
    if (++played % 7 == 0) {
      // The screen rests: its pictures are let go, and the next frame decodes them again.
      app.advance(kRestAfter);
      rests += app.renderer().pictures().bytes() == 0;
    }
    if (action.rfind("wait ", 0) == 0) {
      // The clips' frames one by one for their first half second, then the rest at once.
      Millis left = secondsToMillis(std::stod(action.substr(5)));
      for (int frame = 0; frame < 30 && left > 0; ++frame, left -= 16) {
        app.advance(std::min<Millis>(16, left));
        check(action + " +" + std::to_string(frame * 16) + " ms");
      }
      if (left > 0) app.advance(left);
    } else {
      const auto answer = runner.execute(action);
      ASSERT_FALSE(runner.lastFailed()) << action << " -> " << answer.value_or("");
    }
    check(action);
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(rests, actions.size() / 10);
  // Most frames were drawn in parts, and the parts were small beside whole frames.
  EXPECT_GT(inParts, compared / 2);
  EXPECT_LT(partPixels, std::uint64_t(inParts) * 540 * 960 / 4);
  fs::remove(prefs);
}

}  // namespace
}  // namespace knobless
