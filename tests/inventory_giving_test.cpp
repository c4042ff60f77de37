// Giving items into the bar: where a gift lands, what the bar shows afterwards, the item
// table's pictures, and that a gift survives the app being killed while its close-up is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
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

// Indexed by page, 0 for A, 1 for B and 2 for C, the same numbering as itemboxABC and kIcons, so
// one page number picks the drawing call and the icon expected after it.
constexpr void (GameDirector::*kShowPage[])() = {&GameDirector::itemireA, &GameDirector::itemireB,
                                                 &GameDirector::itemireC};
constexpr const char* kIcons[] = {"iconA", "iconB", "iconC"};

// Works on its own copy of the entries and drops the stored key of one slot, which then loads as
// empty: without(fillSlots(0, 18), 2) removes boxIN2 and leaves a single hole on page A.
PreferenceEntries without(PreferenceEntries e, int slot) {
  const std::string key = "boxIN" + std::to_string(slot);
  std::erase_if(e, [&](const auto& kv) { return kv.first == key; });
  return e;
}

// pageShown is the page drawn before the gift; slot is where the gift must land, counted across
// all 18 slots and not within a page.
struct LandingCase {
  const char* what;
  PreferenceEntries saved;
  int pageShown;
  int slot;
  bool pageButtonOn;
};

TEST(InventoryGiving, GiftLandsInTheLowestEmptySlotAndShowsItsPage) {
  // The page on show must not steer the search: with page C drawn and a hole at slot 2, the gift
  // goes to slot 2 and the bar turns back to page A. With slots 0, 2 and 3 taken, the answer is
  // slot 1.
  const LandingCase cases[] = {
      {"page A full", fillSlots(0, 6), 0, 6, true},
      {"page C shown, hole on A", without(fillSlots(0, 18), 2), 2, 2, true},
      {"pages A and B full", fillSlots(0, 12), 1, 12, true},
      {"hole left by a used item", savedSlots({{0, 3}, {2, 4}, {3, 5}}), 0, 1, false},
      {"empty bar", {}, 0, 0, false},
  };
  for (const LandingCase& c : cases) {
    SCOPED_TRACE(c.what);
    Game game("ja", c.saved);
    GameDirector& g = game.g();
    (g.*kShowPage[c.pageShown])();
    // Events from the launch and the page drawing are discarded here, so the sound count at the
    // end belongs to the gift alone.
    game.log.drain();

    g.giveItem(Item::FishingSpear);

    // Slot 12 gives page 2, position 0; slot 2 gives page 0, position 2.
    const int page = c.slot / 6;
    const int position = c.slot % 6;
    EXPECT_EQ(g.box[c.slot], "モリ");
    EXPECT_EQ(g.itemboxABC, page);
    EXPECT_EQ(g.box6->picture().name(), kIcons[page]);
    EXPECT_EQ(g.xbox6->interactable(), c.pageButtonOn);
    const auto slots = slotObjects(g);
    const auto highlights = highlightObjects(g);
    // The six slot objects are shared by the pages, so position p stands for slot 6 * page + p.
    for (int p = 0; p < 6; ++p) {
      EXPECT_EQ(slots[p]->shown(), g.box[6 * page + p] != "空") << "position " << p;
      EXPECT_EQ(highlights[p]->shown(), p == position) << "position " << p;
    }
    EXPECT_EQ(slots[position]->picture().name(), "simage6");
    // Checked over all 18 slots, because a mark left on a slot of another page would not show in
    // the highlights above.
    for (int k = 0; k < kSlotCount; ++k) {
      EXPECT_EQ(g.boxjo[k], k == c.slot ? 1 : 0) << "slot " << k;
      EXPECT_EQ(g.boxjo2[k], k == c.slot ? 1 : 0) << "slot " << k;
    }
    // item2 is indexed by catalogue code, not by slot; the spear's code 6 is also the number in
    // simage6 and image6.
    EXPECT_EQ(g.item2[6], 1);
    EXPECT_EQ(g.onitem, "モリ");
    EXPECT_TRUE(g.itemgazou->shown());
    EXPECT_EQ(g.itemgazou->picture().name(), "image6");
    EXPECT_EQ(soundsPlayed(game, "itemAPlayer"), 1);
  }
}

