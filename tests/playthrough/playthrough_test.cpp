// The whole game played from an empty store to the end screen in each language, with taps and
// waits only; the transcript is then replayed by the knobless-cli binary from a script file.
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

TEST_P(Playthrough, FromAnEmptyStoreToTheEndScreen) {
  HarnessOptions options;
  options.language = GetParam();
  Player p(options);
  // Every text the screen shows on the way, to read its punctuation in Chinese and Korean.
  const std::string language = GetParam();
  std::set<std::string> texts;
  if (language == "zh" || language == "ko") {
    p.afterAction = [&] {
      const json screen = p.query("screen");
      for (const json& o : screen["objects"])
        if (o["text"].is_string()) texts.insert(o["text"].get<std::string>());
    };
  }
  std::vector<std::string> played;
  try {
    // A Chinese or Korean device launches in English: the title's panel picks the language.
    if (language == "zh" || language == "ko") {
      p.tap("LANGE");
      p.tap(language == "zh" ? "LANboC" : "LANboK");
      p.check(p.number("LANtoJE") == (language == "zh" ? 2 : 3), "the language chosen");
    }
    startFromTitle(p);
    EXPECT_EQ(p.number("HAT"), 1) << "a new game went through the opening";
    played = playRest(p);
  } catch (const PlayError& e) {
    FAIL() << e.what();
  }
  // Chinese and Korean lines use their own ellipsis and quotes, never the Japanese ones.
  for (const std::string& text : texts)
    for (const char* japanese : {"・", "『", "』", "、、", "，，", ",,,"})
      EXPECT_EQ(text.find(japanese), std::string::npos) << text;
  if (language == "zh" || language == "ko") {
    EXPECT_GT(texts.size(), 60u) << "the texts on the way were read";
  }

  // From nothing, every goal had to be played, in the walkthrough's order.
  std::vector<std::string> all;
  for (const Goal& g : solution()) all.emplace_back(g.name);
  EXPECT_EQ(played, all);
  for (const std::string& action : p.transcript())
    EXPECT_TRUE(action.rfind("tap ", 0) == 0 || action.rfind("wait ", 0) == 0) << action;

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
