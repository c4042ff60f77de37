// The title's language panel and the dressing it applies: every language's pictures and labels,
// what the panel leaves alone, and the language after a restart.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game_fixture.h"

namespace knobless::testing {
namespace {

// Opens the language panel on the title, picks a language and checks the scene that results. The
// panel's objects and the title's buttons are kept in two lists because they trade places: while
// one can be used, the other must not be. A table gives the expected texts and pictures for each
// choice, and the later tests follow the choice through repeated changes, a restart and the next
// question asked. Review answers are checked apart, since they do not always follow the panel.
const char* const kPanel[] = {"LANboJ", "LANboE", "LANboC", "LANboK", "itemLA", "witemLA"};
const char* const kTitleButtons[] = {"START", "hazimekara", "LANGE", "MORE", "REVIEW"};

TEST(LanguagePanel, OpensOverTheTitleWhoseButtonsThenWait) {
  Game game;
  // Launch events are dropped, so the last sound checked below belongs to opening the panel.
  game.log.drain();
  game.tap("LANGE");
  for (const char* o : kPanel) EXPECT_TRUE(game.object(o).visible()) << o;
  EXPECT_EQ(game.g().xitemLA->text(), "Language?/言語は?");
  for (const char* b : kTitleButtons) EXPECT_THROW(game.tap(b), std::runtime_error) << b;
  EXPECT_FALSE(game.object("itemYES").shown()) << "the panel answers with its own buttons";
  const auto events = game.log.drain();
  // Stops the test here, because back() on an empty list is undefined.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().clip, "QPlayer");
}

// One row per language button: what the dressing shows afterwards.
struct Dressing {
  const char* button;
  // The value expected in LANtoJE, 0 to 3; it also serves as the index into kClose.
  int language;
  const char* logo;
  const char* yes;
  const char* no;
  const char* plate;
  const char* alertTitle;
  // Empty for English, whose alert has no second line. The label must then be emptied, not left
  // with the previous language's text.
  const char* alertLine2;
  // English, Chinese and Korean share one picture here, unlike the yes button next to it, which
  // has a picture for each.
  const char* hangUp;
  const char* frontYes;
  const char* opening1;
  const char* howTo;
  const char* menu;
  const char* endScreen;
  const char* lastPicture;
};

constexpr Dressing kDressings[] = {
    {"LANboJ", 0, "gaSTART2J", "はい", "いいえ", "オーナー", "【確認】",
     "接続環境が良好な状態で再度お試しください。", "gaFRONTboO", "gaFyes", "GAop1", "howJ",
     "gaMENU", "LASTbo", "GAlastWJ"},
    {"LANboE", 1, "gaSTART2E", "YES", "NO", "Owner", "Confirmation", "", "gaFRONTboOE", "gaFyesE",
     "opE1", "howE", "gaMENUE", "LASTboE", "GAlastWE"},
    {"LANboC", 2, "gaSTART2C", "是", "否", "老板", "提示", "请在网络连接良好时再试一次。",
     "gaFRONTboOE", "gaFyesC", "opC1", "howC", "gaMENUC", "LASTboC", "GAlastWC"},
    {"LANboK", 3, "gaSTART2K", "예", "아니요", "사장", "알림",
     "연결 상태가 좋은 곳에서 다시 시도해 주십시오.", "gaFRONTboOE", "gaFyesK", "opK1", "howK",
     "gaMENUK", "LASTboK", "GAlastWK"},
};

TEST(LanguagePanel, EachButtonDressesTheSceneForItsLanguage) {
  // Run from both launch languages, because the chosen dressing must not depend on what the launch
  // had set before.
  for (const char* device : {"ja", "en"}) {
    for (const Dressing& d : kDressings) {
      SCOPED_TRACE(std::string(device) + " device, " + d.button);
      Game game(device);
      GameDirector& g = game.g();
      // Read before the panel opens, as these are the answers that a choice of Japanese or English
      // has to keep.
      const std::string reviewYes = g.rYES->text(), reviewNo = g.rNO->text();
      game.tap("LANGE");
      game.log.drain();
      game.tap(d.button);

      EXPECT_EQ(g.LANtoJE, d.language);
      for (const char* o : kPanel) EXPECT_FALSE(game.object(o).shown()) << o;
      for (const char* b : kTitleButtons) EXPECT_TRUE(game.object(b).button->interactable()) << b;
      const auto events = game.log.drain();
      // Exactly one event: the button's sound. Dressing the scene must not log anything of its
      // own.
      ASSERT_EQ(events.size(), 1u);
      EXPECT_EQ(events[0].clip, "YESPlayer");

      EXPECT_EQ(g.GAstart2->picture().name(), d.logo);
      EXPECT_EQ(g.titemYES->text(), d.yes);
      EXPECT_EQ(g.titemNO->text(), d.no);
      EXPECT_EQ(g.xFRONTnamae->text(), d.plate);
      EXPECT_EQ(g.n1->text(), d.alertTitle);
      EXPECT_EQ(g.n3->text(), d.alertLine2);
      constexpr std::array<const char*, 4> kClose = {"閉じる", "CLOSE", "关闭", "닫기"};
      EXPECT_EQ(g.n4->text(), kClose[static_cast<std::size_t>(d.language)]);
      EXPECT_EQ(g.FRONTboO->picture().name(), d.hangUp);
      EXPECT_EQ(g.FboYES->picture().name(), d.frontYes);
      EXPECT_EQ(g.op1->picture().name(), d.opening1);
      EXPECT_EQ(g.GAHOWgame->picture().name(), d.howTo);
      EXPECT_EQ(g.GAmenu->picture().name(), d.menu);
      EXPECT_EQ(g.GAendBO->picture().name(), d.endScreen);
      EXPECT_EQ(g.GAlastW->picture().name(), d.lastPicture);
      // Languages 0 and 1 leave the review answers alone, 2 and 3 replace them.
      if (d.language < 2) {
        EXPECT_EQ(g.rYES->text(), reviewYes) << "Japanese or English keep the launch's answers";
        EXPECT_EQ(g.rNO->text(), reviewNo);
      } else {
        EXPECT_EQ(g.rYES->text(), d.yes) << "a Chinese or Korean player reads their own";
        EXPECT_EQ(g.rNO->text(), d.no);
      }
    }
  }
}

TEST(LanguagePanel, ReviewAnswersStayJapaneseAfterChoosingEnglish) {
  Game game("ja");
  game.tap("LANGE");
  game.tap("LANboE");
  EXPECT_EQ(game.g().titemYES->text(), "YES");
  EXPECT_EQ(game.g().rYES->text(), "はい");
  EXPECT_EQ(game.g().rNO->text(), "いいえ");
  // Korean overwrites the review labels, so going back to English afterwards must restore "はい"
  // from the launch's answers; merely leaving the labels untouched would keep "예".
  game.tap("LANGE");
  game.tap("LANboK");
  EXPECT_EQ(game.g().rYES->text(), "예");
  game.tap("LANGE");
  game.tap("LANboE");
  EXPECT_EQ(game.g().rYES->text(), "はい") << "back to the launch's answers";
}

TEST(LanguagePanel, ChoiceIsSavedButTheNextLaunchAsksTheDevice) {
  struct Case {
    const char* nextDevice;
    int language;
    const char* logo;
  } cases[] = {{"en", 1, "gaSTART2E"}, {"ja", 0, "gaSTART2J"}, {"ko", 1, "gaSTART2E"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nextDevice);
    Game game("ja");
    game.tap("LANGE");
    game.tap("LANboC");
    game.tap("START");  // a new game, whose view reset saves the choice
    bool savedChinese = false;
    // Runs to the end without stopping, so the last value written for LANtoJE decides.
    for (const auto& [key, value] : game.storage.written)
      if (key == "LANtoJE") savedChinese = value == 2;
    EXPECT_TRUE(savedChinese);
    // Has to come before the restart, since the language is taken from the device at launch. The
    // saved 2 for Chinese must lose: a Korean device gives 1, English.
    game.device.setLanguage(c.nextDevice);
    game.restart();
    EXPECT_EQ(game.g().LANtoJE, c.language);
    EXPECT_EQ(game.g().GAstart2->picture().name(), c.logo);
  }
}

TEST(LanguagePanel, LaterQuestionsAreAskedInTheChosenLanguage) {
  struct Case {
    const char* button;
    const char* question;
  } cases[] = {{"LANboC", "要从头开始玩吗？"}, {"LANboK", "처음부터 하시겠습니까?"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // hatu00 = 1 makes this a saved game, so the button asks before starting over.
    Game game("ja", {{"hatu00", 1}});
    game.tap("hazimekara");
    EXPECT_EQ(game.g().xitemLA->text(), "初めから遊びますか？");
    // The question holds the title's buttons back; it must be answered before LANGE can be tapped.
    game.tap("itemNO");
    game.tap("LANGE");
    game.tap(c.button);
    // The same question is asked a second time, so its wording has to be picked when it is asked
    // and not once at launch.
    game.tap("hazimekara");
    EXPECT_EQ(game.g().xitemLA->text(), c.question);
  }
}

}  // namespace
}  // namespace knobless::testing
