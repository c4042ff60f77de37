// How long the desktop takes to draw and present one frame of a view, with SDL's software
// renderer and with the accelerated one, on the display it is given (xvfb-run in the script).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "frontends/desktop/desktop_app.h"

namespace {

using knobless::DesktopApp;

// A saved game that has met the front desk, so a call goes straight to its busy screen.
std::string savedGame() {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("knobless-bench-" + std::to_string(::getpid())))
          .string();
  std::ofstream(path) << R"({"hatu00": 1, "CALL00": 1})";
  return path;
}

std::unique_ptr<DesktopApp> open(bool software) {
  knobless::DesktopOptions o;
  o.prefsPath = savedGame();
  o.language = "ja";
  o.softwareRenderer = software;
  o.vsync = false;
  o.silent = true;
  return std::make_unique<DesktopApp>(
      o, knobless::findAssetFolders("", "", KNOBLESS_ASSETS, KNOBLESS_BUILD_ASSETS));
}

void tap(DesktopApp& app, const char* name) {
  if (app.session().tap(*app.scene().find(name)) != knobless::TapResult::Tapped)
    throw std::runtime_error(std::string("cannot reach the view: tap ") + name);
}

// 0 title, 1 the first wall, 2 the front desk with its four service buttons.
void goTo(DesktopApp& app, int view) {
  if (view >= 1) {
    tap(app, "START");
    app.advance(2000);
  }
  if (view >= 2) {
    for (const char* step : {"boL", "tana2", "tell2", "call2"}) tap(app, step);
    app.advance(500);
    tap(app, "itemYES");
    app.advance(3500);
  }
}

void BM_Frame(benchmark::State& state) {
  auto app = open(state.range(1) != 0);
  try {
    goTo(*app, static_cast<int>(state.range(0)));
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  app->drawIfNeeded();
  for (auto _ : state) {
    app->invalidate();
    benchmark::DoNotOptimize(app->drawIfNeeded());
  }
  state.SetLabel(std::string(state.range(1) ? "software" : "accelerated") + ", " +
                 (state.range(0) == 0   ? "title"
                  : state.range(0) == 1 ? "room"
                                        : "front desk"));
}
BENCHMARK(BM_Frame)->ArgsProduct({{0, 1, 2}, {1, 0}})->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
