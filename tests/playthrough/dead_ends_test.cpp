// Ways of playing that once left the game unfinishable: the box lock opened without the stick,
// and the game closed while the toilet tank opens. Each must still reach the end screen.
#include <gtest/gtest.h>

#include <string>

#include "solution.h"

namespace knobless::testing {
namespace {

bool isIceGoal(const std::string& name) {
  return name == "ice cream" || name == "ice-cream stick";
}

// A player who guesses the box lock's pattern never needs the ice cream in the morning, but the
// small box of the evening opens only with its stick.
TEST(DeadEnds, TheBoxLockGuessedWithoutTheStickStillEnds) {
  Player p;
  try {
    startFromTitle(p);
    for (const Goal& goal : solution()) {
      if (isIceGoal(goal.name)) continue;
      goal.play(p);
      if (std::string(goal.name) == "second confinement") break;
    }
    p.check(p.number("stYYY") == 1 && p.get("item2")[0] == 0, "evening, the freezer untouched");
    const std::vector<std::string> played = playRest(p);
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[0], "ice cream");
    EXPECT_EQ(played[1], "ice-cream stick");
  } catch (const PlayError& e) {
    FAIL() << e.what();
  }
}

// Plays the first half up to the meter lock's last missing press.
void upToTheTankOpening(Player& p) {
  startFromTitle(p);
  for (const Goal& goal : solution()) {
    if (std::string(goal.name) == "the tap") break;
    goal.play(p);
  }
  p.home();
  p.face(4);
  p.tap("tobira4");
  p.tap("nobu4");
  p.tap("oku5");
  p.tap("toileH5");
  const nlohmann::json& meters = puzzles()["meter_lock"];
  for (std::size_t k = 0; k < meters.size(); ++k) {
    const int target = meters[k].get<int>();
    p.pressUntil(
        "T5bo" + std::to_string(k + 1), [&] { return p.get("hariNUM")[k + 1] == target; }, 5);
  }
  p.check(p.number("toile5KAI") == 1, "the tank is opening");
}

// The tank saves its flag when the controls come back at 1.5 s and gives the tap at 4 s.
TEST(DeadEnds, ATankClosedBeforeItGaveTheTapStillHoldsIt) {
  Player p;
  try {
    upToTheTankOpening(p);
    p.wait(2);
    p.restart();
    startFromTitle(p);
    p.check(p.number("toile5KAI") == 1 && !p.holds("蛇口"), "the tank was saved open, empty");
    p.face(4);
    p.tap("tobira4");
    p.tap("nobu4");
    p.tap("oku5");
    p.tap("toileH5");
    EXPECT_TRUE(p.holds("蛇口"));
    EXPECT_EQ(p.picture("ga001F1"), "ga05toireB");
    playRest(p);
  } catch (const PlayError& e) {
    FAIL() << e.what();
  }
}

// Leaving the toilet while its tank opens: the tap still arrives, but the tank's lid is not
// drawn over the bathroom and the back button keeps the bathroom's way out.
TEST(DeadEnds, LeavingTheOpeningTankLeavesTheOtherViewsAlone) {
  Player p;
  try {
    upToTheTankOpening(p);
    p.wait(1.5);
    p.tap("boS");
    p.tap("boS");
    p.check(p.picture("ga001") == "ga05A", "back in the bathroom");
    p.settle();
    EXPECT_TRUE(p.holds("蛇口"));
    EXPECT_FALSE(p.visible("ga001F1")) << p.picture("ga001F1");
    EXPECT_EQ(p.number("boSjo"), 2);
    p.tap("batu");
    p.tap("boS");
    EXPECT_EQ(p.picture("ga001"), "ga04tobiraA") << "back leads out of the bathroom";
  } catch (const PlayError& e) {
    FAIL() << e.what();
  }
}

}  // namespace
}  // namespace knobless::testing
