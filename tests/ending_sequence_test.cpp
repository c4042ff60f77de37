// The second knob in the door, the closing monologue on the step button, the fade to the end
// picture with the review dialog, and the three buttons of the end screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rooms_test_support.h"

namespace knobless::testing {
namespace {

// These index the director's item array and the item2[n] save keys. The boxINn save keys hold the
// item number plus one, so the second knob, item 14, is saved as boxIN0 = 15.
constexpr int kFirstKnob = 5, kSecondKnob = 14, kIceKey = 13;

// The clear case opened: the second knob in slot 0, the ice key in slot 1.
PreferenceEntries finishedRooftop() {
  // hatu00 and stYYY are set together here; the door-handler test below saves just these two and
  // puts the item in the player's hands itself. Slots and items must agree: boxIN0 = 15 goes with
  // item2[14], boxIN1 = 14 with item2[13].
  return {{"hatu00", 1},   {"stYYY", 1},     {"HINTdoco", 4},  {"saku6KAI", 1}, {"hako6KAI", 1},
          {"boxS6KAI", 1}, {"sou6KAI", 1},   {"TORI", 1},      {"Lbox6KAI", 1}, {"HINT3", 1},
          {"HINT4", 1},    {"item2[13]", 1}, {"item2[14]", 1}, {"boxIN0", 15},  {"boxIN1", 14}};
}

// Taps buttons of the title screen, so it has to run before START. Any code other than ja, zh or
// ko picks English.
void pickLanguage(Game& game, const std::string& language) {
  game.tap("LANGE");
  game.tap(language == "ja"   ? "LANboJ"
           : language == "zh" ? "LANboC"
           : language == "ko" ? "LANboK"
                              : "LANboE");
}

// Continues the game and fits the second knob into the entrance door's knob hole.
void fitSecondKnob(Game& game, const std::string& language = "ja") {
  pickLanguage(game, language);
  game.tap("START");
  game.wait(2);
  // Called directly instead of tapping through the room, so these tests don't depend on the route
  // to the knob hole.
  game.g().wnobu3();
  game.tap("box0");
  // A fatal assertion leaves only this helper, and the calling test carries on; its own checks
  // then fail too. Such an assertion also needs a function that returns void.
  ASSERT_EQ(game.g().onitem, "ドアノブ２");
  // No time passes after this tap, so callers see the state at the first instant of the door
  // sequence and count their waits from here.
  game.tap("nobuSET");
}

// True only when all ten buttons refuse presses; a single live one makes it false. The step button
// opBO is left out because it has to work while these are locked.
bool controlsLocked(GameDirector& g) {
  for (Button* b :
       {g.xbox0, g.xbox1, g.xbox2, g.xbox3, g.xbox4, g.xbox5, g.xbox6, g.xboS, g.xmenu, g.xnobuSET})
    if (b->interactable()) return false;
  return true;
}

// A caption line that is absent and one that is empty compare as different, so a test can tell the
// two apart.
struct Lines {
  std::optional<std::string> line1, line2;
  friend bool operator==(const Lines&, const Lines&) = default;
};

Lines lines(Game& game) {
  return {captionLine(game, 1), captionLine(game, 2)};
}

// Door-open lines, then the four monologue steps.
const std::vector<Lines> kJapanese = {
    {"よし！開いたぞ！", "今度こそ本当に脱出だ！！"},
    {"さて・・・今ならまだ、", "ギリギリ船出の時間に間に合いそうだ！"},
    {"まさか２回も閉じ込められるとは、", "何事も油断大敵だなぁ・・・"},
    {"さぁ、反省はここまでにしておいて、", "船着き場まで急ごう！！"},
    {"今は、クルーズを全力で楽しまなきゃ！", "何と言っても・・・・・"},
};
// Same order as kJapanese: entry 0 is the door opening, entries 1 to 4 follow the presses. The
// Chinese and Korean test compares both lists by index.
const std::vector<Lines> kEnglish = {
    {"All right! It's opened!", "This time it is really an escape!!"},
    {"Well ... now,", "Be on time for sailing!!"},
    {"But I was trapped twice...", "Carelessness is not a good thing."},
    {"Well, enough of that...", "Let's go to the ship soon!!"},
    {"Now, let's enjoy my cruise with full power!", "Because....."},
};

// The lines after the door opens and after each press of the step button.
std::vector<Lines> monologue(Game& game) {
  std::vector<Lines> out;
  // The step button becomes pressable within these 3 seconds; tapping sooner would lose a press
  // and shift the later lines.
  game.wait(3);
  out.push_back(lines(game));
  for (int press = 0; press < 4; ++press) {
    game.tap("opBO");
    // Read before any wait, because a press changes the caption at once.
    out.push_back(lines(game));
    // The button rests after a press and is live again by 0.6 s. The wait also follows the last
    // press, so callers resume 0.6 s into the ending.
    game.wait(0.6);
  }
  return out;
}

TEST(FinalEscape, SecondKnobInTheHoleNeitherResetsTheViewNorUsesTheKnob) {
  Game game("ja", finishedRooftop());
  fitSecondKnob(game);
  GameDirector& g = game.g();
  EXPECT_EQ(captionLine(game, 2), "ドアノブ見つけなきゃな・・・");  // no view reset
  EXPECT_EQ(overlay(game, "ga001F1"), "ga03nobuBY");
  EXPECT_EQ(g.box[0], "ドアノブ２");
  EXPECT_TRUE(controlsLocked(g));
  // Checks the middle of the door sequence; with the next wait of 1.4 s it adds up to the 3
  // seconds that monologue() allows.
  game.wait(1.6);
  EXPECT_EQ(mainPicture(game), "ga03tobiraY");
  EXPECT_EQ(overlay(game, "ga001F1"), "ga03tobira2Y");
  game.wait(1.4);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga03LLL");
  EXPECT_TRUE(game.object("opBO").visible());
  EXPECT_TRUE(g.xopBO->interactable());
  // The monologue is armed but no step has been taken: lastX stays 0 until the first press.
  EXPECT_EQ(g.lastDES, 1);
  EXPECT_EQ(g.lastX, 0);
  EXPECT_TRUE(controlsLocked(g));
}

TEST(FinalEscape, TheDoorHandlerStartsWithEitherKnobOnly) {
  struct Case {
    int item;
    bool starts;
  };
  for (const Case& c : {Case{kFirstKnob, true}, Case{kSecondKnob, true}, Case{kIceKey, false}}) {
    SCOPED_TRACE(c.item);
    // This save holds no items, so the held item is the only thing that differs between the cases.
    Game game("ja", {{"hatu00", 1}, {"stYYY", 1}});
    game.tap("START");
    game.wait(2);
    holdItem(game, c.item);
    game.g().nobuT3();
    EXPECT_EQ(overlay(game, "ga001F1"),
              c.starts ? std::optional<std::string>("ga03nobuB") : std::nullopt);
    game.wait(3);
    EXPECT_EQ(game.object("opBO").visible(), c.starts);
    EXPECT_EQ(game.g().lastDES, c.starts ? 1 : 0);
    // Whether the door opens or not, the item must still be in a slot: a knob is not used up by
    // fitting it.
    EXPECT_GE(slotOf(game.g(), game.g().item[c.item]), 0);
  }
}

TEST(EndingMonologue, JapaneseAndEnglishLines) {
  for (const auto& [language, expected] :
       {std::pair{"ja", &kJapanese}, std::pair{"en", &kEnglish}}) {
    SCOPED_TRACE(language);
    // The device language is Japanese in both rounds; the switch happens on the title screen,
    // inside fitSecondKnob.
    Game game("ja", finishedRooftop());
    fitSecondKnob(game, language);
    EXPECT_EQ(monologue(game), *expected);
  }
}

TEST(EndingMonologue, ChineseAndKoreanHaveLinesOfTheirOwn) {
  for (const char* language : {"zh", "ko"}) {
    SCOPED_TRACE(language);
    Game game("ja", finishedRooftop());
    fitSecondKnob(game, language);
    const std::vector<Lines> got = monologue(game);
    // Fatal, because the loop below uses the same index on all three lists.
    ASSERT_EQ(got.size(), kJapanese.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(got[i].line1 && got[i].line2);
      EXPECT_FALSE(got[i].line1->empty());
      EXPECT_FALSE(got[i].line2->empty());
      // Against Japanese the pair is compared as a whole, so one shared line would pass; against
      // English each line must differ by itself.
      EXPECT_NE(got[i], kJapanese[i]);
      EXPECT_NE(got[i].line1, kEnglish[i].line1);
      EXPECT_NE(got[i].line2, kEnglish[i].line2);
    }
  }
}

TEST(EndingMonologue, StepButtonRestsBetweenSteps) {
  Game game("ja", finishedRooftop());
  fitSecondKnob(game);
  GameDirector& g = game.g();
  game.wait(3);
  // The step numbers don't rise in order: the presses give 1, 15, 2 and, after the loop, 3.
  for (int expectedX : {1, 15, 2}) {
    game.tap("opBO");
    EXPECT_EQ(g.lastX, expectedX);
    EXPECT_FALSE(g.xopBO->interactable());
    game.wait(0.5);
    // Still resting at 0.5 s and live at 0.6 s, which brackets the length of the rest.
    EXPECT_FALSE(g.xopBO->interactable());
    game.wait(0.1);
    EXPECT_TRUE(g.xopBO->interactable());
  }
  game.tap("opBO");
  EXPECT_EQ(g.lastX, 3);
  // The fourth press ends the monologue: lastDES falls back to 0 and the step button goes away
  // instead of resting.
  EXPECT_EQ(g.lastDES, 0);
  EXPECT_FALSE(game.object("opBO").shown());
}

// Waits through the ending after the last monologue step, checking what is on screen.
TEST(EndingSequence, FadesToTheEndPictureAndAsksForAReviewBeforeTheButtons) {
  Game game("ja", finishedRooftop());
  fitSecondKnob(game);
  GameDirector& g = game.g();
  monologue(game);  // ends 0.6 s after the last press
  struct Moment {
    double at;  // from the last press
    bool captions, wipe, lastPicture, endPicture, review, buttons;
  };
  // Rows must be in rising time order. Close pairs bracket a change: captions give way to the wipe
  // between 0.9 and 1.0, the last picture goes between 7.0 and 7.1 while the wipe still covers the
  // screen, and the buttons arrive between 11.6 and 11.7.
  const Moment moments[] = {
      {0.9, true, false, false, false, false, false},
      {1.0, false, true, false, false, false, false},
      {2.5, false, true, true, true, false, false},
      {7.0, false, true, true, true, false, false},
      {7.1, false, true, false, true, false, false},
      {7.5, false, false, false, true, false, false},
      {11.6, false, false, false, true, true, false},
      {11.7, false, false, false, true, true, true},
  };
  double now = 0.6;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.at);
    // Times count from the last press, so only the difference is waited: the first row waits 0.9 -
    // 0.6 = 0.3 s, the second 0.1 s.
    game.wait(m.at - now);
    now = m.at;
    EXPECT_EQ(game.object("SERIHU").visible(), m.captions);
    EXPECT_EQ(game.object("www").visible(), m.wipe);
    EXPECT_EQ(game.object("GAlastW").visible(), m.lastPicture);
    EXPECT_EQ(game.object("GAend").visible(), m.endPicture);
    EXPECT_EQ(game.object("Rwaku").visible(), m.review);
    EXPECT_EQ(game.object("GAendBO").visible(), m.buttons);
    for (const char* b : {"ENDboRE", "ENDboTAI", "ENDboHOKA"})
      EXPECT_EQ(game.object(b).visible(), m.buttons) << b;
    EXPECT_TRUE(controlsLocked(g));
  }
  EXPECT_EQ(g.alYOU, 1);
  EXPECT_EQ(g.xRnoLA1->text(), "脱出おめでとうございます!");
}

