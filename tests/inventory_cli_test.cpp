// The inventory as a player drives it through knobless-cli: a saved game continued from the
// title, then only taps, waits and reads of fields and objects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "cli_fixture.h"

namespace knobless::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A saved game (begun, so START continues it) in a store file of its own, continued.
class ContinuedGame {
 public:
  // The save file must be complete before the harness starts, so it is built as a member first and
  // the Cli is only then created in the body.
  explicit ContinuedGame(const std::map<std::string, int>& slots) : save_(prefsWith(slots)) {
    cli_.emplace(save_.options());
    cli().ok("tap START");
    // Gives the change from the title to the room time to finish before a test taps anything.
    cli().ok("wait 2");
  }
  Cli& cli() { return *cli_; }
  bool visible(const std::string& name) { return cli().object(name)["visible"].get<bool>(); }
  std::string picture(const std::string& name) { return cli().object(name)["picture"]; }
  std::string slot(int k) { return cli().get("box")[k]; }
  int highlightsVisible() {
    int n = 0;
    // Position 6 is counted as well as the six slots, so a highlight left on the page button would
    // show.
    for (int p = 0; p <= 6; ++p) n += visible("boxha" + std::to_string(p)) ? 1 : 0;
    return n;
  }

 private:
  // Static because it runs while the first member is still being built. Slots not given are left
  // out of the file and load as empty.
  static std::string prefsWith(const std::map<std::string, int>& slots) {
    json prefs(slots);
    // Marks the game as begun; without it START would play the opening.
    prefs["hatu00"] = 1;
    return prefs.dump();
  }
  // Declared before cli_, so it is built first and destroyed last.
  SavedGame save_;
  std::optional<Cli> cli_;
};

TEST(InventoryCli, ContinuedGameShowsPageAOfTheBar) {
  ContinuedGame game({{"boxIN0", 1}, {"boxIN2", 3}});
  EXPECT_TRUE(game.visible("box0"));
  EXPECT_FALSE(game.visible("box1"));
  // Code 3 is drawn as simage2, the number one lower.
  EXPECT_EQ(game.picture("box2"), "simage2");
  EXPECT_EQ(game.picture("box6"), "iconA");
}

TEST(InventoryCli, SecondTapOpensTheCloseUpAndAThirdDoesNothing) {
  ContinuedGame game({{"boxIN3", 9}});
  game.cli().ok("tap box3");
  EXPECT_EQ(game.cli().get("onitem"), "バスボール");
  EXPECT_TRUE(game.visible("boxha3"));
  EXPECT_FALSE(game.visible("itemgazou"));
  game.cli().ok("tap box3");
  EXPECT_TRUE(game.visible("itemgazou"));
  // The bar uses the simage pictures and the close-up the image ones, with the same number: code 9
  // gives simage8 and image8.
  EXPECT_EQ(game.picture("itemgazou"), "image8");
  EXPECT_FALSE(game.cli().object("boS")["interactable"].get<bool>());
  // Kept from before the third tap, to show that this tap changes no mark.
  const json marks = game.cli().get("boxjo2");
  game.cli().ok("tap box3");
  EXPECT_EQ(game.cli().get("boxjo2"), marks);
  EXPECT_EQ(game.cli().get("boxjo")[3], 1);
  EXPECT_TRUE(game.visible("itemgazou"));
}

TEST(InventoryCli, CloseButtonLeavesNothingSelected) {
  ContinuedGame game({{"boxIN0", 9}, {"boxIN1", 3}});
  game.cli().ok("tap box0");
  game.cli().ok("tap box0");
  // This moves the selection away from the item in the close-up, so closing has to clear a
  // different slot from the one that opened it.
  game.cli().ok("tap box1");
  game.cli().ok("tap batu");
  EXPECT_EQ(game.cli().get("onitem"), "なし");
  EXPECT_EQ(game.highlightsVisible(), 0);
  EXPECT_FALSE(game.visible("itemgazou"));
  EXPECT_TRUE(game.cli().object("boS")["interactable"].get<bool>());
}

TEST(InventoryCli, TapOnAnotherItemWithACloseUpOpenMovesOnlyTheSelection) {
  ContinuedGame game({{"boxIN0", 9}, {"boxIN4", 3}});
  game.cli().ok("tap box0");
  game.cli().ok("tap box0");
  game.cli().ok("tap box4");
  EXPECT_EQ(game.cli().get("onitem"), "紙１");
  // Still the picture of code 9 from slot 0, although the selection is now in slot 4.
  EXPECT_EQ(game.picture("itemgazou"), "image8");
  EXPECT_TRUE(game.visible("boxha4"));
  EXPECT_FALSE(game.visible("boxha0"));
}

