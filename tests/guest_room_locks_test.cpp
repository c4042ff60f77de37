// The box lock on the shelf and the door lock of the bathroom, solved with the targets of
// assets/puzzles.json, and what each shows once open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rooms_test_support.h"

namespace knobless::testing {
namespace {

// Drives the shelf's box lock and the bathroom door's lock by taps on fresh games, and checks the
// pictures, overlays, captions and flags that follow. The solutions come from targets(), so the
// solving tests follow whatever the puzzle data holds. openBoxPanel and openDoorLock come before
// the cell and digit taps: each sets the wall, calls the close-up's handler and taps into the
// lock. Solving sets the opened flag at the last press, while the pictures change later, as wait()
// moves the clock through timed steps. Other tests set those flags by hand to start from an opened
// lock.
const PuzzleTargets& targets() {
  return realSettings().puzzles;
}

// Reads the panel from the colours of its eight labels. Object names count from 1 and the vector
// from 0, so P2la3 is element 2. Any colour but black or white fails the test and is then stored
// as white.
std::vector<bool> cellsBlack(Game& game) {
  std::vector<bool> out;
  for (int k = 1; k <= 8; ++k) {
    const Colour c = game.object("P2la" + std::to_string(k)).colour();
    EXPECT_TRUE(c == kWhite || c == kBlack) << "cell " << k;
    out.push_back(c == kBlack);
  }
  return out;
}

std::vector<bool> allCells(bool black) {
  return std::vector<bool>(8, black);
}

// Taps the cells that the target wants black, all but the last one.
int tapAllButTheLastBlackCell(Game& game) {
  std::vector<int> black;
  for (int k = 0; k < 8; ++k)
    if (targets().boxLockBlack[static_cast<std::size_t>(k)]) black.push_back(k + 1);
  EXPECT_FALSE(black.empty()) << "a pattern of all white would open at any press";
  // With cells 2, 5 and 7 black in the target, this taps 2 and 5 and returns 7, leaving the lock
  // one press from open.
  for (std::size_t i = 0; i + 1 < black.size(); ++i) game.tap("P2bo" + std::to_string(black[i]));
  return black.back();
}

// Works only by day with the box still locked: in the evening, or with hako2KAI set, whako2 shows
// hakoAKE2 in place of pass2 and there is no panel to tap into.
void openBoxPanel(Game& game) {
  game.g().viewIDO = 2;
  game.g().whako2();
  game.tap("pass2");
}

// The presses leave cell 3 black alone, then cells 3 and 6 together. The target must be neither
// pattern, or the box would open in the middle of the test.
TEST(GuestRoomBoxLock, PanelStartsWhiteEveryTimeAndAPressFlipsOneCell) {
  Game game;
  openBoxPanel(game);
  EXPECT_EQ(mainPicture(game), "ga02pass");
  EXPECT_EQ(cellsBlack(game), allCells(false));
  EXPECT_EQ(captionLine(game, 2), "ボタンを押せば・・・開くよね？？");
  EXPECT_EQ(game.g().boSjo, 2);

  game.tap("P2bo3");
  std::vector<bool> expected = allCells(false);
  expected[2] = true;
  EXPECT_EQ(cellsBlack(game), expected);
  game.tap("P2bo6");
  game.tap("P2bo6");
  EXPECT_EQ(cellsBlack(game), expected) << "two presses give the cell back its colour";

  // Cell 3 is still black when the panel is left, so the white panel on return shows that entering
  // resets it. The back button leads to the box's close-up, where pass2 is on show again.
  game.tap("boS");
  EXPECT_TRUE(game.object("pass2").visible());
  game.tap("pass2");
  EXPECT_EQ(cellsBlack(game), allCells(false));
}

// Counted from the last press, the steps checked are: white at 0.3 s, black at 0.6, white at 0.9,
// the box's picture by 2.0, the opened overlay with its caption by 3.2, and the buttons back by
// 3.4.
TEST(GuestRoomBoxLock, TargetPatternBlinksAndOpensTheBoxWithTheMemo) {
  Game game;
  GameDirector& g = game.g();
  openBoxPanel(game);
  const int last = tapAllButTheLastBlackCell(game);
  EXPECT_EQ(g.hako2KAI, 0);
  game.tap("P2bo" + std::to_string(last));
  std::vector<bool> target(targets().boxLockBlack.begin(), targets().boxLockBlack.end());
  EXPECT_EQ(cellsBlack(game), target);
  // The flag and the hint stage change at once with the press, before any blink, while the buttons
  // are locked for the opening.
  EXPECT_EQ(g.hako2KAI, 1);
  EXPECT_EQ(g.HINTdoco, 1);
  EXPECT_FALSE(g.xP2bo1->interactable());
  EXPECT_FALSE(g.xboS->interactable());

  game.wait(0.3);
  EXPECT_EQ(cellsBlack(game), allCells(false));
  game.wait(0.3);
  EXPECT_EQ(cellsBlack(game), allCells(true));
  game.wait(0.3);
  EXPECT_EQ(cellsBlack(game), allCells(false));
  game.wait(1.1);
  EXPECT_EQ(mainPicture(game), "ga02hako");
  EXPECT_TRUE(visibleRoomObjects(game).empty());
  game.wait(1.2);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga02hakoX");
  EXPECT_EQ(captionLine(game, 2), "おおっ！正解だったっぽい！");
  // The box is already drawn open here, but the back button and the memo's hotspot come only with
  // the last step, 0.2 s later.
  EXPECT_FALSE(g.xboS->interactable());
  game.wait(0.2);
  EXPECT_TRUE(g.xboS->interactable());
  EXPECT_EQ(visibleRoomObjects(game), names({"hakoAKE2"}));
  EXPECT_EQ(g.boSjo, 1);

  game.tap("hakoAKE2");
  EXPECT_EQ(g.box[0], "紙１");
  EXPECT_EQ(g.onitem, "紙１");
  EXPECT_EQ(captionLine(game, 2), "・・・・このマークは？？");
  EXPECT_EQ(overlay(game, "ga001F1"), "ga02hako2");
  EXPECT_FALSE(game.object("hakoAKE2").shown());
}

// Once opened, the box is drawn open whenever the player comes back to it: with the memo in it
// until it is taken, then empty.
TEST(GuestRoomBoxLock, OpenedBoxShowsTheMemoUntilTakenThenIsEmpty) {
  Game game;
  GameDirector& g = game.g();
  // Setting the flag and calling the handler gives the opened box at once, without the panel or
  // the timed opening.
  g.hako2KAI = 1;
  g.whako2();
  EXPECT_EQ(overlay(game, "ga001F1"), "ga02hakoX");
  EXPECT_TRUE(game.object("hakoAKE2").shown());
  EXPECT_EQ(g.item2[2], 0);
  game.tap("hakoAKE2");
  // item2[2] records that the memo was taken; from then on whako2 draws the empty box, even though
  // the hotspot is still shown.
  EXPECT_EQ(g.item2[2], 1);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga02hako2");
  game.tap("batu");

  g.whako2();
  EXPECT_EQ(overlay(game, "ga001F1"), "ga02hako2");
  game.tap("hakoAKE2");
  EXPECT_EQ(overlay(game, "ga001F1"), "ga02hako2");
  EXPECT_FALSE(game.object("hakoAKE2").shown());
  EXPECT_EQ(slotOf(g, "紙１"), 0) << "only one memo";
}

// Taken while the box is still opening, the memo is shown in it again by the opening's last
// steps; tapping it then gives no second memo and leaves the box empty.
TEST(GuestRoomBoxLock, TheMemoIsGivenOnceEvenWhenTheOpeningBoxShowsItAgain) {
  Game game;
  GameDirector& g = game.g();
  // An item is needed in slot 0 before the panel opens: its close-up is what frees the buttons
  // during the opening.
  holdItem(game, 0);
  openBoxPanel(game);
  game.tap("P2bo" + std::to_string(tapAllButTheLastBlackCell(game)));
  ASSERT_EQ(g.hako2KAI, 1);
  // The held item's close-up, closed, gives the buttons back while the box still opens.
  game.tap("box0");
  game.tap("batu");
  // The first back leaves the panel for the box, the second leaves the box for the shelf, where
  // hako2 opens the box anew through whako2.
  game.tap("boS");
  game.tap("boS");
  game.tap("hako2");
  ASSERT_EQ(overlay(game, "ga001F1"), "ga02hakoX") << "the opened box shows the memo";
  game.tap("hakoAKE2");
  ASSERT_GE(slotOf(g, "紙１"), 0);
  game.tap("batu");
  // 3.4 s is the whole length of the opening, so its last steps have run and put the memo's
  // picture and hotspot back, though the memo is already held.
  game.wait(3.4);
  ASSERT_EQ(overlay(game, "ga001F1"), "ga02hakoX");
  ASSERT_TRUE(game.object("hakoAKE2").visible());
  game.tap("hakoAKE2");
  // Counts over every slot, because finding the memo in one slot would not rule out a second copy
  // in another.
  EXPECT_EQ(std::count(g.box.begin(), g.box.end(), "紙１"), 1);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga02hako2");
  EXPECT_FALSE(game.object("hakoAKE2").shown());
}

TEST(GuestRoomBoxLock, EveningBoxIsEmpty) {
  Game game;
  GameDirector& g = game.g();
  // In the evening whako2 offers hakoAKE2 though hako2KAI is still 0. Tapping it must leave
  // item2[2] at 0, so no memo is given.
  g.stYYY = 1;
  g.whako2();
  game.tap("hakoAKE2");
  EXPECT_EQ(overlay(game, "ga001F1"), "ga02hako2Y");
  EXPECT_FALSE(game.object("hakoAKE2").shown());
  EXPECT_EQ(g.item2[2], 0);
}

// Returns the label texts and not numbers, because the opened lock reads "-" in all four places.
std::vector<std::string> digits(Game& game) {
  std::vector<std::string> out;
  for (int k = 1; k <= 4; ++k) out.push_back(game.object("P4la" + std::to_string(k)).label->text());
  return out;
}

// Reaches the lock only while tobira4KAI is 0; once it is 1, nobu4 leads into the bathroom
// instead.
void openDoorLock(Game& game) {
  game.g().viewIDO = 4;
  game.g().wtobira4();
  game.tap("nobu4");
}

// The presses take the lock through 0100 to 0900, back to 0000 and on to 0010. The target must be
// none of these, or the door would open during the test.
TEST(GuestRoomDoorLock, DigitsCountUpWrapAndStartAtZeroEveryTime) {
  Game game;
  GameDirector& g = game.g();
  openDoorLock(game);
  EXPECT_EQ(mainPicture(game), "ga04pass");
  EXPECT_EQ(digits(game), (std::vector<std::string>{"0", "0", "0", "0"}));
  EXPECT_EQ(captionLine(game, 2), "数字揃えれば開くかも・・・");
  EXPECT_EQ(g.boSjo, 2);

  for (int press = 1; press <= 9; ++press) game.tap("P4bo2");
  EXPECT_EQ(digits(game)[1], "9");
  game.tap("P4bo2");
  EXPECT_EQ(digits(game)[1], "0") << "ten presses come back round";
  game.tap("P4bo3");
  EXPECT_EQ(digits(game), (std::vector<std::string>{"0", "0", "1", "0"}));
  // P4num counts from 1 like the object names, so the third digit is P4num[3] but element 2 of
  // digits().
  EXPECT_EQ(g.P4num[3], 1);

  game.tap("boS");
  game.tap("nobu4");
  EXPECT_EQ(digits(game), (std::vector<std::string>{"0", "0", "0", "0"}));
  EXPECT_EQ(g.P4num[3], 0);
}

TEST(GuestRoomDoorLock, TargetNumberOpensTheDoorIntoTheBathroom) {
  Game game;
  GameDirector& g = game.g();
  openDoorLock(game);
  const auto& target = targets().doorLock;
  // The last digit with presses to make completes the number.
  int last = -1;
  // The lock starts at 0000, so a zero in the target needs no press and cannot complete the
  // number. For 3050, last is 2: three taps on P4bo1 and four on P4bo3 leave the door shut, and
  // the fifth on P4bo3 opens it. A target of 0000 would have no completing press, hence the
  // assertion.
  for (int k = 0; k < 4; ++k)
    if (target[static_cast<std::size_t>(k)] != 0) last = k;
  ASSERT_NE(last, -1);
  for (int k = 0; k < 4; ++k) {
    int presses = target[static_cast<std::size_t>(k)];
    if (k == last) --presses;
    for (int p = 0; p < presses; ++p) game.tap("P4bo" + std::to_string(k + 1));
  }
  EXPECT_EQ(g.tobira4KAI, 0);
  game.tap("P4bo" + std::to_string(last + 1));
  EXPECT_EQ(g.tobira4KAI, 1);
  EXPECT_FALSE(g.xboS->interactable());
  EXPECT_FALSE(g.xbox0->interactable());

  // The two waits pin the change to dashes to 1.5 s after the press, to the millisecond. The
  // door's picture is then checked at 3.0 s and the bathroom at 4.3 s.
  game.wait(1.499);
  EXPECT_EQ(digits(game)[0], std::to_string(target[0]));
  game.wait(0.001);
  EXPECT_EQ(digits(game), (std::vector<std::string>{"-", "-", "-", "-"}));
  game.wait(1.5);
  EXPECT_EQ(mainPicture(game), "ga04tobiraA");
  EXPECT_EQ(overlay(game, "ga001F1"), "ga04tobiraB") << "the door's plate reads the dashes too";
  EXPECT_TRUE(visibleRoomObjects(game).empty());
  game.wait(1.3);
  EXPECT_EQ(mainPicture(game), "ga05A");
  EXPECT_EQ(visibleRoomObjects(game), names({"oku5", "tana5", "huro5"}));
  EXPECT_EQ(captionLine(game, 1), "奥はお風呂場かぁ〜");
  EXPECT_EQ(captionLine(game, 2), "海見ながら入れるな！");
  EXPECT_TRUE(g.xboS->interactable());
  EXPECT_TRUE(g.xbox0->interactable());
  EXPECT_EQ(g.boSjo, 2);
  EXPECT_TRUE(closeUpMode(game));

  // Back from the bathroom leads to the door's close-up and not to the wall, and the door is now
  // drawn with its opened overlay.
  game.tap("boS");
  EXPECT_EQ(mainPicture(game), "ga04tobiraA");
  EXPECT_EQ(overlay(game, "ga001F1"), "ga04tobiraB");
  game.tap("nobu4");
  EXPECT_EQ(mainPicture(game), "ga05A") << "the open door leads straight in";
}

TEST(GuestRoomDoorLock, OpenDoorDrawsTheBathroomInItsState) {
  struct Case {
    int half, jyaSET, yokusouM, smallBox;
    const char* picture;
    std::optional<std::string> f1, f2;
  };
  // By day jyaSET draws ga05Aja on the second overlay and yokusouM adds ga05B on the first. In the
  // evening neither flag draws anything, and only item2[9] brings an overlay, ga05AY2.
  const Case kCases[] = {
      {0, 0, 0, 0, "ga05A", {}, {}},
      {0, 1, 0, 0, "ga05A", {}, "ga05Aja"},
      {0, 1, 1, 0, "ga05A", "ga05B", "ga05Aja"},
      {1, 1, 1, 0, "ga05AY", {}, {}},
      {1, 1, 1, 1, "ga05AY", "ga05AY2", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.picture + std::to_string(c.jyaSET) + std::to_string(c.yokusouM) +
                 std::to_string(c.smallBox));
    Game game;
    GameDirector& g = game.g();
    g.tobira4KAI = 1;
    g.stYYY = c.half;
    g.jyaSET = c.jyaSET;
    g.yokusouM = c.yokusouM;
    g.item2[9] = c.smallBox;
    g.wtobira4();
    game.tap("nobu4");
    EXPECT_EQ(mainPicture(game), c.picture);
    EXPECT_EQ(overlay(game, "ga001F1"), c.f1);
    EXPECT_EQ(overlay(game, "ga001F2"), c.f2);
    EXPECT_EQ(visibleRoomObjects(game), names({"oku5", "tana5", "huro5"}));
    EXPECT_EQ(g.boSjo, 2);
  }
}

}  // namespace
}  // namespace knobless::testing
