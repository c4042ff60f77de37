// Captions: Japanese only, both lines cleared together 5.0 s after the latest show.
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace knobless::testing {
namespace {

// Shows captions through SERIHUx and SERIHU2x, moves the clock with wait, then checks visibility,
// text and pending clears. A line counts as visible only if both its objects are shown, so a false
// result may still leave one of them on screen.
bool line1(Game& game) {
  return game.g().SERIHU->shown() && game.g().wSERIHU->shown();
}
bool line2(Game& game) {
  return game.g().SERIHU2->shown() && game.g().wSERIHU2->shown();
}

TEST(Captions, BothLinesStayUntilFiveSecondsAfterTheLastShow) {
  Game game;
  game.g().SERIHUx("一行目");
  game.wait(3.0);
  game.g().SERIHU2x("二行目");
  // The second show at 3.0 s moves the clear to 8.0 s: this wait ends at 7.999 s, the next exactly
  // on it.
  game.wait(4.999);
  EXPECT_TRUE(line1(game));
  EXPECT_TRUE(line2(game));
  game.wait(0.001);
  EXPECT_FALSE(game.g().SERIHU->shown() || game.g().SERIHU2->shown() || game.g().wSERIHU->shown() ||
               game.g().wSERIHU2->shown());
  EXPECT_EQ(game.g().xSERIHU->text(), "一行目");
  EXPECT_TRUE(game.session->scheduler().empty()) << "one shared clear, already run";
}

TEST(Captions, LineTwoAloneKeepsLineOneWithItsOldText) {
  Game game;
  game.g().SERIHUx("古い");
  game.wait(4.0);
  game.g().SERIHU2x("新しい");
  // Reaches 8.5 s, past line one's own 5.0 s but before the shared clear at 9.0 s.
  game.wait(4.5);
  EXPECT_TRUE(line1(game));
  EXPECT_EQ(game.g().xSERIHU->text(), "古い");
  game.wait(0.5);
  EXPECT_FALSE(line1(game) || line2(game));
}

TEST(Captions, OtherLanguagesShowNothingAndTouchNoPendingClear) {
  for (int language : {1, 2, 3}) {
    Game game;
    game.g().LANtoJE = 0;
    game.g().SERIHUx("まだ");
    game.wait(2.0);
    game.g().LANtoJE = language;
    game.g().SERIHUx("x");
    game.g().SERIHU2x("y");
    EXPECT_EQ(game.g().xSERIHU->text(), "まだ");
    EXPECT_FALSE(game.g().SERIHU2->shown());
    const auto pending = game.session->scheduler().pending();
    ASSERT_EQ(pending.size(), 1u);
    // Milliseconds: the Japanese caption shown at 0 set this clear, and the two calls after the
    // language change left it alone.
    EXPECT_EQ(pending[0].at, 5000) << "the earlier clear is neither moved nor doubled";
  }
}

TEST(Captions, ViewResetHidesAtOnceAndTheOldClearStillRuns) {
  Game game;
  game.g().SERIHUx("見える");
  game.wait(2.0);
  game.g().bokesi();
  EXPECT_FALSE(line1(game));
  game.g().SERIHU2->show();  // something shown later by a narration writing the label directly
  // Reaches 5.0 s, when the clear set at 0 falls due; bokesi hid the line without cancelling it.
  game.wait(3.0);
  EXPECT_FALSE(game.g().SERIHU2->shown()) << "the clear pending from before the reset hides it";
}

}  // namespace
}  // namespace knobless::testing
