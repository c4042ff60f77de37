// The words on the interface's own buttons follow the display language like the rest of the
// dressing.
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace knobless::testing {
namespace {

TEST(InterfaceWords, ButtonsSpeakTheLanguageShownAtLaunchAndAfterAChoice) {
  Game game("ja");
  EXPECT_EQ(game.object("menu").label->text(), "メニュー");
  EXPECT_EQ(game.object("itemZEN").label->text(), "使う");
  EXPECT_EQ(game.object("FRONTboS").label->text(), "ヒント");
  struct Case {
    const char* button;
    const char* menu;
    const char* hint;
  } cases[] = {{"LANboK", "메뉴", "힌트"},
               {"LANboC", "菜单", "提示"},
               {"LANboE", "MENU", "HINT"},
               {"LANboJ", "メニュー", "ヒント"}};
  for (const Case& c : cases) {
    game.tap("LANGE");
    game.tap(c.button);
    EXPECT_EQ(game.object("menu").label->text(), c.menu) << c.button;
    EXPECT_EQ(game.object("FRONTboS").label->text(), c.hint) << c.button;
  }
  Game english("en");
  EXPECT_EQ(english.object("itemZEN").label->text(), "USE");
}

}  // namespace
}  // namespace knobless::testing
