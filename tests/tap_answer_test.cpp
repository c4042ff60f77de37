// Every tap answers: the witness that tells whether a tap changed what the player sees or
// hears, the game's word for a tap that changed nothing, the ripple the input rules leave for
// it, the dimmed page button, and the harness's ripple events.
#include <gtest/gtest.h>

#include <string>

#include "cli_fixture.h"
#include "engine/house_ads.h"
#include "frontends/input_rules.h"
#include "frontends/tap_answer.h"
#include "rooms_test_support.h"

namespace knobless::testing {
namespace {

// A scene of one picture with a label, one hidden label, a sound channel and an animator, each
// heard by a recording sink.
struct Stage {
  Stage() {
    SceneObject& p = scene.add("picture");
    p.image.emplace();
    p.image->picture = scene.internPicture("day");
    p.label.emplace(p);
    SceneObject& h = scene.add("hidden");
    h.label.emplace(h);
    h.hide();
    SceneObject& a = scene.add("animated");
    a.animator.emplace(a);
    scene.channels().emplace_back("effects", "");
    scene.connect(&audio, &animation);
  }
  SceneObject& object(const char* name) { return *scene.find(name); }
  Scene scene;
  EventLog log;
  RecordingAudio audio{log};
  RecordingAnimation animation{log};
};

TEST(TapWitness, AnswersForWhatThePlayerSeesOrHearsOnly) {
  struct Case {
    const char* what;
    void (*act)(Stage&, std::size_t& outside);
    bool answered;
  };
  const Case cases[] = {
      {"nothing", [](Stage&, std::size_t&) {}, false},
      {"a picture changed",
       [](Stage& s, std::size_t&) {
         s.object("picture").setPicture(s.scene.internPicture("evening"));
       },
       true},
      {"a picture set to the one it shows",
       [](Stage& s, std::size_t&) { s.object("picture").setPicture(s.scene.internPicture("day")); },
       false},
      {"a text shown", [](Stage& s, std::size_t&) { s.object("picture").label->setText("hi"); },
       true},
      {"a hidden object's text",
       [](Stage& s, std::size_t&) { s.object("hidden").label->setText("x"); }, false},
      {"a hidden object shown", [](Stage& s, std::size_t&) { s.object("hidden").show(); }, true},
      {"hidden and shown again",
       [](Stage& s, std::size_t&) {
         s.object("picture").hide();
         s.object("picture").show();
       },
       false},
      {"a sound", [](Stage& s, std::size_t&) { s.scene.channels()[0].playOnce(SoundClip()); },
       true},
      {"a loop started", [](Stage& s, std::size_t&) { s.scene.channels()[0].play(); }, true},
      {"a volume alone", [](Stage& s, std::size_t&) { s.scene.channels()[0].setVolume(0.2); },
       false},
      {"a clip", [](Stage& s, std::size_t&) { s.object("animated").animator->play("spin"); }, true},
      {"something outside the scene", [](Stage&, std::size_t& outside) { ++outside; }, true},
  };
  for (const Case& c : cases) {
    Stage s;
    std::size_t outside = 0;
    bool answered = false;
    {
      TapWitness witness(s.scene, [&] { return outside; });
      c.act(s, outside);
      answered = witness.answered();
    }
    EXPECT_EQ(answered, c.answered) << c.what;
    // Whatever the witness heard reached the real sinks too, and they hear on after it.
    const std::size_t heard = s.log.events().size();
    s.scene.channels()[0].playOnce(SoundClip());
    EXPECT_EQ(s.log.events().size(), heard + 1) << c.what;
    EXPECT_EQ(s.scene.channels()[0].sink, &s.audio) << c.what;
  }
}

// In the room at wall 1, continued from a save, in the language chosen on the title's panel
// (the launch itself picks only Japanese or English).
void intoTheRoom(Game& game, const std::string& language = "") {
  if (!language.empty()) {
    game.tap("LANGE");
    game.tap(language == "ja"   ? "LANboJ"
             : language == "zh" ? "LANboC"
             : language == "ko" ? "LANboK"
                                : "LANboE");
  }
  game.tap("START");
  game.wait(2);
  ASSERT_EQ(mainPicture(game), "ga01A");
}

struct Tapping : public ::testing::Test {
  explicit Tapping(const std::string& language = "en")
      : game(language, {{"hatu00", 1}}), input(*game.session, nullptr) {}
  void tapAt(double x, double y) {
    input.pointerDown(1, x, y);
    input.pointerUp(1, x, y);
  }
  void tapOn(const std::string& name) {
    const Rect& r = game.object(name).rect;
    tapAt(r.x + r.w / 2.0, r.y + r.h / 2.0);
  }
  Game game;
  InputRules input;
};

TEST_F(Tapping, ATapThatChangedNothingLeavesARippleWhereItLandedAndTheGamesWord) {
  intoTheRoom(game);
  game.tap("tobira1");
  EXPECT_FALSE(input.ripple()) << "opening a view answers by itself";
  const int commits = game.storage.commits;
  const Rect& sun = game.object("sun1").rect;
  tapAt(sun.x + 20, sun.y + 30);
  const auto ripple = input.ripple();
  ASSERT_TRUE(ripple) << "the sun with no paper held up changes nothing";
  EXPECT_EQ(ripple->object, &game.object("sun1"));
  EXPECT_EQ(ripple->x, sun.x + 20);
  EXPECT_EQ(ripple->y, sun.y + 30);
  EXPECT_EQ(captionLine(game, 2), "The sun is so bright...!");
  EXPECT_EQ(captionLine(game, 1), std::nullopt);
  EXPECT_EQ(game.storage.commits, commits) << "the word saves nothing";
  EXPECT_EQ(input.ripples(), 1u);
  EXPECT_EQ(input.nextChangeIn(), kRippleMs);
  game.wait((kRippleMs - 1) / 1000.0);
  EXPECT_TRUE(input.ripple());
  game.wait(0.001);
  EXPECT_FALSE(input.ripple()) << "a ripple is drawn for " << kRippleMs << " ms";
  // The word stays up and the same tap again still ripples, though the screen does not change.
  tapAt(sun.x + 20, sun.y + 30);
  EXPECT_TRUE(input.ripple());
  EXPECT_EQ(input.ripples(), 2u);
}

TEST_F(Tapping, AKeyTapsAtTheMiddleOfTheHitArea) {
  intoTheRoom(game);
  game.tap("tobira1");
  ASSERT_TRUE(input.pressButton("sun1"));
  const auto ripple = input.ripple();
  ASSERT_TRUE(ripple);
  const auto area = input.hitMap().find(&game.object("sun1"));
  ASSERT_TRUE(area);
  EXPECT_EQ(ripple->x, area->area.x + area->area.w / 2);
  EXPECT_EQ(ripple->y, area->area.y + area->area.h / 2);
}

TEST_F(Tapping, TheDimmedPageButtonSaysThereIsNothingToTurnTo) {
  intoTheRoom(game);
  ASSERT_FALSE(game.g().xbox6->interactable());
  tapOn("box6");
  const auto ripple = input.ripple();
  ASSERT_TRUE(ripple);
  EXPECT_EQ(ripple->object, &game.object("box6"));
  EXPECT_EQ(captionLine(game, 2), "Nothing on the next page yet.");
  // Dimmed while a sequence holds the bar, with items on the next page: a ripple, no word.
  GameDirector& g = game.g();
  g.SERIHUkesi();
  g.box[7] = nameOf(Item::IceCreamStick);
  tapOn("box6");
  EXPECT_EQ(input.ripples(), 2u);
  EXPECT_EQ(captionLine(game, 2), std::nullopt);
}

TEST_F(Tapping, TapsThatAnswerLeaveNoRipple) {
  intoTheRoom(game);
  for (const char* name : {"tobira1", "nobu1", "boS", "boS", "boR", "migi4", "mira4"}) tapOn(name);
  EXPECT_EQ(input.ripples(), 0u);
  EXPECT_EQ(overlay(game, "ga001F1"), "ga04migiA2") << "the mirror shows its first secret";
}

// The word of each hotspot that can answer nothing, in the four languages; Japanese players
// already read it in the view's caption, which is why it is that caption.
TEST(QuietTaps, TheWordIsInThePlayersLanguage) {
  struct Case {
    const char* language;
    const char* line;
  };
  const Case cases[] = {{"ja", "太陽が・・眩しい・・！！"},
                        {"en", "The sun is so bright...!"},
                        {"zh", "阳光……好刺眼……！"},
                        {"ko", "햇빛이…… 너무 눈부셔……!"}};
  for (const Case& c : cases) {
    Game game(c.language, {{"hatu00", 1}});
    intoTheRoom(game, c.language);
    game.tap("tobira1");
    InputRules input(*game.session, nullptr);
    ASSERT_TRUE(input.pressButton("sun1"));
    EXPECT_TRUE(input.ripple()) << c.language;
    EXPECT_EQ(captionLine(game, 2), c.line) << c.language;
  }
}

TEST(QuietTaps, TheCoinUnderTheBedIsOutOfReachThenGone) {
  Game game("en", {{"hatu00", 1}});
  intoTheRoom(game);
  GameDirector& g = game.g();
  ASSERT_TRUE(g.callByName("wsita3"));
  InputRules input(*game.session, nullptr);
  ASSERT_TRUE(input.pressButton("coinHE3"));
  EXPECT_EQ(captionLine(game, 2), "But I can't reach it...");
  g.item2[code(Item::Coin)] = 1;
  ASSERT_TRUE(input.pressButton("coinHE3"));
  EXPECT_EQ(captionLine(game, 2), "Nothing else down here.");
  EXPECT_EQ(input.ripples(), 2u);
}

TEST(HarnessRipples, AQuietTouchOrTapIsARippleEvent) {
  SavedGame save(R"({"hatu00": 1})");
  HarnessOptions options = save.options();
  options.language = "en";
  Cli cli(options);
  cli.ok("tap START");
  cli.ok("wait 2");
  cli.ok("tap tobira1");
  cli.ok("events");
  EXPECT_EQ(cli.ok("touch 250 300")["hit"], "sun1");
  const auto events = cli.ok("events")["events"];
  ASSERT_EQ(events.size(), 1u) << events.dump();
  EXPECT_EQ(events[0]["kind"], "ripple");
  EXPECT_EQ(events[0]["object"], "sun1");
  EXPECT_EQ(events[0]["x"], 250);
  EXPECT_EQ(events[0]["y"], 300);
  EXPECT_EQ(cli.object("SERIHU2")["text"], "The sun is so bright...!");
  cli.ok("tap sun1");
  const auto byName = cli.ok("events")["events"];
  ASSERT_EQ(byName.size(), 1u) << byName.dump();
  const Rect sun{160, 210, 180, 180};
  EXPECT_EQ(byName[0]["x"], sun.x + sun.w / 2) << "a tap by name lands at the middle";
  // A tap that answers is no ripple; a touch of the dimmed page button is.
  cli.ok("tap boS");
  const auto afterBack = cli.ok("events")["events"];
  for (const auto& e : afterBack) EXPECT_NE(e["kind"], "ripple") << e.dump();
  EXPECT_EQ(cli.ok("touch 660 1120")["hit"], nullptr);
  const auto dimmed = cli.ok("events")["events"];
  ASSERT_EQ(dimmed.size(), 1u) << dimmed.dump();
  EXPECT_EQ(dimmed[0]["object"], "box6");
}

}  // namespace
}  // namespace knobless::testing
