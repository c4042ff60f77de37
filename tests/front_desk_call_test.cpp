// The front desk through the room's telephone: the call's timeline, the first-call
// introduction, the service buttons, the hint offer with and without a network, hanging up,
// the guidebook and the phone remark.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace knobless::testing {
namespace {

// A saved game continued in the chosen language (by the title's panel), on the phone close-up.
struct AtPhone {
  // extra is taken by value so that the lambda can add hatu00 to the caller's entries before the
  // game is built from them. AtPhone p("LANboJ", {}, false) therefore starts with hatu00 = 1 as
  // its one saved value and the network off.
  explicit AtPhone(const char* languageButton = "LANboJ", PreferenceEntries extra = {},
                   bool network = true)
      : game("ja", [&] {
          extra.emplace_back("hatu00", 1);
          return extra;
        }()) {
    // Set before the first tap, so the walk to the phone and the whole call run under the chosen
    // network state.
    game.device.setNetwork(network);
    game.tap("LANGE");
    game.tap(languageButton);
    game.tap("START");
    game.wait(2);
    game.tap("boL");
    game.tap("tana2");
    game.tap("tell2");
    // Events from the title and the walk are thrown away, so a test's first drain holds only what
    // its own taps caused.
    game.log.drain();
  }
  // YES on the phone's question, then the clerk's first words at 2.2 s.
  void ring() {
    // Needs the phone close-up on screen. Hanging up leaves that view in place, so a test can ring
    // again without walking back.
    game.tap("call2");
    game.tap("itemYES");
    // The sum of the stages the first test steps through: 0.05 + 1.45 + 0.2 + 0.2 + 0.3 = 2.2.
    game.wait(2.2);
  }
  // The four taps of the first call's introduction, each after its prompt is up.
  void sitThroughIntroduction() {
    // Meant to follow ring() directly: the first 0.7 s runs on from 2.2 s to 2.9 s, when the first
    // TAP prompt is up. The fourth tap sets CALL00 and frees the services, so the loop ends with
    // the desk ready for use.
    for (int i = 0; i < 4; ++i) {
      game.wait(0.7);
      game.tap("TAP");
    }
  }
  // The fixture owns the game, so the Game& that tests take from it is good for as long as the
  // AtPhone lives.
  Game game;
  GameDirector& g() { return game.g(); }
};

// Draining empties the whole log, so events of other kinds are lost with the call. Two kinds from
// the same stretch of play cannot be had by calling this twice.
std::vector<PlatformEvent> ofKind(Game& game, EventKind kind) {
  std::vector<PlatformEvent> out;
  for (const PlatformEvent& e : game.log.drain())
    if (e.kind == kind) out.push_back(e);
  return out;
}

// True only if every name is shown, so a false result says no more than that one of them is
// hidden. To check that several are all gone, the tests ask for each name alone and join the
// answers with ||.
bool shown(Game& game, std::initializer_list<const char*> names) {
  return std::all_of(names.begin(), names.end(),
                     [&](const char* n) { return game.object(n).shown(); });
}

TEST(FrontDeskCall, RingsThenShowsTheDeskAndTheClerkWelcomesAFirstCaller) {
  AtPhone p;
  Game& game = p.game;
  game.tap("call2");
  EXPECT_EQ(p.g().xitemLA->text(), "フロントへ電話しますか？");
  // Drops the events of opening the question, so the channel check below counts from YES alone.
  game.log.drain();
  game.tap("itemYES");
  EXPECT_FALSE(game.object("itemLA").shown());
  EXPECT_TRUE(game.object("BACKkuro").visible());
  EXPECT_EQ(p.g().GAFRONT->picture().name(), "FRONTcall");
  auto channels = ofKind(game, EventKind::Channel);
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0].channel + " " + channels[0].op, "calling play");

  // The call picture comes up just after YES rather than with it. By then the room's turn button
  // and the item slots must be locked, or the player could leave the view in the middle of the
  // call.
  game.wait(0.05);
  EXPECT_TRUE(game.object("GAFRONT").visible());
  EXPECT_FALSE(p.g().xboL->interactable());
  EXPECT_FALSE(p.g().xbox0->interactable());
  // 1.5 s after YES the ringing picture is gone, and at 1.7 s the desk picture has replaced it.
  game.wait(1.45);
  EXPECT_FALSE(game.object("GAFRONT").shown());
  game.wait(0.2);
  EXPECT_TRUE(game.object("GAFRONT2").visible());
  // Comparing the joined list pins the order as well as the set: the ringing stops before the desk
  // sound starts, its volume is set before it plays, and both music channels end last.
  std::vector<std::string> ops;
  for (const PlatformEvent& e : ofKind(game, EventKind::Channel))
    ops.push_back(e.channel + " " + e.op);
  EXPECT_EQ(ops, (std::vector<std::string>{"calling stop", "frontDesk volume", "frontDesk play",
                                           "music stop", "music2 stop"}));
  // 1.9 s after YES. CALL00 is not set yet, so the clerk's frame and name come up without the
  // service buttons.
  game.wait(0.2);
  EXPECT_TRUE(shown(game, {"GAFRONTw", "FRONTnamae"}));
  EXPECT_FALSE(game.object("FRONTboS").shown()) << "no service buttons before the introduction";
  game.wait(0.3);
  EXPECT_EQ(p.g().xFRONTs1->text(), "当ホテルをご利用いただきありがとうございます。");
  EXPECT_TRUE(game.object("FRONTs1").visible());
  EXPECT_FALSE(game.object("FRONTs2").shown());
  game.wait(0.7);
  EXPECT_EQ(p.g().xFRONTs2->text(), "こちらは、ホテルのフロントでございます。");
  EXPECT_TRUE(game.object("FRONTs2").visible());
  EXPECT_TRUE(shown(game, {"TAP", "GATAP"}));
  // TAPnum counts the introduction's taps, and none has been made yet.
  EXPECT_EQ(p.g().TAPnum, 0);
}

