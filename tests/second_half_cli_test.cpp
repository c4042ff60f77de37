// The second half played through the harness in each language, with taps, waits and reads
// only: from a save holding the first knob, through the second confinement and every rooftop
// puzzle in order, to the end screen and back to a title that continues the finished game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace knobless::testing {
namespace {

using nlohmann::json;

// A first half played up to the safe: the ice stick, paper 2 and the first knob in slots 0-2.
const char* const kSaveWithFirstKnob = R"({
  "hatu00": 1, "HINTdoco": 4, "hako2KAI": 1, "tobira4KAI": 1, "toile5KAI": 1,
  "kinko5KAI": 1, "jyaSET": 1, "yokusouM": 1,
  "item2[0]": 1, "item2[1]": 1, "item2[2]": 1, "item2[3]": 1, "item2[4]": 1, "item2[5]": 1,
  "boxIN0": 2, "boxIN1": 4, "boxIN2": 6})";

// The fence's symbols from the start symbol "-", by the lock's cycling order.
const std::vector<std::string> kFromStart = {"■", "★", "●", "×", "▲", "＊", "\u2666\ufe0e", "-"};

class Player {
 public:
  explicit Player(Cli& cli) : cli_(cli) {}

  json operator()(const std::string& command) {
    json a = cli_.run(command);
    if (!a.value("ok", false)) throw std::runtime_error(command + " -> " + a.dump());
    return a;
  }
  void taps(std::initializer_list<const char*> names) {
    for (const char* n : names) (*this)(std::string("tap ") + n);
  }
  void press(const std::string& button, int times) {
    for (int i = 0; i < times; ++i) (*this)("tap " + button);
  }
  void wait(double seconds) { (*this)("wait " + std::to_string(seconds)); }
  json get(const std::string& field) { return (*this)("get " + field)["value"]; }
  bool visible(const std::string& name) { return (*this)("object " + name)["visible"] == true; }

  // Backs out of any close-up to the wall it belongs to.
  void backToWall() {
    for (int i = 0; i < 12 && visible("boS"); ++i) (*this)("tap boS");
  }
  void face(int wall) {
    for (int i = 0; i < 4 && get("viewIDO") != wall; ++i) (*this)("tap boL");
    if (get("viewIDO") != wall)
      throw std::runtime_error("cannot face wall " + std::to_string(wall));
  }
  // A tap on the item's slot, turning pages as needed.
  void select(const std::string& item) {
    const json box = get("box");
    for (int k = 0; k < static_cast<int>(box.size()); ++k) {
      if (box[k] != item) continue;
      for (int i = 0; i < 3 && get("itemboxABC") != k / 6; ++i) (*this)("tap box6");
      (*this)("tap box" + std::to_string(k % 6));
      if (get("onitem") != item) throw std::runtime_error("could not select " + item);
      return;
    }
    throw std::runtime_error("not in the bar: " + item);
  }
  bool holds(const std::string& item) {
    for (const json& slot : get("box"))
      if (slot == item) return true;
    return false;
  }
  // Closes the close-up a giver opened, after checking what it gave.
  void took(const std::string& item) {
    if (!holds(item)) throw std::runtime_error("not given: " + item);
    (*this)("tap batu");
  }
  void toOutside() {
    backToWall();
    face(1);
    taps({"tobira1"});
  }
  void toRooftop() {
    toOutside();
    taps({"Soku6", "Sokuoku6", "hasigo6", "hasiUE6"});
  }

 private:
  Cli& cli_;
};

std::string writePrefs(const std::string& language) {
  // The process id keeps two suites run at once on one machine from sharing the save.
  const std::string path =
      ::testing::TempDir() + "second_half_" + language + "_" + std::to_string(::getpid()) + ".json";
  std::ofstream(path) << kSaveWithFirstKnob;
  return path;
}

void confinement(Player& p) {
  p.face(3);
  p.taps({"hidari3", "tobira3", "nobu3"});
  p.select("ドアノブ");
  p.taps({"nobuSET"});
  p.wait(3);
  for (int i = 0; i < 40 && p.get("tZENcon") != 25; ++i) {
    p("tap tZEN");
    if (p.get("tZENcon") == 11000) p.wait(3);
  }
}

