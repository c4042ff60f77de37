// Giving items into the bar: where a gift lands, what the bar shows afterwards, and that a
// gift survives the app being killed while its close-up is open.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "inventory/item_table.h"

namespace knobless {
namespace {

using testing::Game;

TEST(InventoryGiving, GiftSurvivesRestartWithItsCloseUpOpen) {
  Game game("ja");
  GameDirector& g = game.g();
  g.box[0] = "鍵１";
  g.boxjo[0] = 1;
  g.itemgousei();
  g.toile5KAI = 1;
  g.giveItem(4, "蛇口を手に入れた", "");
  ASSERT_TRUE(game.object("itemgazou").shown());
  game.prefs.commitIfChanged();  // what the platform does when a handler returns
  game.restart();
  EXPECT_EQ(game.g().box[0], "蛇口");
  EXPECT_EQ(game.g().toile5KAI, 1);
  EXPECT_EQ(game.g().item2[4], 1);
}

}  // namespace
}  // namespace knobless
