// The fence's symbol lock, the digit locks of the rooftop box and the lid, and the clear case
// with the bird and the ice key. Lock answers come from the settings file, as the game's do.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "rooms_test_support.h"

namespace knobless::testing {
namespace {

// These are item codes: indexes into the director's item list, as holdItem takes them.
constexpr int kKey1 = 11, kIceKey = 13, kHarpoon = 6;

// ---- Fence lock ----

const std::array<const char*, 6> kFenceButtons = {"S6boU1", "S6boU2", "S6boU3",
                                                  "S6boS1", "S6boS2", "S6boS3"};

// The labels are read in the order of kFenceButtons and S6passnum, so one index means the same
// position in all three.
std::vector<std::string> fenceLabels(GameDirector& g) {
  std::vector<std::string> out;
  for (Label* l : {g.xS6laU1, g.xS6laU2, g.xS6laU3, g.xS6laS1, g.xS6laS2, g.xS6laS3})
    out.push_back(l->text());
  return out;
}

// Presses from the start symbol "-" to reach a symbol, by the lock's cycling order.
int pressesTo(const std::string& symbol) {
  // The list starts with the symbol after the first press, so index plus one is the number of
  // presses: ■ takes 1, ● takes 3. The start symbol stands last and takes 8, a full turn, not 0,
  // so there is a final press to hold back even for it. The diamond includes U+FE0E, the
  // text-style selector; without it the strings would not match.
  const std::vector<std::string> fromStart = {"■", "★", "●", "×", "▲", "＊", "\u2666\ufe0e", "-"};
  const auto it = std::find(fromStart.begin(), fromStart.end(), symbol);
  EXPECT_NE(it, fromStart.end()) << symbol << " is not a fence symbol";
  return static_cast<int>(it - fromStart.begin()) + 1;
}

// The view is opened by calling its handler, skipping the walk there; the lock itself is entered
// by a tap on its hotspot, as in play.
void enterFence(Game& game) {
  game.g().wSokuoku6();
  game.tap("sakuP6");
}

TEST(FenceLock, EachButtonCyclesItsOwnPositionThroughTheEightSymbols) {
  Game game("ja", evening());
  startEvening(game);
  GameDirector& g = game.g();
  enterFence(game);
  EXPECT_EQ(fenceLabels(g), std::vector<std::string>(6, "-"));
  for (std::size_t pos = 0; pos < kFenceButtons.size(); ++pos) {
    SCOPED_TRACE(kFenceButtons[pos]);
    game.tap(kFenceButtons[pos]);
    std::vector<std::string> expected(6, "-");
    // Positions up to the one just pressed show ■ and the later ones still show the start symbol,
    // so a button wired to the wrong label is caught.
    for (std::size_t p = 0; p <= pos; ++p) expected[p] = "■";
    EXPECT_EQ(fenceLabels(g), expected);
    EXPECT_EQ(g.S6passnum[pos], "■");
  }
  // Position U1 already shows ■ from the loop above, so seven more presses complete the cycle back
  // to the start symbol.
  const std::vector<std::string> cycle = {"★", "●", "×", "▲", "＊", "\u2666\ufe0e", "-"};
  for (const std::string& symbol : cycle) {
    game.tap("S6boU1");
    EXPECT_EQ(g.xS6laU1->text(), symbol);
  }
}

TEST(FenceLock, EnteringAgainStartsEveryPositionFromTheStart) {
  Game game("ja", evening());
  startEvening(game);
  GameDirector& g = game.g();
  enterFence(game);
  for (const char* b : kFenceButtons) game.tap(b);
  game.tap("boS");
  game.tap("sakuP6");
  EXPECT_EQ(fenceLabels(g), std::vector<std::string>(6, "-"));
  EXPECT_EQ(std::vector<std::string>(g.S6passnum.begin(), g.S6passnum.end()),
            std::vector<std::string>(6, "-"));
  // The first press after entering again must give ■. Had only the labels been reset and not the
  // place in the cycle, it would give ★.
  game.tap("S6boS3");
  EXPECT_EQ(g.xS6laS3->text(), "■");
}

TEST(FenceLock, TheTargetOpensTheFenceToTheLadder) {
  Game game("ja", evening());
  startEvening(game);
  GameDirector& g = game.g();
  enterFence(game);
  const auto& target = realSettings().puzzles.fenceLock;
  for (std::size_t pos = 0; pos < 6; ++pos) {
    // The last position stops one press early. If its target were ●, two presses would leave it on
    // ★ and the third, made below, would complete the answer.
    const int presses = pressesTo(target[pos]) - (pos == 5 ? 1 : 0);
    for (int i = 0; i < presses; ++i) game.tap(kFenceButtons[pos]);
  }
  EXPECT_EQ(g.saku6KAI, 0);  // one press short
  game.tap(kFenceButtons[5]);
  // The completing press opens the lock by itself, with no separate confirmation, and the controls
  // go off at once so that nothing can interrupt the opening.
  EXPECT_EQ(g.saku6KAI, 1);
  EXPECT_FALSE(g.xS6boU1->interactable());
  EXPECT_FALSE(g.xboS->interactable());
  EXPECT_FALSE(g.xbox0->interactable());
  game.wait(1);
  EXPECT_EQ(fenceLabels(g), std::vector<std::string>(6, "-"));
  // Waits add up from the completing press: the open picture is looked for at 2.5 seconds and the
  // ladder at 3.8.
  game.wait(1.5);
  EXPECT_EQ(mainPicture(game), "ga06sakuA");
  EXPECT_TRUE(visibleRoomObjects(game).empty());
  game.wait(1.3);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga06sakuB");
  EXPECT_EQ(visibleRoomObjects(game), names({"hasigo6"}));
  EXPECT_EQ(captionLine(game, 2), "やった！開いたぞ！");
  EXPECT_EQ(g.boSjo, 3);
  EXPECT_TRUE(g.xhasigo6->interactable());
  EXPECT_TRUE(g.xbox0->interactable());
  // This reads what was committed to storage, not the field in memory, so the opened fence would
  // survive a relaunch.
  EXPECT_EQ(stored(game, "saku6KAI"), 1);
}

// ---- Digit locks ----

struct DigitLockCase {
  const char* name;
  const char* view;   // handler of the view that shows the lock's hotspot
  const char* entry;  // the hotspot
  std::array<const char*, 6> buttons;
  // Pointers to members let one test body serve both locks: `g.*label` picks the label out of
  // whichever director is running, and `target` picks the answer out of the settings in the same
  // way.
  std::array<Label * GameDirector::*, 6> labels;
  std::array<std::int32_t, 6> PuzzleTargets::*target;
  std::int32_t GameDirector::*opened;
  const char* item;
  // Counted from the press that completes the answer.
  double seconds;  // until the item is given
  // The value boSjo must hold once the item has been given.
  int backState;   // after the item
};

const DigitLockCase kDigitLocks[] = {
    {"rooftop box",
     "whako6",
     "hakoR6",
     {"HP6A1", "HP6A2", "HP6B1", "HP6B2", "HP6C1", "HP6C2"},
     {&GameDirector::xHP6laA1, &GameDirector::xHP6laA2, &GameDirector::xHP6laB1,
      &GameDirector::xHP6laB2, &GameDirector::xHP6laC1, &GameDirector::xHP6laC2},
     &PuzzleTargets::rooftopBoxLock,
     &GameDirector::hako6KAI,
     "モリ",
     5.3,
     6},
    {"lid",
     "wboxS6",
     "huta6",
     {"SB6bo1", "SB6bo2", "SB6bo3", "SB6bo4", "SB6bo5", "SB6bo6"},
     {&GameDirector::xSB6la1, &GameDirector::xSB6la2, &GameDirector::xSB6la3,
      &GameDirector::xSB6la4, &GameDirector::xSB6la5, &GameDirector::xSB6la6},
     &PuzzleTargets::lidLock,
     &GameDirector::boxS6KAI,
     "バスボール",
     6.3,
     2},
};

std::vector<std::string> digitLabels(GameDirector& g, const DigitLockCase& c) {
  std::vector<std::string> out;
  for (auto label : c.labels) out.push_back((g.*label)->text());
  return out;
}

void enterDigitLock(Game& game, const DigitLockCase& c) {
  game.g().callByName(c.view);
  game.tap(c.entry);
}

TEST(DigitLocks, DigitsCountUpAndNineWrapsToZero) {
  for (const DigitLockCase& c : kDigitLocks) {
    SCOPED_TRACE(c.name);
    Game game("ja", evening());
    startEvening(game);
    GameDirector& g = game.g();
    enterDigitLock(game, c);
    EXPECT_EQ(digitLabels(g, c), std::vector<std::string>(6, "0"));
    // Nine taps bring the third digit to 9 and the tenth brings it back to 0. The six labels are
    // then compared together, so a carry into a neighbouring digit would show.
    for (int i = 1; i <= 9; ++i) game.tap(c.buttons[2]);
    EXPECT_EQ(digitLabels(g, c)[2], "9");
    game.tap(c.buttons[2]);
    EXPECT_EQ(digitLabels(g, c), std::vector<std::string>(6, "0"));
  }
}

TEST(DigitLocks, EnteringAgainStartsFromZero) {
  for (const DigitLockCase& c : kDigitLocks) {
    SCOPED_TRACE(c.name);
    Game game("ja", evening());
    startEvening(game);
    GameDirector& g = game.g();
    enterDigitLock(game, c);
    for (const char* b : c.buttons) game.tap(b);
    game.tap("boS");
    game.tap(c.entry);
    EXPECT_EQ(digitLabels(g, c), std::vector<std::string>(6, "0"));
    // A count kept from the first visit would show 2 here.
    game.tap(c.buttons[0]);
    EXPECT_EQ(digitLabels(g, c)[0], "1");
  }
}

TEST(DigitLocks, TheTargetOpensTheBoxAndGivesItsItem) {
  for (const DigitLockCase& c : kDigitLocks) {
    SCOPED_TRACE(c.name);
    Game game("ja", evening());
    startEvening(game);
    GameDirector& g = game.g();
    enterDigitLock(game, c);
    const auto& target = realSettings().puzzles.*c.target;
    // The last digit one short of its target first (from 0, a target of 0 needs ten).
    for (std::size_t d = 0; d < 6; ++d) {
      // Adding 9 modulo 10 is one press less than the target without going negative: 7 gives 6
      // presses, and 0 gives 9, from which the next press wraps round to 0.
      const int presses = d == 5 ? (target[d] + 9) % 10 : target[d];
      for (int i = 0; i < presses; ++i) game.tap(c.buttons[d]);
    }
    EXPECT_EQ(g.*c.opened, 0);
    game.tap(c.buttons[5]);
    EXPECT_EQ(g.*c.opened, 1);
    EXPECT_FALSE(g.xboS->interactable());
    EXPECT_FALSE(g.xbox0->interactable());
    game.wait(1.5);
    EXPECT_EQ(digitLabels(g, c), std::vector<std::string>(6, "-"));
    // The item's moment is pinned to a tenth of a second: for the rooftop box it is still absent
    // at 5.2 seconds and present at 5.3.
    game.wait(c.seconds - 1.5 - 0.1);
    EXPECT_EQ(slotOf(g, c.item), -1);
    game.wait(0.1);
    // The evening save used here holds no items, so the first one given lands in slot 0.
    EXPECT_EQ(slotOf(g, c.item), 0);
    EXPECT_EQ(g.onitem, c.item);
    EXPECT_EQ(g.boSjo, c.backState);
    EXPECT_EQ(stored(game, "boxIN0"), g.boxINhe(c.item));
    EXPECT_FALSE(g.xboS->interactable());  // until the new item's close-up is closed
    game.tap("batu");
    EXPECT_TRUE(g.xboS->interactable());
  }
}

// The opened flag is saved by the opening's view resets before the item is handed over; a
// game closed in that moment must still be able to take the item.
TEST(DigitLocks, ClosedWhileOpeningTheItemIsStillInTheBox) {
  for (const DigitLockCase& c : kDigitLocks) {
    SCOPED_TRACE(c.name);
    Game game("ja", evening());
    startEvening(game);
    enterDigitLock(game, c);
    const auto& target = realSettings().puzzles.*c.target;
    // A target of 0 gets ten taps, a full turn back to 0, so each button is tapped at least once.
    for (std::size_t d = 0; d < 6; ++d)
      for (int i = 0; i < (target[d] == 0 ? 10 : target[d]); ++i) game.tap(c.buttons[d]);
    // One second before the handover: the opened flag has been saved by now, but the item has not
    // been given.
    game.wait(c.seconds - 1);
    const auto code =
        std::find(game.g().item.begin(), game.g().item.end(), c.item) - game.g().item.begin();
    // Confirms that the game is being closed at the right moment. Were the item already marked as
    // given, or nothing saved yet, the rest would not test the gap.
    ASSERT_EQ(stored(game, "item2[" + std::to_string(code) + "]"), 0);
    game.restart();
    startEvening(game);
    // The director is fetched after the restart, so the checks read the relaunched game and not
    // the one that was closed.
    GameDirector& g = game.g();
    ASSERT_EQ(g.*c.opened, 1);
    g.callByName(c.view);
    // The opened lid is still reached through its own hotspot, while the opened rooftop box has a
    // different one. Either tap gives the item at once, with no opening sequence to wait for.
    game.tap(std::string(c.name) == "lid" ? "huta6" : "hako6ZEN");
    EXPECT_EQ(slotOf(g, c.item), 0);
  }
}

TEST(DigitLocks, TheOpenLidShowsTheOpenBoxOverTheCurrentView) {
  // With item2[8] at 1 the item counts as already given, so tapping the open lid only shows the
  // box and the bar stays without it.
  Game game("ja", evening({{"boxS6KAI", 1}, {"item2[8]", 1}}));
  startEvening(game);
  GameDirector& g = game.g();
  g.wboxS6();
  game.tap("huta6");
  EXPECT_EQ(mainPicture(game), "ga06boxSA");
  EXPECT_EQ(overlay(game, "ga001F1"), "ga06boxSB");
  EXPECT_EQ(g.boSjo, 2);
  EXPECT_FALSE(game.object("SB6bo1").shown());
  EXPECT_EQ(slotOf(g, "バスボール"), -1);
}

// ---- Clear case ----

void atTheKeyhole(Game& game) {
  game.g().wLbox6();
  // A failed ASSERT inside a helper returns from the helper only; the calling test is marked as
  // failed but carries on.
  ASSERT_TRUE(game.object("LHbo6").visible());
}

TEST(ClearCase, KeyOneBringsTheBirdForSevenPointSixSeconds) {
  Game game("ja", evening());
  startEvening(game);
  GameDirector& g = game.g();
  holdItem(game, kKey1);
  atTheKeyhole(game);
  game.tap("LHbo6");
  // Key one is used up at the tap itself, before the bird appears.
  EXPECT_EQ(slotOf(g, "鍵１"), -1);
  EXPECT_EQ(g.HINT4, 1);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga06LboxX1");
  struct Moment {
    // Seconds since the tap on the keyhole, not since the previous moment. An empty overlay means
    // that it is hidden.
    double at;
    const char* main;
    std::optional<std::string> overlay;
    std::optional<std::string> line2;
  };
  const Moment moments[] = {
      {1.8, "ga06Lbox1", "ga06LboxX2", "わっ！！鳥！！！？"},
      {3.3, "ga06Lbox1", "ga06LboxX3", "わっ！！鳥！！！？"},
      {4.3, "ga06TORIac0", "ga06TORIac1", "あ〜〜〜っ！！！"},
      {5.3, "ga06TORIac0", "ga06TORIac2", "あ〜〜〜っ！！！"},
      {6.3, "ga06TORIac0", std::nullopt, "飛んでいったか・・・"},
  };
  double now = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.at);
    // Only the difference is waited, 1.5 seconds from the first moment to the second, for example,
    // so the times in the table can be read as a timeline.
    game.wait(m.at - now);
    now = m.at;
    EXPECT_EQ(mainPicture(game), m.main);
    EXPECT_EQ(overlay(game, "ga001F1"), m.overlay);
    EXPECT_EQ(captionLine(game, 2), m.line2);
    // TORI stays 0 and the controls stay off through the whole scene. The flag is set only at its
    // end, together with the return of the controls.
    EXPECT_EQ(g.TORI, 0);
    EXPECT_FALSE(g.xboS->interactable());
    EXPECT_FALSE(g.xbox0->interactable());
  }
  game.wait(7.5 - now);
  EXPECT_EQ(g.TORI, 0);
  game.wait(0.1);
  EXPECT_EQ(g.TORI, 1);
  EXPECT_EQ(mainPicture(game), "ga06Lbox1");
  EXPECT_EQ(overlay(game, "ga001F1"), std::nullopt);
  EXPECT_TRUE(g.xboS->interactable());
  EXPECT_TRUE(g.xbox0->interactable());
  // The keyhole has to work again, because the case is still locked and the ice key goes in the
  // same place.
  EXPECT_TRUE(g.xLHbo6->interactable());
}