void rooftopPuzzles(Player& p, const json& targets) {
  // Fence lock.
  p.toOutside();
  p.taps({"Soku6", "Sokuoku6", "sakuP6"});
  const char* fence[] = {"S6boU1", "S6boU2", "S6boU3", "S6boS1", "S6boS2", "S6boS3"};
  for (std::size_t pos = 0; pos < 6; ++pos) {
    const auto it = std::find(kFromStart.begin(), kFromStart.end(), targets["fence_lock"][pos]);
    p.press(fence[pos], static_cast<int>(it - kFromStart.begin()) + 1);
  }
  p.wait(4);

  // Rooftop box lock: the harpoon.
  p.taps({"hasigo6", "hasiUE6", "ueL6", "hako6", "hakoL6", "boS", "hakoR6"});
  const char* box[] = {"HP6A1", "HP6A2", "HP6B1", "HP6B2", "HP6C1", "HP6C2"};
  for (std::size_t d = 0; d < 6; ++d) p.press(box[d], targets["rooftop_box_lock"][d]);
  p.wait(5.5);
  p.took("モリ");

  // The coin under the bed.
  p.backToWall();
  p.face(3);
  p.taps({"hidari3", "bed3", "sita3"});
  p.select("モリ");
  p.taps({"coinHE3"});
  p.wait(3);
  p.took("コイン");

  // The binoculars and the ship.
  p.toRooftop();
  p.taps({"ueR6", "sou6", "souS6"});
  p.select("コイン");
  p.taps({"souK6"});
  p.wait(1.5);
  p.taps({"boS", "souU6", "ship6"});

  // Lid lock: the bath ball.
  p.toOutside();
  p.taps({"boxS6", "huta6"});
  const char* lid[] = {"SB6bo1", "SB6bo2", "SB6bo3", "SB6bo4", "SB6bo5", "SB6bo6"};
  for (std::size_t d = 0; d < 6; ++d) p.press(lid[d], targets["lid_lock"][d]);
  p.wait(6.5);
  p.took("バスボール");

  // The bath ball in the bath, then the small box opened with the ice stick.
  p.backToWall();
  p.face(4);
  p.taps({"tobira4", "nobu4", "huro5"});
  p.select("バスボール");
  p.taps({"yokusou5"});
  p.wait(5.5);
  if (!p.holds("小箱")) throw std::runtime_error("no small box");
  p.taps({"itemZEN"});
  p.select("アイス棒");
  p.taps({"itemZEN"});
  p.wait(6);
  p.took("鍵１");

  // Key 1 on the clear case: the bird takes it.
  p.toRooftop();
  p.taps({"ueR6", "Lbox6"});
  p.select("鍵１");
  p.taps({"LHbo6"});
  p.wait(8);

  // The empty box at the pool, then into the freezer.
  p.toRooftop();
  p.taps({"ueL6"});
  p.select("空小箱");
  p.taps({"pool6"});
  p.wait(2);
  p.took("小箱水");
  p.backToWall();
  p.face(3);
  p.taps({"rei3", "reiUa"});
  p.select("小箱水");
  p.taps({"reiX6", "boS", "rei3", "reiUa", "reiX6"});
  p.wait(2);
  p.took("鍵２");

  // The ice key opens the clear case.
  p.toRooftop();
  p.taps({"ueR6", "Lbox6"});
  p.select("鍵２");
  p.taps({"LHbo6"});
  p.wait(6.5);
  p.took("ドアノブ２");
}

void finalEscape(Player& p) {
  p.backToWall();
  p.face(3);
  p.taps({"hidari3", "tobira3", "nobu3"});
  p.select("ドアノブ２");
  p.taps({"nobuSET"});
  p.wait(3);
  for (int i = 0; i < 4; ++i) {
    p("tap opBO");
    p.wait(0.6);
  }
  p.wait(11.1);
}

class SecondHalfThroughTheHarness : public ::testing::TestWithParam<const char*> {};

TEST_P(SecondHalfThroughTheHarness, FromTheFirstKnobToTheEndScreenAndBackToTheTitle) {
  const std::string language = GetParam();
  const std::string prefs = writePrefs(language);
  HarnessOptions options;
  options.prefsPath = prefs;
  options.language = language;
  Cli cli(options);
  Player p(cli);
  const json targets = puzzles();
  const std::map<std::string, const char*> panel = {
      {"ja", "LANboJ"}, {"en", "LANboE"}, {"zh", "LANboC"}, {"ko", "LANboK"}};
  try {
    p.taps({"LANGE", panel.at(language), "START"});
    p.wait(2);
    confinement(p);
    EXPECT_EQ(p.get("stYYY"), 1);
    EXPECT_EQ(p("prefs")["store"]["stYYY"], 1);
    EXPECT_EQ(p("object ga001")["picture"], "ga01AY");
    EXPECT_TRUE(p.visible("tobira1"));

    rooftopPuzzles(p, targets);
    for (const char* flag :
         {"saku6KAI", "hako6KAI", "sou6KAI", "HINT3", "boxS6KAI", "TORI", "HINT4", "Lbox6KAI"})
      EXPECT_EQ(p.get(flag), 1) << flag;
    EXPECT_TRUE(p.holds("鍵２"));  // the ice key is kept

    finalEscape(p);
    EXPECT_TRUE(p.visible("Rwaku"));
    p.taps({"RheNO"});
    for (const char* b : {"ENDboRE", "ENDboTAI", "ENDboHOKA"}) EXPECT_TRUE(p.visible(b)) << b;
    EXPECT_TRUE(p.visible("GAendBO"));

    p.taps({"ENDboTAI"});
    p.wait(1.5);
    EXPECT_TRUE(p.visible("GAstart"));
    EXPECT_FALSE(p.visible("GAendBO"));
    p.taps({"START"});
    p.wait(2);
    EXPECT_EQ(p.get("stYYY"), 1);
    EXPECT_TRUE(p.holds("ドアノブ２"));
    EXPECT_EQ(p("object ga001")["picture"], "ga01AY");
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
  std::remove(prefs.c_str());
}

// Without any ad the sequence goes on by itself 3 s after the ad break, as with one.
TEST(SecondConfinementThroughTheHarness, GoesOnWithoutAnAd) {
  const std::string prefs = writePrefs("no_ads");
  HarnessOptions options;
  options.prefsPath = prefs;
  options.ads = false;
  Cli cli(options);
  Player p(cli);
  try {
    p.taps({"START"});
    p.wait(2);
    confinement(p);
    EXPECT_EQ(p.get("stYYY"), 1);
    EXPECT_TRUE(p("events")["events"].dump().find("rewarded_video") == std::string::npos);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
  std::remove(prefs.c_str());
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, SecondHalfThroughTheHarness,
                         ::testing::Values("ja", "en", "zh", "ko"));

}  // namespace
}  // namespace knobless::testing
