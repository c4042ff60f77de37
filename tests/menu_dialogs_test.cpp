// The menu, the shared confirmation and how its answers are dispatched, the review dialog's
// wording and answers, the overlay close button and the music switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace knobless::testing {
namespace {

// A saved game continued from the title: the room at wall 1 with the control bar on.
struct InRoom {
  // Extra entries are merged with hatu00 = 1 before the game member is built, because the launch
  // reads them. With hatu00 set, START continues the saved game instead of beginning a new one.
  explicit InRoom(const char* device = "ja", PreferenceEntries extra = {})
      : game(device, [&] {
          extra.emplace_back("hatu00", 1);
          return extra;
        }()) {
    game.tap("START");
    // Lets the change from title to room finish; the drain after it leaves a test with only its
    // own events.
    game.wait(2);
    game.log.drain();
  }
  Game game;
  GameDirector& g() { return game.g(); }
};

// Empties the whole log, not just the kind asked for. Ask for one kind per step: a second call
// straight after finds nothing, even for another kind.
std::vector<PlatformEvent> ofKind(Game& game, EventKind kind) {
  std::vector<PlatformEvent> out;
  for (const PlatformEvent& e : game.log.drain())
    if (e.kind == kind) out.push_back(e);
  return out;
}

// True only when all four are shown, so a false result says that at least one is hidden, not that
// all are.
bool menuButtonsShown(Game& game) {
  for (const char* b : {"menuTAI", "menuASO", "menuREV", "menuTOZI"})
    if (!game.object(b).shown()) return false;
  return true;
}

// Looks at the question's text and its YES button only.
bool questionShown(Game& game) {
  return game.object("itemLA").shown() && game.object("itemYES").shown();
}

TEST(Menu, OpensOverTheRoomWithTheBarOffAndClosesBack) {
  InRoom r;
  r.game.tap("menu");
  EXPECT_TRUE(r.game.object("GAmenu").visible());
  EXPECT_TRUE(menuButtonsShown(r.game));
  // The control bar is switched off, not hidden, so the test asks whether its buttons react. One
  // move button and one item position stand for the whole bar.
  EXPECT_FALSE(r.g().xboL->interactable());
  EXPECT_FALSE(r.g().xbox0->interactable());
  r.game.tap("menuTOZI");
  EXPECT_FALSE(r.game.object("GAmenu").shown());
  EXPECT_FALSE(menuButtonsShown(r.game));
  EXPECT_TRUE(r.g().xboL->interactable());
  EXPECT_TRUE(r.g().xbox0->interactable());
}

TEST(Menu, TitleQuestionInTheLanguageAndNoReturnsToTheMenu) {
  // Language 9 does not exist and has to fall back to the English wording.
  struct Case {
    int language;
    const char* question;
  } cases[] = {{0, "タイトルへ戻りますか？"}, {1, "Go to the title?"}, {9, "Go to the title?"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    InRoom r;
    // Set by hand once the room is reached, so the question is put together from the value at that
    // moment.
    r.g().LANtoJE = c.language;
    r.game.tap("menu");
    r.game.tap("menuTAI");
    EXPECT_FALSE(menuButtonsShown(r.game));
    EXPECT_TRUE(questionShown(r.game));
    EXPECT_EQ(r.g().xitemLA->text(), c.question);
    r.game.tap("itemNO");
    EXPECT_FALSE(questionShown(r.game));
    EXPECT_TRUE(menuButtonsShown(r.game));
    // The menu picture stays up under the question, and this is what sends NO back to the menu and
    // not to the room.
    EXPECT_TRUE(r.game.object("GAmenu").shown());
  }
}

TEST(Menu, YesSavesReturnsToTheTitleAndPlaysTheInterstitialAfterIt) {
  // Slot 2 starts as stored code 5. Changing it to "コイン" below makes the save write code 8, which
  // tells it apart from the value that was loaded.
  InRoom r("ja", {{"boxIN2", 5}});
  r.game.tap("boL");  // wall 2, so the save on return has something to show
  r.game.tap("menu");
  r.game.tap("menuTAI");
  r.g().box[2] = "コイン";  // changed since the last save
  // The save is proved in two ways: the number of commits goes up, and the written entries hold
  // the new code.
  const int commits = r.game.storage.commits;
  r.game.log.drain();
  // Taken just before the tap, so that the ad's time can be measured from the answer.
  const Millis yesAt = r.game.session->scheduler().now();
  r.game.tap("itemYES");

  EXPECT_GT(r.game.storage.commits, commits);
  EXPECT_NE(std::find(r.game.storage.written.begin(), r.game.storage.written.end(),
                      std::pair<std::string, std::int32_t>{"boxIN2", 8}),
            r.game.storage.written.end());
  std::vector<std::string> stopped;
  for (const PlatformEvent& e : ofKind(r.game, EventKind::Channel))
    if (e.op == "stop") stopped.push_back(e.channel);
  // Both music channels are stopped, whichever was playing, and in this order.
  EXPECT_EQ(stopped, (std::vector<std::string>{"music", "music2"}));
  EXPECT_TRUE(r.game.object("www").shown());
  EXPECT_EQ(r.game.object("www").animator->lastClip(), "www3");

  // At 0.7 s the title already stands complete while the www animation is still to end; it is gone
  // by the next check at 1.5 s.
  r.game.wait(0.7);
  EXPECT_TRUE(r.game.object("GAstart").visible());
  EXPECT_TRUE(r.game.object("GAstart2").visible());
  EXPECT_FALSE(r.game.object("GAmenu").shown());
  for (const char* b : {"START", "hazimekara", "LANGE", "MORE", "REVIEW"}) {
    EXPECT_TRUE(r.game.object(b).visible()) << b;
    EXPECT_TRUE(r.game.object(b).button->interactable()) << b;
  }
  r.game.wait(0.8);
  EXPECT_FALSE(r.game.object("www").shown());
  EXPECT_TRUE(ofKind(r.game, EventKind::Ad).empty()) << "no ad before 1.9 s";
  // Brings the total to 0.7 + 0.8 + 0.4 = 1.9 s, the moment the ad is due. The check at 1.5 s
  // found none, and this one expects exactly one.
  r.game.wait(0.4);
  const auto ads = ofKind(r.game, EventKind::Ad);
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_EQ(ads[0].ad, "interstitial_video");
  EXPECT_EQ(ads[0].at - yesAt, 1900);

  // Returning to the title must not lose the game: START leads to the room, not to the opening
  // pictures.
  r.game.tap("START");
  r.game.wait(0.6);
  EXPECT_TRUE(r.game.object("ga001").visible()) << "the saved game continues";
  EXPECT_FALSE(r.game.object("op1").shown());
}

// The shared confirmation: where each answer leads depends only on what is on screen.
TEST(Confirmation, AnswersAreDispatchedByWhatIsShown) {
  // The four screens the same two buttons can be answered on. Each case builds one of them and
  // names the single effect expected; the checks after the tap then require every other effect to
  // be absent.
  enum class Context { Menu, Title, PhoneCloseUp, ElsewhereInTheRoom };
  struct Case {
    Context context;
    bool yes;
    const char* expect;
  } cases[] = {
      {Context::Menu, false, "menu buttons"},      {Context::Title, false, "title buttons"},
      {Context::PhoneCloseUp, false, "room on"},   {Context::ElsewhereInTheRoom, false, "room on"},
      {Context::PhoneCloseUp, true, "front desk"}, {Context::ElsewhereInTheRoom, true, "nothing"},
      {Context::Title, true, "new game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expect + std::string(c.yes ? " after YES" : " after NO"));
    InRoom r;
    GameDirector& g = r.g();
    switch (c.context) {
      case Context::Menu:
        r.game.tap("menu");
        r.game.tap("menuTAI");
        break;
      case Context::Title:
        g.GAstart->show();  // as after a return from the menu: the room under it is off
        g.boOFF();
        g.boxEN();
        // The title's buttons are off while its question is open, so finding START usable after NO
        // shows that the answer gave them back.
        g.TAIboOFF();
        g.askQuestion("?");
        break;
      case Context::PhoneCloseUp:
        // This picture on ga001 is what makes the screen the phone close-up. The next case makes
        // the same call without it, and YES then leads nowhere.
        g.ga001->setPicture(g.ga02tellY);
        r.game.session->call("tcall");
        break;
      case Context::ElsewhereInTheRoom:
        r.game.session->call("tcall");
        break;
    }
    r.game.log.drain();
    // Kept from before the answer, because outside the title the START button must stay as it was,
    // whatever that was.
    const bool startBefore = g.xSTART->interactable();
    r.game.tap(c.yes ? "itemYES" : "itemNO");
    EXPECT_FALSE(questionShown(r.game));
    const std::string expect = c.expect;
    EXPECT_EQ(menuButtonsShown(r.game), expect == "menu buttons");
    // Only NO on the title's own question gives the title buttons back; the rest leave them.
    EXPECT_EQ(g.xSTART->interactable(),
              c.context == Context::Title ? expect == "title buttons" : startBefore);
    // Both a move button and an item position must react for the bar to count as on.
    EXPECT_EQ(g.xboL->interactable() && g.xbox0->interactable(), expect == "room on");
    EXPECT_EQ(r.game.object("BACKkuro").shown(), expect == "front desk");
    // The fixture starts with hatu00 = 1, so both values being 0 can only come from the new game.
    EXPECT_EQ(g.Hst00 == 0 && g.hatu00 == 0, expect == "new game");
    if (expect == "nothing") {
      // An empty scheduler shows that the answer has not set off any delayed step either.
      EXPECT_TRUE(r.game.session->scheduler().empty());
    }
    const auto sounds = ofKind(r.game, EventKind::Sound);
    // True when the NO button's own sound was played; it does not mean silence.
    const bool noSound = std::any_of(sounds.begin(), sounds.end(), [](const PlatformEvent& e) {
      return e.clip == "itemCPlayer";
    });
    EXPECT_EQ(noSound, !c.yes);
  }
}

// Purposes 1 to 4 ask for a review and 10 asks about the store. English words all its review
// questions alike, while the others have a separate text for purpose 1. An unknown language (7)
// reads as English, and an unknown purpose (0 or 5) gives single spaces.
TEST(ReviewDialog, WordingByLanguageAndPurpose) {
  struct Case {
    int language, purpose;
    const char* line1;
    const char* line2;
  } cases[] = {
      {0, 1, "脱出おめでとうございます!", "よろしければレビューを書いて頂けませんか？"},
      {0, 4, "レビュー画面に飛びますか？？", "ご意見・ご感想"},
      {0, 10, "Google Playに移動しますか？？", ""},
      {1, 1, "Write a review?", "I am glad if "},
      {1, 3, "Write a review?", "I am glad if "},
      {1, 10, "Going to Google Play?", ""},
      {2, 1, "恭喜您成功逃脱！", "方便的话，能否为我们写一条评价？"},
      {2, 2, "要前往评价页面吗？", "期待您的意见和感想，"},
      {3, 1, "탈출을 축하합니다!", "괜찮으시다면 리뷰를 작성해 주시겠습니까?"},
      {3, 3, "리뷰 화면으로 이동하시겠습니까?", "의견이나 감상을"},
      {3, 10, "Google Play로 이동하시겠습니까?", ""},
      {7, 2, "Write a review?", "I am glad if "},
      {0, 5, " ", " "},
      {3, 0, " ", " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.language) + "/" + std::to_string(c.purpose));
    Game game;
    GameDirector& g = game.g();
    g.LANtoJE = c.language;
    g.alYOU = c.purpose;
    // Reads the language and alYOU, so both have to be set before the call.
    g.ALartOP();
    EXPECT_EQ(g.xRnoLA1->text(), c.line1);
    EXPECT_EQ(g.xRnoLA2->text(), c.line2);
    // Only asks that the third line is not empty; a single space is enough.
    EXPECT_FALSE(g.xRnoLA3->text().empty());
    for (const char* o : {"RheYES", "RheNO", "Rwaku", "RnoLA1", "RnoLA2", "RnoLA3"})
      EXPECT_TRUE(game.object(o).visible()) << o;
  }
}

TEST(ReviewDialog, AnswersOpenTheLinkAndReturnToTheCaller) {
  // Expected links are taken from the settings the game runs with, so changing them there does not
  // break this test.
  const OutboundLinks& links = realSettings().links;
  enum class Back { EndScreen, Title, Menu, None };
  struct Case {
    int purpose;
    // Null where YES must not open a link.
    const std::string* yesLink;
    Back back;
  } cases[] = {{1, &links.storePage, Back::EndScreen},  {2, &links.storePage, Back::Title},
               {3, &links.storePage, Back::Menu},       {4, &links.storePage, Back::EndScreen},
               {10, &links.developerPage, Back::Title}, {6, nullptr, Back::None}};
  for (const Case& c : cases) {
    for (bool yes : {true, false}) {
      SCOPED_TRACE(std::to_string(c.purpose) + (yes ? " YES" : " NO"));
      Game game;
      GameDirector& g = game.g();
      // Turned off first, so that START being usable at the end can only mean the answer returned
      // to the title.
      g.TAIboOFF();
      g.alYOU = c.purpose;
      g.ALartOP();
      game.log.drain();
      game.tap(yes ? "RheYES" : "RheNO");
      for (const char* o : {"RheYES", "RheNO", "Rwaku", "RnoLA1", "RnoLA2", "RnoLA3"})
        EXPECT_FALSE(game.object(o).shown()) << o;
      // The lines are reset to a single space, not to an empty text.
      for (Label* l : {g.xRnoLA1, g.xRnoLA2, g.xRnoLA3}) EXPECT_EQ(l->text(), " ");
      const auto links_ = ofKind(game, EventKind::Link);
      if (yes && c.yesLink) {
        ASSERT_EQ(links_.size(), 1u);
        EXPECT_EQ(links_[0].url, *c.yesLink);
      } else {
        EXPECT_TRUE(links_.empty());
      }
      // All three ways back are checked for each purpose, so a purpose that returns to one place
      // must not touch the others, and purpose 6 must return to none.
      EXPECT_EQ(game.object("ENDboTAI").shown(), c.back == Back::EndScreen);
      EXPECT_EQ(g.xSTART->interactable(), c.back == Back::Title);
      EXPECT_EQ(menuButtonsShown(game), c.back == Back::Menu);
    }
  }
}

// Both title buttons share one dialog and differ in the purpose they leave in alYOU: 2 for the
// review, 10 for the store question.
TEST(ReviewDialog, TitleButtonsAskFirstAndComeBackAfter) {
  struct Case {
    const char* button;
    int purpose;
    const char* line1;
  } cases[] = {{"REVIEW", 2, "Write a review?"}, {"MORE", 10, "Going to Google Play?"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Game game("en");
    game.tap(c.button);
    EXPECT_EQ(game.g().alYOU, c.purpose);
    EXPECT_EQ(game.g().xRnoLA1->text(), c.line1);
    // The dialog holds the title's buttons back until it is answered; NO then frees them without
    // opening a link.
    EXPECT_THROW(game.tap("START"), std::runtime_error) << "title buttons wait for the answer";
    game.tap("RheNO");
    EXPECT_TRUE(game.g().xSTART->interactable());
    EXPECT_TRUE(ofKind(game, EventKind::Link).empty());
  }
}

TEST(Menu, ReviewFromTheMenuComesBackToTheMenu) {
  InRoom r;
  r.game.tap("menu");
  r.game.tap("menuREV");
  // Purpose 3 is what brings either answer back to the menu; the title's own review button uses 2
  // and returns there instead.
  EXPECT_EQ(r.g().alYOU, 3);
  EXPECT_FALSE(menuButtonsShown(r.game));
  EXPECT_EQ(r.g().xRnoLA1->text(), "レビュー画面に飛びますか？？");
  r.game.tap("RheYES");
  EXPECT_TRUE(menuButtonsShown(r.game));
  const auto links = ofKind(r.game, EventKind::Link);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].url, realSettings().links.storePage);
}

// Closing the how-to turns the control bar on only while HAT is 0, then sets HAT to 1. With HAT
// already 1 the bar stays off, as the open menu left it.
TEST(Menu, ClosingTheHowToDependsOnWhetherItWasSeenSinceTheStart) {
  struct Case {
    int hat;
    bool barOn;
  } cases[] = {{0, true}, {1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hat);
    InRoom r;
    r.g().HAT = c.hat;
    r.game.tap("menu");
    r.game.tap("menuASO");
    EXPECT_FALSE(menuButtonsShown(r.game));
    EXPECT_TRUE(r.game.object("GAHOWgame").visible());
    EXPECT_EQ(r.g().RheBO->picture().name(), "gaOheBO");
    r.game.tap("RheBO");
    EXPECT_FALSE(r.game.object("GAHOWgame").shown());
    EXPECT_FALSE(r.game.object("RheBO").shown());
    EXPECT_TRUE(menuButtonsShown(r.game));
    EXPECT_EQ(r.g().HAT, 1);
    EXPECT_EQ(r.g().xboL->interactable(), c.barOn);
  }
}

// With the bar on under the menu, its menu button opens nothing more over the title question,
// and yes goes back to the title with nothing left to close on the way.
TEST(Menu, TheMenuButtonUnderTheOpenMenuOpensNothingMore) {
  InRoom r;
  // With HAT at 0, closing the how-to turns the bar on under the menu, which is the state this
  // test needs.
  r.g().HAT = 0;
  r.game.tap("menu");
  r.game.tap("menuASO");
  r.game.tap("RheBO");
  // The rest would prove nothing if the bar were off, so the test stops here in that case.
  ASSERT_TRUE(r.g().xmenu->interactable());
  r.game.tap("menuTAI");
  // Tapped while the title question is open: the question must stay, and the menu's buttons must
  // not come back behind it.
  r.game.tap("menu");
  EXPECT_TRUE(questionShown(r.game));
  EXPECT_FALSE(menuButtonsShown(r.game));
  r.game.tap("itemYES");
  // Checked right after the answer, before any time passes, so a button that vanished only later
  // would fail.
  EXPECT_FALSE(r.game.object("menuTOZI").shown());
  // Longer than the 1.9 s after which the return to the title plays its ad, so all of its delayed
  // steps have run.
  r.game.wait(3);
  EXPECT_TRUE(r.game.object("START").visible());
  EXPECT_TRUE(r.game.object("START").button->interactable());
}

// The close button has its own English picture, chosen together with the how-to page.
TEST(Menu, HowToCloseButtonSpeaksTheLanguage) {
  InRoom r("en");
  r.game.tap("menu");
  r.game.tap("menuASO");
  EXPECT_EQ(r.g().RheBO->picture().name(), "gaOheBOE");
  EXPECT_EQ(r.g().GAHOWgame->picture().name(), "howE");
}

// The saved stYYY picks the half of the game and with it the channel. Switching off stops both
// channels in either half, but switching on starts only the half's own: with stYYY = 1, "music2
// volume" and then "music2 play".
TEST(MusicSwitch, TestsTheChannelOfTheHalfAndStopsBoth) {
  struct Case {
    int half;
    const char* channel;
  } cases[] = {{0, "music"}, {1, "music2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.half);
    InRoom r("ja", {{"stYYY", c.half}});
    r.game.tap("MUSICoffon");
    std::vector<std::string> ops;
    for (const PlatformEvent& e : ofKind(r.game, EventKind::Channel))
      ops.push_back(e.channel + " " + e.op);
    // Comparing the whole list also fixes the order and rules out any further channel event.
    EXPECT_EQ(ops, (std::vector<std::string>{"music stop", "music2 stop"}));
    EXPECT_EQ(r.g().MUSICoffon->picture().name(), "BGMoff");
    r.game.tap("MUSICoffon");
    // The list is reused, so the stops of the first tap have to go before the second is recorded.
    ops.clear();
    for (const PlatformEvent& e : ofKind(r.game, EventKind::Channel))
      ops.push_back(e.channel + " " + e.op);
    // The volume is set before the channel plays.
    EXPECT_EQ(ops, (std::vector<std::string>{std::string(c.channel) + " volume",
                                             std::string(c.channel) + " play"}));
    EXPECT_EQ(r.g().MUSICoffon->picture().name(), "BGMon");
  }
}

}  // namespace
}  // namespace knobless::testing