TEST(InventoryCli, PageButtonWrapsFromPageCToPageA) {
  ContinuedGame game({{"boxIN0", 9}, {"boxIN7", 3}, {"boxIN13", 12}});
  struct Turn {
    const char* icon;
    int shownPosition;
    const char* picture;
  };
  // A position is the slot less the first slot of its page: 7 - 6 = 1 on page B, 13 - 12 = 1 on
  // page C. The third turn is back on page A with slot 0.
  const Turn turns[] = {{"iconB", 1, "simage2"}, {"iconC", 1, "simage11"}, {"iconA", 0, "simage8"}};
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.icon);
    game.cli().ok("tap box6");
    EXPECT_EQ(game.picture("box6"), t.icon);
    // All six positions are checked, so an item left over from the page before would be caught.
    for (int p = 0; p < 6; ++p)
      EXPECT_EQ(game.visible("box" + std::to_string(p)), p == t.shownPosition) << p;
    EXPECT_EQ(game.picture("box" + std::to_string(t.shownPosition)), t.picture);
  }
  EXPECT_EQ(game.cli().get("itemboxABC"), 0);
}

TEST(InventoryCli, IceCreamEatenInThreeTapsLeavesItsStick) {
  ContinuedGame game({{"boxIN0", 8}, {"boxIN2", 1}, {"boxIN3", 3}});  // coin, -, ice cream, paper
  game.cli().ok("tap box2");
  game.cli().ok("tap box2");
  EXPECT_EQ(game.picture("itemgazou"), "image0");
  // The first bite locks the player in: the close button goes, and the bar stops answering until
  // the last one.
  game.cli().ok("tap itemZEN");
  EXPECT_FALSE(game.visible("batu"));
  EXPECT_FALSE(game.cli().run("tap box0")["ok"].get<bool>()) << "the bar is off while eating";
  game.cli().ok("tap itemZEN");
  EXPECT_EQ(game.picture("itemgazou"), "image0x3");
  game.cli().ok("tap itemZEN");
  // Slot 1 was empty from the start, so the stick goes there and not into slot 2, which the ice
  // cream leaves.
  EXPECT_EQ(game.slot(1), "アイス棒") << "the lowest empty slot";
  EXPECT_EQ(game.slot(2), "空");
  EXPECT_EQ(game.picture("itemgazou"), "image1");
  EXPECT_TRUE(game.visible("batu"));
  EXPECT_TRUE(game.visible("boxha1"));
  EXPECT_FALSE(game.visible("box2"));
  EXPECT_EQ(game.cli().object("SERIHU")["text"], "アイスを美味しくいただいた");

  game.cli().ok("restart");  // killed with the stick's close-up open
  // Nothing was tapped after the last bite, so the change must have been saved at that moment.
  EXPECT_EQ(game.slot(1), "アイス棒");
  EXPECT_EQ(game.slot(2), "空");
}

TEST(InventoryCli, SmallBoxOpenedWithTheStickGivesTheKeyOnTheNextPage) {
  // Page A full: coin, stick, small box, paper, paper 2, tap; slot 6 empty.
  ContinuedGame game(
      {{"boxIN0", 8}, {"boxIN1", 2}, {"boxIN2", 10}, {"boxIN3", 3}, {"boxIN4", 4}, {"boxIN5", 5}});
  // Slots 6 and up are empty, so there is no page to turn to yet.
  EXPECT_FALSE(game.cli().object("box6")["interactable"].get<bool>());
  game.cli().ok("tap box2");
  game.cli().ok("tap box2");
  game.cli().ok("tap itemZEN");
  EXPECT_EQ(game.picture("itemgazou"), "image9A");
  // With the close-up open this only selects the stick, so the next use applies it to the box.
  game.cli().ok("tap box1");
  game.cli().ok("tap itemZEN");
  EXPECT_EQ(game.picture("itemgazou"), "image9B");
  EXPECT_FALSE(game.visible("batu"));

  // Stops a millisecond short of the last step to show that the items change only in image9AC4,
  // all at once.
  const json ran = game.cli().ok("wait 5.999")["ran"];
  EXPECT_EQ(ran, json({"image9AC1", "image9AC2", "image9AC3"}));
  EXPECT_EQ(game.slot(2), "小箱");
  EXPECT_EQ(game.cli().ok("wait 0.001")["ran"], json({"image9AC4"}));

  EXPECT_EQ(game.slot(2), "空小箱");
  EXPECT_EQ(game.slot(1), "アイス棒");
  // Slots 0 to 5 are still taken, since the emptied box keeps its place, so the key lands in the
  // first slot of page B.
  EXPECT_EQ(game.slot(6), "鍵１");
  EXPECT_EQ(game.cli().get("onitem"), "鍵１");
  // The bar turns to page B by itself, so the new key is in view and selected.
  EXPECT_EQ(game.cli().get("itemboxABC"), 1);
  EXPECT_EQ(game.picture("box6"), "iconB");
  EXPECT_TRUE(game.cli().object("box6")["interactable"].get<bool>());
  EXPECT_EQ(game.picture("box0"), "simage11");
  // Highlights go by position on the page, so slot 6 lights boxha0.
  EXPECT_TRUE(game.visible("boxha0"));
  EXPECT_EQ(game.picture("itemgazou"), "image11");
  EXPECT_TRUE(game.visible("batu"));

  game.cli().ok("tap box6");  // back to page A: the emptied box in its old place
  // Two taps are needed because page C takes its turn even with nothing on it.
  game.cli().ok("tap box6");
  EXPECT_EQ(game.picture("box2"), "simage10");

  game.cli().ok("restart");
  EXPECT_EQ(game.slot(2), "空小箱");
  EXPECT_EQ(game.slot(6), "鍵１");
}

}  // namespace
}  // namespace knobless::testing
