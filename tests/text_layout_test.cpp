// The line breaking of labels and the UTF-8 they are measured in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/desktop/text_layout.h"

namespace knobless {
namespace {

TEST(TextLayout, LinesBreakAtSpacesOrBetweenWideCharacters) {
  // Every code point is 10 wide.
  auto measure = [](const std::string& s) { return static_cast<int>(decodeUtf8(s).size()) * 10; };
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Do you call?", 200, {"Do you call?"}},
      {"Do you call?", 80, {"Do you", "call?"}},
      {"From the beginning?", 100, {"From the", "beginning?"}},
      {"接続環境が良好な状態で", 50, {"接続環境が", "良好な状態", "で"}},
      // Closing punctuation goes to the next line with the character before it.
      {"ドアノブ、", 40, {"ドアノ", "ブ、"}},
      {"ドアノブが無くて、外", 40, {"ドアノブ", "が無く", "て、外"}},
      // A closing quote stays with the character before it; an opening one goes with the next.
      {"打开“设备”，输入", 60, {"打开“设", "备”，输入"}},
      {"选择“使用”后", 30, {"选择", "“使", "用”后"}},
      {"「使う」を押す", 30, {"「使", "う」を", "押す"}},
      {"Language?/言語は?", 100, {"Language?/", "言語は?"}},
      {"처음부터 놉니까 ?", 60, {"처음부터", "놉니까 ?"}},
      {"line one\nline two", 500, {"line one", "line two"}},
      {"supercalifragilistic", 50, {"super", "calif", "ragil", "istic"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(breakLines(c.text, c.width, measure), c.lines) << c.text << " in " << c.width;
}

TEST(TextLayout, Utf8RoundTripsAndMarksBrokenBytes) {
  const std::string mixed = "A é 言 한 😀";
  EXPECT_EQ(encodeUtf8(decodeUtf8(mixed)), mixed);
  EXPECT_EQ(decodeUtf8("\xe3\x81").size(), 2u);  // truncated sequence: one mark per byte
  EXPECT_EQ(decodeUtf8("\xe3\x81")[0], U'\xfffd');
  EXPECT_EQ(decodeUtf8("a\x80z"), (std::vector<char32_t>{U'a', 0xfffd, U'z'}));
}

}  // namespace
}  // namespace knobless
