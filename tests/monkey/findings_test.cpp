// What the random player found, each cut down to the few taps that showed it. Each ended with
// the how-to overlay over the front desk's buttons and no way on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cli_fixture.h"

namespace knobless::testing {
namespace {

namespace fs = std::filesystem;

class SavedGame {
 public:
  SavedGame() {
    std::string pattern = (fs::temp_directory_path() / "knobless-found-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    std::ofstream(path()) << R"({"hatu00": 1, "boxIN0": 2})";
  }
  ~SavedGame() { fs::remove_all(dir_); }
  std::string path() const { return (dir_ / "prefs.json").string(); }
  HarnessOptions options() const {
    HarnessOptions o;
    o.prefsPath = path();
    return o;
  }

 private:
  fs::path dir_;
};

bool usable(Cli& cli, const char* name) {
  const nlohmann::json o = cli.object(name);
  return o["visible"].get<bool>() && o["interactable"] == true;
}

// START continued the game and "from the beginning", pressed before the title was gone, began
// a new one on top: the opening played over a room whose controls were on.
TEST(MonkeyFindings, AStartChosenTakesTheOtherTitleButtonsAway) {
  for (const char* second : {"hazimekara", "START", "LANGE", "REVIEW", "MORE"}) {
    SCOPED_TRACE(second);
    SavedGame saved;
    Cli cli(saved.options());
    cli.ok("tap START");
    cli.ok("wait 0.3");
    EXPECT_FALSE(cli.run(std::string("tap ") + second)["ok"].get<bool>());
    cli.ok("wait 2");
    EXPECT_FALSE(cli.object("op1")["visible"].get<bool>()) << "no opening over the continued game";
    EXPECT_EQ(cli.get("box")[0], "アイス棒") << "the saved game was not reset";
    EXPECT_TRUE(usable(cli, "boL"));
  }
  Cli fresh;  // a new game's START, pressed twice, plays one opening
  fresh.ok("tap START");
  EXPECT_FALSE(fresh.run("tap START")["ok"].get<bool>());
  EXPECT_EQ(fresh.ok("wait 1")["ran"].size(), 2u)
      << "one step for the first page, one to hide the title";
}

// The how-to closed from the menu turns the room's controls on under the menu (the first close
// after a start always does); going back to the title from there left them on under the title,
// so a new game's opening ran over a live room.
TEST(MonkeyFindings, BackToTheTitleTheRoomsControlsAreOffUntilPlayResumes) {
  SavedGame saved;
  Cli cli(saved.options());
  cli.ok("tap START");
  cli.ok("wait 2");
  cli.ok("tap menu");
  cli.ok("tap menuASO");
  cli.ok("tap RheBO");
  EXPECT_TRUE(cli.object("xboL")["interactable"].get<bool>()) << "the first close turns them on";
  cli.ok("tap menuTAI");
  cli.ok("tap itemYES");
  cli.ok("wait 2");
  EXPECT_FALSE(cli.object("xboL")["interactable"].get<bool>());
  EXPECT_FALSE(cli.object("xmenu")["interactable"].get<bool>());

  cli.ok("tap hazimekara");
  cli.ok("tap itemYES");
  cli.ok("wait 1");
  ASSERT_TRUE(cli.object("op1")["visible"].get<bool>());
  for (const char* bar : {"xboL", "xboR", "xmenu", "xMUSICoffon"})
    EXPECT_FALSE(cli.object(bar)["interactable"].get<bool>()) << bar << " during the opening";
  for (int step = 0; step < 7; ++step) {
    cli.ok("tap opBO");
    cli.ok("wait 1.6");
  }
  cli.ok("tap RheBO");
  EXPECT_TRUE(usable(cli, "boL")) << "the how-to's close gives the room back";

  cli.ok("tap menu");
  cli.ok("tap menuTAI");
  cli.ok("tap itemYES");
  cli.ok("wait 2");
  cli.ok("tap START");
  cli.ok("wait 2");
  EXPECT_TRUE(usable(cli, "boL")) << "START gives the room back";
}

// The introduction's prompts come 0.7 s after a tap, so quick taps leave one still coming when
// the last step shows the hang-up button. Hung up at once, that prompt stayed in the room, and a
// tap on it put the desk's buttons over the room, where the how-to's close then left its overlay.
TEST(MonkeyFindings, APromptStillComingWhenHangingUpLeavesWithTheDesk) {
  SavedGame saved;
  Cli cli(saved.options());
  for (const char* step :
       {"tap START", "wait 2", "tap boL", "tap tana2", "tap tell2", "tap call2", "tap itemYES",
        "wait 3", "tap TAP", "wait 0.7", "tap TAP", "wait 0.3", "tap TAP", "wait 0.4", "tap TAP"})
    cli.ok(step);
  ASSERT_EQ(cli.get("CALL00"), 1) << "the introduction is over";
  cli.ok("tap FRONTboO");
  cli.ok("wait 2");
  EXPECT_FALSE(cli.object("TAP")["visible"].get<bool>());
  EXPECT_FALSE(cli.object("FRONTboS")["visible"].get<bool>());
  EXPECT_TRUE(usable(cli, "boS")) << "back in the phone's close-up";

  // Were the desk's buttons ever over the room, the how-to's close still closes the how-to.
  cli.ok("tap menu");
  cli.ok("tap menuASO");
  cli.ok("call FboZENon");  // the desk's buttons shown, as that stray prompt did
  cli.ok("tap RheBO");
  EXPECT_FALSE(cli.object("GAHOWgame")["visible"].get<bool>());
  EXPECT_TRUE(usable(cli, "menuTOZI"));
}

}  // namespace
}  // namespace knobless::testing
