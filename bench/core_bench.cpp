// Hot paths of the controller: the view reset with its save, a handler dispatched by name,
// a burst of delayed calls, where a finger lands (the hit areas beside the bare pictures), and a
// launch, a save and the harness's `prefs` with saves of 68, 10,000 and 100,000 keys, fitted to
// an order.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "frontends/command_line.h"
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
    for (int i = 0; i < 1000; ++i)
      game.g().invoke(stepOf<&GameDirector::SERIHUkesi>, 0.001 * (i % 37));
    benchmark::DoNotOptimize(game.session->advance(1000));
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandDelayedCalls)->Unit(benchmark::kMicrosecond);

// A save of `keys` keys: the game's own 68 and short keys of somebody else's up to the count.
struct BigSave {
  explicit BigSave(std::int64_t keys)
      : dir(std::filesystem::temp_directory_path() /
            ("knobless-bench-save-" + std::to_string(keys))) {
    std::filesystem::create_directories(dir);
    testing::Game game;
    game.g().SAVE();
    std::string text = "{";
    for (const auto& [key, value] : game.prefs.entries())
      text += "\"" + key + "\":" + std::to_string(value) + ",";
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (std::int64_t k = 68; k < keys; ++k) {
      std::string name;
      for (std::int64_t n = k; n > 0; n /= 36) name += kDigits[n % 36];
      text += "\"" + name + "\":0,";
    }
    text.back() = '}';
    std::ofstream(path()) << text;
  }
  ~BigSave() { std::filesystem::remove_all(dir); }
  std::string path() const { return (dir / "prefs.json").string(); }
  std::filesystem::path dir;
};

// A launch's reading of the save (with its copy of a clean save written beside it).
void BM_LaunchReadsSave(benchmark::State& state) {
  const BigSave save(state.range(0));
  for (auto _ : state) {
    FileStorage storage(save.path());
    PreferenceStore prefs(&storage);
    NoticeBoard notices;
    openSave(storage, prefs, notices, [](const std::string&) {});
    benchmark::DoNotOptimize(prefs.get("hatu00"));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LaunchReadsSave)
    ->Arg(68)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// One save of the whole store, other keys included, as every view change commits it.
void BM_SaveWritesEveryKey(benchmark::State& state) {
  const BigSave save(state.range(0));
  FileStorage storage(save.path());
  PreferenceStore prefs(&storage);
  NoticeBoard notices;
  openSave(storage, prefs, notices, [](const std::string&) {});
  int flip = 0;
  for (auto _ : state) {
    prefs.set("HINTdoco", flip ^= 1);
    prefs.commitIfChanged();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveWritesEveryKey)
    ->Arg(68)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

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

// The harness's `prefs`: the save on disk as one line of JSON.
void BM_HarnessPrintsSave(benchmark::State& state) {
  const BigSave save(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(storedSave(save.path()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HarnessPrintsSave)
    ->Arg(68)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace knobless

BENCHMARK_MAIN();