TEST(ClearCase, IceKeyOpensTheCaseAndStaysInTheBar) {
  // The ice key must work whether or not the bird has already flown off, so both states are
  // played.
  for (int tori : {0, 1}) {
    SCOPED_TRACE("TORI " + std::to_string(tori));
    Game game("ja", evening({{"TORI", tori}}));
    startEvening(game);
    GameDirector& g = game.g();
    holdItem(game, kIceKey);
    atTheKeyhole(game);
    game.tap("LHbo6");
    EXPECT_EQ(captionLine(game, 2), "鳥に注意して・・・と、");
    EXPECT_EQ(overlay(game, "ga001F1"), "ga06LboxY1");
    game.wait(5);
    EXPECT_EQ(overlay(game, "ga001F1"), "ga06Lbox3");
    // The opened flag is still 0 at 5 seconds, with the last opening picture up, and is set by 6.3
    // seconds together with the gift of the knob.
    EXPECT_EQ(g.Lbox6KAI, 0);
    game.wait(1.3);
    EXPECT_EQ(g.Lbox6KAI, 1);
    EXPECT_GE(slotOf(g, "ドアノブ２"), 0);
    EXPECT_EQ(g.item2[14], 1);
    EXPECT_GE(slotOf(g, "鍵２"), 0);
    EXPECT_EQ(stored(game, "Lbox6KAI"), 1);
    // The new item's close-up covers the view, so it is closed before the case is tapped again.
    game.tap("batu");
    game.tap("LHbo6");
    EXPECT_EQ(overlay(game, "ga001F1"), "ga06Lbox4");
    EXPECT_FALSE(game.object("LHbo6").shown());
    // The ice key keeps slot 0, which puts the knob in slot 1.
    EXPECT_EQ(slotOf(g, "ドアノブ２"), 1);  // given once only
  }
}

TEST(ClearCase, AnythingElseNeedsAKey) {
  struct Case {
    int item;  // -1: nothing selected
    int tori;
  };
  // Key one is refused once TORI is 1: it brings the bird a single time and does not open the
  // case.
  for (const Case& c : {Case{-1, 0}, Case{kHarpoon, 0}, Case{kKey1, 1}}) {
    SCOPED_TRACE("item " + std::to_string(c.item) + ", TORI " + std::to_string(c.tori));
    Game game("ja", evening({{"TORI", c.tori}}));
    startEvening(game);
    GameDirector& g = game.g();
    if (c.item >= 0) holdItem(game, c.item);
    atTheKeyhole(game);
    game.tap("LHbo6");
    EXPECT_EQ(captionLine(game, 2), "鍵が必要だな・・・");
    // Eight seconds outlast both the bird's 7.6 and the opening's 6.3, so a sequence started by
    // mistake would have finished and left its mark.
    game.wait(8);
    EXPECT_EQ(g.Lbox6KAI, 0);
    if (c.item >= 0) {
      // A refused item stays in the bar, unlike key one when it does bring the bird.
      EXPECT_GE(slotOf(g, g.item[c.item]), 0);
    }
  }
}

}  // namespace
}  // namespace knobless::testing