// At the end screen with the review dialog answered.
void toEndScreen(Game& game, const std::string& language = "ja") {
  fitSecondKnob(game, language);
  monologue(game);
  // With the 0.6 s at the end of monologue() this is 11.7 s after the last press, when both the
  // dialog and the three buttons are up.
  game.wait(11.1);
  game.tap("RheNO");
}

TEST(EndScreen, AnsweringTheReviewLeavesTheThreeButtons) {
  Game game("ja", finishedRooftop());
  toEndScreen(game);
  EXPECT_FALSE(game.object("Rwaku").visible());
  EXPECT_TRUE(game.object("GAendBO").visible());
  for (const char* b : {"ENDboRE", "ENDboTAI", "ENDboHOKA"}) EXPECT_TRUE(game.object(b).visible());
}

TEST(EndScreen, ReviewButtonAsksAgainAndComesBack) {
  Game game("ja", finishedRooftop());
  toEndScreen(game);
  game.tap("ENDboRE");
  EXPECT_EQ(game.g().alYOU, 4);
  EXPECT_TRUE(game.object("Rwaku").visible());
  EXPECT_FALSE(game.object("ENDboTAI").visible());
  // Throws away earlier events, so the count below covers only what answering yes causes.
  game.log.drain();
  game.tap("RheYES");
  int links = 0;
  for (const PlatformEvent& e : game.log.drain())
    if (e.kind == EventKind::Link && e.url == realSettings().links.storePage) ++links;
  EXPECT_EQ(links, 1);
  EXPECT_TRUE(game.object("ENDboTAI").visible());
}

