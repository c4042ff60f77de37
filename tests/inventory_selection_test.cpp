// Selecting items with taps on the bar, the close-up's second tap, the page button, the close
// button and consuming the selected item.
#include <gtest/gtest.h>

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

// The bar as the start of play leaves it: page A drawn.
struct Bar {
  // The saved slot codes go into the game's preferences at construction, so they are in place
  // before any page is drawn.
  explicit Bar(PreferenceEntries saved) : game("ja", std::move(saved)) {
    // Draws page A from the loaded slots. A test that wants another page has to change itemboxABC
    // and redraw after this.
    game.g().itemireA();
    // Drops the events of launch and drawing, so that the sounds a test counts come from its own
    // taps.
    game.log.drain();
  }
  GameDirector& g() { return game.g(); }
  // Counts over the whole bar, boxha6 included, since highlightObjects() is added up apart from
  // it. Expecting exactly 1 therefore also catches a highlight left on at an earlier position.
  int highlightsShown() {
    int n = 0;
    for (SceneObject* h : highlightObjects(g())) n += h->shown() ? 1 : 0;
    return n + (g().boxha6->shown() ? 1 : 0);
  }
  Game game;
};

// The two arrays tell the stages apart: boxjo marks the selected slot after the first tap, boxjo2
// marks the slot whose close-up the second tap opened.
TEST(InventorySelection, TapsSelectThenOpenThenDoNothing) {
  Bar bar(savedSlots({{3, 9}}));  // "バスボール"
  GameDirector& g = bar.g();

  bar.game.tap("box3");
  // soundsPlayed() drains the log, so each call counts only what happened since the previous
  // drain.
  EXPECT_EQ(soundsPlayed(bar.game, "itemBPlayer"), 1);
  EXPECT_EQ(g.onitem, "バスボール");
  EXPECT_EQ(g.boxjo[3], 1);
  EXPECT_EQ(g.boxjo2[3], 0);
  EXPECT_TRUE(g.boxha3->shown());
  EXPECT_EQ(bar.highlightsShown(), 1);
  EXPECT_FALSE(g.itemgazou->shown());

  bar.game.tap("box3");
  EXPECT_EQ(g.boxjo2[3], 1);
  EXPECT_TRUE(g.itemgazou->shown());
  EXPECT_EQ(g.itemgazou->picture().name(), "image8");
  EXPECT_EQ(bar.game.prefs.get("boxIN3"), 9) << "the close-up saves";

  // Reopening would put image8 back, so a foreign picture that survives the tap proves nothing was
  // redrawn.
  g.itemgazou->setPicture(g.image0x2);  // a third tap must not reopen it
  bar.game.tap("box3");
  EXPECT_EQ(g.itemgazou->picture().name(), "image0x2");
  EXPECT_EQ(g.boxjo[3], 1);
  EXPECT_EQ(g.boxjo2[3], 1);
}

