// Delayed calls: whole milliseconds, scheduling order at equal times, cancel by name or by
// handle; timed steps named by member pointer and keyed by their registered names.
#include <gtest/gtest.h>

#include "core/director_tables.h"
#include "core/handler_registry.h"
#include "engine/scheduler.h"
#include "game_fixture.h"

namespace knobless {
namespace {

// Rounds to the nearest millisecond and floors negatives at zero: 0.0004 s is 0.4 ms and gives 0,
// 0.0015 s is 1.5 ms and gives 2, and -2 s gives 0.
TEST(Scheduler, SecondsBecomeWholeMilliseconds) {
  struct Case {
    double seconds;
    Millis ms;
  } cases[] = {{0.05, 50}, {0.7, 700}, {1.3, 1300}, {5.0, 5000}, {0.0004, 0}, {-2, 0}, {0.0015, 2}};
  for (const Case& c : cases) EXPECT_EQ(secondsToMillis(c.seconds), c.ms) << c.seconds;
}

TEST(Scheduler, SameMomentCallsRunInSchedulingOrderAndTimeIsStepped) {
  Scheduler s;
  s.schedule("b", 1000);
  s.schedule("a", 500);
  s.schedule("c", 1000);
  s.schedule("d", 1000);
  std::vector<std::string> ran;
  while (auto c = s.popDue(999)) ran.push_back(c->method);
  EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
  // Popping moves the clock to the due time of the call, 500, not to the limit of 999. That is why
  // "e", scheduled next with a delay of 500, falls due at 1000.
  EXPECT_EQ(s.now(), 500);
  s.schedule("e", 500);  // due at 1000 too, scheduled last
  while (auto c = s.popDue(1000)) ran.push_back(c->method);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST(Scheduler, CancelDropsOnlyThatName) {
  Scheduler s;
  s.schedule("SERIHUkesi", 5000);
  s.schedule("other", 100);
  s.schedule("SERIHUkesi", 3000);
  // The return value counts the calls dropped, here both despite their different delays;
  // cancelling again finds none and returns 0.
  EXPECT_EQ(s.cancel("SERIHUkesi"), 2u);
  EXPECT_EQ(s.cancel("SERIHUkesi"), 0u);
  ASSERT_EQ(s.pending().size(), 1u);
  EXPECT_EQ(s.pending()[0].method, "other");
}

TEST(Scheduler, AHandleCancelsExactlyTheCallsItScheduled) {
  Scheduler s;
  const ScheduledCalls first = s.schedule("x", 100);
  s.schedule("x", 200);
  EXPECT_EQ(s.cancel(first), 1u);
  EXPECT_EQ(s.cancel(first), 0u);
  ASSERT_EQ(s.pending().size(), 1u);
  EXPECT_EQ(s.pending()[0].at, 200);
}

TEST(TimedSteps, ASequenceIsScheduledByNameAndItsHandleCancelsOnlyIt) {
  testing::Game game;
  constexpr TimedStep kTwo[] = {{1.0, stepOf<&G::ST2>}, {2.0, stepOf<&G::ST4>}};
  game.g().invoke(stepOf<&G::ST3>, 1.5);
  const ScheduledCalls two = schedule(game.g(), kTwo);
  game.g().invoke(stepOf<&G::TAIkesi>, 3.0);
  std::vector<std::string> names;
  for (const PendingCall& c : game.session->scheduler().pending()) names.push_back(c.method);
  EXPECT_EQ(names, (std::vector<std::string>{"ST2", "ST3", "ST4", "TAIkesi"}));
  EXPECT_EQ(game.session->scheduler().cancel(two), 2u);
  names.clear();
  for (const PendingCall& c : game.session->scheduler().pending()) names.push_back(c.method);
  EXPECT_EQ(names, (std::vector<std::string>{"ST3", "TAIkesi"}));
}

// The steps' names are found while compiling, the registry's at run time: both come from the
// same lists, and each step's name finds a row that runs it.
TEST(TimedSteps, EveryStepNameIsARegistryRow) {
  for (const Step& row : steps::kRows) EXPECT_NE(findHandler(row.name), nullptr) << row.name;
  EXPECT_EQ(stepOf<&G::SERIHUkesi>.name, "SERIHUkesi");
}

TEST(Scheduler, CallsScheduledWhileRunningRunInTheSameWaitWhenDue) {
  testing::Game game;
  game.g().SERIHUx("a");  // clear due at 5 s
  const auto ran = game.session->advance(6000);
  EXPECT_EQ(ran, (std::vector<std::string>{"SERIHUkesi"}));
  // Unlike popDue, advance carries the clock to the end of the wait, past the last call at 5000.
  EXPECT_EQ(game.session->scheduler().now(), 6000);
}

}  // namespace
}  // namespace knobless
