// Delayed calls: whole milliseconds, scheduling order at equal times, cancel by name.
#include <gtest/gtest.h>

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

TEST(Scheduler, UnknownMethodIsAnErrorNamingIt) {
  testing::Game game;
  try {
    game.g().invoke("noSuchStep", 1.0);
    FAIL() << "scheduled an unknown method";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("noSuchStep"), std::string::npos);
  }
  // The name is checked when the call is scheduled, so a refused one leaves nothing in the queue.
  EXPECT_TRUE(game.session->scheduler().empty());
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
