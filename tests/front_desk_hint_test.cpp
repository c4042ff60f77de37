// The hint keywords for every stage of progress: which row the flags select, that every row
// speaks all four languages, and the cases that give no hint but still bring the tap prompt.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "story/hint_table.h"

namespace knobless::testing {
namespace {

// Progress as the hint service reads it: a stage, the flags already set (by field name or as
// "item2[N]"), and the Japanese and English line 2 expected; null for no hint.
struct Progress {
  // Goes into HINTdoco as it is, so values outside the story's stages, such as 5 and -1, can be
  // tried too.
  int stage;
  std::vector<std::string> done;
  // Null in one language means null in both: the tests take a row without Japanese as a row
  // without a hint.
  const char* japanese;
  const char* english;
};

// The rows follow the player's path, most adding one flag to the row before, so the expected hint
// moves on by one step. With {"hako2KAI"} alone, stage 0 still gives its first hint, because the
// step for item2[1] is open. Stage 2 with all its flags set gives none until the stage itself
// becomes 3.
const Progress kProgress[] = {
    {0, {}, "『冷蔵庫』と『食べる』でございます。", "It is ‘refrigerator’ and ‘eat’."},
    {0, {"hako2KAI"}, "『冷蔵庫』と『食べる』でございます。", "It is ‘refrigerator’ and ‘eat’."},
    {0,
     {"item2[1]"},
     "『棒を逆さに』と『棚の箱』でございます。",
     "It is ‘Ice stick’ and ‘Box in the shelf’."},
    {0, {"item2[1]", "hako2KAI"}, nullptr, nullptr},
    {1, {}, "『太陽』と『紙をかざす』でございます。", "It is ‘solar’ and ‘Hold the paper’."},
    {2, {}, "『扉パス』と『太陽の数字』でございます。", "It is ‘Door pass’ and ‘Sun number’."},
    {2,
     {"tobira4KAI"},
     "『壁の魚』と『トイレ』でございます。",
     "It is ‘Fish picture’ and ‘toilet’."},
    {2,
     {"tobira4KAI", "toile5KAI"},
     "『紙を濡らす』と『風呂水』でございます。",
     "It is ‘Wet paper’ and ‘Bath water’."},
    {2, {"tobira4KAI", "toile5KAI", "item2[3]"}, nullptr, nullptr},
    {3,
     {"tobira4KAI", "toile5KAI", "item2[3]"},
     "『太陽に紙』と『金庫』でございます。",
     "It is ‘Paper on the sun’ and ‘safe’."},
    {4, {}, "『ドアノブ』と『玄関』でございます。", "It is ‘door knob’ and ‘Entrance door’."},
    {4,
     {"stYYY"},
     "『柵のパス』と『棚の中身』でございます。",
     "It is ‘fence’ and ‘Inside of the shelf’."},
    {4,
     {"stYYY", "saku6KAI"},
     "『箱の文字内の』と『｢囲われた｣数』でございます。",
     "It is ‘In the box character’ and ‘Number of closed points’."},
    {4,
     {"stYYY", "saku6KAI", "hako6KAI"},
     "『ベッドの下』と『手を伸ばして』でございます。",
     "It is ‘Under the bed’ and ‘Stretch out and take’."},
    {4,
     {"stYYY", "saku6KAI", "hako6KAI", "item2[7]"},
     "『望遠鏡』と『船の暗号』でございます。",
     "It is ‘binoculars’ and ‘Ship's cipher’."},
    {4,
     {"stYYY", "saku6KAI", "hako6KAI", "item2[7]", "HINT3"},
     "『3つの図形の順に』と『関連する数字』でございます。",
     "It is ‘Three shapes in order’ and ‘Related numbers’."},
    {4,
     {"stYYY", "saku6KAI", "hako6KAI", "item2[7]", "HINT3", "boxS6KAI"},
     "『バスボール』と『風呂』でございます。",
     "It is ‘Bath bomb’ and ‘bath’."},
    {4,
     {"stYYY", "saku6KAI", "hako6KAI", "item2[7]", "HINT3", "boxS6KAI", "item2[9]"},
     "『アイスの棒』と『小箱』でございます。",
     "It is ‘Ice stick’ and ‘small box’."},
    {4,
     {"stYYY", "saku6KAI", "hako6KAI", "item2[7]", "HINT3", "boxS6KAI", "item2[9]", "item2[11]"},
     "『鍵』と『クリアケース』でございます。",
     "It is ‘key’ and ‘clear case’."},
    {4,
     {"stYYY", "saku6KAI", "hako6KAI", "item2[7]", "HINT3", "boxS6KAI", "item2[9]", "item2[11]",
      "HINT4"},
     "『小箱』と『プールの水』でございます。",
     "It is ‘small box’ and ‘Pool water’."},
    {4,
     {"stYYY", "saku6KAI", "hako6KAI", "item2[7]", "HINT3", "boxS6KAI", "item2[9]", "item2[11]",
      "HINT4", "item2[12]"},
     "『小箱』と『冷蔵庫』でございます。",
     "It is ‘small box’ and ‘refrigerator’."},
    {4,
     {"stYYY", "saku6KAI", "hako6KAI", "item2[7]", "HINT3", "boxS6KAI", "item2[9]", "item2[11]",
      "HINT4", "item2[12]", "item2[13]"},
     "『氷の鍵』と『クリアケース』でございます。",
     "It is ‘Ice key’ and ‘clear case’."},
    {4,
     {"item2[14]", "stYYY", "saku6KAI", "hako6KAI", "item2[7]", "HINT3", "boxS6KAI", "item2[9]",
      "item2[11]", "HINT4", "item2[12]", "item2[13]"},
     "『脱出成功』と『素晴らしい』でございます。",
     "It is ‘Escape successful’ and ‘Wonderful’."},
    // A flag of a later stage does not move an earlier stage on.
    {1,
     {"item2[14]", "stYYY"},
     "『太陽』と『紙をかざす』でございます。",
     "It is ‘solar’ and ‘Hold the paper’."},
    {5, {}, nullptr, nullptr},
    {-1, {}, nullptr, nullptr},
};

void apply(GameDirector& g, const Progress& p) {
  g.HINTdoco = p.stage;
  for (const std::string& flag : p.done) {
    if (flag.rfind("item2[", 0) == 0) {
      // stoul stops at the closing bracket: for "item2[11]", substr(6) is "11]", which gives 11.
      g.item2[std::stoul(flag.substr(6))] = 1;
      continue;
    }
    // Paired with names by position, so a new flag must be added to both arrays at the same place.
    // A pair out of step would set the wrong field without any failure here.
    std::int32_t GameDirector::*const fields[] = {
        &GameDirector::hako2KAI, &GameDirector::tobira4KAI, &GameDirector::toile5KAI,
        &GameDirector::stYYY,    &GameDirector::saku6KAI,   &GameDirector::hako6KAI,
        &GameDirector::HINT3,    &GameDirector::boxS6KAI,   &GameDirector::HINT4};
    const char* const names[] = {"hako2KAI", "tobira4KAI", "toile5KAI", "stYYY", "saku6KAI",
                                 "hako6KAI", "HINT3",      "boxS6KAI",  "HINT4"};
    bool known = false;
    for (std::size_t i = 0; i < std::size(names); ++i)
      if (flag == names[i]) {
        g.*fields[i] = 1;
        known = true;
      }
    // Catches a misspelt flag in the table, which would otherwise leave the row testing less
    // progress than it claims. ASSERT needs a function returning void, so apply cannot hand back a
    // result.
    ASSERT_TRUE(known) << flag;
  }
}

// Used for trace messages, to name the failing row by its flags.
std::string joined(const std::vector<std::string>& flags) {
  std::string s;
  for (const std::string& f : flags) s += f + " ";
  return s;
}

TEST(HintTable, TheFirstRowStillOpenForTheStageIsSpoken) {
  for (const Progress& p : kProgress) {
    SCOPED_TRACE("stage " + std::to_string(p.stage) + ": " + joined(p.done));
    // A new game for each row, since apply only sets flags and never clears those of the row
    // before.
    Game game;
    GameDirector& g = game.g();
    apply(g, p);
    // One game serves both languages because hintFor is asked again after each change of LANtoJE.
    for (int language : {0, 1}) {
      g.LANtoJE = language;
      const auto hint = hintFor(g);
      const char* expected = language == 0 ? p.japanese : p.english;
      // Here the absence of a hint is the expected result, and it must hold in both languages.
      if (!expected) {
        EXPECT_FALSE(hint) << language;
        continue;
      }
      ASSERT_TRUE(hint) << language;
      EXPECT_EQ(hint->line2, expected);
      EXPECT_EQ(hint->line1, language == 0 ? "現状を打開する為のキーワードは・・・・・・"
                                           : "The hint keywords are...");
    }
  }
}

TEST(HintTable, EveryHintIsWrittenInAllFourLanguages) {
  // Sets, because several rows share a hint and a repeated line must count once.
  std::set<std::string> chinese, korean;
  for (const Progress& p : kProgress) {
    if (!p.japanese) continue;
    SCOPED_TRACE(p.japanese);
    Game game;
    GameDirector& g = game.g();
    apply(g, p);
    std::vector<std::string> lines;
    for (int language = 0; language < 4; ++language) {
      g.LANtoJE = language;
      const auto hint = hintFor(g);
      ASSERT_TRUE(hint) << language;
      EXPECT_FALSE(hint->line1.empty());
      EXPECT_FALSE(hint->line2.empty());
      // Pushed in order of language number, so lines[2] is the Chinese line and lines[3] the
      // Korean.
      lines.emplace_back(hint->line2);
    }
    // Equal lines collapse in the set, so a size of 4 means that no language borrows another's
    // text.
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 4u)
        << "each language has a line of its own";
    // Line 1 leads in ("the keywords are……"), line 2 names the two, quoted as each language
    // quotes: “” in Chinese, ‘’ in Korean.
    g.LANtoJE = 2;
    EXPECT_EQ(hintFor(g)->line1, "打破现状的关键词……");
    // rfind with position 0 can only match at the start, so this tests the line's beginning.
    EXPECT_EQ(lines[2].rfind("是“", 0), 0u) << lines[2];
    g.LANtoJE = 3;
    EXPECT_EQ(hintFor(g)->line1, "현 상황을 타개하기 위한 키워드는……");
    EXPECT_EQ(lines[3].rfind("‘", 0), 0u) << lines[3];
    // Japanese brackets or dots in a line would mean that part of the source text was carried over
    // untranslated.
    for (const std::string& line : {lines[2], lines[3]})
      for (const char* japanese : {"『", "』", "｢", "｣", "・"})
        EXPECT_EQ(line.find(japanese), std::string::npos) << line;
    if (std::string(p.japanese).find("囲われた") != std::string::npos) {
      // the count of the letters' enclosed areas, not "the enclosed number"
      EXPECT_EQ(lines[2], "是“箱子上的字母里”和“被围起来的区域个数”。");
      EXPECT_EQ(lines[3], "‘상자에 적힌 글자 안’과 ‘둘러싸인 부분의 개수’입니다.");
    }
    chinese.insert(lines[2]);
    korean.insert(lines[3]);
  }
  std::set<std::string> japanese;
  for (const Progress& p : kProgress)
    if (p.japanese) japanese.insert(p.japanese);
  // Sizes of sets, not numbers of rows, are compared. One Japanese line with two translations
  // would make the Chinese set larger, and two Japanese lines sharing one would make it smaller.
  EXPECT_EQ(chinese.size(), japanese.size()) << "one translation per Japanese line";
  EXPECT_EQ(korean.size(), japanese.size());
}

TEST(HintTable, LanguageOutsideTheFourGivesNoHint) {
  Game game;
  // -1 and 4 sit just outside the valid range 0 to 3, and 99 lies far beyond it.
  for (int language : {-1, 4, 99}) {
    game.g().LANtoJE = language;
    EXPECT_FALSE(hintFor(game.g())) << language;
  }
}

TEST(HintTable, NoHintStillBringsTheTapPromptAfterTheUsualPause) {
  Game game;
  GameDirector& g = game.g();
  // With item2[1] and hako2KAI both set, stage 0 has no row left, which is the table's first case
  // without a hint.
  g.item2[1] = 1;
  g.hako2KAI = 1;
  g.xFRONTs1->setText("before");
  game.session->call("HINTxx");
  EXPECT_EQ(g.xFRONTs1->text(), "before");
  EXPECT_FALSE(game.object("FRONTs1").shown());
  // The prompt comes 2.5 s after the call, just as it does after a spoken hint. Without it the
  // player would have no TAP to get back to the services.
  game.wait(2.499);
  EXPECT_FALSE(game.object("TAP").shown());
  game.wait(0.001);
  EXPECT_TRUE(game.object("TAP").shown());
}

}  // namespace
}  // namespace knobless::testing