TEST(InventoryGiving, FullBarKeepsItsSlotsButRecordsTheItem) {
  Game game("ja", fillSlots(0, 18));
  GameDirector& g = game.g();
  // A copy taken before the gift, so that the comparison below covers every slot.
  const auto before = g.box;
  const std::string pictureBefore(g.box0->picture().name());
  game.log.drain();

  g.giveItem(Item::FishingSpear);

  EXPECT_EQ(g.box, before);
  EXPECT_EQ(g.box0->picture().name(), pictureBefore);
  EXPECT_EQ(g.item2[6], 1);
  EXPECT_EQ(soundsPlayed(game, "itemAPlayer"), 1);
}

TEST(InventoryGiving, CaptionsOnlyInJapanese) {
  for (const char* lang : {"ja", "en"}) {
    SCOPED_TRACE(lang);
    Game game(lang);
    game.g().giveItem(Item::Coin);
    // The language decides only the captions; the coin must reach slot 0 either way.
    const bool japanese = std::string(lang) == "ja";
    EXPECT_EQ(game.object("SERIHU").shown(), japanese);
    EXPECT_EQ(game.object("SERIHU2").shown(), japanese);
    if (japanese) {
      EXPECT_EQ(game.g().xSERIHU->text(), "コインを手にいれた");
      EXPECT_EQ(game.g().xSERIHU2->text(), "お金・・・・ではないな");
    }
    EXPECT_EQ(game.g().box[0], "コイン");
  }
}

TEST(InventoryGiving, CodeOutsideTheCatalogueIsRefused) {
  Game game;
  // -1 and 22 are the codes just outside the range. The item table does have a row 22, but a row
  // there does not make an item one that can be given.
  for (int code : {-1, 22, 99}) {
    EXPECT_THROW(game.g().giveItem(static_cast<Item>(code)), std::invalid_argument) << code;
    EXPECT_THROW(game.g().itemire(code, game.g().simage0), std::invalid_argument) << code;
  }
  // The refusal has to come before the bar is written, or slot 0 would hold something by now.
  EXPECT_EQ(game.g().box[0], "空");
}

// A giver that consumed an item or set a flag right before giving: the kill comes while the
// new item's close-up is open, after the platform committed the handler's save.
TEST(InventoryGiving, GiftSurvivesRestartWithItsCloseUpOpen) {
  Game game("ja", savedSlots({{0, 12}}));
  GameDirector& g = game.g();
  // The mark on slot 0 tells itemgousei which item to use up, which frees that slot for the gift.
  g.boxjo[0] = 1;
  g.itemgousei();
  g.toile5KAI = 1;
  g.giveItem(Item::Tap);
  ASSERT_TRUE(game.object("itemgazou").shown());
  // giveItem was called directly, not through a tap, so the commit has to be made by hand before
  // the restart.
  game.prefs.commitIfChanged();  // what the platform does when a handler returns
  game.restart();
  // The tap in slot 0 shows that both halves were saved: had the key's removal been lost, the key
  // would still be here.
  EXPECT_EQ(game.g().box[0], "蛇口");
  EXPECT_EQ(game.g().toile5KAI, 1);
  EXPECT_EQ(game.g().item2[4], 1);
}

