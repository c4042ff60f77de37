// The view reset and the button groups sequences switch off and on.
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace knobless::testing {
namespace {

// Everything is shown first, so a hidden object afterwards can be put down to the reset. The
// second list stays visible throughout and proves that the reset does not simply hide whatever it
// finds.
TEST(ViewReset, HidesTheViewLeavesTheRestAndSaves) {
  Game game;
  GameDirector& g = game.g();
  for (SceneObject* o : g.roomObjects) o->show();
  for (SceneObject* o : {g.BOOKzen, g.MOREbo, g.ga001F1, g.GAFRONT, g.ENDboTAI, g.FboYES, g.tBOOK1,
                         g.tBOOKzen, g.SERIHU2})
    o->show();
  for (SceneObject* o : {g.ga001, g.boS, g.box0, g.itemgazou, g.GAmenu, g.netwaku, g.www, g.TAP})
    o->show();
  // The buttons are switched off before the reset. Had it switched them on again, the check of
  // xtana2 below would notice.
  g.boOFF();

  g.bokesi();

  for (SceneObject* o : g.roomObjects) EXPECT_FALSE(o->shown()) << o->name();
  for (SceneObject* o : {g.BOOKzen, g.MOREbo, g.ga001F1, g.GAFRONT, g.ENDboTAI, g.FboYES, g.tBOOK1,
                         g.tBOOKzen, g.SERIHU2})
    EXPECT_FALSE(o->shown()) << o->name();
  for (SceneObject* o : {g.ga001, g.boS, g.box0, g.itemgazou, g.GAmenu, g.netwaku, g.www, g.TAP})
    EXPECT_TRUE(o->shown()) << o->name() << " is left alone";
  EXPECT_FALSE(g.xtana2->interactable()) << "interactable flags are untouched";
  // The value is checked both in the director and in the preferences, since the reset has to set
  // it and also save it.
  EXPECT_EQ(g.hatu00, 1);
  EXPECT_EQ(game.prefs.get("hatu00"), 1);
}

TEST(ButtonGroups, HotspotSetIsTheFixedHundredAndTenIncludingHiddenOnesThenTheProps) {
  Game game;
  GameDirector& g = game.g();
  // Indexes 0 to 109 are the fixed set and index 110 is the first prop. Inserting a button in the
  // fixed part moves these positions and fails the test.
  EXPECT_EQ(g.hotspotButtons.front(), g.xmenu);
  EXPECT_EQ(g.hotspotButtons[4], g.xMUSICoffon);
  EXPECT_EQ(g.hotspotButtons[109], g.xtBOOKzen);
  EXPECT_EQ(g.hotspotButtons[110], g.xe1) << "the props come after the fixed set";
  EXPECT_EQ(g.hotspotButtons.back(), g.xtoriK6);
  g.boOFF();
  for (Button* b : g.hotspotButtons) EXPECT_FALSE(b->interactable()) << b->owner().name();
  EXPECT_TRUE(g.xSTART->interactable()) << "title buttons are not in the set";
  EXPECT_TRUE(g.xbox0->interactable()) << "nor the inventory";
  EXPECT_TRUE(g.xFboYES->interactable()) << "nor the front desk";
  g.boON();
  for (Button* b : g.hotspotButtons) EXPECT_TRUE(b->interactable()) << b->owner().name();
  EXPECT_FALSE(g.tana2->shown()) << "interactable and shown are independent";
}

TEST(ButtonGroups, InventoryOnNeverTurnsThePageButtonOff) {
  struct Case {
    bool pageBItem, before, after;
  } cases[] = {{false, true, true}, {false, false, false}, {true, false, true}};
  // With nothing on the second page, boxENon leaves xbox6 as it was, on or off. With an item
  // there, it turns the button on.
  for (const Case& c : cases) {
    Game game;
    GameDirector& g = game.g();
    // Index 9 belongs to the second page, whose first entry is box[6].
    if (c.pageBItem) g.box[9] = "コイン";
    g.boxEN();
    for (Button* b : {g.xbox0, g.xbox5, g.xbox6}) EXPECT_FALSE(b->interactable());
    g.xbox6->setInteractable(c.before);
    g.boxENon();
    EXPECT_TRUE(g.xbox0->interactable());
    EXPECT_EQ(g.xbox6->interactable(), c.after);
  }
}

TEST(ButtonGroups, SlotVisibilityFollowsTheShownPage) {
  Game game;
  GameDirector& g = game.g();
  // On page 1, box[6] falls in slot 0, since 6 - 1 * 6 = 0. On page 0, box[2] is in slot 2. Each
  // page therefore shows one slot that the other leaves empty.
  g.box[6] = "コイン";
  g.box[2] = "紙１";
  g.itemboxABC = 1;
  g.boxONOFF();
  EXPECT_TRUE(g.box0->shown());
  EXPECT_FALSE(g.box2->shown());
  g.itemboxABC = 0;
  g.boxONOFF();
  EXPECT_FALSE(g.box0->shown());
  EXPECT_TRUE(g.box2->shown());
  g.itemboxABC = 7;  // no such page: nothing changes
  g.boxONOFF();
  EXPECT_TRUE(g.box2->shown());
}

TEST(ButtonGroups, TitleAgainShowsTheTitleScreen) {
  Game game;
  GameDirector& g = game.g();
  for (SceneObject* o : {g.START, g.REVIEW, g.hazimekara, g.MORE, g.GAstart2, g.LANGE, g.GAstart})
    o->hide();
  // Another picture is set beforehand, so the "gaSTART" expected at the end must come from
  // VIEWstart.
  g.GAstart->setPicture(g.ga01A);
  g.VIEWstart();
  for (SceneObject* o : {g.START, g.REVIEW, g.hazimekara, g.MORE, g.GAstart2, g.LANGE, g.GAstart})
    EXPECT_TRUE(o->shown()) << o->name();
  EXPECT_EQ(g.GAstart->picture().name(), "gaSTART");
}

}  // namespace
}  // namespace knobless::testing
