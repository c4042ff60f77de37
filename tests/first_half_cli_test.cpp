// The first half played through the harness as a player would, from the ice cream to the first
// door knob, with the lock targets read from assets/puzzles.json; after every stage the game is
// restarted and must come back with the progress it saved.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace knobless::testing {
namespace {

using nlohmann::json;

std::vector<int> digitsOf(long long n) {
  std::vector<int> out;
  for (; n > 0; n /= 10) out.insert(out.begin(), static_cast<int>(n % 10));
  return out;
}

// The saved fields a restart must bring back.
const char* const kSavedFields[] = {"hatu00",    "hako2KAI", "tobira4KAI", "toile5KAI",
                                    "kinko5KAI", "jyaSET",   "yokusouM",   "reiIRE",
                                    "HINTdoco",  "stYYY",    "item2",      "box"};

class FirstHalfThroughTheHarness : public ::testing::Test {
 protected:
  void step(const std::string& command) {
    const json a = cli.run(command);
    ASSERT_TRUE(a.value("ok", false)) << command << " -> " << a.dump();
  }
  void steps(std::initializer_list<std::string> commands) {
    for (const std::string& c : commands) ASSERT_NO_FATAL_FAILURE(step(c));
  }
  void pressTimes(const std::string& button, int times) {
    for (int i = 0; i < times; ++i) ASSERT_NO_FATAL_FAILURE(step("tap " + button));
  }
  std::string picture(const std::string& object) {
    const json p = cli.object(object)["picture"];
    return p.is_string() ? p.get<std::string>() : "";
  }
  bool holds(const std::string& item) {
    for (const json& slot : cli.get("box"))
      if (slot == item) return true;
    return false;
  }
  // One tap on the item's slot selects it; every item here lives on the first page.
  void select(const std::string& item) {
    const json box = cli.get("box");
    for (std::size_t k = 0; k < box.size(); ++k) {
      if (box[k] != item) continue;
      ASSERT_LT(k, 6u) << item;
      ASSERT_NO_FATAL_FAILURE(step("tap box" + std::to_string(k)));
      ASSERT_EQ(cli.get("onitem"), item);
      return;
    }
    FAIL() << "the bar does not hold " << item;
  }
  // A new game is faced with a call, since it would otherwise begin with the opening: through a
  // close-up of wall 4 and back the turn buttons appear. After a restart the title's start
  // button continues the saved game on wall 1, as a returning player does.
  void faceWall4() {
    if (restarted_)
      steps({"tap START", "wait 1.5", "tap boR"});
    else
      steps({"call BoR", "tap tobira4", "tap boS"});
    EXPECT_EQ(cli.get("viewIDO"), 4);
  }
  // What the store gave back must be what the game held when it last saved.
  void restartKeepsProgress() {
    json before;
    for (const char* f : kSavedFields) before[f] = cli.get(f);
    ASSERT_NO_FATAL_FAILURE(step("restart"));
    restarted_ = true;
    for (const char* f : kSavedFields) EXPECT_EQ(cli.get(f), before[f]) << f;
  }