TEST(EndScreen, OtherGamesOpensThePanelInJapaneseAndTheStoreElsewhere) {
  {
    Game game("ja", finishedRooftop());
    toEndScreen(game);
    game.tap("ENDboHOKA");
    EXPECT_TRUE(game.object("gaMORE").visible());
    EXPECT_EQ(game.object("RheBO").picture().name(), "gaOheBO");
    EXPECT_FALSE(game.object("ENDboHOKA").visible());
    // The panel borrows the button that also closes the how-to overlay, with another picture on
    // it.
    game.tap("RheBO");
    EXPECT_FALSE(game.object("gaMORE").visible());
    EXPECT_TRUE(game.object("ENDboHOKA").visible());
  }
  {
    Game game("ja", finishedRooftop());
    toEndScreen(game, "en");
    game.log.drain();
    game.tap("ENDboHOKA");
    std::vector<std::string> urls;
    for (const PlatformEvent& e : game.log.drain())
      if (e.kind == EventKind::Link) urls.push_back(e.url);
    // Comparing the whole list proves that one link was opened and no other.
    EXPECT_EQ(urls, std::vector<std::string>{realSettings().links.developerPage});
    EXPECT_FALSE(game.object("gaMORE").visible());
    EXPECT_TRUE(game.object("ENDboHOKA").visible());
  }
}

