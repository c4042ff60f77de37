// Resume everywhere: a playthrough is run once and the store kept after every action;
// from each store it ever held, a new launch and the title's START must still reach the end screen.
// A restart is a new launch on what the store holds, so each branch starts on a copy of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>

#include "solution.h"

namespace knobless::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kShards = 8;

struct SavePoint {
  json store;
  std::size_t actions = 0;  // how many actions the run had made when the store first held it
  std::string goal;         // the goal then in progress
};

struct LinearRun {
  std::vector<std::string> transcript;
  std::vector<SavePoint> points;
  std::string failure;
};

// Japanese, and English for the other languages' path through the story.
const LinearRun& linearRun(const std::string& language = "ja") {
  static std::map<std::string, LinearRun> runs;
  if (auto it = runs.find(language); it != runs.end()) return it->second;
  const LinearRun run = [&] {
    LinearRun r;
    HarnessOptions options;
    options.language = language;
    Player p(options);
    std::string goal = solution().front().name;  // the opening saves before the first goal
    std::set<std::string> seen;
    p.afterAction = [&] {
      json store = p.store();
      if (seen.insert(store.dump()).second)
        r.points.push_back({std::move(store), p.transcript().size(), goal});
    };
    try {
      startFromTitle(p);
      playRest(p, [&](const char* name) { goal = name; });
    } catch (const PlayError& e) {
      r.failure = e.what();
    }
    r.transcript = p.transcript();
    return r;
  }();
  return runs.emplace(language, run).first->second;
}

std::string script(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t k = from; k < to && k < lines.size(); ++k) out += lines[k] + "\n";
  return out;
}

class TempFile {
 public:
  TempFile() {
    std::string pattern = (fs::temp_directory_path() / "knobless-resume-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
  }
  ~TempFile() { fs::remove_all(dir_); }
  std::string path() const { return (dir_ / "prefs.json").string(); }

 private:
  fs::path dir_;
};

// The continued game holds what the store held; the page shown is START's own choice and the
// language the device's.
void expectStoreRestored(Player& q, const SavePoint& point) {
  const json item2 = q.get("item2");
  for (const auto& [key, value] : point.store.items()) {
    if (key == "LANtoJE" || key == "itemboxABC") continue;
    const bool flag = key.rfind("item2[", 0) == 0;
    const json held = flag ? item2[std::stoul(key.substr(6))] : q.get(key);
    EXPECT_EQ(held, value) << key << " after restart following action " << point.actions;
  }
}

// Texts, not pointers, so that the test names ctest lists do not change from build to build.
class ResumeSweep : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(ResumeSweep, EveryStoreTheGameWroteResumesToTheEndScreen) {
  const auto [language, shard] = GetParam();
  const LinearRun& run = linearRun(language);
  ASSERT_TRUE(run.failure.empty()) << run.failure;
  ASSERT_GE(run.points.size(), solution().size()) << "the run saved as it went";
  for (std::size_t i = static_cast<std::size_t>(shard); i < run.points.size(); i += kShards) {
    const SavePoint& point = run.points[i];
    TempFile prefs;
    std::ofstream(prefs.path()) << point.store.dump();
    HarnessOptions options;
    options.language = language;
    options.prefsPath = prefs.path();
    Player q(options);
    try {
      startFromTitle(q);
      expectStoreRestored(q, point);
      playRest(q);
    } catch (const PlayError& e) {
      ADD_FAILURE() << "restart after action " << point.actions << " ('"
                    << run.transcript[point.actions - 1] << "', during '" << point.goal
                    << "') did not reach the end:\n"
                    << e.what() << "\nto reproduce, run knobless-cli on:\n"
                    << script(run.transcript, 0, point.actions) << "restart\n"
                    << script(q.transcript(), 0, q.transcript().size());
      continue;
    }
  }
}

// Named by language and shard: ja_3.
INSTANTIATE_TEST_SUITE_P(Shards, ResumeSweep,
                         ::testing::Combine(::testing::Values(std::string("ja"), std::string("en")),
                                            ::testing::Range(0, kShards)),
                         [](const ::testing::TestParamInfo<ResumeSweep::ParamType>& shard) {
                           return std::get<0>(shard.param) + "_" +
                                  std::to_string(std::get<1>(shard.param));
                         });

// The real restart command after every goal: each time the game comes back where it was.
TEST(ResumeAfterEveryGoal, RestartAndStartBringEveryGoalBack) {
  HarnessOptions options;
  options.language = "en";
  Player p(options);
  try {
    startFromTitle(p);
    for (const Goal& goal : solution()) {
      if (!goal.done) continue;
      goal.play(p);
      p.home();  // the view change that saves what the goal did
      const SavePoint point{p.store(), p.transcript().size(), goal.name};
      const bool done = goal.done(p);
      p.restart();
      startFromTitle(p);
      expectStoreRestored(p, point);
      EXPECT_EQ(goal.done(p), done) << goal.name;
    }
    playRest(p);
  } catch (const PlayError& e) {
    FAIL() << e.what();
  }
}

// The n-th action of the transcript equal to `action`, counted from `from`; npos when absent.
std::size_t find(const std::vector<std::string>& t, const std::string& action, int n,
                 std::size_t from = 0) {
  for (std::size_t k = from; k < t.size(); ++k)
    if (t[k] == action && --n == 0) return k;
  return std::string::npos;
}

// Two sequences cannot go on with the rest of their taps after a restart, because the game
// saves nothing in the middle of them: the second confinement saves just before the knob is used
// and again at its last step, and the final escape saves at the open door and under the wipe but
// never records the escape. A restart inside either comes back before the sequence, with its
// knob still in the bar, and the sequence is played again from the knob hole.
TEST(ResumeInsideASequence, TheConfinementAndTheFinalEscapeArePlayedAgain) {
  const LinearRun& run = linearRun();
  ASSERT_TRUE(run.failure.empty()) << run.failure;
  const std::vector<std::string>& t = run.transcript;
  const std::size_t confinement = find(t, "tap tZEN", 8);
  const std::size_t lastDoor = find(t, "tap nobuSET", 2);
  ASSERT_NE(confinement, std::string::npos);
  ASSERT_NE(lastDoor, std::string::npos);
  const std::size_t ending = find(t, "tap opBO", 2, lastDoor);
  ASSERT_NE(ending, std::string::npos);
  struct Case {
    std::size_t cut;
    const char* knob;
    int half;
    const char* replayed;
  } cases[] = {{confinement, "ドアノブ", 0, "second confinement"},
               {ending, "ドアノブ２", 1, "final escape"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replayed);
    HarnessOptions options;
    options.language = "ja";
    Player p(options);
    try {
      for (std::size_t k = 0; k < c.cut; ++k) p.perform(t[k]);
      p.restart();
      startFromTitle(p);
      EXPECT_EQ(p.number("stYYY"), c.half);
      EXPECT_TRUE(p.holds(c.knob));
      const std::vector<std::string> played = playRest(p);
      ASSERT_FALSE(played.empty());
      EXPECT_EQ(played.front(), c.replayed);
    } catch (const PlayError& e) {
      FAIL() << e.what();
    }
  }
}

}  // namespace
}  // namespace knobless::testing