  Cli cli;
  json targets = puzzles();
  bool restarted_ = false;
};

TEST_F(FirstHalfThroughTheHarness, ReachesTheFirstDoorKnobAndEverySaveRestores) {
  // Ice cream from the freezer, eaten down to its stick, whose back shows the pattern.
  faceWall4();
  steps({"tap boR", "tap rei3", "tap reiUa", "tap reiUa"});
  ASSERT_TRUE(holds("アイス"));
  steps({"tap itemZEN", "tap itemZEN", "tap itemZEN"});
  ASSERT_TRUE(holds("アイス棒"));
  ASSERT_FALSE(holds("アイス"));
  steps({"tap itemZEN"});
  EXPECT_EQ(picture("itemgazou"), "image1x1");
  steps({"tap batu"});
  ASSERT_NO_FATAL_FAILURE(restartKeepsProgress());

  // Box lock on the shelf: paint the pattern, take the memo.
  faceWall4();
  steps({"tap boR", "tap boR", "tap tana2", "tap hako2", "tap pass2"});
  const json boxLock = targets["box_lock"];
  for (std::size_t k = 0; k < boxLock.size(); ++k) {
    if (boxLock[k] == "black") {
      ASSERT_NO_FATAL_FAILURE(step("tap P2bo" + std::to_string(k + 1)));
    }
  }
  EXPECT_EQ(cli.get("hako2KAI"), 1);
  steps({"wait 3.4", "tap hakoAKE2"});
  ASSERT_TRUE(holds("紙１"));
  steps({"tap batu"});
  ASSERT_NO_FATAL_FAILURE(restartKeepsProgress());

  // The memo held up to the sun shows the door number.
  faceWall4();
  steps({"tap boL", "tap tobira1"});
  ASSERT_NO_FATAL_FAILURE(select("紙１"));
  steps({"tap sun1"});
  EXPECT_EQ(picture("ga001F1"), "kamiX1");
  EXPECT_EQ(cli.get("HINTdoco"), 2);
  steps({"tap boS"});
  ASSERT_NO_FATAL_FAILURE(restartKeepsProgress());

  // Door lock into the bathroom.
  faceWall4();
  steps({"tap tobira4", "tap nobu4"});
  const json door = targets["door_lock"];
  for (std::size_t k = 0; k < door.size(); ++k)
    ASSERT_NO_FATAL_FAILURE(pressTimes("P4bo" + std::to_string(k + 1), door[k].get<int>()));
  steps({"wait 4.3"});
  EXPECT_EQ(picture("ga001"), "ga05A");
  EXPECT_EQ(cli.get("tobira4KAI"), 1);
  ASSERT_NO_FATAL_FAILURE(restartKeepsProgress());

  // Meter lock on the toilet tank gives the tap.
  faceWall4();
  steps({"tap tobira4", "tap nobu4", "tap oku5", "tap toileH5"});
  const json meters = targets["meter_lock"];
  for (std::size_t k = 0; k < meters.size(); ++k)
    ASSERT_NO_FATAL_FAILURE(pressTimes("T5bo" + std::to_string(k + 1), meters[k].get<int>() - 1));
  steps({"wait 4"});
  ASSERT_TRUE(holds("蛇口"));
  steps({"tap batu"});
  ASSERT_NO_FATAL_FAILURE(restartKeepsProgress());

  // The tap fitted and turned fills the bath; the memo dipped in it becomes the wet paper.
  faceWall4();
  steps({"tap tobira4", "tap nobu4", "tap huro5"});
  ASSERT_NO_FATAL_FAILURE(select("蛇口"));
  steps({"tap jyagu5", "tap jyagu5", "wait 4.5"});
  EXPECT_EQ(picture("ga001F1"), "ga05huroX3X");
  ASSERT_NO_FATAL_FAILURE(select("紙１"));
  steps({"tap yokusou5", "wait 1.3"});
  ASSERT_TRUE(holds("紙２"));
  ASSERT_FALSE(holds("紙１"));
  steps({"tap batu", "tap boS"});
  EXPECT_EQ(cli.get("HINTdoco"), 3);
  ASSERT_NO_FATAL_FAILURE(restartKeepsProgress());

  // The wet paper held up to the sun shows the safe's turns.
  faceWall4();
  steps({"tap boL", "tap tobira1"});
  ASSERT_NO_FATAL_FAILURE(select("紙２"));
  steps({"tap sun1"});
  EXPECT_EQ(picture("ga001F1"), "kamiX2");
  steps({"tap boS"});
  ASSERT_NO_FATAL_FAILURE(restartKeepsProgress());

  // The safe: six turns, three after the first token, four after the second, and the last.
  faceWall4();
  steps({"tap tobira4", "tap nobu4", "tap tana5", "tap tanaT5", "tap kinko5", "tap kinkoT5"});
  const json safe = targets["safe_dial"];
  std::vector<int> turns = digitsOf(safe["first_checkpoint"].get<long long>());
  const std::vector<int> second = digitsOf(safe["second_checkpoint"].get<long long>());
  const std::vector<int> final = digitsOf(safe["final_value"].get<long long>());
  turns.insert(turns.end(), second.begin() + 1, second.end());
  turns.insert(turns.end(), final.begin() + 1, final.end());
  turns.push_back(safe["last_direction"].get<int>());
  ASSERT_EQ(turns.size(), 14u);
  for (int d : turns) ASSERT_NO_FATAL_FAILURE(step(d == 1 ? "tap KboR" : "tap KboL"));
  EXPECT_EQ(cli.get("kinko5KAI"), 1);
  steps({"wait 3", "tap kinkoT5"});
  ASSERT_TRUE(holds("ドアノブ"));
  EXPECT_EQ(cli.get("item2")[5], 1);
  steps({"tap batu", "tap boS"});
  EXPECT_EQ(cli.get("HINTdoco"), 4);
  ASSERT_NO_FATAL_FAILURE(restartKeepsProgress());
  EXPECT_TRUE(holds("ドアノブ"));
}

}  // namespace
}  // namespace knobless::testing