TEST(InventoryItemTable, CatalogueOrderAndPicturesOfEveryName) {
  Game game;
  GameDirector& g = game.g();
  const auto table = itemTable();
  ASSERT_EQ(table.size(), 25u);
  for (int code = 0; code < kCatalogueSize; ++code)
    EXPECT_EQ(table[code].name, g.item[code]) << "code " << code;
  EXPECT_EQ(table[22].name, "ポンプ");
  EXPECT_EQ(table[23].name, "ストロー");
  EXPECT_EQ(table[24].name, "コルク");

  // Codes whose close-up shows the action button. One game runs through all the rows, so going
  // from code 1 to code 2 also checks that the button is turned off again.
  const std::set<int> withAction = {0, 1, 9, 11, 12, 13, 15, 16, 18, 19, 22, 23, 24};
  for (int i = 0; i < 25; ++i) {
    const std::string name(table[i].name);
    SCOPED_TRACE(name);
    // The name is written straight into the slot because giveItem refuses codes 22 to 24, whose
    // pictures are tested here as well.
    g.box[4] = name;
    g.sitem(4, g.box4);
    EXPECT_EQ(g.box4->picture().name(), "simage" + std::to_string(i));
    g.onitem = name;
    g.itemhiyo();
    EXPECT_EQ(g.itemgazou->picture().name(), "image" + std::to_string(i));
    EXPECT_EQ(g.itemZEN->shown(), withAction.contains(i));
  }
}

TEST(InventoryItemTable, NamesOutsideTheTableChangeNoPicture) {
  // "紙1" carries an ASCII digit: not the catalogue's paper.
  for (const char* name : {"空", "なし", "紙1", ""}) {
    SCOPED_TRACE(name);
    Game game;
    GameDirector& g = game.g();
    // The small box is row 9, which has an action button. It puts image9 and the button on screen
    // first, so the checks below can tell a picture left alone from one never set, and a button
    // turned off from one never on.
    g.onitem = "小箱";
    g.itemhiyo();
    g.box2->setPicture(g.simage5);
    g.box[2] = name;
    g.sitem(2, g.box2);
    EXPECT_EQ(g.box2->picture().name(), "simage5");
    g.onitem = name;
    g.itemhiyo();
    EXPECT_EQ(g.itemgazou->picture().name(), "image9") << "the last picture stays";
    EXPECT_FALSE(g.itemZEN->shown());
    for (const char* o : {"itemgazou", "waku", "batu", "batuG"})
      EXPECT_TRUE(game.object(o).shown()) << o;
  }
}

TEST(InventoryCloseUp, OpeningSavesAndTurnsTheRoomOffButNotTheBar) {
  Game game("ja", savedSlots({{0, 8}, {7, 3}}));
  GameDirector& g = game.g();
  // Set in memory only; finding it in the preferences afterwards proves that itemhiyo saved.
  g.hako2KAI = 1;
  g.onitem = "コイン";
  g.itemhiyo();
  EXPECT_EQ(game.prefs.get("hako2KAI"), 1);
  EXPECT_EQ(game.prefs.get("boxIN7"), 3);
  EXPECT_FALSE(g.xboS->interactable());
  EXPECT_FALSE(g.xmenu->interactable());
  for (Button* b : {g.xbox0, g.xbox1, g.xbox5, g.xbox6}) EXPECT_TRUE(b->interactable());
}

TEST(InventoryPages, ShowingAPageDrawsItsSlotsAndOnlyPageBEnablesTheButton) {
  Game game("ja", savedSlots({{12, 3}, {17, 12}, {1, 1}}));
  GameDirector& g = game.g();
  // Page B comes last because it turns the button on; drawn earlier, it would hide a page A or C
  // that wrongly did the same.
  constexpr int kPageOrder[] = {2, 0, 1};
  for (const int page : kPageOrder) {
    SCOPED_TRACE(page);
    const bool buttonBefore = g.xbox6->interactable();
    (g.*kShowPage[page])();
    EXPECT_EQ(g.itemboxABC, page);
    EXPECT_EQ(g.box6->picture().name(), kIcons[page]);
    EXPECT_EQ(g.xbox6->interactable(), page == 1 || buttonBefore);
    const auto slots = slotObjects(g);
    for (int p = 0; p < 6; ++p) EXPECT_EQ(slots[p]->shown(), g.box[6 * page + p] != "空") << p;
  }
  // Slots 12 and 17 are positions 0 and 5 of page C. Stored codes run one above the picture
  // numbers, so 3 draws simage2 and 12 draws simage11.
  g.itemireC();
  EXPECT_EQ(g.box0->picture().name(), "simage2");
  EXPECT_EQ(g.box5->picture().name(), "simage11");
}

}  // namespace
}  // namespace knobless
