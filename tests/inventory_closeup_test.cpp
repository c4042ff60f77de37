// The close-up's action button: eating the ice cream, turning the stick over, the small box
// opened with the stick, and the two slot operations the box's last step uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game_fixture.h"
#include "inventory/item_table.h"
#include "inventory_test_support.h"

namespace knobless {
namespace {

using testing::fillSlots;
using testing::Game;
using testing::savedSlots;
using testing::soundsPlayed;

// The bar drawn on page A, with the item of `slot` selected and its close-up open by two taps.
struct OpenItem {
  OpenItem(PreferenceEntries saved, int slot) : game("ja", std::move(saved)) {
    game.g().itemireA();
    const std::string button = "box" + std::to_string(slot);
    game.tap(button);
    game.tap(button);
    game.log.drain();
  }
  GameDirector& g() { return game.g(); }
  std::string shows() { return std::string(g().itemgazou->picture().name()); }
  Game game;
};

TEST(InventoryActionButton, PictureOnlyRows) {
  struct Case {
    int code;  // stored slot code of the item in slot 0
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {2, "image1", "image1x1"},   // the stick, turned over
      {2, "image1x1", "image1"},   // and back
      {10, "image9", "image9A"},   // the small box readied
      {10, "image9A", "image9"},   // without the stick selected it closes again
      {12, "image11", "image11"},  // the key has the button but no action
      {13, "image12", "image12"},  // the box of water too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    OpenItem open(savedSlots({{0, c.code}}), 0);
    open.g().itemgazou->setPicture(open.game.scene().findPicture(c.before));
    open.game.tap("itemZEN");
    EXPECT_EQ(open.shows(), c.after);
    EXPECT_TRUE(open.game.log.drain().empty()) << "no sound";
    EXPECT_TRUE(open.game.session->scheduler().empty());
    EXPECT_TRUE(open.g().batu->shown());
    EXPECT_TRUE(open.g().xbox1->interactable());
  }
}

TEST(InventoryActionButton, IceCreamIsEatenInThreeTapsAndLeavesItsStick) {
  OpenItem open(savedSlots({{0, 8}, {1, 1}, {2, 3}}), 1);  // coin, ice cream, paper
  GameDirector& g = open.g();
  ASSERT_EQ(open.shows(), "image0");

  open.game.tap("itemZEN");
  EXPECT_EQ(open.shows(), "image0x2");
  EXPECT_FALSE(g.batu->shown());
  EXPECT_FALSE(g.batuG->shown());
  for (Button* b : {g.xbox0, g.xbox1, g.xbox2, g.xbox6}) EXPECT_FALSE(b->interactable());

  open.game.tap("itemZEN");
  EXPECT_EQ(open.shows(), "image0x3");
  EXPECT_FALSE(g.batu->shown());
  EXPECT_EQ(soundsPlayed(open.game, "iceTPlayer"), 2);

  open.game.tap("itemZEN");
  EXPECT_EQ(g.box[1], "アイス棒") << "the eaten ice cream's slot is the lowest empty";
  EXPECT_EQ(g.box[0], "コイン");
  EXPECT_EQ(g.box[2], "紙１");
  EXPECT_EQ(g.box1->picture().name(), "simage1");
  EXPECT_EQ(open.shows(), "image1");
  EXPECT_TRUE(g.itemZEN->shown());
  EXPECT_TRUE(g.batu->shown());
  EXPECT_TRUE(g.batuG->shown());
  EXPECT_TRUE(g.xbox0->interactable());
  EXPECT_EQ(g.onitem, "アイス棒");
  EXPECT_EQ(g.boxjo[1], 1);
  EXPECT_EQ(g.boxjo2[1], 1);
  EXPECT_EQ(g.item2[1], 1);
  EXPECT_EQ(g.xSERIHU->text(), "アイスを美味しくいただいた");
  EXPECT_EQ(g.xSERIHU2->text(), "当たり・・じゃなさそうだ");
}

TEST(InventoryActionButton, EatingSoundsABiteThenTheGift) {
  OpenItem open(savedSlots({{0, 1}}), 0);
  open.game.tap("itemZEN");
  open.game.tap("itemZEN");
  open.game.log.drain();
  open.game.tap("itemZEN");
  std::vector<std::string> clips;
  for (const PlatformEvent& e : open.game.log.drain())
    if (e.kind == EventKind::Sound) clips.push_back(e.clip);
  EXPECT_EQ(clips, (std::vector<std::string>{"iceTPlayer", "itemAPlayer"}));
}

TEST(InventoryActionButton, EatingRemovesTheIceCreamInViewNotTheSelectedItem) {
  OpenItem open(savedSlots({{0, 1}, {1, 8}}), 0);
  GameDirector& g = open.g();
  open.game.tap("box1");  // the coin selected, the ice cream still in view
  ASSERT_EQ(g.onitem, "コイン");
  for (int i = 0; i < 3; ++i) open.game.tap("itemZEN");
  EXPECT_EQ(g.box[0], "アイス棒");
  EXPECT_EQ(g.box[1], "コイン");
}

// A return to the title clears the marks and leaves the close-up up; eating then still takes
// the ice cream from the bar as its stick comes, so no second stick can follow.
TEST(InventoryActionButton, IceCreamEatenAfterTheMarksWereClearedLeavesOnlyItsStick) {
  OpenItem open(savedSlots({{0, 8}, {1, 1}}), 1);  // coin, ice cream
  GameDirector& g = open.g();
  g.boxjo.fill(0);
  g.boxjo2.fill(0);
  for (int i = 0; i < 3; ++i) open.game.tap("itemZEN");
  EXPECT_EQ(g.box[0], "コイン");
  EXPECT_EQ(g.box[1], "アイス棒");
  EXPECT_EQ(std::count(g.box.begin(), g.box.end(), "アイス"), 0);
  for (int i = 0; i < 3; ++i) open.game.tap("itemZEN");
  EXPECT_EQ(std::count(g.box.begin(), g.box.end(), "アイス棒"), 1);
}

// A new game empties the bar; an item's close-up left up would show over the opening, and its
// close button would give the room's buttons back beneath it (a phone then dialled from the
// wrong wall froze the screen), or eating the ice cream in view would give a stick from nothing.
TEST(InventoryActionButton, ANewGameClosesTheCloseUp) {
  OpenItem open(savedSlots({{0, 1}}), 0);
  GameDirector& g = open.g();
  open.game.tap("itemZEN");  // the first bite takes the close button away
  g.newGameStart(false);
  for (const char* name : {"itemgazou", "itemZEN", "batu", "batuG", "waku"})
    EXPECT_FALSE(open.game.object(name).shown()) << name;
  EXPECT_EQ(g.onitem, kNothingSelected);
  EXPECT_EQ(std::count(g.boxjo2.begin(), g.boxjo2.end(), 1), 0);
  EXPECT_FALSE(g.xboL->interactable()) << "the room stays off under the opening";
}

// Eating takes the ice cream from the bar as its stick comes; with none held there, nothing is
// eaten and nothing given, and the close-up closes.
TEST(InventoryActionButton, IceCreamInViewWithNoneInTheBarGivesNoStick) {
  OpenItem open(savedSlots({{0, 1}}), 0);
  GameDirector& g = open.g();
  g.box.fill(kEmptySlot);
  for (int i = 0; i < 3; ++i) open.game.tap("itemZEN");
  EXPECT_EQ(std::count(g.box.begin(), g.box.end(), "アイス棒"), 0);
  EXPECT_FALSE(g.itemgazou->shown());
  EXPECT_TRUE(g.xbox0->interactable()) << "the slots come back";
}

TEST(InventoryActionButton, IceCreamOnPageBLeavesItsStickThere) {
  OpenItem open(fillSlots(0, 6, savedSlots({{7, 1}})), 0);
  GameDirector& g = open.g();
  g.Batu();
  g.Box6();
  open.game.tap("box1");
  open.game.tap("box1");
  for (int i = 0; i < 3; ++i) open.game.tap("itemZEN");
  EXPECT_EQ(g.box[6], "アイス棒") << "slot 6 was empty before the eaten slot 7";
  EXPECT_EQ(g.box[7], "空");
  EXPECT_EQ(g.itemboxABC, 1);
  EXPECT_FALSE(g.box1->shown());
}

// Slots: 0 a coin, 1 the stick, 2 the small box, 3 the paper; the box in view, the stick
// selected with one more tap.
struct SmallBox : OpenItem {
  explicit SmallBox(PreferenceEntries saved = savedSlots({{0, 8}, {1, 2}, {2, 10}, {3, 3}}))
      : OpenItem(std::move(saved), 2) {
    game.tap("itemZEN");
    game.tap("box1");
    game.log.drain();
  }
};

TEST(InventorySmallBox, StickOpensTheBoxInFourTimedSteps) {
  SmallBox box;
  GameDirector& g = box.g();
  ASSERT_EQ(box.shows(), "image9A");
  box.game.tap("itemZEN");
  EXPECT_EQ(box.shows(), "image9B");
  for (const char* o : {"itemZEN", "batu", "batuG"}) EXPECT_FALSE(box.game.object(o).shown());
  for (Button* b : {g.xbox0, g.xbox3, g.xbox6}) EXPECT_FALSE(b->interactable());
  EXPECT_EQ(soundsPlayed(box.game, "CHAPlayer"), 1);

  struct Step {
    double wait;
    const char* shows;
    const char* sound;
  };
  const Step steps[] = {
      {1.499, "image9B", nullptr},
      {0.001, "image9C", "boxQPlayer"},
      {1.5, "image9", nullptr},
      {1.5, "image9X1", "hakoAKEPlayer"},
  };
  for (const Step& s : steps) {
    box.game.wait(s.wait);
    EXPECT_EQ(box.shows(), s.shows);
    if (s.sound) {
      EXPECT_EQ(soundsPlayed(box.game, s.sound), 1) << s.sound;
    }
    EXPECT_EQ(g.box[2], "小箱");
    EXPECT_FALSE(g.batu->shown());
  }

  box.game.wait(1.5);
  EXPECT_EQ(g.box[2], "空小箱");
  EXPECT_EQ(g.box2->picture().name(), "simage10");
  EXPECT_EQ(g.box[1], "アイス棒") << "the stick is not used up";
  EXPECT_EQ(g.box[4], "鍵１");
  EXPECT_EQ(g.box4->picture().name(), "simage11");
  EXPECT_EQ(g.onitem, "鍵１");
  EXPECT_EQ(g.boxjo[4], 1);
  EXPECT_EQ(g.boxjo2[4], 1);
  EXPECT_EQ(box.shows(), "image11");
  EXPECT_TRUE(g.itemZEN->shown());
  EXPECT_TRUE(g.batu->shown());
  EXPECT_TRUE(g.xbox0->interactable());
  EXPECT_EQ(g.item2[11], 1);
  EXPECT_EQ(g.item2[10], 0) << "the emptied box is not counted as given";
  EXPECT_EQ(g.xSERIHU->text(), "鍵を手にいれた");
  EXPECT_EQ(g.xSERIHU2->text(), "これは重要アイテムだ！");
}

TEST(InventorySmallBox, KeyLandsOnTheNextPageWhenTheBoxFillsPageA) {
  SmallBox box(fillSlots(4, 6, savedSlots({{0, 8}, {1, 2}, {2, 10}, {3, 3}})));
  GameDirector& g = box.g();
  box.game.tap("itemZEN");
  box.game.wait(6.0);
  EXPECT_EQ(g.box[2], "空小箱");
  EXPECT_EQ(g.box[6], "鍵１");
  EXPECT_EQ(g.itemboxABC, 1);
  EXPECT_TRUE(g.xbox6->interactable());
  EXPECT_EQ(g.box0->picture().name(), "simage11");
  EXPECT_TRUE(g.boxha0->shown());
}

// A return to the title clears the close-up mark while the box opens: the last step empties
// the small box in the bar all the same, so that it cannot be opened for a second key.
TEST(InventorySmallBox, LastStepWithoutACloseUpMarkEmptiesTheBoxInTheBar) {
  SmallBox box;
  GameDirector& g = box.g();
  box.game.tap("itemZEN");
  g.boxjo.fill(0);
  g.boxjo2.fill(0);
  EXPECT_EQ(g.itemhenka(), 99);
  box.game.wait(6.0);
  EXPECT_EQ(g.box[2], "空小箱");
  EXPECT_EQ(g.box[1], "アイス棒");
  EXPECT_EQ(g.box[4], "鍵１");
  EXPECT_EQ(g.onitem, "鍵１");
  EXPECT_EQ(std::count(g.box.begin(), g.box.end(), "小箱"), 0);
}

// Slots given back while the box opens (closing the menu does) let the player open the stick's
// close-up, which moves the mark; the last step still empties the box, not the stick.
TEST(InventorySmallBox, LastStepWithTheMarkMovedToTheStickEmptiesTheBox) {
  SmallBox box;
  GameDirector& g = box.g();
  box.game.tap("itemZEN");
  g.boxENon();
  box.game.tap("box1");
  box.game.tap("box1");
  ASSERT_EQ(g.itemhenka(), 1);
  box.game.wait(6.0);
  EXPECT_EQ(g.box[1], "アイス棒");
  EXPECT_EQ(g.box[2], "空小箱");
  EXPECT_EQ(std::count(g.box.begin(), g.box.end(), "鍵１"), 1);
  EXPECT_EQ(std::count(g.box.begin(), g.box.end(), "小箱"), 0);

  // The box's close-up brought back and opened again gives no second key.
  g.itemgazou->setPicture(box.game.scene().findPicture("image9A"));
  g.onitem = "アイス棒";
  box.game.tap("itemZEN");
  box.game.wait(6.0);
  EXPECT_EQ(std::count(g.box.begin(), g.box.end(), "鍵１"), 1);
  EXPECT_EQ(g.box[1], "アイス棒");
}

TEST(InventorySmallBox, LastStepWithNoBoxAnywhereStillGivesTheKey) {
  Game game("ja", savedSlots({{0, 2}}));
  GameDirector& g = game.g();
  g.itemireA();
  game.log.drain();
  EXPECT_EQ(g.itemhenka(), 99);
  EXPECT_EQ(soundsPlayed(game, "itemAPlayer"), 1);
  g.image9AC4();
  EXPECT_EQ(g.box[0], "アイス棒");
  EXPECT_EQ(g.box[1], "鍵１");
  EXPECT_EQ(g.onitem, "鍵１");
}

TEST(InventorySmallBox, ItemhenkaFindsTheSlotInView) {
  Game game("ja", savedSlots({{9, 10}}));
  GameDirector& g = game.g();
  g.boxjo2[9] = 1;
  EXPECT_EQ(g.itemhenka(), 9);
}

TEST(InventorySmallBox, ItemhenkaTwoRedrawsOnlyASlotOfTheShownPage) {
  struct Case {
    int page;
    int slot;
    int position;  // -1: nothing redrawn
  };
  const Case cases[] = {{0, 3, 3},   {1, 7, 1},   {2, 17, 5},  {0, 6, -1}, {1, 5, -1},
                        {0, -1, -1}, {0, -5, -1}, {2, 18, -1}, {0, 99, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    Game game;
    GameDirector& g = game.g();
    g.itemboxABC = c.page;
    g.itemhenka2(c.slot, g.simage10);
    const auto slots = slotObjects(g);
    for (int p = 0; p < 6; ++p)
      EXPECT_EQ(slots[p]->picture().name(), p == c.position ? "simage10" : "kara") << p;
  }
}

// The app killed while the gift's close-up is open: the store committed after the tap or the
// delayed step that gave it must hold the gift with whatever the giver consumed.
TEST(InventoryGiftKill, StickAndKeySurviveARestart) {
  {
    OpenItem open(savedSlots({{0, 1}}), 0);
    for (int i = 0; i < 3; ++i) open.game.tap("itemZEN");
    ASSERT_TRUE(open.g().itemgazou->shown());
    open.game.restart();
    EXPECT_EQ(open.g().box[0], "アイス棒");
    EXPECT_EQ(open.g().item2[1], 1);
  }
  {
    SmallBox box;
    box.game.tap("itemZEN");
    box.game.wait(6.0);
    ASSERT_TRUE(box.g().itemgazou->shown());
    box.game.restart();
    EXPECT_EQ(box.g().box[2], "空小箱");
    EXPECT_EQ(box.g().box[4], "鍵１");
    EXPECT_EQ(box.g().item2[11], 1);
  }
}

}  // namespace
}  // namespace knobless