TEST(FrontDeskCall, IntroductionRevealsTheServicesOneTapAtATime) {
  AtPhone p;
  Game& game = p.game;
  p.ring();
  // Runs on from 2.2 s to 2.9 s, where the first prompt appears.
  game.wait(0.7);

  game.tap("TAP");
  EXPECT_FALSE(game.object("TAP").shown());
  EXPECT_EQ(p.g().xFRONTs1->text(), "こちらでは、お客様のご要望を承っております。");
  // Checking at 0.699 s and again 0.001 s later pins the delay to 0.7 s from both sides. A button
  // shown early fails the first check and one shown late fails the second.
  game.wait(0.699);
  EXPECT_FALSE(game.object("FRONTboS").shown());
  game.wait(0.001);
  EXPECT_TRUE(shown(game, {"FRONTboS", "TAP"}));

  // Services before the introduction ends do nothing.
  game.log.drain();
  // The button is already on screen here, so it takes the tap. It must neither log an event nor
  // lock itself, since a locked button would still be dead when the introduction ends.
  game.tap("FRONTboS");
  EXPECT_TRUE(game.log.drain().empty());
  EXPECT_TRUE(p.g().xFRONTboS->interactable());

  // This step splits in two: FRONTboL shows with the tap itself, while FRONTboR and the next
  // prompt wait another 0.7 s.
  game.tap("TAP");
  EXPECT_TRUE(game.object("FRONTboL").shown()) << "other plans come with the second tap";
  EXPECT_FALSE(game.object("FRONTboR").shown());
  game.wait(0.7);
  EXPECT_TRUE(shown(game, {"FRONTboR", "TAP"}));
  game.log.drain();
  game.tap("FRONTboR");
  game.tap("FRONTboL");
  EXPECT_TRUE(ofKind(game, EventKind::Link).empty());

  game.tap("TAP");
  EXPECT_EQ(p.g().TAPnum, 3);
  EXPECT_FALSE(game.object("FRONTboO").shown()) << "no way out before the introduction ends";
  game.wait(0.7);
  // The fourth tap closes the introduction: CALL00 becomes 1, the prompt goes, the standing
  // greeting replaces the speech and the way out appears.
  game.tap("TAP");
  EXPECT_EQ(p.g().CALL00, 1);
  EXPECT_EQ(p.g().TAPnum, 4);
  EXPECT_EQ(p.g().xFRONTs1->text(), "こちらはフロントでございます、");
  EXPECT_FALSE(shown(game, {"TAP"}) || shown(game, {"GATAP"}));
  EXPECT_TRUE(game.object("FRONTboO").visible());
}

