// How long the desktop takes to draw and present one frame of a view (process CPU time, all
// threads, beside wall time) with the renderer it picks, SDL's software one and OpenGL, on the
// display it is given; and the main thread's wait for the first frame of a view not seen before.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <thread>

#include "floor_window.h"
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

enum Renderer { kChosen, kSoftware, kOpenGl };
const char* const kRendererNames[] = {"chosen", "software", "opengl"};

std::unique_ptr<DesktopApp> open(Renderer renderer, int pictureMemoryMiB = -1,
                                 bool holdFrames = false, bool sound = false) {
  knobless::DesktopOptions o;
  o.prefsPath = savedGame();
  o.language = "ja";
  o.softwareRenderer = renderer == kSoftware;
  o.vsync = false;
  o.silent = !sound;
  if (pictureMemoryMiB >= 0) o.pictureMemoryMiB = pictureMemoryMiB;
  o.holdFramesForPictures = holdFrames;
  if (renderer == kOpenGl) setenv("SDL_RENDER_DRIVER", "opengl", 1);
  auto app = std::make_unique<DesktopApp>(
      o, knobless::findAssetFolders("", "", KNOBLESS_ASSETS, KNOBLESS_BUILD_ASSETS));
  unsetenv("SDL_RENDER_DRIVER");
  return app;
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
  auto app = open(static_cast<Renderer>(state.range(1)));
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
  state.SetLabel(std::string(kRendererNames[state.range(1)]) + ", " +
                 (state.range(0) == 0   ? "title"
                  : state.range(0) == 1 ? "room"
                                        : "front desk"));
}
BENCHMARK(BM_Frame)
    ->ArgsProduct({{0, 1, 2}, {kChosen, kSoftware, kOpenGl}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(1.0);

// The front desk's opening clips (the panel fading in, the name, the words and the four
// buttons sliding in), replayed as the window's loop draws them: 16 ms of game time, then the
// frame. Only what moved is drawn.
void BM_AnimationFrame(benchmark::State& state) {
  static constexpr std::pair<const char*, const char*> kClips[] = {
      {"GAFRONT2", "frontA"}, {"GAFRONTw", "FwA1"}, {"FRONTnamae", "FnA1"},
      {"FRONTboR", "FrA1"},   {"FRONTboS", "FsA1"}, {"FRONTboL", "FlA1"},
      {"FRONTboO", "FoA1"},   {"FRONTs1", "Fs1A1"}, {"FRONTs2", "Fs2A1"}};
  constexpr int kFramesOfTheLongest = 19;  // 0.3 s
  auto app = open(kChosen);
  try {
    goTo(*app, 2);
    for (const auto& [object, clip] : kClips)
      if (const knobless::SceneObject* o = app->scene().find(object); !o || !o->animator)
        throw std::runtime_error(std::string("no clip to play on ") + object);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  app->drawIfNeeded();
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kFramesOfTheLongest == 0)
      for (const auto& [object, clip] : kClips) app->scene().find(object)->animator->play(clip);
    app->advance(16);
    benchmark::DoNotOptimize(app->drawIfNeeded());
  }
  state.SetLabel("front desk, a clip's frame");
}
BENCHMARK(BM_AnimationFrame)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(1.0);

// A turn to a wall whose pictures are not held (no budget: leaving a view lets its pictures
// go), from the tap to the frame presented, the way the window's loop does it: the frame is
// held while the workers decode, the loop sleeping. CPU: the main thread's own time.
void BM_FirstVisit(benchmark::State& state) {
  auto app = open(kChosen, 0, true);
  try {
    goTo(*app, 1);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  app->drawIfNeeded();
  for (auto _ : state) {
    tap(*app, "boL");
    while (!app->drawIfNeeded()) {
      SDL_Delay(1);
      app->advance(1);
    }
  }
  state.SetLabel("first visit of a wall");
}
BENCHMARK(BM_FirstVisit)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// The floor: a bare window copying one canvas-sized texture into itself each frame.
void BM_FloorFrame(benchmark::State& state) {
  knobless::floor::FloorWindow window(true);
  window.frame();
  for (auto _ : state) window.frame();
  state.SetLabel("floor, one texture copied");
}
BENCHMARK(BM_FloorFrame)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(1.0);

// From a tap on a turn arrow in the room, its music and ambient loop playing, to the audio
// thread's first mix that carries the turn's sound (the effects have mixer channels from 8
// up). Taps fall at random moments of the audio thread's period. Manual time: tap to mix.
struct MixProbe {
  std::atomic<bool> armed{false};
  std::atomic<std::int64_t> heardNs{0};
};

std::int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool effectPlaying() {
  for (int ch = 8; ch < 32; ++ch)
    if (Mix_Playing(ch)) return true;
  return false;
}

void BM_TapToSound(benchmark::State& state) {
  auto app = open(kChosen, -1, false, true);
  app->drawIfNeeded();  // sound starts after the first frame
  try {
    goTo(*app, 1);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  if (!app->audio().deviceOpen()) {
    state.SkipWithError("no audio device");
    return;
  }
  static MixProbe probe;
  Mix_SetPostMix(
      [](void*, Uint8*, int) {
        if (probe.armed && effectPlaying()) {
          probe.heardNs = nowNs();
          probe.armed = false;
        }
      },
      nullptr);
  std::mt19937 random(33);
  double longest = 0;
  bool left = true;
  for (auto _ : state) {
    while (effectPlaying()) SDL_Delay(5);
    SDL_Delay(std::uniform_int_distribution<int>(0, 60)(random));
    probe.armed = true;
    const std::int64_t tapped = nowNs();
    tap(*app, left ? "boL" : "boR");
    left = !left;
    while (probe.armed) std::this_thread::sleep_for(std::chrono::microseconds(200));
    const double seconds = static_cast<double>(probe.heardNs - tapped) / 1e9;
    longest = std::max(longest, seconds);
    state.SetIterationTime(seconds);
  }
  Mix_SetPostMix(nullptr, nullptr);
  state.counters["longest_ms"] = longest * 1000;
  state.SetLabel("tap to sound, in a room");
}
BENCHMARK(BM_TapToSound)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
