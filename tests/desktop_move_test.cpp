// Moving a game through the desktop window: the move screen's QR code, drawn and read back by
// Debian's zbarimg, is the harness's link; a code pasted with Ctrl+V (or typed) into the title's
// field is checked, asked about and taken, the replaced save kept as prefs.json.bak.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/move_code.h"
#include "explore/explorer.h"
#include "frontends/desktop/desktop_app.h"
#include "frontends/desktop/script_runner.h"
#include "frontends/desktop/synthetic_input.h"
#include "playthrough/solution.h"

namespace knobless {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A file that is missing or cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replays the first `lines` lines of the Japanese solution in a fresh game and returns what that
// game has stored. A count past the transcript's end stops at its last line, so it gives the store
// of the whole solution.
PreferenceEntries storeAfter(std::size_t lines) {
  testing::ExploreOptions none;
  testing::RouteReplayer game({}, none);
  const std::vector<std::string>& all = testing::solutionTranscript("ja");
  for (std::size_t k = 0; k < lines && k < all.size(); ++k) game.run(all[k]);
  return game.store();
}

// Each test launches the desktop app on a prefs.json in its own folder and drives it with script
// lines. Checks look at the scene, the director, the live preferences or the file on disk.
class DesktopMove : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // SDL reads these variables when it starts, so they are set before the first app exists. A
    // display or a driver already chosen is left alone; the audio driver is always replaced.
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side out of each other's
    // saves.
    folder = fs::temp_directory_path() /
             ("knobless-move-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
  }
  void TearDown() override {
    // The runner is built on the app, so it must go first; the folder goes last, once no app is
    // using the save in it.
    runner.reset();
    app.reset();
    fs::remove_all(folder);
  }

  // May be called again within a test: the old app is gone before its save is overwritten, so the
  // new launch starts from exactly `store`.
  void start(const PreferenceEntries& store, const std::string& language = "en") {
    runner.reset();
    app.reset();
    json j = json::object();
    for (const auto& [key, value] : store) j[key] = value;
    // The unnamed stream closes at the end of this statement, so the save is complete on disk
    // before the app is made.
    std::ofstream(folder / "prefs.json") << j.dump();
    DesktopOptions o;
    o.language = language;
    o.prefsPath = (folder / "prefs.json").string();
    o.ads = false;
    o.hiddenWindow = true;
    o.softwareRenderer = true;
    o.silent = true;
    app = std::make_unique<DesktopApp>(
        o, findAssetFolders("", "", KNOBLESS_ASSETS, KNOBLESS_BUILD_ASSETS),
        [](const std::vector<std::string>&) { return true; });
    runner = std::make_unique<ScriptRunner>(*app);
  }
  // An answer without "ok" counts as a failure. The ASSERT leaves only this helper, so the test
  // itself goes on to its next line.
  void run(const std::string& line) {
    const json a = json::parse(*runner->execute(line));
    ASSERT_TRUE(a.value("ok", false)) << line << " -> " << a.dump();
  }
  // The name must be one the scene has, because the found object is used without a check.
  bool visible(const std::string& name) { return app->scene().find(name)->visible(); }
  StoreValues stored() { return storeValuesOf(app->prefs()); }

  fs::path folder;
  std::unique_ptr<DesktopApp> app;
  std::unique_ptr<ScriptRunner> runner;
};

