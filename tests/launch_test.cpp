// Launch: the title screen, progress and slots restored, language from the device, and the
// pause handler.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_fixture.h"

namespace knobless::testing {
namespace {

// Builds games from hand-made preference stores and checks what stands on the screen and in the
// director before any tap. The stored entries decide the slots, the page button and which used
// items are put back, while the device language decides LANtoJE whatever the store says. Where a
// case needs an item's stored number, a throwaway Game is asked for it first. The last test sends
// pause and resume to the session and reads the platform log.
TEST(Launch, EmptyStoreLeavesTheTitleAndAnEmptyGame) {
  Game game;
  GameDirector& g = game.g();
  for (const char* shown :
       {"START", "hazimekara", "LANGE", "MORE", "REVIEW", "GAstart", "GAstart2"})
    EXPECT_TRUE(game.object(shown).visible()) << shown;
  for (const char* hidden : {"boL", "boR", "boS", "ga001"})
    EXPECT_FALSE(game.object(hidden).shown()) << hidden;
  EXPECT_EQ(g.GAstart->picture().name(), "gaSTART");
  for (const std::string& slot : g.box) EXPECT_EQ(slot, "空");
  EXPECT_EQ(g.hatu00, 0);
  EXPECT_EQ(g.viewIDO, 1);
  EXPECT_EQ(g.boSjo, 0);
  EXPECT_EQ(g.onitem, "空");
  EXPECT_EQ(g.S6passnum, (std::array<std::string, 6>{"-", "-", "-", "-", "-", "-"}));
  EXPECT_FALSE(g.xbox6->interactable()) << "the page button keeps the scene's state";
  EXPECT_TRUE(game.storage.written.empty()) << "the launch does not save";
  EXPECT_TRUE(game.session->scheduler().empty()) << "the launch schedules nothing";
  EXPECT_TRUE(game.log.events().empty()) << "the launch plays nothing";
}

// Stored item numbers run one ahead of the picture numbers: 3 draws simage2 and 12 draws simage11.
// The value 99 names no item, so its slot stays 空 and the launch goes on.
TEST(Launch, RebuildsSlotsAndDrawsPageA) {
  Game game("ja", {{"boxIN3", 3}, {"boxIN0", 12}, {"boxIN5", 99}});
  GameDirector& g = game.g();
  EXPECT_EQ(g.box[3], "紙１");
  EXPECT_EQ(g.box3->picture().name(), "simage2");
  EXPECT_EQ(g.box[0], "鍵１");
  EXPECT_EQ(g.box0->picture().name(), "simage11");
  EXPECT_EQ(g.box[5], "空");
  EXPECT_EQ(g.box5->picture().name(), "kara") << "an empty slot's picture is left alone";
}

// A save made while the first knob was being fitted holds it used and the evening not begun:
// the launch puts it back in the bar. Held already, or once the evening began, nothing changes.
TEST(Launch, AKnobSavedAsUsedBeforeTheEveningIsBackInTheBar) {
  // Asking the game for the number keeps the "still held" case right if the items are ever
  // renumbered.
  const std::int32_t knob = Game().g().boxINhe("ドアノブ");
  struct Case {
    const char* what;
    PreferenceEntries store;
    // The knobs expected in the whole bar, and the slot that holds the knob, with -1 for none.
    int knobs, slot;
  };
  // In the first row slot 0 is taken, so the knob returns to slot 1. In the second it already lies
  // in slot 3, and the count of 1 shows that it is not doubled.
  const Case cases[] = {
      {"used, evening not begun", {{"item2[5]", 1}, {"boxIN0", 12}}, 1, 1},
      {"still held", {{"item2[5]", 1}, {"boxIN3", knob}}, 1, 3},
      {"evening begun", {{"item2[5]", 1}, {"stYYY", 1}}, 0, -1},
      {"never taken", {{"boxIN0", 12}}, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game("ja", c.store);
    const GameDirector& g = game.g();
    EXPECT_EQ(std::count(g.box.begin(), g.box.end(), "ドアノブ"), c.knobs);
    // The -1 has to be skipped before the cast, which would turn it into a huge index.
    if (c.slot >= 0) {
      EXPECT_EQ(g.box[static_cast<std::size_t>(c.slot)], "ドアノブ");
    }
  }
  Game game("ja", cases[0].store);
  EXPECT_EQ(game.g().box1->picture().name(), "simage5") << "drawn in its slot";
}

// A save made while the paper soaks holds it used and its wet copy not given: the paper is back.
TEST(Launch, APaperSavedWhileItSoaksIsBackInTheBar) {
  const std::int32_t paper = Game().g().boxINhe("紙１");
  const std::int32_t wet = Game().g().boxINhe("紙２");
  struct Case {
    const char* what;
    PreferenceEntries store;
    int papers, wetPapers;
  };
  // item2[2] without item2[3] is the state that brings the paper back; with both set, only the wet
  // copy in slot 0 remains. The second row guards against a second paper beside one still held.
  const Case cases[] = {
      {"in the bath", {{"item2[2]", 1}, {"boxIN0", 2}}, 1, 0},
      {"still held", {{"item2[2]", 1}, {"boxIN2", paper}}, 1, 0},
      {"wet copy given", {{"item2[2]", 1}, {"item2[3]", 1}, {"boxIN0", wet}}, 0, 1},
      {"never taken", {{"boxIN0", 2}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game("ja", c.store);
    const GameDirector& g = game.g();
    EXPECT_EQ(std::count(g.box.begin(), g.box.end(), "紙１"), c.papers);
    EXPECT_EQ(std::count(g.box.begin(), g.box.end(), "紙２"), c.wetPapers);
  }
  Game game("ja", cases[0].store);
  EXPECT_EQ(game.g().box[1], "紙１") << "in the first empty slot";
}

// The rows probe both ends of page B: slots 6 and 11 turn the button on, their outer neighbours 5
// and 12 do not.
TEST(Launch, PageButtonTurnsOnOnlyForItemsOnPageB) {
  struct Case {
    const char* key;
    bool interactable;
  } cases[] = {
      {"boxIN8", true}, {"boxIN6", true}, {"boxIN11", true}, {"boxIN12", false}, {"boxIN5", false}};
  for (const Case& c : cases) {
    Game game("ja", {{c.key, 7}});
    EXPECT_EQ(game.g().xbox6->interactable(), c.interactable) << c.key;
  }
}

// Each row saves a code other than the expected one, so a launch that read the language from the
// store would fail. Only "ja" gives 0; "ko" and "zh" give 1 although the panel has texts for them.
TEST(Launch, LanguageComesFromTheDeviceNotTheSave) {
  struct Case {
    const char* device;
    int saved, language;
    const char* yes;
  } cases[] = {{"ja", 1, 0, "はい"},
               {"en", 0, 1, "YES"},
               {"ko", 3, 1, "YES"},
               {"zh", 2, 1, "YES"},
               {"fr", 0, 1, "YES"}};
  for (const Case& c : cases) {
    Game game(c.device, {{"LANtoJE", c.saved}});
    EXPECT_EQ(game.g().LANtoJE, c.language) << c.device;
    EXPECT_EQ(game.g().rYES->text(), c.yes);
    EXPECT_EQ(game.g().titemYES->text(), c.yes);
  }
}

TEST(Launch, ComingBackRequestsInterstitialZeroGoingAwayNothing) {
  Game game;
  game.session->pause(true);
  // Draining here also makes sure that the single event counted below belongs to the return.
  EXPECT_TRUE(game.log.drain().empty());
  game.session->pause(false);
  const auto events = game.log.drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].ad, "interstitial");
  EXPECT_EQ(events[0].index, 0);
  EXPECT_TRUE(game.storage.written.empty()) << "pausing saves nothing";
}

}  // namespace
}  // namespace knobless::testing
