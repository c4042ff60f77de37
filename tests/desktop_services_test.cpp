// The desktop's services without a window: the locale's language, links handed to xdg-open,
// the command line, the house ad's countdown and the line breaking of labels.
#include <gtest/gtest.h>

#include <map>

#include "engine/house_ads.h"
#include "frontends/desktop/desktop_device.h"
#include "frontends/desktop/desktop_options.h"
#include "frontends/desktop/text_layout.h"

namespace knobless {
namespace {

// The lookup function is passed in, so the cases run on a made-up environment and the machine's
// own locale plays no part. LC_ALL and LC_MESSAGES each win over LANG, an encoding or region after
// the language code is dropped, and C, POSIX or nothing set falls back to English.
TEST(DesktopDevice, LanguageIsTheFirstSetLocaleVariable) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* language;
  };
  const Case cases[] = {
      {{{"LANG", "ja_JP.UTF-8"}}, "ja"},
      {{{"LC_ALL", "ko_KR.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, "ko"},
      {{{"LC_MESSAGES", "zh_CN"}, {"LANG", "en_GB.UTF-8"}}, "zh"},
      {{{"LC_ALL", ""}, {"LANG", "ja_JP"}}, "ja"},  // empty counts as unset
      {{{"LANG", "C.UTF-8"}}, "en"},
      {{{"LANG", "POSIX"}}, "en"},
      {{{"LANG", "de@euro"}}, "de"},
      {{}, "en"},
  };
  for (const Case& c : cases) {
    // Answers as getenv does, with null for an unset variable. The pointer reaches into the case's
    // own map, which outlives the call.
    const std::string got = languageFromLocale([&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    // An empty map has no first entry to read, hence the guard. The map is sorted by name, so with
    // LC_ALL and LANG both set a failure prints LANG's value.
    EXPECT_EQ(got, c.language) << (c.env.empty() ? "(nothing set)" : c.env.begin()->second);
  }
}

// A link passes with a scheme that starts with a letter and something after its colon. Spaces,
// line breaks and bytes beyond ASCII refuse the whole link; nothing is escaped or trimmed to make
// it pass.
TEST(DesktopDevice, OnlyPlainUrlsAreHandedToTheDesktop) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://example.org/games?id=1&lang=ja", true},
      {"market://details?id=com.example.knobless", true},
      {"--help", false},  // would read as an option of xdg-open
      {"-https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--x", false},
      {"example.org", false},
      {"https:", false},
      {"", false},
      {"1http://example.org", false},
      {"https://example.org/\xe3\x81\x82", false},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<std::string>> started;
    // The starter given here records the argument list in place of launching a program. Both it
    // and the device are made anew for each case, so a refused link must leave the list empty.
    DesktopDevice device(std::nullopt, false, [&](const std::vector<std::string>& argv) {
      started.push_back(argv);
      return true;
    });
    device.openLink(c.url);
    if (c.opened) {
      ASSERT_EQ(started.size(), 1u) << c.url;
      // The link must arrive whole as one argument, with its & and ? untouched by any shell
      // quoting.
      EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", c.url}));
    } else {
      EXPECT_TRUE(started.empty()) << c.url;
    }
  }
}

// The forced values replace what the machine would report, so the result is the same under any
// locale or network.
TEST(DesktopDevice, LanguageAndNetworkCanBeForced) {
  DesktopDevice device("ko", true);
  EXPECT_EQ(device.language(), "ko");
  EXPECT_FALSE(device.networkReachable());
}

TEST(DesktopOptions, EveryOptionIsReadAndListedInHelp) {
  // --help stands last among the other options and does not stop them from being read; an empty
  // error means the whole line was accepted.
  const ParsedOptions p = parseDesktopOptions(
      {"--lang", "zh", "--prefs", "/tmp/p.json", "--offline", "--no-ads", "--fullscreen", "--size",
       "720x1280", "--assets", "/opt/a", "--show-hotspots", "--script", "s.txt", "--screenshot",
       "out.png", "--help"});
  ASSERT_EQ(p.error, "");
  const DesktopOptions& o = p.options;
  EXPECT_EQ(o.language, "zh");
  EXPECT_EQ(o.prefsPath, "/tmp/p.json");
  EXPECT_TRUE(o.offline);
  EXPECT_FALSE(o.ads);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  EXPECT_EQ(o.assetsDir, "/opt/a");
  EXPECT_TRUE(o.showHotspots);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_TRUE(o.help);
  for (const char* option : {"--lang", "--prefs", "--offline", "--no-ads", "--fullscreen", "--size",
                             "--assets", "--show-hotspots", "--script", "--screenshot", "--help"})
    EXPECT_NE(desktopHelp().find(option), std::string::npos) << option;
}

// The region after - or _ is cut off and the rest lowered, so JA and ja_JP both give ja.
TEST(DesktopOptions, ALanguageTagIsTakenAsItsCode) {
  for (const char* tag : {"ja-JP", "ja_JP", "JA"})
    EXPECT_EQ(parseDesktopOptions({"--lang", tag}).options.language, "ja") << tag;
}

TEST(DesktopOptions, BadArgumentsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // A missing value and an empty one get the same message. 10x10 has the right form but is refused
  // as too small, with the same hint as a malformed size.
  const Case cases[] = {
      {{"--lang"}, "--lang needs a value"},          {{"--lang", "ja;rm"}, "language code"},
      {{"--size", "540"}, "WIDTHxHEIGHT"},           {{"--size", "10x10"}, "WIDTHxHEIGHT"},
      {{"--size", "540x-960"}, "WIDTHxHEIGHT"},      {{"--prefs", ""}, "--prefs needs a value"},
      {{"--window"}, "unknown argument '--window'"},
  };
  for (const Case& c : cases) {
    const ParsedOptions p = parseDesktopOptions(c.args);
    EXPECT_NE(p.error.find(c.says), std::string::npos) << c.args[0] << " -> " << p.error;
  }
  EXPECT_EQ(parseDesktopOptions({}).options.width, 540);
  EXPECT_EQ(parseDesktopOptions({}).options.height, 960);
}

// Zero is a valid budget and must not be mistaken for an unset one. Negative, oversized,
// unit-suffixed and missing values are errors that name the option at fault.
TEST(DesktopOptions, MemoryBudgetsAreReadCheckedAndTheirDefaultsNamedInHelp) {
  const ParsedOptions p = parseDesktopOptions({"--picture-memory", "6", "--sound-memory", "0"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.pictureMemoryMiB, 6);
  EXPECT_EQ(p.options.soundMemoryMiB, 0);
  const DesktopOptions defaults = parseDesktopOptions({}).options;
  EXPECT_EQ(defaults.pictureMemoryMiB, kDefaultPictureMemoryMiB);
  EXPECT_EQ(defaults.soundMemoryMiB, kDefaultSoundMemoryMiB);
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"--picture-memory", "-1"},
                                             {"--sound-memory", "99999"},
                                             {"--picture-memory", "4MiB"},
                                             {"--sound-memory"}}) {
    const ParsedOptions b = parseDesktopOptions(bad);
    EXPECT_NE(b.error.find(bad[0]), std::string::npos) << bad[0] << " -> " << b.error;
  }
  const std::string help = desktopHelp();
  for (const std::string option : {"--picture-memory", "--sound-memory"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  // The expected text is built from the constants, so changing a default without the help
  // following it fails here.
  EXPECT_NE(help.find("(default " + std::to_string(kDefaultPictureMemoryMiB) + ")"),
            std::string::npos);
  EXPECT_NE(help.find("(default " + std::to_string(kDefaultSoundMemoryMiB) + ")"),
            std::string::npos);
}

// The cards count down on a scheduler moved by hand, so no test really waits. The clock is
// declared before the ads that are given its address, and so is destroyed after them.
class DesktopHouseAds : public ::testing::Test {
 protected:
  void SetUp() override { ads.reset(&clock); }
  // Takes a point in time, not a step: at(3500) after at(1000) lets 2500 ms pass.
  void at(Millis t) { clock.advanceClockTo(t); }
  // Returns whether the card took the tap, which is also true when it is too early to close; check
  // showing() for the closing itself.
  bool tapClose() { return ads.tap(kHouseAdClose.x + 10, kHouseAdClose.y + 10); }

  Scheduler clock;
  HouseAds ads;
  SceneObject source{"GameDirector"};
};

TEST_F(DesktopHouseAds, AVideoCardClosesOnlyAfterItsCountdown) {
  int started = 0;
  ads.rewardedVideo()->setStartListener([&](std::string_view, std::string_view) { ++started; });
  at(1000);
  ads.rewardedVideo()->play();
  ASSERT_TRUE(ads.showing());
  EXPECT_EQ(ads.secondsLeft(), 5);
  EXPECT_EQ(ads.nextChangeIn(), 1000);
  // The start listener is called from deliverCallbacks, and the second call must find nothing left
  // to deliver.
  ads.deliverCallbacks();
  ads.deliverCallbacks();
  EXPECT_EQ(started, 1);  // once per play

  // Played at 1000, the five seconds end at 6000. At 3500 there are 2500 ms left, rounded up to 3,
  // and the figure next changes at 4000, 500 ms away.
  at(3500);
  EXPECT_EQ(ads.secondsLeft(), 3);
  EXPECT_EQ(ads.nextChangeIn(), 500);
  EXPECT_TRUE(tapClose());  // taken by the card, but too early to close it
  EXPECT_TRUE(ads.showing());

  at(6000);
  EXPECT_TRUE(ads.closable());
  // With the countdown over, the card has no further change to wake up for.
  EXPECT_EQ(ads.nextChangeIn(), std::nullopt);
  EXPECT_TRUE(ads.tap(360, 640));  // elsewhere on the card: swallowed, still open
  EXPECT_TRUE(ads.showing());
  EXPECT_TRUE(tapClose());
  EXPECT_FALSE(ads.showing());
  EXPECT_FALSE(ads.tap(360, 640));  // no card: the game gets its taps again
}

// Shown at time 0, the card becomes closable at exactly 3000 ms and not one millisecond before.
TEST_F(DesktopHouseAds, AStaticCardCountsThreeSeconds) {
  ads.interstitialAd()->show(0, source);
  ASSERT_TRUE(ads.showing());
  EXPECT_EQ(ads.showing()->kind, HouseAdKind::Interstitial);
  EXPECT_EQ(ads.showing()->index, 0);
  EXPECT_EQ(ads.secondsLeft(), 3);
  at(2999);
  EXPECT_FALSE(ads.closable());
  at(3000);
  EXPECT_TRUE(ads.closable());
  ads.reset(&clock);  // a new launch shows no card
  EXPECT_FALSE(ads.showing());
}

TEST(DesktopTextLayout, LinesBreakAtSpacesOrBetweenWideCharacters) {
  // Every code point is 10 wide.
  auto measure = [](const std::string& s) { return static_cast<int>(decodeUtf8(s).size()) * 10; };
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  // At 10 per code point, a width of 40 holds four characters. ドアノブ would fit, but 、 may not begin
  // a line, so ブ moves down with it. A word wider than the line is cut where it is full: 20
  // letters at width 50 give four pieces of five.
  const Case cases[] = {
      {"Do you call?", 200, {"Do you call?"}},
      {"Do you call?", 80, {"Do you", "call?"}},
      {"From the beginning?", 100, {"From the", "beginning?"}},
      {"接続環境が良好な状態で", 50, {"接続環境が", "良好な状態", "で"}},
      // Closing punctuation goes to the next line with the character before it.
      {"ドアノブ、", 40, {"ドアノ", "ブ、"}},
      {"ドアノブが無くて、外", 40, {"ドアノブ", "が無く", "て、外"}},
      {"Language?/言語は?", 100, {"Language?/", "言語は?"}},
      {"처음부터 놉니까 ?", 60, {"처음부터", "놉니까 ?"}},
      {"line one\nline two", 500, {"line one", "line two"}},
      {"supercalifragilistic", 50, {"super", "calif", "ragil", "istic"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(breakLines(c.text, c.width, measure), c.lines) << c.text << " in " << c.width;
}

// The mixed text has sequences of one to four bytes. A stray continuation byte costs one mark and
// decoding resumes at the next byte, so the z after it survives.
TEST(DesktopTextLayout, Utf8RoundTripsAndMarksBrokenBytes) {
  const std::string mixed = "A é 言 한 😀";
  EXPECT_EQ(encodeUtf8(decodeUtf8(mixed)), mixed);
  EXPECT_EQ(decodeUtf8("\xe3\x81").size(), 2u);  // truncated sequence: one mark per byte
  EXPECT_EQ(decodeUtf8("\xe3\x81")[0], U'\xfffd');
  EXPECT_EQ(decodeUtf8("a\x80z"), (std::vector<char32_t>{U'a', 0xfffd, U'z'}));
}

}  // namespace
}  // namespace knobless