TEST_F(DesktopMove, TheDrawnQrCodeReadsAsTheLink) {
  start(storeAfter(200));
  for (const char* line : {"tap START", "wait 3", "tap menu", "tap menuMOVE", "wait 1"}) run(line);
  ASSERT_TRUE(visible("GAmove"));
  const std::string shot = (folder / "move.png").string();
  run("screenshot " + shot);
  // With -q and --raw zbarimg prints just the decoded text, with no statistics or symbol type. The
  // quotes keep the path one word for the shell.
  FILE* out = ::popen(("zbarimg -q --raw '" + shot + "' 2>/dev/null").c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string read;
  // One fgets call takes at most 511 characters, so a longer link is joined over several rounds.
  char buf[512];
  while (std::fgets(buf, sizeof buf, out)) read += buf;
  // The status is also nonzero when the shell cannot find zbarimg, so a machine without it fails
  // here and not at the comparison.
  const int status = ::pclose(out);
  ASSERT_EQ(status, 0) << "zbarimg (Debian: zbar-tools) found no code: " << read;
  while (!read.empty() && (read.back() == '\n' || read.back() == '\r')) read.pop_back();
  EXPECT_EQ(read, app->session().director().moveLink());
  // The comparison above would also hold if both sides lacked the code, so the link's form is
  // checked by itself.
  EXPECT_NE(read.find("#move="), std::string::npos);
}

// From each store: its code as the move screen shows it, pasted into another game's title.
TEST_F(DesktopMove, APastedCodeIsAskedAboutThenTaken) {
  for (std::size_t lines : {60, 200, 470}) {
    SCOPED_TRACE(lines);
    start(storeAfter(lines));
    // Taken before START, so the pasted code must bring back the values the first game was
    // launched with.
    const StoreValues moving = stored();
    run("tap START");
    run("wait 3");
    run("tap menu");
    run("tap menuMOVE");
    std::string code = app->scene().find("moveCODE")->label->text();
    // The label breaks the code up with spaces and line ends, but a script command is one line.
    // "AB CD" over "EF" would be pasted as AB-CD-EF.
    for (char& c : code)
      if (c == ' ' || c == '\n') c = '-';

    start({{"hatu00", 1}, {"item2[0]", 1}, {"boxIN0", 1}});
    // Read after the launch, so that anything the launch itself writes is not mistaken for an
    // early replacement.
    const std::string before = readFile(folder / "prefs.json");
    run("tap TAIcode");
    ASSERT_TRUE(visible("GAcode"));
    run("paste " + code);
    run("key enter");
    ASSERT_TRUE(visible("codeYES")) << app->scene().find("codeSAYS")->label->text();
    EXPECT_EQ(readFile(folder / "prefs.json"), before) << "nothing replaced before the answer";
    // The first Enter only checked the code and asked; this one answers yes.
    run("key enter");
    EXPECT_EQ(stored(), moving);
    // Compared as parsed JSON, since the backup may be laid out differently from the file.
    EXPECT_EQ(json::parse(readFile(folder / "prefs.json.bak")), json::parse(before))
        << "the replaced save is the last good copy";
    EXPECT_TRUE(visible("START")) << "a new launch, on the title";
    EXPECT_FALSE(visible("GAcode"));
  }
}

// Typed keys go to the field (M does not switch the music), Backspace takes one back, and a
// mistyped code is refused on screen.
TEST_F(DesktopMove, TypingGoesToTheField) {
  start({{"hatu00", 1}});
  run("tap TAIcode");
  // Two separate events, so the field has to append: "1m" and then "2" must read 1M2, with the
  // letter made a capital.
  for (const char* text : {"1m", "2"}) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    SDL_PushEvent(&e);
  }
  // SDL_PushEvent only queues the events; nothing reaches the field until the app pumps them.
  app->pumpEvents();
  EXPECT_EQ(app->session().director().moveCODEin, "1M2");
  run("key backspace");
  EXPECT_EQ(app->session().director().moveCODEin, "1M");
  EXPECT_TRUE(visible("GAcode")) << "Backspace is the field's, not the back button's";
  // "1M" is no complete code, so Enter must put a message on screen and not offer the yes button.
  run("key enter");
  EXPECT_NE(app->scene().find("codeSAYS")->label->text(), "");
  EXPECT_FALSE(visible("codeYES"));
  run("tap codeNO");
  EXPECT_FALSE(visible("GAcode"));
}

}  // namespace
}  // namespace knobless
