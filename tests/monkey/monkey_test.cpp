// Monkey play: seeded random players, each starting at some point of the solution (or at the
// title) in some language. Set KNOBLESS_MONKEY_SEEDS and KNOBLESS_MONKEY_STEPS to run more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "cli_fixture.h"
#include "frontends/headless/harness.h"
#include "monkey.h"
#include "playthrough/solution.h"

namespace knobless::testing {
namespace {

int fromEnvironment(const char* name, int fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  const int n = std::atoi(v);
  return n > 0 ? n : fallback;
}

// 20 seeds of 5,000 steps: 100,000 random steps in all.
int seedCount() {
  return fromEnvironment("KNOBLESS_MONKEY_SEEDS", 20);
}
int stepCount() {
  return fromEnvironment("KNOBLESS_MONKEY_STEPS", 5000);
}

const char* const kLanguages[] = {"ja", "en", "zh", "ko"};

// Where a seed starts: a language, the network, and how much of that language's solution it
// plays first (none for every fifth seed, so some begin at the title of a new game).
MonkeyOptions optionsFor(std::uint64_t seed, int steps) {
  MonkeyOptions o;
  o.seed = seed;
  o.steps = steps;
  o.language = kLanguages[seed % 4];
  o.network = seed % 3 != 0;
  if (seed % 5 != 0) {
    const std::vector<std::string>& solution = solutionTranscript(o.language);
    std::mt19937_64 rng(seed ^ 0x9e3779b97f4a7c15ull);
    const std::size_t cut = std::uniform_int_distribution<std::size_t>(0, solution.size())(rng);
    o.prelude.assign(solution.begin(), solution.begin() + static_cast<std::ptrdiff_t>(cut));
  }
  return o;
}

std::string reproduction(const MonkeyOptions& o, const MonkeyResult& r) {
  std::string out = "reproduce with knobless-cli --lang " + o.language + " --network " +
                    (o.network ? "on" : "off") + " --script FILE, FILE holding:\n";
  for (const std::string& line : r.script) out += line + "\n";
  return out;
}

class Monkey : public ::testing::TestWithParam<int> {};

TEST_P(Monkey, RandomPlayKeepsTheGameWholeAndNeverStuck) {
  const MonkeyOptions o = optionsFor(static_cast<std::uint64_t>(GetParam()), stepCount());
  const MonkeyResult r = runMonkey(o);
  EXPECT_TRUE(r.ok) << "seed " << o.seed << " (" << o.language << ", " << o.prelude.size()
                    << " solution actions first), " << r.failure << "\n"
                    << reproduction(o, r);
  if (r.ok) {
    EXPECT_EQ(r.randomSteps, o.steps);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::Range(1, seedCount() + 1));

// The script a failure prints is what knobless-cli needs: replayed through the harness, a run
// ends in the same state as the monkey's own.
TEST(MonkeyScript, ReplaysInTheHarnessToTheSameState) {
  MonkeyOptions o = optionsFor(7, 400);
  MonkeyResult r = runMonkey(o);
  ASSERT_TRUE(r.ok) << r.failure;
  MonkeyWorld world(o.language, o.network);
  for (const std::string& line : r.script) world.run(line);

  HarnessOptions h;
  h.language = o.language;
  h.network = o.network;
  Cli cli(h);
  for (const std::string& line : r.script) cli.ok(line);
  const GameDirector& g = world.g();
  EXPECT_EQ(cli.get("box"), nlohmann::json(g.box));
  EXPECT_EQ(cli.get("onitem"), g.onitem);
  EXPECT_EQ(cli.get("viewIDO"), g.viewIDO);
  EXPECT_EQ(cli.get("boSjo"), g.boSjo);
  EXPECT_EQ(cli.get("stYYY"), g.stYYY);
  EXPECT_EQ(cli.object("ga001")["picture"], std::string(world.g().ga001->picture().name()));
  EXPECT_EQ(cli.ok("time")["time"].get<double>() * 1000,
            static_cast<double>(world.session().scheduler().now()));
}

}  // namespace
}  // namespace knobless::testing