TEST(FrontDeskCall, HangingUpReturnsToThePhoneAndALaterCallSkipsTheIntroduction) {
  AtPhone p;
  Game& game = p.game;
  p.ring();
  p.sitThroughIntroduction();
  game.log.drain();
  // The farewell and the removal of the services happen with the tap. The rest of the desk is
  // cleared by the end of the following second, which the next wait covers.
  game.tap("FRONTboO");
  EXPECT_EQ(p.g().xFRONTs1->text(), "それでは、良い休日を。");
  EXPECT_FALSE(game.object("FRONTs2").shown());
  EXPECT_FALSE(shown(game, {"FRONTboS"}) || shown(game, {"FRONTboL"}) || shown(game, {"FRONTboR"}));
  game.wait(1.0);
  for (const char* gone :
       {"BACKkuro", "GAFRONT2", "GAFRONTw", "FRONTboO", "FRONTs1", "FRONTs2", "FRONTnamae"})
    EXPECT_FALSE(game.object(gone).shown()) << gone;
  std::vector<std::string> ops;
  for (const PlatformEvent& e : ofKind(game, EventKind::Channel))
    ops.push_back(e.channel + " " + e.op);
  // The desk sound ends before the room's music is set up again. Only the music channel restarts,
  // although the call had stopped music2 as well.
  EXPECT_EQ(ops, (std::vector<std::string>{"frontDesk stop", "music volume", "music play"}));
  // Everything the call locked must be usable again, and the view must still be the phone
  // close-up, or the second ring() below would have nothing to tap.
  EXPECT_TRUE(p.g().xboS->interactable());
  EXPECT_TRUE(p.g().xcall2->interactable());
  EXPECT_TRUE(p.g().xbox0->interactable());
  EXPECT_EQ(p.g().ga001->picture().name(), "ga02tell");

  // CALL00 is 1 now, so the services are up and usable by the time the clerk speaks.
  p.ring();
  EXPECT_TRUE(shown(game, {"FRONTboS", "FRONTboL", "FRONTboR", "FRONTboO"}));
  for (Button* b : {p.g().xFRONTboS, p.g().xFRONTboL, p.g().xFRONTboR, p.g().xFRONTboO})
    EXPECT_TRUE(b->interactable());
  EXPECT_EQ(p.g().xFRONTs1->text(), "こちらはフロントでございます、");
  // Far beyond the 0.7 s after which a first call would bring its prompt, so a late one would be
  // caught too.
  game.wait(5);
  EXPECT_FALSE(game.object("TAP").shown());
}

TEST(FrontDeskCall, FirstCallOfANewGameCanHangUpAfterAnEarlierGamesHangUp) {
  AtPhone p;
  Game& game = p.game;
  p.ring();
  p.sitThroughIntroduction();
  game.tap("FRONTboO");
  game.wait(1.0);
  // Called on the session directly and followed by ring() with no walk back, so the test relies on
  // the phone close-up still being up.
  game.session->call("hazi");  // as a new game from the title does
  p.ring();
  p.sitThroughIntroduction();
  // The earlier hang-up hid this button, so the second introduction has to bring it back; without
  // it the player would be stuck in the call.
  EXPECT_TRUE(game.object("FRONTboO").visible());
  game.tap("FRONTboO");
  game.wait(1.0);
  EXPECT_FALSE(game.object("BACKkuro").shown());
}

