// Hot paths of the controller: the view reset with its save, a handler dispatched by name,
// a burst of delayed calls, and where a finger lands (the hit areas beside the bare pictures).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "frontends/input_rules.h"
#include "game_fixture.h"
#include "io/file_store.h"
#include "io/settings_loader.h"

namespace knobless {
namespace {

void BM_ViewResetWithSave(benchmark::State& state) {
  testing::Game game;
  GameDirector& g = game.g();
  int flip = 0;
  for (auto _ : state) {
    g.HINTdoco = (flip ^= 1);  // a change, so the commit really writes
    g.bokesi();
    game.prefs.commitIfChanged();
  }
}
BENCHMARK(BM_ViewResetWithSave);

// The same with the commit going to a real file (atomic replace with flushes).
void BM_ViewResetWithFileCommit(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "knobless-bench-store";
  std::filesystem::create_directories(dir);
  FileStorage storage((dir / "prefs.json").string());
  PreferenceStore prefs(&storage);
  auto scene = testing::realScene().build();
  Scheduler scheduler;
  NullDevice device;
  NullAdService ads;
  GameDirector g(Platform{*scene, scheduler, prefs, device, ads, testing::realSettings()});
  g.launch();
  int flip = 0;
  for (auto _ : state) {
    g.HINTdoco = (flip ^= 1);
    g.bokesi();
    prefs.commitIfChanged();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ViewResetWithFileCommit)->Unit(benchmark::kMicrosecond);

void BM_TurnDispatchedByName(benchmark::State& state) {
  testing::Game game;
  for (auto _ : state) benchmark::DoNotOptimize(game.session->call("BoL"));
}
BENCHMARK(BM_TurnDispatchedByName);

void BM_ThousandDelayedCalls(benchmark::State& state) {
  testing::Game game;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) game.g().invoke("SERIHUkesi", 0.001 * (i % 37));
    benchmark::DoNotOptimize(game.session->advance(1000));
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandDelayedCalls)->Unit(benchmark::kMicrosecond);

// A continued game, from the title into the room.
void enterRoom(testing::Game& game) {
  game.tap("START");
  game.wait(1.6);
}

void BM_HitAreasOfARoom(benchmark::State& state) {
  testing::Game game("ja", {{"hatu00", 1}});
  enterRoom(game);
  for (auto _ : state) benchmark::DoNotOptimize(HitMap::of(game.scene()));
}
BENCHMARK(BM_HitAreasOfARoom)->Unit(benchmark::kMicrosecond);

// What a finger costs: its hit-area lookup beside the bare topmost-picture lookup.
void BM_FingerTarget(benchmark::State& state) {
  testing::Game game("ja", {{"hatu00", 1}});
  enterRoom(game);
  const bool areas = state.range(0) == 1;
  int x = 0;
  for (auto _ : state) {
    x = (x + 37) % kCanvasWidth;
    if (areas)
      benchmark::DoNotOptimize(HitMap::of(game.scene()).targetAt(x, 500));
    else
      benchmark::DoNotOptimize(game.scene().touchTargetAt(x, 500));
  }
  state.SetLabel(areas ? "hit areas" : "pictures");
}
BENCHMARK(BM_FingerTarget)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace knobless

BENCHMARK_MAIN();
