// knobless-cli as another program sees it: one JSON line per command, clear errors that change
// nothing, and a store that survives restarts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "cli_fixture.h"

namespace knobless::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(Harness, EmptyStoreShowsTheTitleAndTheCatalogue) {
  Cli cli;
  std::vector<std::string> visible;
  const json screen = cli.ok("screen");
  for (const json& o : screen["objects"]) visible.push_back(o["name"].get<std::string>());
  // The screen list is searched by name, not compared whole, so other objects may be on the title
  // too.
  for (const char* name : {"GAstart", "GAstart2", "START", "hazimekara", "LANGE", "MORE", "REVIEW"})
    EXPECT_NE(std::find(visible.begin(), visible.end(), name), visible.end()) << name;
  // These are asked for one by one with the object command, which answers for hidden objects as
  // well.
  for (const char* name : {"ga001", "boL", "boR", "boS"})
    EXPECT_FALSE(cli.object(name)["visible"].get<bool>()) << name;
  // Eighteen slots are three bar pages of six, and 空 marks an empty one.
  EXPECT_EQ(cli.get("box"), json(std::vector<std::string>(18, "空")));
  const json catalogue = cli.get("item");
  // This has to be an ASSERT: the reads below go up to index 21, and indexing a const json array
  // past its end is undefined.
  ASSERT_EQ(catalogue.size(), 22u);
  EXPECT_EQ(catalogue[0], "アイス");
  EXPECT_EQ(catalogue[14], "ドアノブ２");
  EXPECT_EQ(catalogue[21], "ドアノブ３");
}

TEST(Harness, AViewChangeSavesEveryKeyAndRestartRestoresThem) {
  Cli cli;
  // The method is called directly because boL is hidden on the title screen, where a tap on a
  // hidden object is refused.
  cli.ok("call BoL");
  const json store = cli.ok("prefs")["store"];
  // One view change writes the whole set of keys, not just those that changed.
  EXPECT_EQ(store.size(), 68u);
  EXPECT_EQ(store["hatu00"], 1);
  cli.ok("restart");
  EXPECT_EQ(cli.get("hatu00"), 1);
  EXPECT_EQ(cli.get("viewIDO"), 1) << "the wall faced is not saved";
  // Loading must neither drop nor rewrite a key, so the store is compared whole with the copy
  // taken before the restart.
  EXPECT_EQ(cli.ok("prefs")["store"], store);
}

TEST(Harness, SavedSlotIsRebuiltWithItsPicture) {
  SavedGame prefs;
  // The temporary stream closes at the end of this statement, so the file is complete before Cli
  // reads it.
  std::ofstream(prefs.path) << R"({"boxIN3": 3, "boxIN8": 8})";
  HarnessOptions options;
  options.prefsPath = prefs.path;
  Cli cli(options);
  // A slot holds a code one above its picture number: code 3 is 紙１ and is drawn with simage2.
  EXPECT_EQ(cli.get("box")[3], "紙１");
  EXPECT_EQ(cli.object("box3")["picture"], "simage2");
  EXPECT_EQ(cli.get("box")[8], "コイン");
  // Slot 8 lies on the second page (slots 6 to 11), so the page button has somewhere to turn to.
  // With an empty bar it is refused.
  EXPECT_TRUE(cli.object("xbox6")["interactable"].get<bool>());
  EXPECT_EQ(cli.object("box3")["name"], "box3");
}

TEST(Harness, ComponentFieldsAnswerForTheirObject) {
  HarnessOptions options;
  options.language = "en";
  Cli cli(options);
  // The name asked for is a field, and the answer describes the object it belongs to: titemYES
  // gives the text and name of itemYES.
  EXPECT_EQ(cli.object("titemYES")["text"], "YES");
  EXPECT_EQ(cli.object("titemYES")["name"], "itemYES");
  EXPECT_EQ(cli.object("n4")["text"], "CLOSE");
  EXPECT_EQ(cli.object("xSERIHU")["name"], "SERIHU");
  EXPECT_EQ(cli.object("xboL")["name"], "boL");
  EXPECT_EQ(cli.object("www")["colour"], "#000000ff");
}

TEST(Harness, BadInputIsOneClearErrorAndChangesNothing) {
  // The numbers probe the limits of parsing: 99999999999 does not fit in 32 bits, 1e400 is beyond
  // the largest double, and nan is a floating-point value but no length of time.
  struct Case {
    const char* command;
    const char* mentions;
  } cases[] = {
      {"dance", "unknown command 'dance'"},
      {"tap nothingHere", "nothingHere"},
      {"tap ga001", "hidden"},
      {"tap GAstart", "no button"},
      {"tap", "usage: tap NAME"},
      {"touch 10", "usage: touch X Y"},
      {"touch ten 10", "integer X"},
      {"touch 10 99999999999", "integer Y"},
      {"call noSuchMethod", "noSuchMethod"},
      {"wait soon", "seconds"},
      {"wait -1", "seconds"},
      {"wait nan", "seconds"},
      {"wait 1e400", "seconds"},
      {"get nowhere", "nowhere"},
      {"object nowhere", "nowhere"},
      {"network maybe", "on or off"},
      {"lang ../../etc", "language code"},
      {"screen please", "usage: screen"},
  };
  Cli cli;
  const json before = cli.ok("screen");
  // All the cases run in one session without a reset, so the checks after the loop cover the sum
  // of their effects.
  for (const Case& c : cases) {
    const json a = cli.run(c.command);
    EXPECT_FALSE(a["ok"].get<bool>()) << c.command;
    // Only a fragment is looked for, so the rest of a message can be reworded without touching
    // this table.
    EXPECT_NE(a["error"].get<std::string>().find(c.mentions), std::string::npos)
        << c.command << " -> " << a["error"];
  }
  EXPECT_EQ(cli.ok("screen"), before);
  // A refused wait must not move the clock, not even partly.
  EXPECT_EQ(cli.ok("time")["time"], 0.0);
  EXPECT_TRUE(cli.ok("prefs")["store"].empty());
}

