// The desktop's services without a window: the locale's language, links handed to xdg-open
// and the command line.
#include <gtest/gtest.h>

#include <map>

#include "frontends/desktop/desktop_device.h"
#include "frontends/desktop/desktop_options.h"

namespace knobless {
namespace {

// LC_ALL and LC_MESSAGES each win over LANG. The language is what stands before the first '_', '.'
// or '@', so "de@euro" gives de; C, POSIX and an empty environment give en.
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
    // Stands in for getenv: null means unset, which differs from set but empty. The pointer stays
    // valid during the call because the case owns the string.
    const std::string got = languageFromLocale([&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(got, c.language) << (c.env.empty() ? "(nothing set)" : c.env.begin()->second);
  }
}

// A link needs a scheme that starts with a letter, a colon and something after it, all in ASCII
// without spaces or control characters. Anything else must start no program at all.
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
    // Declared before the device, whose callback refers to it, and new for each case, so one
    // link's launch cannot count for the next.
    std::vector<std::vector<std::string>> started;
    // Records the argument list in place of starting a program; returning true reports a
    // successful start.
    DesktopDevice device(std::nullopt, false, [&](const std::vector<std::string>& argv) {
      started.push_back(argv);
      return true;
    });
    device.openLink(c.url);
    if (c.opened) {
      // Stops here on an empty list, since the next line reads its first element.
      ASSERT_EQ(started.size(), 1u) << c.url;
      // The link is an argument of its own, so characters such as & and ? need no quoting.
      EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", c.url}));
    } else {
      EXPECT_TRUE(started.empty()) << c.url;
    }
  }
}

// A language given to the constructor is returned as it is, and true as the second argument
// reports the network as unreachable whatever the machine's connection.
TEST(DesktopDevice, LanguageAndNetworkCanBeForced) {
  DesktopDevice device("ko", true);
  EXPECT_EQ(device.language(), "ko");
  EXPECT_FALSE(device.networkReachable());
}

// All the options go through one call, which also shows that none swallows its neighbour: each
// flag is followed by another option and each value is read by its own.
TEST(DesktopOptions, EveryOptionIsReadAndListedInHelp) {
  const ParsedOptions p = parseDesktopOptions(
      {"--lang", "zh", "--prefs", "/tmp/p.json", "--offline", "--no-ads", "--fullscreen", "--size",
       "720x1280", "--assets", "/opt/a", "--show-hotspots", "--script", "s.txt", "--screenshot",
       "out.png", "--help"});
  // An empty error means the arguments were accepted; the fields are worth reading only then.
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
  // This list is kept by hand, so a new option has to be added here to have its help checked.
  for (const char* option : {"--lang", "--prefs", "--offline", "--no-ads", "--fullscreen", "--size",
                             "--assets", "--show-hotspots", "--script", "--screenshot", "--help"})
    EXPECT_NE(desktopHelp().find(option), std::string::npos) << option;
}

// The region after '-' or '_' is dropped and capitals are lowered, so all three tags give ja.
TEST(DesktopOptions, ALanguageTagIsTakenAsItsCode) {
  for (const char* tag : {"ja-JP", "ja_JP", "JA"})
    EXPECT_EQ(parseDesktopOptions({"--lang", tag}).options.language, "ja") << tag;
}

// Only a part of each message is compared, so the wording around it may change. An empty value is
// refused like a missing one, and 10x10 is refused although it is well formed.
TEST(DesktopOptions, BadArgumentsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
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
  // With no arguments the window is 540 by 960.
  EXPECT_EQ(parseDesktopOptions({}).options.width, 540);
  EXPECT_EQ(parseDesktopOptions({}).options.height, 960);
}

// Zero is a valid budget and must not be taken for "not given". A negative number, one above the
// limit, a unit after the digits and a missing value are all refused.
TEST(DesktopOptions, MemoryBudgetsAreReadCheckedAndTheirDefaultsNamedInHelp) {
  const ParsedOptions p = parseDesktopOptions({"--picture-memory", "6", "--sound-memory", "0"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.pictureMemoryMiB, 6);
  EXPECT_EQ(p.options.soundMemoryMiB, 0);
  // Held by value, because the parsed result it comes from is gone after this statement.
  const DesktopOptions defaults = parseDesktopOptions({}).options;
  EXPECT_EQ(defaults.pictureMemoryMiB, kDefaultPictureMemoryMiB);
  EXPECT_EQ(defaults.soundMemoryMiB, kDefaultSoundMemoryMiB);
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"--picture-memory", "-1"},
                                             {"--sound-memory", "99999"},
                                             {"--picture-memory", "4MiB"},
                                             {"--sound-memory"}}) {
    const ParsedOptions b = parseDesktopOptions(bad);
    // The error has to name the option at fault, which is the first argument of each bad case.
    EXPECT_NE(b.error.find(bad[0]), std::string::npos) << bad[0] << " -> " << b.error;
  }
  const std::string help = desktopHelp();
  for (const std::string option : {"--picture-memory", "--sound-memory"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  // The expected text is built from the constants, so the help must follow when a default changes.
  EXPECT_NE(help.find("(default " + std::to_string(kDefaultPictureMemoryMiB) + ")"),
            std::string::npos);
  EXPECT_NE(help.find("(default " + std::to_string(kDefaultSoundMemoryMiB) + ")"),
            std::string::npos);
}

}  // namespace
}  // namespace knobless
