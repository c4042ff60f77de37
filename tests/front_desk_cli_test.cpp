// Through knobless-cli: the front desk introduces itself on the first call only, offers a hint,
// refuses it with the network alert when offline, and otherwise plays the rewarded video and
// speaks the current stage's two keywords in the chosen language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "cli_fixture.h"

namespace knobless::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// get throws if the field is not a string, so a wrong label fails the test instead of passing as
// empty text.
std::string text(Cli& cli, const char* label) {
  return cli.object(label)["text"].get<std::string>();
}
bool visible(Cli& cli, const char* name) {
  return cli.object(name)["visible"].get<bool>();
}

// Continues the saved game in the language of `button` and rings the desk from wall 2's phone.
void callFromThePhone(Cli& cli, const char* button) {
  // The language panel belongs to the title, so the choice has to come before START.
  cli.ok("tap LANGE");
  cli.ok(std::string("tap ") + button);
  cli.ok("tap START");
  cli.ok("wait 2");
  cli.ok("tap boL");
  cli.ok("tap tana2");
  cli.ok("tap tell2");
  cli.ok("tap call2");
  cli.ok("tap itemYES");
  // By now the clerk's first line is up, but not yet the prompt of a first call.
  cli.ok("wait 2.2");
}

std::vector<json> adsSince(Cli& cli) {
  std::vector<json> ads;
  // Copied into a local because looping over cli.ok("events")["events"] directly would leave the
  // loop with a reference into a destroyed temporary.
  const json events = cli.ok("events")["events"];
  for (const json& e : events)
    if (e["kind"] == "ad") ads.push_back(e);
  return ads;
}

TEST(FrontDeskCli, IntroducesItselfOnTheFirstCallOnly) {
  // CALL00 is left out of the save, so this call counts as the first.
  SavedGame saved(R"({"hatu00": 1})");
  HarnessOptions options;
  options.prefsPath = saved.path;
  Cli cli(options);
  callFromThePhone(cli, "LANboJ");
  EXPECT_EQ(text(cli, "xFRONTs1"), "当ホテルをご利用いただきありがとうございます。");
  for (int tap = 0; tap < 4; ++tap) {
    cli.ok("wait 0.7");
    cli.ok("tap TAP");
  }
  EXPECT_EQ(cli.get("CALL00"), 1);
  cli.ok("tap FRONTboO");
  cli.ok("wait 1");
  EXPECT_FALSE(visible(cli, "BACKkuro"));

  cli.ok("tap call2");
  cli.ok("tap itemYES");
  // The services are up at 1.9 s, before the clerk speaks at 2.2 s, so the two are checked apart.
  cli.ok("wait 1.9");
  for (const char* b : {"FRONTboS", "FRONTboL", "FRONTboR", "FRONTboO"})
    EXPECT_TRUE(visible(cli, b)) << b;
  cli.ok("wait 0.3");
  EXPECT_EQ(text(cli, "xFRONTs1"), "こちらはフロントでございます、");
  cli.ok("wait 3");
  EXPECT_FALSE(visible(cli, "TAP")) << "no introduction the second time";
}

TEST(FrontDeskCli, HintNeedsTheNetworkThenSpeaksTheStagesKeywordsInTheLanguage) {
  struct Case {
    const char* button;
    const char* japanese;  // line 2 when the language is Japanese or English, else null
    const char* english;
  } cases[] = {
      {"LANboJ", "『太陽』と『紙をかざす』でございます。", nullptr},
      {"LANboE", nullptr, "It is ‘solar’ and ‘Hold the paper’."},
      {"LANboC", nullptr, nullptr},
      {"LANboK", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // CALL00 skips the introduction, and HINTdoco 1 selects the sun and paper hint that the cases
    // expect.
    SavedGame saved(R"({"hatu00": 1, "CALL00": 1, "HINTdoco": 1, "hako2KAI": 1})");
    HarnessOptions options;
    options.prefsPath = saved.path;
    Cli cli(options);
    callFromThePhone(cli, c.button);
    cli.ok("tap FRONTboS");
    cli.ok("wait 1");

    cli.ok("network off");
    // Reads off the events so far, so that the ads looked for below are those after YES.
    cli.ok("events");
    cli.ok("tap FboYES");
    EXPECT_TRUE(visible(cli, "netwaku"));
    EXPECT_FALSE(text(cli, "n1").empty());
    const std::map<std::string, std::string> alerts = {
        {"LANboJ", "ネットワーク接続に失敗しました。"},
        {"LANboE", "Could not connect to the network."},
        {"LANboC", "网络连接失败。"},
        {"LANboK", "네트워크에 연결하지 못했습니다."}};
    EXPECT_EQ(text(cli, "n2"), alerts.at(c.button));
    cli.ok("wait 5");
    EXPECT_TRUE(adsSince(cli).empty());
    cli.ok("tap netClose");
    EXPECT_FALSE(visible(cli, "netwaku"));

    cli.ok("network on");
    const double yesAt = cli.ok("time")["time"].get<double>();
    cli.ok("tap FboYES");
    // Past the ad at 1.8 s and the hint's lines, but short of the prompt.
    cli.ok("wait 3.2");
    const auto ads = adsSince(cli);
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0]["ad"], "rewarded_video");
    // Times are seconds in floating point here, so the difference is compared with a tolerance.
    EXPECT_NEAR(ads[0]["t"].get<double>() - yesAt, 1.8, 1e-9);
    const std::string line1 = text(cli, "xFRONTs1"), line2 = text(cli, "xFRONTs2");
    EXPECT_TRUE(visible(cli, "FRONTs2"));
    if (c.japanese) {
      EXPECT_EQ(line2, c.japanese);
    }
    if (c.english) {
      EXPECT_EQ(line2, c.english);
    }
    // Chinese and Korean have no exact text here; the lines must be present and must not be the
    // Japanese or English ones.
    if (!c.japanese && !c.english) {
      EXPECT_FALSE(line1.empty());
      for (const char* other :
           {"『太陽』と『紙をかざす』でございます。", "It is ‘solar’ and ‘Hold the paper’.", ""})
        EXPECT_NE(line2, other) << "spoken in the chosen language";
      EXPECT_NE(line1, "現状を打開する為のキーワードは・・・・・・");
      EXPECT_NE(line1, "The hint keywords are...");
    }
    // 3.2 + 1.8 = 5.0 s after YES, when the prompt is due.
    cli.ok("wait 1.8");
    EXPECT_TRUE(visible(cli, "TAP"));
  }
}

}  // namespace
}  // namespace knobless::testing