TEST(FrontDeskHint, NoAnswerBringsTheServicesBack) {
  AtPhone p;
  Game& game = p.game;
  p.ring();
  p.sitThroughIntroduction();
  // The offer takes the other services away and locks its own button, so nothing else can be
  // started while the question is open.
  game.tap("FRONTboS");
  EXPECT_FALSE(p.g().xFRONTboS->interactable());
  EXPECT_FALSE(shown(game, {"FRONTboO"}) || shown(game, {"FRONTboL"}));
  EXPECT_EQ(p.g().xFRONTs1->text(), "助言をお聞きになられますか？？");
  // The two waits meet at exactly 1.0 s, the moment at which the answers appear.
  game.wait(0.999);
  EXPECT_FALSE(game.object("FboYES").shown());
  game.wait(0.001);
  EXPECT_TRUE(shown(game, {"FboYES", "FboNO"}));
  // The answers lock at once but stay on screen for up to another second. The lock is what keeps a
  // second tap from answering twice in that time.
  game.tap("FboNO");
  EXPECT_FALSE(p.g().xFboYES->interactable());
  EXPECT_EQ(p.g().xFRONTs1->text(), "こちらはフロントでございます、");
  game.wait(1.0);
  EXPECT_FALSE(shown(game, {"FboYES"}) || shown(game, {"FboNO"}));
  EXPECT_TRUE(shown(game, {"FRONTboS", "FRONTboL", "FRONTboR", "FRONTboO"}));
  EXPECT_TRUE(p.g().xFRONTboS->interactable());
}

TEST(FrontDeskHint, YesPlaysTheAdAndSpeaksTheHintWhateverTheAdDoes) {
  AtPhone p;
  Game& game = p.game;
  p.ring();
  p.sitThroughIntroduction();
  game.tap("FRONTboS");
  game.wait(1.0);
  game.log.drain();
  // The scheduler counts in milliseconds, so the ad's time stamp can be compared exactly: 1800 is
  // 1.8 s after YES.
  const Millis yesAt = game.session->scheduler().now();
  game.tap("FboYES");
  EXPECT_EQ(p.g().xFRONTs1->text(), "承知致しました、");
  EXPECT_FALSE(p.g().xFboNO->interactable());
  // Long enough for both the ad at 1.8 s and the hint that follows it. No answer from the ad is
  // simulated, so the hint cannot depend on one.
  game.wait(2.5);
  const auto ads = ofKind(game, EventKind::Ad);
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_EQ(ads[0].ad, "rewarded_video");
  EXPECT_EQ(ads[0].at - yesAt, 1800);
  EXPECT_EQ(p.g().xFRONTs1->text(), "現状を打開する為のキーワードは・・・・・・");
  // The save holds hatu00 alone, so this is the hint for a game with no progress.
  EXPECT_EQ(p.g().xFRONTs2->text(), "『冷蔵庫』と『食べる』でございます。");
  // 2.5 + 2.499 = 4.999 s after YES; the prompt is due at 5.0 s.
  game.wait(2.499);
  EXPECT_FALSE(game.object("TAP").shown());
  game.wait(0.001);
  EXPECT_TRUE(game.object("TAP").visible());

  // The same TAP button that steps the introduction closes the hint here and brings the services
  // back.
  game.tap("TAP");
  for (const char* gone : {"FboYES", "FboNO", "TAP", "GATAP"})
    EXPECT_FALSE(game.object(gone).shown()) << gone;
  EXPECT_EQ(p.g().xFRONTs1->text(), "こちらはフロントでございます、");
  EXPECT_TRUE(shown(game, {"FRONTboS", "FRONTboL", "FRONTboR", "FRONTboO"}));
  EXPECT_TRUE(p.g().xFRONTboS->interactable());
}

