// Hot paths of the controller: the view reset with its save, a handler dispatched by name,
// and a burst of delayed calls.
#include <benchmark/benchmark.h>

#include <filesystem>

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

}  // namespace
}  // namespace knobless

BENCHMARK_MAIN();
