// Through knobless-cli, as a player would: a new game from the title to the first free move,
// continuing a saved game, and the menu's way back to the title with its advertisement.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "cli_fixture.h"

namespace knobless::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Sends text commands to the command line program and checks its JSON replies, so a whole play
// session runs through the same interface a player has. Taps start animations, and each wait must
// outlast the one before it or the next tap finds its button still off. Saved games are prepared
// as JSON and handed over through the options, while a restart continues from what the program
// itself has saved.
bool visible(Cli& cli, const char* name) {
  return cli.object(name)["visible"].get<bool>();
}

// From a fresh title through the four pictures and three remarks to the how-to overlay.
void playOpening(Cli& cli) {
  cli.ok("tap START");
  cli.ok("wait 0.7");
  const char* const pictures[] = {"op1", "op2", "op3", "op4"};
  for (const char* picture : pictures) {
    EXPECT_TRUE(visible(cli, picture)) << picture;
    cli.ok("tap opBO");
    // The tap on op4 starts a longer chain than a page turn: door close-up at 0.6 s, wipe 0.7 s
    // later and first remark 0.3 s after that, 1.6 s together.
    cli.ok(std::string(picture) == "op4" ? "wait 1.6" : "wait 0.6");
  }
  // Visibility is checked before the tap because the third tap takes the remark away and opens the
  // how-to overlay.
  for (int remark = 0; remark < 3; ++remark) {
    EXPECT_TRUE(visible(cli, "SERIHU"));
    cli.ok("tap opBO");
    cli.ok("wait 0.7");
  }
}

TEST(TitleCli, NewGamePlaysTheOpeningAndClosingTheHowToFreesTheRoom) {
  Cli cli;
  playOpening(cli);
  EXPECT_TRUE(visible(cli, "GAHOWgame"));
  EXPECT_FALSE(cli.object("xboL")["interactable"].get<bool>()) << "bar off under the overlay";
  // Sent with run because this tap is meant to fail and its reply is what the test inspects.
  EXPECT_FALSE(cli.run("tap opBO")["ok"].get<bool>()) << "the step button is gone";

  cli.ok("tap RheBO");
  EXPECT_FALSE(visible(cli, "GAHOWgame"));
  EXPECT_EQ(cli.object("ga001")["picture"], "ga01A");
  EXPECT_EQ(cli.get("viewIDO"), 1);
  for (const char* b : {"boL", "boR", "menu", "MUSICoffon", "tukue1", "tobira1"}) {
    EXPECT_TRUE(visible(cli, b)) << b;
    EXPECT_TRUE(cli.object(b)["interactable"].get<bool>()) << b;
  }
  for (const char* gone : {"GAstart", "START", "www", "boS", "opBO"})
    EXPECT_FALSE(visible(cli, gone)) << gone;
  cli.ok("tap boR");
  // Walls wrap around: turning right from wall 1 gives 4.
  EXPECT_EQ(cli.get("viewIDO"), 4);
}

TEST(TitleCli, StartContinuesTheSavedGame) {
  SavedGame saved(R"({"hatu00": 1, "boxIN3": 3, "hako2KAI": 1, "HINTdoco": 1})");
  Cli cli(saved.options());
  cli.ok("tap START");
  cli.ok("wait 0.6");
  EXPECT_EQ(cli.object("ga001")["picture"], "ga01A");
  EXPECT_TRUE(visible(cli, "ga001"));
  EXPECT_FALSE(visible(cli, "op1"));
  // The save holds item number 3 for slot 3, and the loaded inventory shows it under its item
  // name.
  EXPECT_EQ(cli.get("box")[3], "紙１");
  EXPECT_TRUE(visible(cli, "box3"));
  EXPECT_EQ(cli.get("hako2KAI"), 1);
  EXPECT_TRUE(cli.object("xboL")["interactable"].get<bool>());
  // The room is already up at 0.6 s, but the title picture stays beneath the wipe a little longer,
  // so its absence is checked only now.
  cli.ok("wait 1");
  EXPECT_FALSE(visible(cli, "GAstart"));
}

TEST(TitleCli, AGameBegunInOneRunContinuesInTheNext) {
  Cli cli;
  playOpening(cli);
  cli.ok("tap RheBO");
  cli.ok("tap boL");  // a view change saves
  cli.ok("restart");
  cli.ok("tap START");
  cli.ok("wait 0.6");
  EXPECT_FALSE(visible(cli, "op1"));
  EXPECT_TRUE(visible(cli, "ga001"));
  EXPECT_EQ(cli.get("HAT"), 0) << "the how-to marker is not saved";
}

TEST(TitleCli, MenuTitleQuestionReturnsToTheTitleAndTheInterstitialFollows) {
  SavedGame saved(R"({"hatu00": 1})");
  Cli cli(saved.options());
  cli.ok("tap START");
  cli.ok("wait 2");
  cli.ok("tap menu");
  cli.ok("tap menuTAI");
  EXPECT_EQ(cli.object("xitemLA")["text"], "タイトルへ戻りますか？");
  cli.ok("events");
  // The clock is read before YES is tapped, so the ad's own time stamp can be measured from the
  // answer.
  const double yesAt = cli.ok("time")["time"].get<double>();
  cli.ok("tap itemYES");
  cli.ok("wait 0.7");
  for (const char* b : {"GAstart", "START", "hazimekara", "LANGE", "MORE", "REVIEW"})
    EXPECT_TRUE(visible(cli, b)) << b;
  EXPECT_FALSE(visible(cli, "GAmenu"));
  // With the 0.7 s already waited this makes 2.2 s, enough to pass the ad due at 1.9 s.
  cli.ok("wait 1.5");
  std::vector<double> adTimes;
  const json events = cli.ok("events")["events"];
  for (const json& e : events)
    if (e["kind"] == "ad") {
      EXPECT_EQ(e["ad"], "interstitial_video");
      adTimes.push_back(e["t"].get<double>());
    }
  // Stops here unless there is exactly one ad, since the next line reads the first entry.
  ASSERT_EQ(adTimes.size(), 1u);
  EXPECT_NEAR(adTimes[0] - yesAt, 1.9, 1e-9);
  EXPECT_FALSE(visible(cli, "www"));
  EXPECT_TRUE(cli.object("xSTART")["interactable"].get<bool>());
}

}  // namespace
}  // namespace knobless::testing