TEST(FrontDeskHint, WithoutANetworkTheAlertReplacesTheAdAndTheHint) {
  AtPhone p("LANboJ", {}, false);
  Game& game = p.game;
  p.ring();
  p.sitThroughIntroduction();
  game.tap("FRONTboS");
  game.wait(1.0);
  const std::string before = p.g().xFRONTs2->text();
  game.log.drain();
  game.tap("FboYES");
  EXPECT_TRUE(game.object("netwaku").visible());
  EXPECT_TRUE(game.object("netClose").visible());
  EXPECT_EQ(p.g().n2->text(), "ネットワーク接続に失敗しました。");
  EXPECT_FALSE(p.g().xFboYES->interactable());
  EXPECT_FALSE(p.g().xFboNO->interactable());
  // Twice the 5 s that the ad, the hint and its prompt take together, so a sequence that was
  // merely delayed would show up.
  game.wait(10);
  EXPECT_TRUE(ofKind(game, EventKind::Ad).empty());
  EXPECT_EQ(p.g().xFRONTs2->text(), before);

  // Closing the alert goes back to the open question, not to the services: both answers unlock and
  // YES can be tried again.
  game.tap("netClose");
  EXPECT_FALSE(game.object("netwaku").shown());
  EXPECT_TRUE(p.g().xFboYES->interactable());
  EXPECT_TRUE(p.g().xFboNO->interactable());
  game.device.setNetwork(true);  // reachability is asked again at the next YES
  game.tap("FboYES");
  game.wait(2.5);
  EXPECT_EQ(ofKind(game, EventKind::Ad).size(), 1u);
}

TEST(FrontDeskHint, TheOfferAndEveryOtherSpeechFollowTheLanguage) {
  struct Case {
    const char* button;
    const char* offer;
    // True where the greeting's exact text is not fixed by this test. It must then be non-empty
    // and differ from the Japanese and English lines.
    bool localGreeting;
  } cases[] = {{"LANboJ", "助言をお聞きになられますか？？", false},
               {"LANboE", "Do you want to hear the hint?", false},
               {"LANboC", "需要为您提供建议吗？", true},
               {"LANboK", "조언을 들으시겠습니까?", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    AtPhone p(c.button);
    Game& game = p.game;
    p.ring();
    const std::string welcome = p.g().xFRONTs1->text();
    p.sitThroughIntroduction();
    const std::string greeting = p.g().xFRONTs1->text();
    if (c.localGreeting) {
      for (const std::string& line : {welcome, greeting}) {
        EXPECT_FALSE(line.empty());
        for (const char* other :
             {"当ホテルをご利用いただきありがとうございます。", "Thank you for using our hotel.",
              "こちらはフロントでございます、", "This place is a front desk."})
          EXPECT_NE(line, other) << "spoken in the chosen language";
      }
    }
    game.tap("FRONTboS");
    EXPECT_EQ(p.g().xFRONTs1->text(), c.offer);
  }
}

TEST(FrontDeskServices, OtherPlansOpenThePanelInJapaneseAndTheStoreElsewhere) {
  {
    AtPhone p("LANboJ");
    Game& game = p.game;
    p.ring();
    p.sitThroughIntroduction();
    game.tap("FRONTboL");
    EXPECT_FALSE(p.g().xFRONTboL->interactable());
    EXPECT_FALSE(shown(game, {"FRONTboO"}) || shown(game, {"FRONTboS"}) ||
                 shown(game, {"FRONTboR"}));
    EXPECT_TRUE(shown(game, {"gaMORE", "RheBO", "MOREbo", "MOREbo2"}));
    EXPECT_EQ(p.g().RheBO->picture().name(), "gaOheBO");
    // RheBO closes the panel with no choice made, and the services must come back unlocked.
    game.tap("RheBO");
    EXPECT_FALSE(shown(game, {"gaMORE"}) || shown(game, {"MOREbo"}));
    EXPECT_TRUE(shown(game, {"FRONTboS", "FRONTboL", "FRONTboR", "FRONTboO"}));
    EXPECT_TRUE(p.g().xFRONTboL->interactable());

    game.tap("FRONTboL");
    // Drained after the panel is open, so the one link counted below can only come from MOREbo.
    game.log.drain();
    game.tap("MOREbo");
    const auto links = ofKind(game, EventKind::Link);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].url, realSettings().links.developerPage);
    EXPECT_TRUE(shown(game, {"FRONTboS", "FRONTboL", "FRONTboR", "FRONTboO"}));
  }
  {
    AtPhone p("LANboE");
    Game& game = p.game;
    p.ring();
    p.sitThroughIntroduction();
    game.log.drain();
    // Outside Japanese the link opens with this tap. No panel comes between, so the button must
    // stay usable.
    game.tap("FRONTboL");
    const auto links = ofKind(game, EventKind::Link);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].url, realSettings().links.developerPage);
    EXPECT_FALSE(game.object("gaMORE").shown());
    EXPECT_TRUE(p.g().xFRONTboL->interactable());
  }
}

