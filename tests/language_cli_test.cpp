// Through knobless-cli: every language shows its dressing, whether it comes from the device at
// launch (Japanese or English) or from the title's language panel (all four).
#include <gtest/gtest.h>

#include <string>

#include "cli_fixture.h"

namespace knobless::testing {
namespace {

// Runs the command-line program and checks which language the game ends up in and what it then
// shows. One test passes language tags through the option and the lang command and reads LANtoJE
// back; the other walks a table of rows, starts a fresh game for each and, where the row names a
// panel button, chooses that language on the title first. A row holds the texts and picture names
// expected afterwards, so a new language needs its own row.
struct Dressing {
  const char* device;  // launch language
  const char* button;  // panel choice, or null to keep the launch's
  const char* logo;
  const char* yes;
  const char* plate;
  const char* alert;
  const char* menu;
  const char* howTo;
};

// A Korean device gets the English dressing, because a launch only tells Japanese from everything
// else; Chinese and Korean are reached through the panel alone.
constexpr Dressing kDressings[] = {
    {"ja", nullptr, "gaSTART2J", "はい", "オーナー", "ネットワーク接続に失敗しました。", "gaMENU",
     "howJ"},
    {"en", nullptr, "gaSTART2E", "YES", "Owner", "Could not connect to the network.", "gaMENUE",
     "howE"},
    {"ko", nullptr, "gaSTART2E", "YES", "Owner", "Could not connect to the network.", "gaMENUE",
     "howE"},
    {"en", "LANboJ", "gaSTART2J", "はい", "オーナー", "ネットワーク接続に失敗しました。", "gaMENU",
     "howJ"},
    {"ja", "LANboE", "gaSTART2E", "YES", "Owner", "Could not connect to the network.", "gaMENUE",
     "howE"},
    {"ja", "LANboC", "gaSTART2C", "是", "老板", "网络连接失败。", "gaMENUC", "howC"},
    {"ja", "LANboK", "gaSTART2K", "예", "사장", "네트워크에 연결하지 못했습니다.", "gaMENUK",
     "howK"},
};

// Tags and locales name their language in the option, the command and the device alike; what
// is not a tag is refused by name before the game starts.
TEST(LanguageCli, ATagNamesItsLanguageAndAMalformedOneIsRefused) {
  // The number is the LANtoJE a launch sets: 0 for Japanese and 1 otherwise, which is why ko-KR
  // expects 1 and not the panel's number for Korean.
  const std::pair<const char*, int> tags[] = {{"ja-JP", 0},       {"ja_JP", 0}, {"JA", 0},
                                              {"ja_JP.UTF-8", 0}, {"en-GB", 1}, {"ko-KR", 1}};
  for (const auto& [tag, language] : tags) {
    const BinaryRun run = runCliBinary(std::string("--lang ") + tag, "get LANtoJE\n");
    EXPECT_EQ(run.status, 0) << tag << ": " << run.output;
    EXPECT_EQ(nlohmann::json::parse(run.output, nullptr, false)["value"], language) << tag;
  }
  // The inner quotes keep a text such as ja;rm together as one argument if the command line passes
  // through a shell.
  for (const char* bad : {"'ja;rm'", "../ja", "j", "'日本'", "ja-"}) {
    const BinaryRun run = runCliBinary(std::string("--lang ") + bad, "get LANtoJE\n");
    // Status 2 together with the message marks a refused option, as opposed to a game that ran and
    // answered the command.
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_NE(run.output.find("--lang needs a language code such as ja, en, zh or ko"),
              std::string::npos)
        << bad << ": " << run.output;
  }

  Cli cli;
  EXPECT_FALSE(cli.run("lang ../ja")["ok"].get<bool>());
  cli.ok("lang EN-us");
  // The new device language is read at launch, so it shows in LANtoJE only after a restart.
  cli.ok("restart");
  EXPECT_EQ(cli.get("LANtoJE"), 1);
  cli.ok("lang ja_JP");
  cli.ok("restart");
  EXPECT_EQ(cli.get("LANtoJE"), 0);
}

TEST(LanguageCli, EveryLanguageShowsItsDressing) {
  for (const Dressing& d : kDressings) {
    SCOPED_TRACE(std::string(d.device) + " " + (d.button ? d.button : "at launch"));
    HarnessOptions options;
    options.language = d.device;
    Cli cli(options);
    // Rows without a button check the dressing exactly as the launch left it.
    if (d.button) {
      cli.ok("tap LANGE");
      EXPECT_EQ(cli.object("xitemLA")["text"], "Language?/言語は?");
      EXPECT_FALSE(cli.run("tap START")["ok"].get<bool>()) << "the title waits for a choice";
      cli.ok(std::string("tap ") + d.button);
      EXPECT_FALSE(cli.object("LANboJ")["visible"].get<bool>());
    }
    EXPECT_EQ(cli.object("GAstart2")["picture"], d.logo);
    EXPECT_TRUE(cli.object("GAstart2")["visible"].get<bool>());
    EXPECT_EQ(cli.object("titemYES")["text"], d.yes);
    EXPECT_EQ(cli.object("xFRONTnamae")["text"], d.plate);
    EXPECT_EQ(cli.object("n2")["text"], d.alert);
    EXPECT_EQ(cli.object("GAmenu")["picture"], d.menu);
    EXPECT_EQ(cli.object("GAHOWgame")["picture"], d.howTo);
    // The review dialog's answers follow the panel only for Chinese and Korean; otherwise they
    // stay in the launch language. A Japanese device with LANboE has "YES" on titemYES but still
    // "はい" on rYES. The strings are wrapped because comparing two char pointers would compare
    // addresses.
    const bool ownAnswers =
        d.button && (std::string(d.button) == "LANboC" || std::string(d.button) == "LANboK");
    EXPECT_EQ(cli.object("rYES")["text"], ownAnswers                      ? d.yes
                                          : std::string(d.device) == "ja" ? "はい"
                                                                          : "YES");
    EXPECT_TRUE(cli.object("xSTART")["interactable"].get<bool>());
  }
}

}  // namespace
}  // namespace knobless::testing
