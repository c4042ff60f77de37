// The fridge on wall 3: the ice cream in the freezer, the lower compartment, and in the second
// half the box of water that freezes into the ice key while the player is away.
#include <gtest/gtest.h>

#include "rooms_test_support.h"

namespace knobless::testing {
namespace {

// Plays the fridge close-up by tapping its hotspots and checks the overlay, the visible hotspots,
// the captions and the controller's fields along the way. Each test starts a new Game, writes
// earlier progress straight into fields such as stYYY and item2, opens the view with Rei3() and
// then taps. The last test carries reiIRE from 0 to 3 through leaving the fridge and coming back.
// These constants are item codes, used both as item2 indices and for holdItem().
constexpr int kIceCream = 0;
constexpr int kPaper1 = 2;
constexpr int kBoxOfWater = 12;

TEST(GuestRoomFridge, FreezerShowsTheIceCreamThenGivesIt) {
  Game game;
  GameDirector& g = game.g();
  g.Rei3();
  game.tap("reiUa");
  EXPECT_EQ(overlay(game, "ga001F1"), "ga03rei1X");
  EXPECT_EQ(visibleRoomObjects(game), names({"reiUa", "reiUs", "reiSa"}));
  EXPECT_EQ(captionLine(game, 2), "キンキンに冷えてるなぁ");
  EXPECT_EQ(g.item2[kIceCream], 0);

  game.tap("reiUa");
  EXPECT_EQ(g.box[0], "アイス");
  EXPECT_EQ(g.item2[kIceCream], 1);
  EXPECT_EQ(g.onitem, "アイス");
  EXPECT_EQ(game.object("itemgazou").picture().name(), "image0");
  EXPECT_EQ(captionLine(game, 1), "アイスを手にいれた");
  EXPECT_EQ(overlay(game, "ga001F1"), "ga03rei2");
  EXPECT_EQ(visibleRoomObjects(game), names({"reiUs", "reiSa"}));
}

TEST(GuestRoomFridge, FreezerOpensEmptyOnceTheIceCreamWasTaken) {
  Game game;
  GameDirector& g = game.g();
  // Marks the ice cream as taken without putting it in a slot, so the slot check at the end fails
  // if the freezer hands out another.
  g.item2[kIceCream] = 1;
  g.Rei3();
  game.tap("reiUa");
  EXPECT_EQ(overlay(game, "ga001F1"), "ga03rei2");
  EXPECT_EQ(visibleRoomObjects(game), names({"reiUs", "reiSa"}));
  EXPECT_EQ(slotOf(g, "アイス"), -1);
}

// Without the ice cream there is no stick for the small box, so the evening keeps it for a
// player who opened the box lock without it.
TEST(GuestRoomFridge, EveningFreezerStillHoldsAnIceCreamNeverTaken) {
  Game game;
  GameDirector& g = game.g();
  g.stYYY = 1;
  g.Rei3();
  game.tap("reiUa");
  EXPECT_EQ(overlay(game, "ga001F1"), "ga03rei1X");
  EXPECT_FALSE(game.object("reiX6").shown());
  game.tap("reiUa");
  EXPECT_EQ(g.box[0], "アイス");
  EXPECT_EQ(overlay(game, "ga001F1"), "ga03rei2Y");
  EXPECT_TRUE(game.object("reiX6").shown()) << "the evening freezer takes the box of water";
}

TEST(GuestRoomFridge, LowerCompartmentOpensAndEitherDoorClosesTheFridge) {
  for (int half : {0, 1}) {
    for (const char* closer : {"reiSs", "reiUs"}) {
      SCOPED_TRACE(std::string(closer) + ", half " + std::to_string(half));
      Game game;
      GameDirector& g = game.g();
      g.stYYY = half;
      g.item2[kIceCream] = 1;
      g.Rei3();
      // The reiUs case opens the freezer first, so the lower compartment is also tried while the
      // freezer stands open.
      if (std::string(closer) == "reiUs") game.tap("reiUa");
      game.tap("reiSa");
      EXPECT_EQ(overlay(game, "ga001F1"), half ? "ga03rei3Y" : "ga03rei3");
      EXPECT_EQ(visibleRoomObjects(game), names({"reiUa", "reiSs"}));
      EXPECT_EQ(captionLine(game, 1), "ひんやりだ");
      EXPECT_EQ(captionLine(game, 2), "今は・・喉乾いてないな");

      // Opening the lower compartment has brought reiUa back in place of reiUs, so the freezer
      // must be opened again before its door can be tapped shut.
      if (std::string(closer) == "reiUs") game.tap("reiUa");
      game.tap(closer);
      EXPECT_FALSE(game.object("ga001F1").shown());
      EXPECT_EQ(visibleRoomObjects(game), names({"reiUa", "reiSa"}));
      EXPECT_EQ(captionLine(game, 2), std::nullopt) << "the fridge clears captions at once";
    }
  }
}

TEST(GuestRoomFridge, BoxOfWaterFreezesWhileAwayAndBecomesTheIceKey) {
  Game game;
  GameDirector& g = game.g();
  g.stYYY = 1;
  // Rei3() is called directly, so the wall is set by hand; the boS tap further down has to lead
  // back to wall 3, where rei3 can be tapped.
  g.viewIDO = 3;
  g.item2[kIceCream] = 1;
  holdItem(game, kPaper1);
  g.Rei3();
  game.tap("reiUa");
  EXPECT_EQ(overlay(game, "ga001F1"), "ga03rei2Y");
  game.tap("reiX6");
  EXPECT_EQ(g.reiIRE, 0) << "any other item is ignored";

  holdItem(game, kBoxOfWater);
  game.tap("reiX6");
  EXPECT_EQ(g.reiIRE, 1);
  EXPECT_FALSE(game.object("reiX6").shown());
  EXPECT_EQ(slotOf(g, "小箱水"), -1) << "the box of water is used up";
  EXPECT_EQ(overlay(game, "ga001F1"), "ga03rei3YXX");
  EXPECT_EQ(captionLine(game, 2), "もしかして・・・・・");

  // Leaving the view is what moves reiIRE from 1 to 2, and the new value is in the store at once.
  game.tap("boS");
  EXPECT_EQ(g.reiIRE, 2);
  EXPECT_EQ(stored(game, "reiIRE"), 2);

  game.tap("rei3");
  game.tap("reiUa");
  EXPECT_EQ(overlay(game, "ga001F1"), "ga03rei3YXX");
  ASSERT_TRUE(game.object("reiX6").visible());
  game.tap("reiX6");
  EXPECT_EQ(g.reiIRE, 3);
  EXPECT_EQ(game.object("itemgazou").picture().name(), "image9X2");
  EXPECT_TRUE(game.object("waku").shown());
  EXPECT_FALSE(g.xbox0->interactable());
  EXPECT_FALSE(g.xboS->interactable());

  // 1999 ms brings nothing and the next millisecond brings both items, which pins the delay at
  // exactly two seconds. The slots and boS were found locked just before it.
  game.wait(1.999);
  EXPECT_EQ(slotOf(g, "鍵２"), -1);
  game.wait(0.001);
  EXPECT_NE(slotOf(g, "空小箱"), -1);
  EXPECT_NE(slotOf(g, "鍵２"), -1);
  EXPECT_EQ(g.item2[10], 1);
  EXPECT_EQ(g.item2[13], 1);
  // Two items arrive together; the key is the one that ends up held and shown in the close-up.
  EXPECT_EQ(g.onitem, "鍵２");
  EXPECT_EQ(game.object("itemgazou").picture().name(), "image13");
  EXPECT_TRUE(game.object("batu").shown());
  EXPECT_EQ(captionLine(game, 1), "氷の鍵が出来たぞ！");
}

}  // namespace
}  // namespace knobless::testing