TEST(FrontDeskServices, ReviewOpensTheStorePage) {
  AtPhone p;
  Game& game = p.game;
  p.ring();
  p.sitThroughIntroduction();
  game.log.drain();
  game.tap("FRONTboR");
  const auto links = ofKind(game, EventKind::Link);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].url, realSettings().links.storePage);
  EXPECT_TRUE(shown(game, {"FRONTboS", "FRONTboL", "FRONTboR", "FRONTboO"}));
}

TEST(Guidebook, RemarkFollowsTheBirdAndThePageTheLanguage) {
  struct Case {
    // Written straight into LANtoJE, HINTdoco3 and TORI. In Japanese the first two rows differ in
    // rooftopSeen alone and the last two in birdFlown alone, so each flag is seen to change the
    // remark.
    int language, rooftopSeen, birdFlown;
    const char* remark;
    const char* page;
  } cases[] = {{0, 0, 1, "この鳥、この辺にいるのかな？", "ga01tBOOKj"},
               {0, 1, 1, "とんでもない鳥だったな・・・", "ga01tBOOKj"},
               {0, 1, 0, "そんなに悪い鳥には見えないけど・・", "ga01tBOOKj"},
               {1, 0, 0, "", "ga01tBOOKe"},
               {2, 0, 0, "", "ga01tBOOKc"},
               {3, 0, 0, "", "ga01tBOOKk"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remark);
    Game game;
    GameDirector& g = game.g();
    g.LANtoJE = c.language;
    g.HINTdoco3 = c.rooftopSeen;
    g.TORI = c.birdFlown;
    // Shown by hand, because the test does not walk to the view that holds the book.
    g.tBOOK1->show();
    game.tap("tBOOK1");
    EXPECT_FALSE(game.object("tBOOK1").shown());
    EXPECT_TRUE(game.object("tBOOKzen").shown());
    // A hidden remark counts as empty, which is what the rows for the other languages expect.
    EXPECT_EQ(g.SERIHU2->shown() ? g.xSERIHU2->text() : "", c.remark);
    // The first layer is the same book in each language; only the picture on the second layer
    // changes.
    EXPECT_EQ(g.ga001F1->picture().name(), "ga01tBOOK");
    EXPECT_EQ(g.ga001F2->picture().name(), c.page);
    EXPECT_TRUE(g.ga001F1->shown() && g.ga001F2->shown());
    game.tap("tBOOKzen");
    EXPECT_TRUE(game.object("tBOOK1").shown());
    EXPECT_FALSE(game.object("tBOOKzen").shown() || g.ga001F1->shown() || g.ga001F2->shown());
  }
}

TEST(PhoneRemark, ClearsTheViewAndSpeaksInJapaneseOnly) {
  Game game("ja", {{"hatu00", 1}});
  game.tap("START");
  game.wait(2);
  // Called by name, so the remark is tested without the steps that lead to it in play.
  game.session->call("Tellbo");
  EXPECT_TRUE(game.object("boS").shown());
  EXPECT_FALSE(game.object("boL").shown());
  EXPECT_FALSE(game.object("tukue1").shown());
  EXPECT_EQ(game.g().xSERIHU->text(), "部屋から出られないし、苦情・・・");
  EXPECT_EQ(game.g().xSERIHU2->text(), "いやいや！「相談」してみようかな・・・");
}

}  // namespace
}  // namespace knobless::testing