TEST(Harness, NonInteractableButtonIsRefused) {
  Cli cli;
  // box6 is refused with its own reason, distinct from the hidden and no button errors.
  const json a = cli.run("tap box6");
  EXPECT_FALSE(a["ok"].get<bool>());
  EXPECT_NE(a["error"].get<std::string>().find("not interactable"), std::string::npos);
}

TEST(Harness, NoLineOfNoiseCrashesIt) {
  Cli cli;
  // The seed is fixed and the generator's sequence is set by the standard, so a failing line comes
  // back on every run. Plain remainders keep that true, since the standard distributions may
  // differ between libraries.
  std::mt19937 random(7);
  const std::vector<std::string> words = {
      "tap",     "touch",    "call", "wait", "get",     "object", "lang",  "network", "events",
      "pending", "screen",   "time", "#",    "BoL",     "START",  "1e9",   "-0",      "0x10",
      "９",      "\xff\xfe", "box",  "\t",   "restart", "pause",  "resume"};
  for (int line = 0; line < 2000; ++line) {
    std::string text;
    // The loop includes n, so a line has one to four words, each followed by a space.
    for (int w = 0, n = static_cast<int>(random() % 4); w <= n; ++w)
      text += words[random() % words.size()] + " ";
    if (text.rfind("wait 1e9", 0) == 0) continue;  // valid, but a long way forward
    const json a = cli.run(text);                  // a blank or comment-only line answers nothing
    if (!a.is_null()) {
      // Success or failure are both fine here; what counts is that a line gets a well-formed
      // answer.
      EXPECT_TRUE(a.contains("ok")) << text;
    }
  }
}

TEST(Harness, EventsPendingAndTimeDescribeTheClock) {
  Cli cli;
  cli.ok("call BoL");
  const json events = cli.ok("events")["events"];
  // Stops the test before events[0] is read from an empty list.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["kind"], "sound");
  EXPECT_EQ(events[0]["clip"], "idoPlayer");
  EXPECT_TRUE(cli.ok("events")["events"].empty()) << "events are drained";
  // Resuming alone asks for an interstitial, with no pause before it.
  cli.ok("resume");
  const json ad = cli.ok("events")["events"];
  ASSERT_EQ(ad.size(), 1u);
  EXPECT_EQ(ad[0]["ad"], "interstitial");
  EXPECT_EQ(ad[0]["index"], 0);
  cli.ok("wait 2.5");
  // No command before the wait moved the clock, and 2.5 is exact in binary, so plain equality
  // holds.
  EXPECT_EQ(cli.ok("time")["time"], 2.5);
}

TEST(Harness, DamagedSaveIsKeptAsideAndAFreshGameBegins) {
  SavedGame prefs;
  std::ofstream(prefs.path) << "not a save";
  HarnessOptions options;
  options.prefsPath = prefs.path;
  ::testing::internal::CaptureStderr();
  {
    Cli cli(options);
    EXPECT_EQ(cli.get("hatu00"), 0);
    cli.ok("call BoL");
    // The restart reads the file the fresh game has just saved, so it has nothing to warn about.
    cli.ok("restart");
    EXPECT_EQ(cli.get("hatu00"), 1);
  }
  const std::string warning = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(warning.find("kept as"), std::string::npos) << warning;
  // The first and last match are at the same place only if the text does not occur twice.
  EXPECT_EQ(warning.find("could not be read"), warning.rfind("could not be read")) << "warned once";
  std::ifstream kept(prefs.path + ".damaged");
  // Stream buffer iterators copy the characters as they are, whitespace included.
  std::string text((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(text, "not a save");
}

TEST(Harness, WithoutAdsNoAdIsEverRequested) {
  HarnessOptions options;
  options.ads = false;
  Cli cli(options);
  // Resuming is what requests an ad when ads are on, so an empty event list shows the option at
  // work.
  cli.ok("pause");
  cli.ok("resume");
  EXPECT_TRUE(cli.ok("events")["events"].empty());
}

// The real binary: flushed lines, --script and --strict.
TEST(HarnessBinary, StrictStopsAtTheFirstFailedCommand) {
  SavedGame script;
  // The comment and the blank line answer nothing. That leaves three answers without --strict, and
  // two with it, because the run ends at dance.
  std::ofstream(script.path) << "get hatu00\n# a comment\n\ndance\nget viewIDO\n";
  for (const bool strict : {true, false}) {
    const std::string command = std::string(KNOBLESS_CLI) + " --script " + script.path +
                                (strict ? " --strict" : "") + " 2>/dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::vector<std::string> lines;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, out)) lines.emplace_back(buf);
    // The pipe is closed before the assertion on the line count, so an early return cannot leave
    // the process unreaped.
    const int status = ::pclose(out);
    ASSERT_EQ(lines.size(), strict ? 2u : 3u);
    EXPECT_EQ(json::parse(lines[0])["value"], 0);
    EXPECT_FALSE(json::parse(lines[1])["ok"].get<bool>());
    // Without --strict a failed command shows only in its own answer, and the exit status stays 0.
    EXPECT_EQ(WEXITSTATUS(status), strict ? 1 : 0);
  }
}

}  // namespace
}  // namespace knobless::testing