// A page has six positions, so the slot is 6 * page + position: page 1, position 4 is slot 10, and
// page 2, position 5 is slot 17.
TEST(InventorySelection, PositionMapsToTheSlotOfTheShownPage) {
  struct Case {
    int page;
    int position;
    int slot;
  };
  const Case cases[] = {{0, 0, 0}, {0, 5, 5}, {1, 0, 6}, {1, 4, 10}, {2, 0, 12}, {2, 5, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    Bar bar(savedSlots({{c.slot, 9}}));
    GameDirector& g = bar.g();
    g.itemboxABC = c.page;
    // Bar drew page A, so the bar has to be redrawn after the page changes, or the tapped position
    // would still show page A's state.
    g.boxONOFF();
    bar.game.tap("box" + std::to_string(c.position));
    EXPECT_EQ(g.boxjo[c.slot], 1);
    EXPECT_EQ(g.onitem, "バスボール");
  }
}

// Page 7 is outside 0 to 2. Position 2 then means slot 6 + 2 = 8, the only filled one here, so
// reading the page as A or C would select nothing.
TEST(InventorySelection, UnknownPageReadsAsPageB) {
  Bar bar(savedSlots({{8, 9}}));
  GameDirector& g = bar.g();
  g.itemboxABC = 7;
  g.Box2();
  EXPECT_EQ(g.boxjo[8], 1);
}

TEST(InventorySelection, EmptySlotTapIsIgnoredSilently) {
  Bar bar(savedSlots({{0, 8}}));
  GameDirector& g = bar.g();
  // An empty position is normally hidden and could not be tapped, so it is shown by hand.
  g.box1->show();  // drawn as an empty slot, picture "kara"
  bar.game.tap("box1");
  EXPECT_EQ(soundsPlayed(bar.game, "itemBPlayer"), 0);
  EXPECT_EQ(g.onitem, "空");
  EXPECT_EQ(bar.highlightsShown(), 0);
  // The two indexes just outside the range 0 to kSlotCount - 1. The all-zero array below shows
  // that neither they nor the empty tap marked a slot.
  g.itemsentaku(-1);
  g.itemsentaku(kSlotCount);
  EXPECT_EQ(g.boxjo, (std::array<std::int32_t, kSlotCount>{}));
}

// Selection and close-up are separate states: the first tap on slot 1 moves boxjo and the
// highlight, while boxjo2 and the large picture stay with slot 0.
TEST(InventorySelection, SecondItemTappedWhileACloseUpIsOpenOnlyMovesTheSelection) {
  Bar bar(savedSlots({{0, 10}, {1, 2}}));  // "小箱", "アイス棒"
  GameDirector& g = bar.g();
  bar.game.tap("box0");
  bar.game.tap("box0");
  bar.game.tap("box1");
  EXPECT_EQ(g.onitem, "アイス棒");
  EXPECT_EQ(g.itemgazou->picture().name(), "image9");
  EXPECT_EQ(g.boxjo2[0], 1);
  EXPECT_EQ(g.boxjo[0], 0);
  EXPECT_EQ(g.boxjo[1], 1);
  EXPECT_TRUE(g.boxha1->shown());
  EXPECT_FALSE(g.boxha0->shown());

  // Slot 1 is already selected, so this counts as its second tap: it replaces the open close-up
  // and takes the boxjo2 mark from slot 0.
  bar.game.tap("box1");
  EXPECT_EQ(g.itemgazou->picture().name(), "image1");
  EXPECT_EQ(g.boxjo2[0], 0);
  EXPECT_EQ(g.boxjo2[1], 1);
}

TEST(InventorySelection, CloseButtonClearsEverySelection) {
  Bar bar(savedSlots({{0, 10}, {1, 2}}));
  GameDirector& g = bar.g();
  bar.game.tap("box0");
  bar.game.tap("box0");
  // Leaves slot 1 selected while slot 0 still has its close-up mark, so the close button has marks
  // in two different slots to clear.
  bar.game.tap("box1");
  g.SERIHUx("セリフ");
  g.itemLA->show();
  bar.game.log.drain();

  bar.game.tap("batu");
  // Closing resets the name to "なし", which differs from the "空" of an empty slot.
  EXPECT_EQ(g.onitem, "なし");
  EXPECT_EQ(bar.highlightsShown(), 0);
  EXPECT_EQ(g.boxjo, (std::array<std::int32_t, kSlotCount>{}));
  EXPECT_EQ(g.boxjo2, (std::array<std::int32_t, kSlotCount>{}));
  for (const char* o : {"itemZEN", "batu", "batuG", "waku", "itemgazou", "SERIHU", "itemLA"})
    EXPECT_FALSE(bar.game.object(o).shown()) << o;
  EXPECT_TRUE(g.xboS->interactable());
  EXPECT_EQ(soundsPlayed(bar.game, "itemCPlayer"), 1);
}

TEST(InventoryPageButton, TurnsToTheNextPageByTheRules) {
  struct Case {
    const char* what;
    PreferenceEntries saved;
    int from;
    int to;
  };
  // Page C is slots 12 to 17, so an item in slot 17 alone, its last position, is enough for B to
  // turn to C.
  const Case cases[] = {
      {"A goes to B", savedSlots({{6, 3}}), 0, 1},
      {"B goes to C when C holds an item", savedSlots({{6, 3}, {17, 3}}), 1, 2},
      {"B goes back to A when C is empty", savedSlots({{6, 3}}), 1, 0},
      {"C wraps to A", savedSlots({{6, 3}, {12, 3}}), 2, 0},
      {"an unknown page goes to A", savedSlots({{6, 3}, {12, 3}}), 5, 0},
  };
  constexpr const char* kIcons[] = {"iconA", "iconB", "iconC"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bar bar(c.saved);
    GameDirector& g = bar.g();
    // Only the page number is changed, with no redraw, so everything checked below must come from
    // the tap itself.
    g.itemboxABC = c.from;
    bar.game.tap("box6");
    EXPECT_EQ(g.itemboxABC, c.to);
    EXPECT_EQ(g.box6->picture().name(), kIcons[c.to]);
    EXPECT_EQ(soundsPlayed(bar.game, "itemKAEPlayer"), 1);
    const auto slots = slotObjects(g);
    // Position p shows slot 6 * to + p. With to = 2 and an item in slot 17, only p = 5 is shown.
    for (int p = 0; p < 6; ++p) EXPECT_EQ(slots[p]->shown(), g.box[6 * c.to + p] != "空") << p;
  }
}

TEST(InventoryPageButton, RedrawsPicturesAndTheSelectionOfTheNewPage) {
  Bar bar(savedSlots({{0, 8}, {9, 3}, {10, 12}}));
  GameDirector& g = bar.g();
  bar.game.tap("box0");
  // Makes the state disagree with the screen, where the highlight of box0 is still on. The page
  // turn has to rebuild the highlights from boxjo: slot 10 is position 4 of page B, hence boxha4.
  g.boxjo.fill(0);
  g.boxjo[10] = 1;  // selected while page B was last shown
  bar.game.tap("box6");
  // Slot 9 is position 3 of page B. The picture number is one below the stored code here: code 3
  // shows simage2, code 12 shows simage11.
  EXPECT_EQ(g.box3->picture().name(), "simage2");
  EXPECT_EQ(g.box4->picture().name(), "simage11");
  EXPECT_TRUE(g.boxha4->shown());
  EXPECT_EQ(bar.highlightsShown(), 1);
  bar.game.tap("box6");  // back to A: nothing of A selected
  // boxjo[10] is still set, but it belongs to page B and must not light anything on page A.
  EXPECT_EQ(bar.highlightsShown(), 0);
  EXPECT_EQ(g.box0->picture().name(), "simage7");
}

TEST(InventoryConsume, EmptiesTheSelectedSlotAndResetsThePictureOnlyOnPageA) {
  for (int page : {0, 1}) {
    SCOPED_TRACE(page);
    const int slot = 6 * page + 2;
    // Slot 2 or 8 is consumed; its right-hand neighbour, slot 3 or 9, is filled to show that only
    // the selected slot is emptied.
    Bar bar(savedSlots({{slot, 9}, {6 * page + 3, 3}}));
    GameDirector& g = bar.g();
    g.itemboxABC = page;
    g.boxONOFF();
    g.sitem(slot, g.box2);
    bar.game.tap("box2");
    g.itemgousei();
    EXPECT_EQ(g.box[slot], "空");
    EXPECT_FALSE(g.box2->shown());
    EXPECT_TRUE(g.box3->shown());
    // On page B the old picture stays on box2, unseen because the position is hidden; only page A
    // puts "kara" back.
    EXPECT_EQ(g.box2->picture().name(), page == 0 ? "kara" : "simage8");
    EXPECT_EQ(g.boxjo[slot], 0);
    EXPECT_EQ(bar.highlightsShown(), 0);
    EXPECT_EQ(g.onitem, "バスボール") << "consuming leaves the name for the hotspot";
  }
}

TEST(InventoryConsume, WithNothingSelectedOnlyRedraws) {
  Bar bar(savedSlots({{0, 9}, {1, 3}}));
  GameDirector& g = bar.g();
  // A stray highlight and a wrongly hidden item: the redraw has to correct both from the slots,
  // and no item may be lost.
  g.boxha0->show();
  g.box1->hide();
  g.itemgousei();
  EXPECT_EQ(g.box[0], "バスボール");
  EXPECT_EQ(g.box[1], "紙１");
  EXPECT_TRUE(g.box1->shown());
  EXPECT_EQ(bar.highlightsShown(), 0);
}

TEST(InventoryConsume, NextGiftFillsTheHole) {
  // Fills slots 0 to 3. Consuming slot 1 leaves a hole before two full slots, and the next item
  // must take this lowest empty slot rather than slot 4 at the end.
  Bar bar(fillSlots(0, 4));
  GameDirector& g = bar.g();
  bar.game.tap("box1");
  g.itemgousei();
  g.giveItem(Item::Coin);
  EXPECT_EQ(g.box[1], "コイン");
  EXPECT_EQ(g.box[4], "空");
}

}  // namespace
}  // namespace knobless
