// The bathroom's close-ups in both halves: shelf, safe, toilet and the bath in each of its
// states, and the way back out of them.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "rooms_test_support.h"

namespace knobless::testing {
namespace {

// Checks the bathroom close-ups against expected pictures, overlays, hotspots, captions and the
// back state in boSjo. The table tests give each row a fresh Game, set its state fields by hand
// and call one handler directly, while a later test walks in and out by taps and the last compares
// button bindings. soundsSince gets its list by draining the event log, so it reports only what
// came after the previous drain, and a caller must drain the log before the action it measures.
std::vector<std::string> soundsSince(Game& game) {
  std::vector<std::string> out;
  for (const PlatformEvent& e : game.log.drain())
    if (e.kind == EventKind::Sound) out.push_back(e.clip);
  return out;
}

struct ViewCase {
  const char* handler;
  int half;
  const char* picture;
  std::set<std::string> hotspots;
  const char* sound;
  // An empty line is itself an expectation: that caption must be absent. The wtanaT5 rows expect
  // only the second line.
  std::optional<std::string> line1, line2;
  int boSjo;
};

const ViewCase kViews[] = {
    {"wtana5", 0, "ga05tanaA", {"tanaT5"}, "idoPlayer", {}, {}, 3},
    {"wtana5", 1, "ga05tanaAY", {"tanaT5"}, "idoPlayer", {}, {}, 3},
    {"wtanaT5", 0, "ga05tanaB", {"kinko5"}, "hakoOPPlayer", {}, "ご開帳！", 3},
    {"wtanaT5", 1, "ga05tanaBY", {"kinko5"}, "hakoOPPlayer", {}, "ご開帳！", 3},
    {"wkinko5", 0, "ga05kinkoA", {"kinkoT5"}, "idoPlayer", {}, {}, 4},
    {"wkinko5", 1, "ga05kinkoAY", {"kinkoT5"}, "idoPlayer", {}, {}, 4},
    {"woku5",
     0,
     "ga05toireA",
     {"toileH5"},
     "idoPlayer",
     "このホテルには珍しい・・・",
     "シンプルなトイレだな",
     3},
    {"woku5",
     1,
     "ga05toileY",
     {"toileH5"},
     "idoPlayer",
     "このホテルには珍しい・・・",
     "シンプルなトイレだな",
     3},
};

TEST(BathroomViews, EveryCloseUpDrawsItsPictureHotspotsSoundAndBackState) {
  for (const ViewCase& c : kViews) {
    SCOPED_TRACE(std::string(c.handler) + ", half " + std::to_string(c.half));
    Game game;
    GameDirector& g = game.g();
    g.viewIDO = 4;
    // stYYY selects the half, so wtana5 must draw ga05tanaA for 0 and ga05tanaAY for 1.
    g.stYYY = c.half;
    // Discards events from setting up the game; the sound check below compares the whole list, so
    // one leftover clip would fail it.
    game.log.drain();
    ASSERT_TRUE(g.callByName(c.handler));
    EXPECT_EQ(mainPicture(game), c.picture);
    EXPECT_EQ(visibleRoomObjects(game), c.hotspots);
    EXPECT_EQ(soundsSince(game), std::vector<std::string>{c.sound});
    EXPECT_EQ(captionLine(game, 1), c.line1);
    EXPECT_EQ(captionLine(game, 2), c.line2);
    // boSjo decides where the back button leads: 4 returns from the safe to the shelf, 3 from a
    // close-up to the bathroom.
    EXPECT_EQ(g.boSjo, c.boSjo);
    EXPECT_TRUE(closeUpMode(game));
  }
}

// What the player opened shows itself open when they come back: the safe in the cabinet, the
// safe's own close-up (with the knob until it is taken) and the tank with its solved meters.
TEST(BathroomViews, WhatWasOpenedIsDrawnOpen) {
  struct Case {
    const char* handler;
    int half, solved, knobTaken;
    std::optional<std::string> f1, f2;
  };
  // With the safe solved in half 0, taking the knob removes the separate ga05kinkoX overlay from
  // the safe's close-up, but on the shelf it swaps the single overlay ga05tanaCX for ga05tanaC.
  const Case kCases[] = {
      {"wtanaT5", 0, 0, 0, {}, {}},
      {"wtanaT5", 0, 1, 0, "ga05tanaCX", {}},
      {"wtanaT5", 0, 1, 1, "ga05tanaC", {}},
      {"wtanaT5", 1, 1, 1, {}, {}},  // ga05tanaBY draws it open and empty
      {"wkinko5", 0, 0, 0, {}, {}},
      {"wkinko5", 0, 1, 0, "ga05kinkoB", "ga05kinkoX"},
      {"wkinko5", 0, 1, 1, "ga05kinkoB", {}},
      {"wkinko5", 1, 1, 1, "ga05kinkoBY", {}},
      {"woku5", 0, 0, 0, {}, {}},
      {"woku5", 0, 1, 0, "ga05toireB", {}},
      {"woku5", 1, 1, 1, "ga05toileBY", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.handler) + ", half " + std::to_string(c.half) + ", solved " +
                 std::to_string(c.solved) + ", knob taken " + std::to_string(c.knobTaken));
    Game game;
    GameDirector& g = game.g();
    g.viewIDO = 4;
    g.stYYY = c.half;
    // Both flags take the same value so that one column serves the safe rows and the toilet rows.
    g.kinko5KAI = g.toile5KAI = c.solved;
    g.item2[5] = c.knobTaken;
    ASSERT_TRUE(g.callByName(c.handler));
    EXPECT_EQ(overlay(game, "ga001F1"), c.f1);
    EXPECT_EQ(overlay(game, "ga001F2"), c.f2);
  }
}

TEST(BathroomViews, BathShowsItsStateAndTheFittingCaption) {
  struct BathCase {
    int half, jyaSET, yokusouM, smallBox;
    std::set<std::string> hotspots;
    std::optional<std::string> f1, f2, line1, line2;
  };
  const std::string later = "クルーズから帰ったら、ゆっくり入ろう";
  const std::string shortened = "クルーズから帰ったら、ゆっくり入ろ";
  // In half 0, yokusouM adds ga05huroX3X on F1 while ga05huroB stays on F2. In half 1 the same two
  // flags give no overlay until smallBox is 1, and jyagu5 is no longer a hotspot.
  const BathCase kCases[] = {
      {0, 0, 0, 0, {"yokusou5", "jyagu5"}, {}, {}, later, "・・・って、蛇口無い！？"},
      {0, 1, 0, 0, {"yokusou5", "jyagu5"}, {}, "ga05huroB", {}, shortened},
      {0, 1, 1, 0, {"yokusou5", "jyagu5"}, "ga05huroX3X", "ga05huroB", {}, shortened},
      {1, 1, 1, 0, {"yokusou5"}, {}, {}, {}, later},
      {1, 1, 1, 1, {"yokusou5"}, "ga05huroAYb3", {}, "入浴剤でアワアワだ！", later},
  };
  for (const BathCase& c : kCases) {
    // The trace is the four state digits run together, so the last row reads 1111.
    SCOPED_TRACE(std::to_string(c.half) + std::to_string(c.jyaSET) + std::to_string(c.yokusouM) +
                 std::to_string(c.smallBox));
    Game game;
    GameDirector& g = game.g();
    g.viewIDO = 4;
    g.stYYY = c.half;
    g.jyaSET = c.jyaSET;
    g.yokusouM = c.yokusouM;
    g.item2[9] = c.smallBox;
    g.whuro5();
    EXPECT_EQ(mainPicture(game), c.half ? "ga05huroAY" : "ga05huroA");
    EXPECT_EQ(visibleRoomObjects(game), c.hotspots);
    EXPECT_EQ(overlay(game, "ga001F1"), c.f1);
    EXPECT_EQ(overlay(game, "ga001F2"), c.f2);
    EXPECT_EQ(captionLine(game, 1), c.line1);
    EXPECT_EQ(game.object("wSERIHU").shown(), c.line1.has_value());
    EXPECT_EQ(captionLine(game, 2), c.line2);
    EXPECT_EQ(g.boSjo, 3);
  }
}

TEST(BathroomViews, OtherLanguagesSeeTheSameViewsWithoutCaptions) {
  Game game("en");
  GameDirector& g = game.g();
  g.viewIDO = 4;
  g.jyaSET = 1;
  g.whuro5();
  EXPECT_EQ(overlay(game, "ga001F2"), "ga05huroB");
  EXPECT_EQ(visibleRoomObjects(game), names({"yokusou5", "jyagu5"}));
  // In the default language this view has text on both lines, so it shows that each one is
  // dropped.
  g.woku5();
  EXPECT_EQ(captionLine(game, 1), std::nullopt);
  EXPECT_EQ(captionLine(game, 2), std::nullopt);
}

TEST(BathroomViews, BackFromTheSafeLeadsThroughTheShelfToTheBathroom) {
  Game game;
  GameDirector& g = game.g();
  g.viewIDO = 4;
  g.tobira4KAI = 1;
  g.wtobira4();
  game.tap("nobu4");
  game.tap("tana5");
  game.tap("tanaT5");
  game.tap("kinko5");
  EXPECT_EQ(g.boSjo, 4);
  // The same button is tapped three times with different results, because each view it returns to
  // must set the state for the next tap.
  game.tap("boS");
  EXPECT_EQ(mainPicture(game), "ga05tanaB");
  EXPECT_EQ(visibleRoomObjects(game), names({"kinko5"}));
  EXPECT_EQ(g.boSjo, 3);
  game.tap("boS");
  EXPECT_EQ(mainPicture(game), "ga05A");
  EXPECT_EQ(visibleRoomObjects(game), names({"oku5", "tana5", "huro5"}));
  game.tap("boS");
  EXPECT_EQ(mainPicture(game), "ga04tobiraA");
}

TEST(BathroomViews, HotspotsCallTheirHandlers) {
  const std::pair<const char*, const char*> kBindings[] = {
      {"oku5", "woku5"},         {"tana5", "wtana5"},   {"huro5", "whuro5"},
      {"tanaT5", "wtanaT5"},     {"kinko5", "wkinko5"}, {"toileH5", "wtoileH5"},
      {"kinkoT5", "wkinkoT5"},   {"KboR", "wKboR"},     {"KboL", "wKboL"},
      {"KboRESET", "wKboRESET"}, {"jyagu5", "wjyagu5"}, {"yokusou5", "wyokusou5"},
      {"T5bo1", "wT5bo1"},       {"T5bo2", "wT5bo2"},   {"T5bo3", "wT5bo3"},
      {"T5bo4", "wT5bo4"},       {"T5bo5", "wT5bo5"},
  };
  Game game;
  for (const auto& [object, handler] : kBindings) {
    SceneObject& o = game.object(object);
    // Must come before the dereference below, which is undefined on an empty optional.
    ASSERT_TRUE(o.button.has_value()) << object;
    EXPECT_EQ(o.button->handler(), handler) << object;
  }
}

}  // namespace
}  // namespace knobless::testing
