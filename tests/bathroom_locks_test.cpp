// The bathroom's devices solved with the targets of assets/puzzles.json: the meter lock, the
// safe dial with its running number, the reset lever, the tap place and the bathtub.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "rooms_test_support.h"

namespace knobless::testing {
namespace {

const PuzzleTargets& targets() {
  return realSettings().puzzles;
}

std::vector<std::string> soundsSince(Game& game) {
  std::vector<std::string> out;
  for (const PlatformEvent& e : game.log.drain())
    if (e.kind == EventKind::Sound) out.push_back(e.clip);
  return out;
}

// ---- Meter lock ----

// The value meter k shows; fails unless exactly one of its needles is drawn.
int meterValue(Game& game, int k) {
  int shown = 0, value = 0;
  for (int v = 1; v <= 5; ++v)
    if (game.object("m" + std::to_string(k) + "m" + std::to_string(v)).visible()) {
      ++shown;
      value = v;
    }
  EXPECT_EQ(shown, 1) << "meter " << k;
  return value;
}

std::vector<int> meters(Game& game) {
  std::vector<int> out;
  for (int k = 1; k <= 5; ++k) out.push_back(meterValue(game, k));
  return out;
}

void openMeterLock(Game& game) {
  game.g().viewIDO = 4;
  game.g().woku5();
  game.tap("toileH5");
}

TEST(BathroomMeterLock, MetersStartAtOneEachTimeAndWrapFromFiveToOne) {
  Game game;
  GameDirector& g = game.g();
  openMeterLock(game);
  EXPECT_EQ(mainPicture(game), "ga05meta");
  EXPECT_EQ(meters(game), (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(captionLine(game, 2), "５つのメーター・・・？？");
  EXPECT_EQ(g.boSjo, 5);

  for (int press = 0; press < 4; ++press) game.tap("T5bo2");
  EXPECT_EQ(meterValue(game, 2), 5);
  game.tap("T5bo2");
  EXPECT_EQ(meterValue(game, 2), 1);
  game.tap("T5bo4");
  EXPECT_EQ(meters(game), (std::vector<int>{1, 1, 1, 2, 1}));

  game.tap("boS");
  EXPECT_EQ(mainPicture(game), "ga05toireA");
  game.tap("toileH5");
  EXPECT_EQ(meters(game), (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(g.hariNUM[4], 1);
}

// Presses the meters to their targets but for the last press; returns that last meter's button.
std::string pressMetersAllButLast(Game& game) {
  const auto& target = targets().meterLock;
  int last = -1;
  for (int k = 0; k < 5; ++k)
    if (target[static_cast<std::size_t>(k)] != 1) last = k;
  EXPECT_NE(last, -1) << "all meters at 1 would leave nothing to do";
  for (int k = 0; k < 5; ++k) {
    int presses = target[static_cast<std::size_t>(k)] - 1;
    if (k == last) --presses;
    for (int p = 0; p < presses; ++p) game.tap("T5bo" + std::to_string(k + 1));
  }
  return "T5bo" + std::to_string(last + 1);
}

int tapsHeld(const GameDirector& g) {
  return static_cast<int>(std::count(g.box.begin(), g.box.end(), "蛇口"));
}

TEST(BathroomMeterLock, TargetValuesOpenTheTankAndGiveTheTap) {
  Game game;
  GameDirector& g = game.g();
  openMeterLock(game);
  const std::string last = pressMetersAllButLast(game);
  EXPECT_EQ(g.toile5KAI, 0);
  game.log.drain();
  game.tap(last);
  EXPECT_EQ(soundsSince(game), (std::vector<std::string>{"PboPlayer", "USAokPlayer"}));
  EXPECT_EQ(g.toile5KAI, 1);
  EXPECT_FALSE(g.xboS->interactable());
  EXPECT_FALSE(g.xbox0->interactable());

  game.wait(1.5);
  EXPECT_EQ(mainPicture(game), "ga05toireA");
  EXPECT_TRUE(visibleRoomObjects(game).empty());
  EXPECT_TRUE(g.xboS->interactable());
  EXPECT_FALSE(g.xbox0->interactable());
  game.wait(1.5);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga05toireX");
  game.wait(1.0);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga05toireB");
  EXPECT_EQ(g.box[0], "蛇口");
  EXPECT_EQ(g.onitem, "蛇口");
  EXPECT_EQ(captionLine(game, 1), "蛇口を手にいれた");
  EXPECT_TRUE(g.xbox0->interactable());
  EXPECT_EQ(g.boSjo, 3);
  EXPECT_EQ(tapsHeld(g), 1);
}

TEST(BathroomMeterLock, TheOpeningTankGivesOneTapAndDrawsOnlyOverItsOwnView) {
  // The controls are back at 1.5 s; what the player does before the lid has opened at 4 s.
  const struct Case {
    const char* what;
    std::vector<std::string> taps;  // from the bare toilet close-up at 1.5 s
    std::string main;
    std::optional<std::string> overlayAt3s, overlayAt4s;
  } cases[] = {
      {"waits at the toilet", {}, "ga05toireA", "ga05toireX", "ga05toireB"},
      // back from the lock is the toilet close-up again, its hotspot on the tank, the tank
      // drawn open since the lock is solved
      {"goes back", {"boS"}, "ga05toireA", "ga05toireB", "ga05toireB"},
      {"goes back and opens the tank",
       {"boS", "toileH5"},
       "ga05toireA",
       "ga05toireB",
       "ga05toireB"},
      {"leaves the toilet", {"boS", "boS"}, "ga05A", std::nullopt, std::nullopt},
      {"leaves and comes back", {"boS", "boS", "oku5"}, "ga05toireA", "ga05toireB", "ga05toireB"},
  };
  for (const Case& c : cases) {
    Game game;
    GameDirector& g = game.g();
    openMeterLock(game);
    game.tap(pressMetersAllButLast(game));
    game.wait(1.5);
    for (const std::string& name : c.taps) game.tap(name);
    game.wait(1.5);
    EXPECT_EQ(overlay(game, "ga001F1"), c.overlayAt3s) << c.what;
    game.wait(1.0);
    EXPECT_EQ(mainPicture(game), c.main) << c.what;
    EXPECT_EQ(overlay(game, "ga001F1"), c.overlayAt4s) << c.what;
    EXPECT_EQ(tapsHeld(g), 1) << c.what;
    EXPECT_EQ(g.item2[4], 1) << c.what;
    EXPECT_TRUE(g.xbox0->interactable()) << c.what;
    game.wait(5.0);
    EXPECT_EQ(tapsHeld(g), 1) << c.what << ", later";
  }
}

TEST(BathroomMeterLock, OpenedTankShowsItselfOpenInEitherHalf) {
  for (int half : {0, 1}) {
    Game game;
    GameDirector& g = game.g();
    g.stYYY = half;
    g.toile5KAI = 1;
    g.viewIDO = 4;
    g.woku5();
    game.tap("toileH5");
    EXPECT_EQ(overlay(game, "ga001F1"), half ? "ga05toileBY" : "ga05toireB");
    EXPECT_EQ(mainPicture(game), half ? "ga05toileY" : "ga05toireA");
    EXPECT_TRUE(visibleRoomObjects(game).empty());
    EXPECT_EQ(g.boSjo, 3);
  }
}

// ---- Safe dial ----

void openDial(Game& game) {
  game.g().viewIDO = 4;
  game.g().wkinko5();
  game.tap("kinkoT5");
}

void turn(Game& game, int direction) {
  game.tap(direction == 1 ? "KboR" : "KboL");
}

std::vector<int> digitsOf(std::int32_t n) {
  std::vector<int> out;
  for (; n > 0; n /= 10) out.insert(out.begin(), static_cast<int>(n % 10));
  return out;
}

// The fourteen directions the file's values stand for: six in the first checkpoint, three after
// the first token in the second, four after the second token in the final value, and the last.
std::vector<int> combination() {
  const SafeDialTarget& t = targets().safeDial;
  std::vector<int> seq = digitsOf(t.firstCheckpoint);
  const std::vector<int> second = digitsOf(t.secondCheckpoint);
  const std::vector<int> last = digitsOf(t.finalValue);
  EXPECT_EQ(seq.size(), 6u);
  EXPECT_EQ(second.size(), 4u);
  EXPECT_EQ(last.size(), 5u);
  EXPECT_EQ(second.front(), t.firstToken);
  EXPECT_EQ(last.front(), t.secondToken);
  seq.insert(seq.end(), second.begin() + 1, second.end());
  seq.insert(seq.end(), last.begin() + 1, last.end());
  seq.push_back(t.lastDirection);
  for (int d : seq) EXPECT_TRUE(d == 1 || d == 2);
  return seq;
}

TEST(BathroomSafe, DialFaceTurnsRoundBothWays) {
  Game game;
  openDial(game);
  EXPECT_EQ(mainPicture(game), "ga05KpassA");
  EXPECT_EQ(overlay(game, "ga001F1"), "Khari0");
  EXPECT_EQ(overlay(game, "ga001F2"), "ga04kinkoY");
  EXPECT_EQ(visibleRoomObjects(game), names({"KboRESET", "KboR", "KboL"}));
  EXPECT_EQ(game.g().boSjo, 6);
  turn(game, 2);
  EXPECT_EQ(overlay(game, "ga001F1"), "Khari9");
  turn(game, 1);
  EXPECT_EQ(overlay(game, "ga001F1"), "Khari0");
  turn(game, 1);
  turn(game, 1);
  EXPECT_EQ(overlay(game, "ga001F1"), "Khari2");
}

// Degrees in [0, 360).
double normalised(double degrees) {
  return std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
}

TEST(BathroomSafe, TheRightButtonTurnsTheDialClockwiseUnderThePointer) {
  // Read from each face's drawing: the ring's turn, and where each digit sits on the ring.
  const std::regex ringTurn(
      R"re(class="dial-ring" transform="rotate\(([-\d.]+) ([\d.]+) ([\d.]+)\)")re");
  const std::regex digitPlace(
      R"re(<g class="dial-digit" transform="rotate\([-\d.]+ ([\d.]+) ([\d.]+)\)"><text[^>]*>(\d)</text>(<line)?)re");
  Game game;
  openDial(game);
  std::optional<double> turnedBefore;
  for (int press = 0; press <= 10; ++press) {
    const std::string face = overlay(game, "ga001F1").value_or("");
    SCOPED_TRACE(face);
    std::ifstream in(std::string(KNOBLESS_ASSETS) + "/pictures/" + face + ".svg");
    const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::smatch ring;
    ASSERT_TRUE(std::regex_search(svg, ring, ringTurn));
    const double ringTurned = std::stod(ring[1]), cx = std::stod(ring[2]), cy = std::stod(ring[3]);
    std::vector<int> atThePointer;
    int digits = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), digitPlace);
         it != std::sregex_iterator(); ++it, ++digits) {
      const auto& m = *it;
      const int digit = std::stoi(m[3]);
      const double place =
          std::atan2(std::stod(m[1]) - cx, cy - std::stod(m[2])) * 180.0 / std::numbers::pi;
      const double shown = normalised(place + ringTurned);
      if (std::min(shown, 360.0 - shown) < 1.0) atThePointer.push_back(digit);
      EXPECT_EQ(m[4].matched, digit == 6 || digit == 9) << digit << ": only 6 and 9 underlined";
    }
    EXPECT_EQ(digits, 10);
    EXPECT_EQ(atThePointer, std::vector<int>{press % 10}) << "the digit under the pointer";
    if (turnedBefore) {
      EXPECT_NEAR(normalised(ringTurned - *turnedBefore), 36.0, 0.01) << "clockwise";
    }
    turnedBefore = ringTurned;
    turn(game, 1);
  }
}

TEST(BathroomSafe, CombinationOpensTheSafeAndTheKnobIsTakenFromIt) {
  Game game;
  GameDirector& g = game.g();
  openDial(game);
  for (int d : combination()) turn(game, d);
  EXPECT_EQ(g.kinko5KAI, 1);
  EXPECT_FALSE(game.object("ga001F2").shown());
  EXPECT_FALSE(g.xKboR->interactable());
  EXPECT_TRUE(g.xbox0->interactable()) << "the slots stay on";

  game.wait(1.5);
  EXPECT_EQ(mainPicture(game), "ga05kinkoA");
  EXPECT_TRUE(visibleRoomObjects(game).empty());
  game.wait(1.5);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga05kinkoB");
  EXPECT_EQ(overlay(game, "ga001F2"), "ga05kinkoX");
  EXPECT_EQ(visibleRoomObjects(game), names({"kinkoT5"}));
  EXPECT_EQ(captionLine(game, 2), "予想以上に重要なモノが！");
  EXPECT_EQ(g.boSjo, 4);
  EXPECT_TRUE(g.xkinkoT5->interactable());

  game.tap("kinkoT5");
  EXPECT_EQ(g.box[0], "ドアノブ");
  EXPECT_EQ(g.HINTdoco, 4);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga05kinkoB");
  EXPECT_FALSE(game.object("ga001F2").shown());
  EXPECT_FALSE(game.object("kinkoT5").shown());
  EXPECT_EQ(captionLine(game, 2), "おお！これで外に出れるぞ！！");
}

// The opening's last step may show the knob in the safe again once it is taken; it is not given
// twice.
TEST(BathroomSafe, TheKnobIsGivenOnceEvenWhenTheSafeShowsItAgain) {
  Game game;
  GameDirector& g = game.g();
  openDial(game);
  for (int d : combination()) turn(game, d);
  game.wait(3);
  game.tap("kinkoT5");
  ASSERT_EQ(g.box[0], "ドアノブ");
  g.gamePac2();
  ASSERT_EQ(overlay(game, "ga001F2"), "ga05kinkoX");
  game.tap("kinkoT5");
  EXPECT_EQ(std::count(g.box.begin(), g.box.end(), "ドアノブ"), 1);
  EXPECT_FALSE(game.object("kinkoT5").shown());
  EXPECT_FALSE(game.object("ga001F2").shown());
}

// Once opened, the safe is drawn open whenever the player comes back to it, with the knob
// until it is taken; a tap takes the knob, or opens the door once more.
TEST(BathroomSafe, OpenSafeShowsWhatIsLeftInIt) {
  struct Case {
    int half, knobTaken;
    std::optional<std::string> f1, f2;
    bool doorHotspotAfterTap;
  };
  const Case kCases[] = {
      {0, 0, "ga05kinkoB", "ga05kinkoX", false},
      {0, 1, "ga05kinkoB", {}, false},
      {1, 1, "ga05kinkoBY", {}, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.half) + std::to_string(c.knobTaken));
    Game game;
    GameDirector& g = game.g();
    g.stYYY = c.half;
    g.kinko5KAI = 1;
    g.item2[5] = c.knobTaken;
    g.viewIDO = 4;
    g.wkinko5();
    EXPECT_EQ(mainPicture(game), c.half ? "ga05kinkoAY" : "ga05kinkoA");
    EXPECT_EQ(overlay(game, "ga001F1"), c.f1);
    EXPECT_EQ(overlay(game, "ga001F2"), c.f2);
    EXPECT_TRUE(game.object("kinkoT5").shown());
    game.log.drain();
    game.tap("kinkoT5");
    if (c.knobTaken == 0) {
      EXPECT_EQ(slotOf(g, "ドアノブ"), 0) << "the tap takes the knob";
    } else {
      EXPECT_EQ(soundsSince(game), std::vector<std::string>{"kinOPPlayer"});
    }
    EXPECT_EQ(overlay(game, "ga001F1"), c.f1);
    EXPECT_EQ(overlay(game, "ga001F2"), std::nullopt);
    EXPECT_EQ(game.object("kinkoT5").shown(), c.doorHotspotAfterTap);
    EXPECT_EQ(g.boSjo, 4);
  }
}

TEST(BathroomSafe, OnlyTheCombinationOfTheFileOpensTheSafe) {
  Game game;
  GameDirector& g = game.g();
  const std::vector<int> expected = combination();
  std::vector<std::vector<int>> openers;
  for (int bits = 0; bits < (1 << 14); ++bits) {
    std::vector<int> seq;
    for (int i = 13; i >= 0; --i) seq.push_back((bits >> i) & 1 ? 2 : 1);
    g.gamePdoko = 0;
    g.gamePnum = 0;
    g.kinko5KAI = 0;
    for (int d : seq) g.gamePCounter(d);
    if (g.kinko5KAI == 1) openers.push_back(seq);
    if ((bits & 1023) == 0) game.log.drain();
  }
  EXPECT_EQ(openers, std::vector<std::vector<int>>{expected});
}

TEST(BathroomSafe, MissedCheckpointKeepsTheNumberGrowingWithWrapAround) {
  Game game;
  GameDirector& g = game.g();
  openDial(game);
  std::vector<int> seq = combination();
  seq[0] = 3 - seq[0];  // misses the first checkpoint
  std::int64_t expected = 0;
  for (int i = 0; i < 13; ++i) {
    turn(game, seq[static_cast<std::size_t>(i)]);
    expected = (expected * 10 + seq[static_cast<std::size_t>(i)]) % (std::int64_t{1} << 32);
  }
  EXPECT_EQ(g.gamePdoko, 13);
  EXPECT_EQ(static_cast<std::uint32_t>(g.gamePnum), static_cast<std::uint32_t>(expected));
  turn(game, seq[13]);
  EXPECT_EQ(g.kinko5KAI, 0);
  EXPECT_EQ(g.gamePdoko, 0);
  EXPECT_EQ(g.gamePnum, 0);
}

TEST(BathroomSafe, WrongFourteenthTurnStartsAFreshAttempt) {
  Game game;
  GameDirector& g = game.g();
  openDial(game);
  const std::vector<int> seq = combination();
  for (std::size_t i = 0; i < 13; ++i) turn(game, seq[i]);
  turn(game, 3 - seq[13]);
  EXPECT_EQ(g.kinko5KAI, 0);
  EXPECT_EQ(g.gamePdoko, 0);
  for (int d : seq) turn(game, d);
  EXPECT_EQ(g.kinko5KAI, 1) << "the turn after a failed fourteenth is a first turn";
}

TEST(BathroomSafe, ResetLeverClearsTheAttemptAndBlocksForAMoment) {
  Game game;
  GameDirector& g = game.g();
  openDial(game);
  turn(game, 1);
  turn(game, 1);
  turn(game, 2);
  game.tap("KboRESET");
  EXPECT_EQ(overlay(game, "ga001F1"), "Khari0");
  EXPECT_EQ(overlay(game, "ga001F2"), "ga05KpassB");
  EXPECT_EQ(g.gamePdoko, 0);
  EXPECT_EQ(g.gamePnum, 0);
  EXPECT_FALSE(g.xKboR->interactable());
  EXPECT_FALSE(g.xbox0->interactable());
  game.wait(0.799);
  EXPECT_FALSE(g.xKboL->interactable());
  game.wait(0.001);
  EXPECT_EQ(overlay(game, "ga001F2"), "ga04kinkoY");
  EXPECT_TRUE(g.xKboL->interactable());
  EXPECT_TRUE(g.xbox0->interactable());
  for (int d : combination()) turn(game, d);
  EXPECT_EQ(g.kinko5KAI, 1);
}

// Buttons given back early (here by the how-to's first close under the menu) let the
// combination follow the reset lever within its 0.8 s; the lever's step must not then give the
// buttons back while the safe opens, or the player walks off and the opening's steps reset and
// save whatever view they reached.
TEST(BathroomSafe, TheResetLeversStepDoesNotFreeTheButtonsWhileTheSafeOpens) {
  Game game;
  GameDirector& g = game.g();
  openDial(game);
  game.tap("KboRESET");
  g.boON();  // what closing the how-to for the first time from the menu does
  g.boxENon();
  ASSERT_TRUE(g.xKboR->interactable());
  for (int d : combination()) turn(game, d);
  ASSERT_EQ(g.kinko5KAI, 1);
  game.wait(0.8);
  EXPECT_FALSE(g.xboS->interactable());
  EXPECT_FALSE(g.xKboR->interactable());
  game.wait(2.2);
  EXPECT_TRUE(g.xboS->interactable()) << "the open safe gives them back";
  EXPECT_TRUE(game.object("kinkoT5").shown());
}

// ---- The safe while the player is in the bath ----

void openBath(Game& game) {
  game.g().viewIDO = 4;
  game.g().whuro5();
}

// The bath filled for the paper, an item held, and the safe's dial open.
void dialWithTheBathFilled(Game& game, int held) {
  game.g().yokusouM = 1;
  game.g().jyaSET = 1;
  holdItem(game, held);
  openDial(game);
}

// With the buttons given back early, the player can leave the dial within the lever's 0.8 s and
// start the paper's soak in the bath; the lever's step must leave that view's buttons off, or a
// second dip gives a second wet paper and the soak's end uses up whatever was selected meanwhile.
TEST(BathroomSafe, TheResetLeversStepLeavesTheViewThePlayerWentToAlone) {
  Game game;
  GameDirector& g = game.g();
  dialWithTheBathFilled(game, 1);  // "アイス棒" held
  game.tap("KboRESET");
  g.boON();  // what closing the how-to for the first time from the menu does
  g.boxENon();
  openBath(game);
  holdItem(game, 2);  // "紙１"
  game.tap("yokusou5");
  game.wait(0.8);
  EXPECT_FALSE(g.xboS->interactable());
  EXPECT_FALSE(g.xbox0->interactable());
  EXPECT_FALSE(g.xyokusou5->interactable());
  EXPECT_EQ(overlay(game, "ga001F1"), "ga05huroX4X");
  game.wait(0.5);
  EXPECT_EQ(std::count(g.box.begin(), g.box.end(), "紙２"), 1);
  EXPECT_NE(slotOf(g, "アイス棒"), -1);
}

// The slots stay on while the safe opens, and closing a held item's close-up gives the buttons
// back: a player who walks off to soak the paper must not have the safe's steps reset the bath
// and save it with the paper used up and the wet one not yet given.
TEST(BathroomSafe, TheOpeningSafeLeavesTheViewThePlayerWentToAlone) {
  Game game;
  GameDirector& g = game.g();
  dialWithTheBathFilled(game, 2);  // "紙１" held
  for (int d : combination()) turn(game, d);
  ASSERT_EQ(g.kinko5KAI, 1);
  g.Batu();  // a held item's close-up closed
  openBath(game);
  holdItem(game, 2);
  game.wait(0.5);
  game.tap("yokusou5");
  game.wait(1.0);  // the safe's first step falls due during the soak
  EXPECT_TRUE(game.object("yokusou5").shown());
  EXPECT_EQ(overlay(game, "ga001F1"), "ga05huroX4X");
  game.wait(1.5);  // the soak's end, then the safe's last step
  EXPECT_EQ(std::count(g.box.begin(), g.box.end(), "紙２"), 1);
  EXPECT_FALSE(game.object("kinkoT5").shown()) << "the safe is not drawn in the bath";
  EXPECT_TRUE(game.object("yokusou5").shown());

  g.Batu();
  g.viewIDO = 4;
  g.wkinko5();
  EXPECT_EQ(overlay(game, "ga001F2"), "ga05kinkoX") << "the open safe shows the knob";
  game.tap("kinkoT5");
  EXPECT_NE(slotOf(g, "ドアノブ"), -1);
}

// ---- Tap place and bathtub ----

TEST(BathroomBath, TapIsFittedThenFillsTheBath) {
  Game game;
  GameDirector& g = game.g();
  openBath(game);
  game.tap("jyagu5");
  EXPECT_EQ(g.jyaSET, 0) << "nothing held, nothing happens";

  holdItem(game, 2);  // "紙１", kept unselected in the bar
  holdItem(game, 4);  // "蛇口"
  game.log.drain();
  game.tap("jyagu5");
  EXPECT_EQ(soundsSince(game), std::vector<std::string>{"CHAPlayer"});
  EXPECT_EQ(g.jyaSET, 1);
  EXPECT_EQ(slotOf(g, "蛇口"), -1);
  EXPECT_EQ(overlay(game, "ga001F2"), "ga05huroB");
  EXPECT_EQ(captionLine(game, 2), "これで風呂はオッケーだな");

  game.tap("jyagu5");
  EXPECT_EQ(g.yokusouM, 1);
  EXPECT_EQ(captionLine(game, 2), "くいっとな");
  EXPECT_FALSE(g.xjyagu5->interactable());
  EXPECT_FALSE(g.xbox0->interactable());
  game.wait(1.3);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga05huroX1X");
  game.wait(1.7);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga05huroX2X");
  game.wait(1.3);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga05huroX3X");
  EXPECT_FALSE(g.xjyagu5->interactable());
  game.wait(0.2);
  EXPECT_TRUE(g.xjyagu5->interactable());
  EXPECT_TRUE(g.xbox0->interactable());

  // The tap is still the item named: the fitting plays again, and nothing is used up.
  game.log.drain();
  game.tap("jyagu5");
  EXPECT_EQ(soundsSince(game), std::vector<std::string>{"CHAPlayer"});
  EXPECT_EQ(slotOf(g, "紙１"), 0);
}

TEST(BathroomBath, PaperGetsWetOnlyInTheFilledBath) {
  Game game;
  GameDirector& g = game.g();
  openBath(game);
  holdItem(game, 2);
  game.tap("yokusou5");
  EXPECT_EQ(slotOf(g, "紙１"), 0) << "an empty tub does nothing";

  g.yokusouM = 1;
  g.jyaSET = 1;
  openBath(game);
  game.tap("yokusou5");
  EXPECT_EQ(slotOf(g, "紙１"), -1);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga05huroX4X");
  EXPECT_EQ(captionLine(game, 2), "この紙、もしかすると・・・");
  EXPECT_FALSE(g.xbox0->interactable());
  game.wait(1.299);
  EXPECT_EQ(slotOf(g, "紙２"), -1);
  game.wait(0.001);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga05huroX3X");
  EXPECT_EQ(g.box[0], "紙２");
  EXPECT_EQ(g.onitem, "紙２");
  EXPECT_EQ(g.HINTdoco, 3);
  EXPECT_EQ(captionLine(game, 2), "意味深な記号が浮かび上がったぞ");
  EXPECT_TRUE(g.xbox0->interactable());
  EXPECT_FALSE(g.xboS->interactable()) << "back returns when the paper's close-up is closed";
}

TEST(BathroomBath, EveningBathDissolvesTheBallAndLeavesTheSmallBox) {
  Game game;
  GameDirector& g = game.g();
  g.stYYY = 1;
  openBath(game);
  holdItem(game, 2);
  game.tap("yokusou5");
  EXPECT_EQ(slotOf(g, "紙１"), 0) << "the evening bath takes no paper";

  holdItem(game, 8);  // "バスボール"
  game.tap("yokusou5");
  EXPECT_EQ(slotOf(g, "バスボール"), -1);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga05huroAYb1");
  EXPECT_EQ(captionLine(game, 2), "この球体の正体は・・入浴剤だ！");
  game.wait(1.5);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga05huroAYb2");
  game.wait(1.8);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga05huroAYb3");
  EXPECT_EQ(overlay(game, "ga001F2"), "ga05huroAYbX");
  game.wait(1.999);
  EXPECT_EQ(slotOf(g, "小箱"), -1);
  game.wait(0.001);
  EXPECT_FALSE(game.object("ga001F2").shown());
  EXPECT_NE(slotOf(g, "小箱"), -1);
  EXPECT_EQ(g.item2[9], 1);
  EXPECT_EQ(captionLine(game, 1), "小さな箱を手に入れた");
}

TEST(BathroomBath, MorningTubTakesNoBathBall) {
  Game game;
  GameDirector& g = game.g();
  g.yokusouM = 1;
  openBath(game);
  holdItem(game, 8);
  game.tap("yokusou5");
  EXPECT_EQ(slotOf(g, "バスボール"), 0);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga05huroX3X");
}

}  // namespace
}  // namespace knobless::testing
