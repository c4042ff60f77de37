// The title's two start buttons, the question before a new game, the progress reset, the
// opening's step button and the room reveal when continuing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace knobless::testing {
namespace {

// Plays the title and the opening against a simulated clock, checking the director's fields, the
// scene objects and the platform events after each tap. Whether hatu00 is saved decides the path:
// without it both start buttons lead into the opening, with it START continues and the other
// button asks first. Waits are split around a deadline, such as 0.599 and then 0.001, to pin the
// moment a step happens. The event log is drained before an action when only that action's events
// should count.
const PreferenceEntries kSavedGame = {{"hatu00", 1}};

// Keeps the order of the operations, so a test can require volume and loop to be set before play.
// A volume is written into the text cut to four characters, not rounded: 0.3 becomes 0.300000 and
// then 0.30. Events of other channels are skipped.
std::vector<std::string> channelOps(const std::vector<PlatformEvent>& events,
                                    const std::string& channel) {
  std::vector<std::string> ops;
  for (const PlatformEvent& e : events)
    if (e.kind == EventKind::Channel && e.channel == channel)
      ops.push_back(e.op == "volume" ? "volume " + std::to_string(e.value).substr(0, 4) : e.op);
  return ops;
}

// Works on events already drained, so several questions can be put to the same list.
bool played(const std::vector<PlatformEvent>& events, const std::string& clip) {
  return std::any_of(events.begin(), events.end(), [&](const PlatformEvent& e) {
    return e.kind == EventKind::Sound && e.clip == clip;
  });
}

// One button that is off is enough for false. The names must belong to buttons, because the button
// part is used without checking that the object has one.
bool titleButtonsInteractable(Game& game) {
  for (const char* b : {"START", "hazimekara", "LANGE", "MORE", "REVIEW"})
    if (!game.object(b).button->interactable()) return false;
  return true;
}

TEST(TitleStart, WithoutASavedGameBothButtonsPlayTheOpening) {
  for (const char* button : {"START", "hazimekara"}) {
    SCOPED_TRACE(button);
    Game game;
    game.tap(button);
    EXPECT_FALSE(game.object("itemLA").shown()) << "no question without a saved game";
    EXPECT_TRUE(game.object("www").shown());
    EXPECT_EQ(game.object("www").animator->lastClip(), "www1");
    // Drained once into a variable, since both checks below need the same events.
    const auto events = game.log.drain();
    EXPECT_EQ(channelOps(events, "ambient"), std::vector<std::string>{"stop"});
    EXPECT_TRUE(played(events, "startXPlayer"));
    // One millisecond short of the step that shows op1; the next wait of 0.001 reaches 0.6 s
    // exactly.
    game.wait(0.599);
    EXPECT_FALSE(game.object("op1").shown());
    game.wait(0.001);
    EXPECT_TRUE(game.object("op1").visible());
    EXPECT_TRUE(game.object("opBO").button->interactable());
    EXPECT_TRUE(game.object("GAstart").shown());
    // At 0.7 s in all the title goes. It was still shown at 0.6 s, when the first page was already
    // drawn.
    game.wait(0.1);
    for (const char* gone : {"GAstart", "GAstart2", "START", "hazimekara", "LANGE", "MORE"})
      EXPECT_FALSE(game.object(gone).shown()) << gone;
  }
}

TEST(TitleStart, FromTheBeginningAsksFirstWhenAGameIsSaved) {
  struct Case {
    const char* device;
    const char* question;
  } cases[] = {{"ja", "初めから遊びますか？"}, {"en", "From the beginning?"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    Game game(c.device, kSavedGame);
    game.tap("hazimekara");
    EXPECT_EQ(game.g().xitemLA->text(), c.question);
    for (const char* o : {"itemYES", "itemNO", "itemLA", "witemLA"})
      EXPECT_TRUE(game.object(o).visible()) << o;
    EXPECT_FALSE(titleButtonsInteractable(game));
    // Asking the question starts nothing on the clock, so the player may take any time to answer.
    EXPECT_TRUE(game.session->scheduler().empty());

    game.tap("itemNO");
    for (const char* o : {"itemYES", "itemNO", "itemLA", "witemLA"})
      EXPECT_FALSE(game.object(o).shown()) << o;
    EXPECT_TRUE(titleButtonsInteractable(game));
    EXPECT_EQ(game.g().hatu00, 1) << "NO keeps the saved game";
  }
}

TEST(TitleStart, YesResetsProgressInMemoryButTheStoreKeepsTheOldGame) {
  // The save touches slots, flags, hints and the shown inventory page, so that a field left out of
  // the reset would show its old value.
  Game game("ja", {{"hatu00", 1},
                   {"boxIN3", 3},
                   {"item2[2]", 1},
                   {"hako2KAI", 1},
                   {"stYYY", 1},
                   {"CALL00", 1},
                   {"HINT3", 1},
                   {"HINTdoco", 3},
                   {"reiIRE", 2},
                   {"itemboxABC", 1},
                   {"Lbox6KAI", 1}});
  GameDirector& g = game.g();
  game.tap("hazimekara");
  // Drops the events of opening the question, leaving those of the YES tap for the ambient check.
  game.log.drain();
  game.tap("itemYES");

  EXPECT_FALSE(game.object("itemLA").shown());
  EXPECT_TRUE(channelOps(game.log.drain(), "ambient").empty())
      << "the path through the question leaves the ambient loop alone";
  // An empty slot holds the text 空, not an empty string.
  for (const std::string& slot : g.box) EXPECT_EQ(slot, "空");
  for (std::int32_t flag : g.item2) EXPECT_EQ(flag, 0);
  for (std::int32_t value : {g.hatu00, g.hako2KAI, g.stYYY, g.CALL00, g.HINT3, g.HINTdoco, g.reiIRE,
                             g.itemboxABC, g.Lbox6KAI, g.boxIN3})
    EXPECT_EQ(value, 0);
  EXPECT_EQ(g.LANtoJE, 0);
  EXPECT_EQ(g.box3->picture().name(), "kara");

  // Looks a key up in what was written to storage, apart from the director's memory. A missing key
  // gives -1, which cannot be mistaken for a reset value of 0 or for the old values expected
  // below.
  const auto stored = [&](const std::string& key) {
    for (const auto& [k, v] : game.storage.written)
      if (k == key) return v;
    return -1;
  };
  EXPECT_EQ(stored("hatu00"), 1);
  EXPECT_EQ(stored("boxIN3"), 3) << "the reset reaches the store only with the next save";

  game.wait(0.6);
  EXPECT_TRUE(game.object("op1").visible());
}

// Every saved key but the language is progress: a new game leaves each one as a game never
// played has it, whatever the save held.
TEST(TitleStart, ANewGameLeavesEverySavedKeyAsInAGameNeverPlayed) {
  PreferenceEntries saved;
  // Keys other than hatu00 get 2, 3, 4 and so on, so none is saved as 0 or 1. hatu00 itself must
  // be 1, or the title would start the opening without asking.
  std::int32_t value = 1;
  for (const std::string& key : savedKeys()) saved.emplace_back(key, key == "hatu00" ? 1 : ++value);
  // Uses the same device language as the game under test, so a difference between the two comes
  // from the save.
  Game neverPlayed("en");
  Game game("en", saved);
  game.tap("hazimekara");
  game.tap("itemYES");
  for (const std::string& key : savedKeys())
    EXPECT_EQ(savedValue(game.g(), key), savedValue(neverPlayed.g(), key)) << key;
}

// A device's steps still due when the player went back to the title belong to the last game:
// the safe opening there would otherwise draw itself over the new game's opening and hand its
// knob over with the safe closed again. The return's ad still plays.
TEST(TitleStart, ANewGameDropsTheLastGamesPendingStepsButTheAd) {
  Game game("ja", kSavedGame);
  GameDirector& g = game.g();
  // Stand in for steps left over from the last game: one that must be dropped and the ad that must
  // survive.
  game.session->scheduler().schedule("gamePac2", 1000);
  game.session->scheduler().schedule("BANAzen", 1200);
  game.tap("hazimekara");
  game.tap("itemYES");
  std::vector<std::string> pending;
  for (const PendingCall& c : game.session->scheduler().pending()) pending.push_back(c.method);
  // Hst1 and TAIkesi are the new start's own steps. They come before the surviving ad because the
  // list is in order of due time, and gamePac2 is missing from it.
  EXPECT_EQ(pending, (std::vector<std::string>{"Hst1", "TAIkesi", "BANAzen"}));
  // Runs the clock on as well, to show that the dropped step has no effect and not merely that it
  // left the list.
  game.wait(1.5);
  EXPECT_FALSE(game.object("kinkoT5").shown());
  EXPECT_EQ(g.kinko5KAI, 0);
}

TEST(TitleStart, QuittingDuringTheOpeningContinuesThePreviousGame) {
  Game game("ja", {{"hatu00", 1}, {"boxIN3", 3}});
  game.tap("hazimekara");
  game.tap("itemYES");
  // Long enough for op1 to be on screen, yet before anything in the opening has saved, so the
  // store still holds the old game.
  game.wait(1.0);
  game.restart();
  EXPECT_EQ(game.g().box[3], "紙１");
  game.tap("START");
  game.wait(0.6);
  EXPECT_FALSE(game.object("op1").shown());
  EXPECT_TRUE(game.object("box3").shown());
  EXPECT_EQ(game.g().ga001->picture().name(), "ga01A");
}

TEST(Continue, RevealsWallOneAndStartsTheSoundOfTheHalf) {
  // stYYY chooses the half: 0 gives picture ga01A with channel music, 1 gives ga01AY with music2.
  // The other channel must be stopped and receive nothing else.
  struct Case {
    int half;
    const char* wall;
    const char* music;
    const char* silent;
  } cases[] = {{0, "ga01A", "music", "music2"}, {1, "ga01AY", "music2", "music"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.half);
    Game game("ja", {{"hatu00", 1}, {"stYYY", c.half}, {"boxIN0", 1}});
    game.tap("START");
    EXPECT_EQ(game.object("www").animator->lastClip(), "www3");
    EXPECT_TRUE(game.g().xboL->interactable()) << "the bar is on at once";
    // Discards what the tap itself logged, so the lists below begin with the reveal.
    game.log.drain();
    game.wait(0.6);
    const auto events = game.log.drain();
    EXPECT_EQ(channelOps(events, "ambient"),
              (std::vector<std::string>{"volume 0.03", "loop", "play"}));
    // The channel is stopped before it is set up and played, so the order is part of the
    // expectation.
    EXPECT_EQ(channelOps(events, c.music),
              (std::vector<std::string>{"stop", "volume 0.30", "loop", "play"}));
    EXPECT_EQ(channelOps(events, c.silent), std::vector<std::string>{"stop"});
    GameDirector& g = game.g();
    EXPECT_EQ(g.ga001->picture().name(), c.wall);
    for (const char* shown :
         {"ga001", "tukue1", "tobira1", "menu", "MUSICoffon", "boL", "boR", "box0"})
      EXPECT_TRUE(game.object(shown).shown()) << shown;
    // The save fills slot 0 alone, so the neighbouring slot stays hidden.
    EXPECT_FALSE(game.object("box1").shown());
    EXPECT_EQ(g.box6->picture().name(), "iconA");
    EXPECT_EQ(g.onitem, "なし");
    // 1.5 s after the tap the wipe and the title beneath it have both gone.
    game.wait(0.9);
    EXPECT_FALSE(game.object("www").shown());
    EXPECT_FALSE(game.object("GAstart").shown());
    EXPECT_FALSE(game.object("boS").shown());
  }
}

// Taps the step button once it is armed, failing when it is not.
void step(Game& game) {
  // Relies on tap throwing std::runtime_error for a button that cannot be tapped; the double-tap
  // checks expect that very exception.
  game.tap("opBO");
}

TEST(Opening, StepButtonAdvancesOneStepPerPause) {
  Game game;
  GameDirector& g = game.g();
  game.tap("START");
  // Covers op1 and its armed button at 0.6 s and the removal of the title at 0.7 s.
  game.wait(0.7);

  // Each row is one tap: Hst00 after it, the page that appears, the page that goes, and the time
  // until the button is armed again. The first tap takes Hst00 from 0 to 1 and swaps op1 for op2.
  struct Step {
    std::int32_t next;
    const char* shown;
    const char* hidden;
    double pause;
  } steps[] = {{1, "op2", "op1", 0.6}, {2, "op3", "op2", 0.6}, {3, "op4", "op3", 0.6}};
  for (const Step& s : steps) {
    step(game);
    EXPECT_EQ(g.Hst00, s.next);
    EXPECT_TRUE(game.object(s.shown).shown()) << s.shown;
    EXPECT_FALSE(game.object(s.hidden).shown()) << s.hidden;
    // The first tap has switched the button off and no time has passed, so a second one must fail.
    EXPECT_THROW(step(game), std::runtime_error) << "a double tap advances once";
    game.wait(s.pause);
  }
  EXPECT_TRUE(game.object("opGA").shown());

  step(game);  // the door close-up and the wipe uncovering
  EXPECT_EQ(g.Hst00, 4);
  EXPECT_FALSE(game.object("op4").shown());
  EXPECT_FALSE(game.object("opGA").shown());
  game.wait(0.6);
  EXPECT_EQ(g.ga001->picture().name(), "ga03nobuA");
  EXPECT_FALSE(g.xtukue1->interactable()) << "the room stays off during the opening";
  // 1.3 s after the tap on op4 the uncovering wipe has begun, but the step button waits for the
  // remark at 1.6 s.
  game.wait(0.7);
  EXPECT_EQ(game.object("www").animator->lastClip(), "www2");
  EXPECT_THROW(step(game), std::runtime_error) << "armed only with the first remark";
  game.wait(0.3);
  EXPECT_EQ(g.xSERIHU->text(), "ドアノブが無くて外に出れない・・・");
  EXPECT_EQ(g.xSERIHU2->text(), "やっぱり訳ありだな、このホテル・・・");

  step(game);
  // The counter does not run on evenly: from 4 it goes to 45 and then to 6, so the value is a step
  // label and not a count of taps.
  EXPECT_EQ(g.Hst00, 45);
  EXPECT_EQ(g.ga001->picture().name(), "ga01A");
  EXPECT_EQ(g.xSERIHU->text(), "でも、目的のクルーズは夕暮れ時だし、");
  EXPECT_EQ(g.xSERIHU2->text(), "まだまだ時間はたっぷりあるな！");
  EXPECT_TRUE(game.object("boL").shown());
  EXPECT_FALSE(g.xboL->interactable());
  // Counted from the tap on op4: 0.6 + 0.7 + 0.3 + 0.699 is 2.299 s, one millisecond before the
  // wipe goes. The tap on the first remark does not shift that deadline.
  game.wait(0.699);
  EXPECT_TRUE(game.object("www").shown());
  game.wait(0.001);
  EXPECT_FALSE(game.object("www").shown()) << "the wipe goes 2.3 s after the door close-up";

  step(game);
  EXPECT_EQ(g.Hst00, 6);
  EXPECT_EQ(g.xSERIHU->text(), "ここは焦らず、ドアノブを探すとするか・・・");
  EXPECT_EQ(g.xSERIHU2->text(), "夕暮れまでには見つかるよね！いざ脱出！！");
  EXPECT_TRUE(game.object("SERIHU").shown());
  game.wait(0.6);

  // Leaves only the last step's events for the music check.
  game.log.drain();
  step(game);
  EXPECT_EQ(g.Hst00, 7);
  for (const char* gone : {"SERIHU", "SERIHU2", "wSERIHU", "wSERIHU2", "opBO"})
    EXPECT_FALSE(game.object(gone).shown()) << gone;
  EXPECT_TRUE(game.object("GAHOWgame").visible());
  EXPECT_EQ(game.object("GAHOWgame").animator->lastClip(), "howA");
  EXPECT_EQ(g.RheBO->picture().name(), "gaOheBO");
  // Unlike the reveal when continuing, this start sends neither stop nor loop.
  EXPECT_EQ(channelOps(game.log.drain(), "music"),
            (std::vector<std::string>{"volume 0.30", "play"}));
  // With nothing due, the overlay stays until the player closes it.
  EXPECT_TRUE(game.session->scheduler().empty());
}

TEST(Opening, StepOutsideTheTableDoesNothingAndStaysOff) {
  Game game;
  GameDirector& g = game.g();
  // The opening passes from 4 through 45 to 6 and never stops at 5, so this value has no step of
  // its own.
  g.Hst00 = 5;
  // On a fresh title the step button is not armed yet, and the tap would throw before reaching the
  // code under test.
  g.opBO->show();
  g.xopBO->setInteractable(true);
  step(game);
  EXPECT_EQ(g.Hst00, 5);
  EXPECT_FALSE(g.xopBO->interactable());
  EXPECT_TRUE(game.session->scheduler().empty());
}

TEST(Opening, ClosingTheHowToLeavesWallOneWithTheBarOn) {
  Game game("ja", {{"boxIN1", 3}, {"boxIN8", 4}});  // an unsaved leftover: reset by the start
  GameDirector& g = game.g();
  game.tap("START");
  game.wait(0.7);
  // Seven taps: three page turns, the door close-up at i == 3 with its longer pause of 1.6 s, and
  // three for the remarks.
  for (int i = 0; i < 7; ++i) {
    step(game);
    game.wait(i == 3 ? 1.6 : 0.6);
  }
  ASSERT_TRUE(game.object("GAHOWgame").visible());
  EXPECT_EQ(g.HAT, 0);
  game.tap("RheBO");
  EXPECT_EQ(g.HAT, 1);
  EXPECT_FALSE(game.object("GAHOWgame").shown());
  EXPECT_FALSE(game.object("RheBO").shown());
  EXPECT_EQ(g.ga001->picture().name(), "ga01A");
  EXPECT_EQ(g.viewIDO, 1);
  for (const char* b : {"boL", "boR", "menu", "MUSICoffon", "tukue1", "tobira1"})
    EXPECT_TRUE(game.object(b).button->interactable()) << b;
  EXPECT_FALSE(game.object("box1").shown()) << "the new game's slots are empty";
  // Slot 8 is on the second page, which begins at slot 6. Had that leftover survived the reset,
  // the page button would have had something to turn to.
  EXPECT_FALSE(g.xbox6->interactable());
  game.tap("boL");
  EXPECT_EQ(g.viewIDO, 2);
}

}  // namespace
}  // namespace knobless::testing