TEST(EndScreen, TitleButtonSilencesTheMusicAndStartContinuesTheFinishedGame) {
  Game game("ja", finishedRooftop());
  toEndScreen(game);
  game.log.drain();
  game.tap("ENDboTAI");
  std::set<std::string> stopped;
  for (const PlatformEvent& e : game.log.drain())
    if (e.kind == EventKind::Channel && e.op == "stop") stopped.insert(e.channel);
  EXPECT_TRUE(stopped.count("music") && stopped.count("music2"))
      << stopped.size() << " channels stopped";
  EXPECT_EQ(game.g().onitem, "なし");
  // The title is in place after 0.7 s, but START is only checked as pressable once the wipe has
  // gone, 1.5 s after the tap.
  game.wait(0.7);
  EXPECT_TRUE(game.object("GAstart").visible());
  EXPECT_FALSE(game.object("GAend").visible());
  EXPECT_FALSE(game.object("GAendBO").visible());
  game.wait(0.8);
  EXPECT_FALSE(game.object("www").visible());
  EXPECT_TRUE(game.g().xSTART->interactable());
  game.tap("START");
  game.wait(2);
  GameDirector& g = game.g();
  // START resumes the finished save instead of a new game, so the flag, the room picture and the
  // knob in slot 0 are all kept.
  EXPECT_EQ(g.stYYY, 1);
  EXPECT_EQ(mainPicture(game), "ga01AY");
  EXPECT_EQ(g.box[0], "ドアノブ２");
  EXPECT_TRUE(g.xtobira1->interactable());
}

// The end buttons come with the review dialog still asking, and answering it shows them; the
// title button, pressed before the last step or with the dialog up, must leave none of the end
// screen behind, or they stay over the title and the room after START.
TEST(EndScreen, TheTitleButtonLeavesNothingOfTheEndScreenBehind) {
  struct Case {
    const char* label;
    double wait;  // from the monologue's end: 11.0 is before the buttons' step, 11.1 after it
    std::vector<std::string> taps;
  };
  const Case cases[] = {
      {"answered, then the title before the last step", 11.0, {"RheNO", "ENDboTAI"}},
      {"the title with the dialog up", 11.1, {"ENDboTAI"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Game game("ja", finishedRooftop());
    fitSecondKnob(game);
    monologue(game);
    game.wait(c.wait);
    ASSERT_TRUE(game.object("Rwaku").visible());
    for (const std::string& t : c.taps) game.tap(t);
    // Long enough for the wipe to finish and, in the first case, to pass the moment 0.1 s later
    // when the buttons' own step was due; a step still pending would bring them back over the
    // title.
    game.wait(1.5);
    ASSERT_TRUE(game.object("GAstart").visible());
    for (const char* o : {"GAendBO", "Rwaku", "ENDboRE", "ENDboTAI", "ENDboHOKA"})
      EXPECT_FALSE(game.object(o).visible()) << o;
    game.tap("START");
    game.wait(2);
    for (const char* o : {"Rwaku", "ENDboRE", "ENDboTAI", "ENDboHOKA"})
      EXPECT_FALSE(game.object(o).visible()) << o;
    EXPECT_TRUE(game.g().xtobira1->interactable());
  }
}

}  // namespace
}  // namespace knobless::testing
