// The whole game played from an empty store to the end screen in each language, with taps and
// waits only (and, in Chinese and Korean, a call for a hint with the network off and on); the
// transcript is then replayed by the knobless-cli binary from a script file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "solution.h"

namespace knobless::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "knobless-play-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// Runs a script through the binary; answers its output lines and exit status.
std::pair<std::vector<json>, int> runBinary(const std::string& script, const std::string& lang,
                                            const std::string& prefs) {
  const std::string command = std::string(KNOBLESS_CLI) + " --strict --lang " + lang + " --prefs " +
                              prefs + " --script " + script + " 2>&1";
  FILE* out = ::popen(command.c_str(), "r");
  std::vector<json> lines;
  if (!out) return {lines, -1};
  std::string line;
  for (int c; (c = std::fgetc(out)) != EOF;) {
    if (c != '\n') {
      line.push_back(static_cast<char>(c));
      continue;
    }
    lines.push_back(json::parse(line, nullptr, false));
    line.clear();
  }
  return {lines, ::pclose(out)};
}

class Playthrough : public ::testing::TestWithParam<const char*> {};

// The code points of a UTF-8 text.
std::vector<char32_t> codePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? c : c & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += length;
  }
  return out;
}

// A line a Chinese or Korean player should never read: kana (Japanese), or Latin words with no
// Chinese or Korean around them (English; "Google Play" inside a sentence is a name).
bool inJapaneseOrEnglish(const std::string& text) {
  int latin = 0;
  bool ownScript = false;
  for (const char32_t c : codePoints(text)) {
    if ((c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC) return true;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) ++latin;
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF)) ownScript = true;
  }
  return latin >= 2 && !ownScript;
}

// A call to the front desk from wall 1 that hears the introduction, asks for a hint offline
// (the network alert), then online (the offer, the ad and the hint), and hangs up.
void callTheDeskForAHint(Player& p) {
  p.face(2);
  for (const char* object : {"tana2", "tell2", "call2", "itemYES"}) p.tap(object);
  p.wait(2.2);
  for (int tap = 0; tap < 4; ++tap) {
    p.wait(0.7);
    p.tap("TAP");
  }
  p.tap("FRONTboS");
  p.wait(1);
  p.perform("network off");
  p.tap("FboYES");
  p.check(p.visible("netwaku"), "the network alert");
  p.tap("netClose");
  p.perform("network on");
  p.tap("FboYES");
  p.wait(3.2);
  p.wait(2.5);
  p.tap("TAP");
  p.tap("FRONTboO");
  p.wait(1);
  p.home();
}

TEST_P(Playthrough, FromAnEmptyStoreToTheEndScreen) {
  HarnessOptions options;
  options.language = GetParam();
  Player p(options);
  // Every text the screen shows on the way, to read its punctuation in Chinese and Korean.
  const std::string language = GetParam();
  const bool ownLines = language == "zh" || language == "ko";
  std::set<std::string> texts;
  const auto readTheScreen = [&] {
    const json screen = p.query("screen");
    for (const json& o : screen["objects"])
      if (o["text"].is_string()) texts.insert(o["text"].get<std::string>());
  };
  std::vector<std::string> played;
  try {
    // A Chinese or Korean device launches in English: the title's panel picks the language.
    if (ownLines) {
      p.tap("LANGE");
      p.tap(language == "zh" ? "LANboC" : "LANboK");
      p.check(p.number("LANtoJE") == (language == "zh" ? 2 : 3), "the language chosen");
      p.afterAction = readTheScreen;
    }
    startFromTitle(p);
    EXPECT_EQ(p.number("HAT"), 1) << "a new game went through the opening";
    bool called = false;
    played = playRest(p, [&](const char*) {
      if (ownLines && !called) callTheDeskForAHint(p);
      called = true;
    });
  } catch (const PlayError& e) {
    FAIL() << e.what();
  }
  // Chinese and Korean players read every line in their own language, with their own ellipsis
  // and quotes, never the Japanese ones.
  for (const std::string& text : texts) {
    EXPECT_FALSE(inJapaneseOrEnglish(text)) << text;
    for (const char* japanese : {"・", "『", "』", "、、", "，，", ",,,"})
      EXPECT_EQ(text.find(japanese), std::string::npos) << text;
  }
  if (ownLines) {
    EXPECT_GT(texts.size(), 60u) << "the texts on the way were read";
    const std::set<std::string> met[] = {
        {"需要为您提供建议吗？", "网络连接失败。", "是", "否"},
        {"조언을 들으시겠습니까?", "네트워크에 연결하지 못했습니다.", "예", "아니요"}};
    for (const std::string& line : met[language == "zh" ? 0 : 1])
      EXPECT_TRUE(texts.count(line)) << "the offer, the alert and the review answers: " << line;
  }

  // From nothing, every goal had to be played, in the walkthrough's order.
  std::vector<std::string> all;
  for (const Goal& g : solution()) all.emplace_back(g.name);
  EXPECT_EQ(played, all);
  for (const std::string& action : p.transcript())
    EXPECT_TRUE(action.rfind("tap ", 0) == 0 || action.rfind("wait ", 0) == 0 ||
                action.rfind("network ", 0) == 0)
        << action;

  // The same actions as a script for the binary, with a few looks at the end.
  TempDir dir;
  {
    std::ofstream script(dir.file("solution.txt"));
    for (const std::string& action : p.transcript()) script << action << "\n";
    script << "get item2\nget stYYY\nobject START\n";
  }
  const auto [lines, status] = runBinary(dir.file("solution.txt"), GetParam(), dir.file("p.json"));
  EXPECT_EQ(status, 0) << "every action of the script was accepted";
  ASSERT_EQ(lines.size(), p.transcript().size() + 3);
  EXPECT_EQ(lines[lines.size() - 3]["value"][14], 1) << "the second knob was taken";
  EXPECT_EQ(lines[lines.size() - 2]["value"], 1) << "the evening half";
  EXPECT_EQ(lines.back()["interactable"], true) << "back at the title after the end screen";
}

INSTANTIATE_TEST_SUITE_P(Languages, Playthrough, ::testing::Values("ja", "en", "zh", "ko"),
                         [](const ::testing::TestParamInfo<const char*>& language) {
                           return std::string(language.param);
                         });

}  // namespace
}  // namespace knobless::testing
