// The room clue pictures against the lock targets the game plays with: what each picture shows
// is read back from its drawing, and the committed pictures are what the generators make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace knobless {
namespace {

// Reads the SVG drawings as text and pulls the clues out of their class and data attributes with
// regular expressions. picture loads a drawing, matches turns each hit into its capture groups,
// and the tests compare these in document order with the lock values from targets(). A clue is
// therefore tied to both the markup and the order in which the drawing lists its elements. The
// last test runs the picture generator in check mode instead of reading a drawing.
std::string picture(const std::string& name) {
  std::ifstream in(std::string(KNOBLESS_ASSETS) + "/pictures/" + name + ".svg");
  std::stringstream text;
  text << in.rdbuf();
  // A file that cannot be opened also yields empty text, so this one check covers both a missing
  // and an empty drawing.
  if (text.str().empty()) throw std::runtime_error("no drawing for " + name);
  return text.str();
}

// Every match of `pattern` in document order, as its capture groups.
std::vector<std::vector<std::string>> matches(const std::string& svg, const std::string& pattern) {
  std::vector<std::vector<std::string>> out;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
       ++it) {
    // Copied into strings because the sub-matches point into svg, which several callers pass as a
    // temporary.
    std::vector<std::string> groups;
    // Starts at 1 because group 0 is the whole match.
    for (std::size_t g = 1; g < it->size(); ++g) groups.push_back((*it)[g]);
    out.push_back(groups);
  }
  return out;
}

const PuzzleTargets& targets() {
  return testing::realSettings().puzzles;
}

TEST(RoomClues, PaperOneInTheSunShowsTheDoorNumber) {
  const auto digits = matches(picture("kamiX1"), R"(class="clue-digit"[^>]*>(\d)<)");
  // Must be an ASSERT: the loop below indexes doorLock by the number of digits drawn.
  ASSERT_EQ(digits.size(), targets().doorLock.size());
  for (std::size_t k = 0; k < digits.size(); ++k)
    EXPECT_EQ(digits[k][0], std::to_string(targets().doorLock[k])) << "digit " << k + 1;
}

TEST(RoomClues, TheWallFishCarryTheMeterValuesInTheMetersColours) {
  const std::vector<std::string> colours = {"red", "blue", "yellow", "green", "purple"};
  // the decoration in its close-up and in every view that shows it
  for (const char* name : {"ga03kabe", "ga03kabeY", "ga03A", "ga03AY", "ga03hidari"}) {
    const std::string svg = picture(name);
    // The pattern itself contains a bracket followed by a quote, which would end a plain raw
    // string, hence the re delimiter.
    const auto fish = matches(svg, R"re(<g class="clue-fish" data-colour="(\w+)">)re");
    ASSERT_EQ(fish.size(), 5u) << name;
    std::size_t from = 0;
    for (std::size_t k = 0; k < 5; ++k) {
      EXPECT_EQ(fish[k][0], colours[k]) << name << ": fish " << k + 1;
      const std::size_t start = svg.find("class=\"clue-fish\"", from);
      // The first closing tag is taken as the end of the fish, so bubbles inside a fish must not
      // come after a nested group.
      const std::size_t end = svg.find("</g>", start);
      int bubbles = 0;
      // When no bubble is left, find returns npos, the largest value, which also ends the loop.
      for (std::size_t at = svg.find("class=\"bubble\"", start); at < end;
           at = svg.find("class=\"bubble\"", at + 1))
        ++bubbles;
      EXPECT_EQ(bubbles, targets().meterLock[k]) << name << ": bubbles over fish " << k + 1;
      // The next search starts behind this fish, so its bubbles are not counted twice.
      from = end;
    }
  }
  // the meter panel puts the same colours over meters 1 to 5
  const std::string panel = picture("ga05meta");
  std::size_t at = 0;
  for (const std::string& c : colours) {
    const std::string fill = "fill=\"" +
                             std::string(c == "red"      ? "#d8432f"
                                         : c == "blue"   ? "#3f7fd0"
                                         : c == "yellow" ? "#f2cf3c"
                                         : c == "green"  ? "#7bb36a"
                                                         : "#8a6bb8") +
                             "\"";
    // Each search starts where the previous colour was found, which enforces the order. Once one
    // is missing, at stays npos and the later colours fail as well.
    at = panel.find(fill, at);
    EXPECT_NE(at, std::string::npos) << "the meter panel lacks the " << c << " fish, in order";
  }
}

TEST(RoomClues, PaperTwoInTheSunShowsTheSafeTurnsInTheirGroups) {
  const SafeDialTarget& dial = targets().safeDial;
  // A checkpoint holds the previous token as its first digit; each other digit is one turn.
  const std::string first = std::to_string(dial.firstCheckpoint);
  const std::string second = std::to_string(dial.secondCheckpoint);
  const std::string final = std::to_string(dial.finalValue);
  // Confirms that the leading digit really is the previous token before substr(1) drops it below.
  // With a token of 3, for example, a checkpoint of 312 would leave "12", the turns R and L.
  ASSERT_EQ(second.substr(0, 1), std::to_string(dial.firstToken));
  ASSERT_EQ(final.substr(0, 1), std::to_string(dial.secondToken));
  std::vector<std::string> expected = {first, second.substr(1), final.substr(1),
                                       std::to_string(dial.lastDirection)};
  // A digit other than 1 or 2 becomes '?', which the drawn side never produces, so the comparison
  // fails visibly.
  for (std::string& group : expected)
    for (char& c : group) c = c == '1' ? 'R' : c == '2' ? 'L' : '?';

  std::vector<std::string> drawn;
  // One pattern finds both groups and arrows, so they arrive in document order. The sequence
  // group, R, L, group, R becomes {"RL", "R"}; an arrow ahead of the first group is dropped.
  for (const auto& m : matches(picture("kamiX2"), R"re(class="arrow-(group|R|L)")re")) {
    if (m[0] == "group")
      drawn.emplace_back();
    else if (!drawn.empty())
      drawn.back() += m[0];
  }
  EXPECT_EQ(drawn, expected);
}

TEST(RoomClues, TheBathroomJarsSpellTheFenceSymbols) {
  // Both drawings of the shelf must carry the same symbols in the same order.
  for (const char* name : {"ga05tanaB", "ga05tanaBY"}) {
    const auto jars = matches(picture(name), R"re(class="clue-jar" data-symbol="([^"]+)")re");
    ASSERT_EQ(jars.size(), targets().fenceLock.size()) << name;
    for (std::size_t k = 0; k < jars.size(); ++k)
      EXPECT_EQ(jars[k][0], targets().fenceLock[k]) << name << ": jar " << k + 1;
  }
}

TEST(RoomClues, TheLetterPanelsKeyTeachesCountingClosedAreasAndTheWordsGiveTheBoxDigits) {
  // Closed areas of capital letters as they are printed (sans-serif).
  const std::map<char, int> holes = {{'A', 1}, {'B', 2}, {'D', 1}, {'O', 1},
                                     {'P', 1}, {'Q', 1}, {'R', 1}};
  // Letters absent from the table count as having no closed area.
  const auto holesOf = [&](char c) { return holes.count(c) ? holes.at(c) : 0; };
  const std::string svg = picture("ga06hakoPL");

  // The key: each letter with its closed areas filled and their count written beside it.
  const auto keys = matches(svg, R"re(<g class="clue-key" data-letter="([A-Z])">([\s\S]*?)</g>)re");
  // The body is matched with [\s\S] because a dot does not cross line breaks; the lazy repeat
  // stops at the first closing tag.
  ASSERT_GE(keys.size(), 2u) << "the panel shows no worked key";
  // Each flag needs just one key letter that contradicts the wrong reading. B has two areas, so it
  // rules out one per letter, but it is also second in the alphabet. D has one area and is fourth,
  // which rules out alphabet places. A and B alone would fail the second check.
  bool notLetterCount = false, notAlphabet = false;
  for (const auto& key : keys) {
    const char letter = key[0][0];
    const auto areas = matches(key[1], R"re(class="(clue-area)")re");
    const auto written = matches(key[1], R"re(class="clue-key-count"[^>]*>(\d)<)re");
    ASSERT_EQ(written.size(), 1u) << letter;
    EXPECT_EQ(static_cast<int>(areas.size()), std::stoi(written[0][0]))
        << letter << ": filled areas against the count written";
    EXPECT_EQ(static_cast<int>(areas.size()), holesOf(letter)) << letter;
    notLetterCount |= areas.size() != 1;
    notAlphabet |= static_cast<int>(areas.size()) != letter - 'A' + 1;
  }
  // The key must rule out the readings a player tries first.
  EXPECT_TRUE(notLetterCount) << "the key also reads as counting letters";
  EXPECT_TRUE(notAlphabet) << "the key also reads as places in the alphabet";

  const auto words = matches(svg, R"re(class="clue-word" data-pos="(\w+)"[^>]*>([A-Z]+)<)re");
  const std::vector<std::string> positions = {"A1", "A2", "B1", "B2", "C1", "C2"};
  ASSERT_EQ(words.size(), positions.size());
  for (std::size_t k = 0; k < words.size(); ++k) {
    EXPECT_EQ(words[k][0], positions[k]);
    int count = 0;
    // Adds up the closed areas of the word: BOARD would give 2 + 1 + 1 + 1 + 1 = 6.
    for (char c : words[k][1]) count += holesOf(c);
    EXPECT_EQ(count, targets().rooftopBoxLock[k]) << words[k][0] << " " << words[k][1];
  }
}

// The hull's marks, left to right: each shape with the number written beside it.
std::vector<std::pair<std::string, std::string>> hullMarks(const std::string& svg) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& m :
       matches(svg, R"re(<g class="clue-mark" data-shape="(\w+)">((?:(?!</g>)[\s\S])*)</g>)re")) {
    const auto number = matches(m[1], R"re(class="clue-number"[^>]*>(\d+)<)re");
    out.emplace_back(m[0], number.size() == 1 ? number[0][0] : "");
  }
  return out;
}

TEST(RoomClues, TheLidShapesReadTheLidDigitsOffTheShipsHull) {
  // The close-up reads the cipher; the binoculars already show it, so the tap that leads there
  // is invited by what the player sees.
  const auto close = hullMarks(picture("ga06shipPX"));
  ASSERT_EQ(close.size(), 5u) << "the hull shows five shapes";
  EXPECT_EQ(hullMarks(picture("ga06shipXX")), close) << "the binoculars show other hull marks";
  std::map<std::string, std::string> hull(close.begin(), close.end());
  ASSERT_EQ(hull.size(), 5u) << "each shape once";
  std::string code;
  for (const auto& m :
       matches(picture("ga06boxPASS"), R"re(class="clue-lid-shape" data-shape="(\w+)")re")) {
    ASSERT_TRUE(hull.count(m[0])) << "the lid's " << m[0] << " is not on the hull";
    code += hull[m[0]];
  }
  std::string expected;
  for (std::int32_t d : targets().lidLock) expected += std::to_string(d);
  EXPECT_EQ(code, expected);
}

// Hue (degrees), saturation and value of "#rrggbb".
struct Hsv {
  double h, s, v;
};
Hsv hsvOf(const std::string& hex) {
  const double r = std::stoi(hex.substr(1, 2), nullptr, 16) / 255.0;
  const double g = std::stoi(hex.substr(3, 2), nullptr, 16) / 255.0;
  const double b = std::stoi(hex.substr(5, 2), nullptr, 16) / 255.0;
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
  double h = 0;
  if (d > 0) {
    if (hi == r)
      h = 60 * std::fmod((g - b) / d + 6, 6.0);
    else if (hi == g)
      h = 60 * ((b - r) / d + 2);
    else
      h = 60 * ((r - g) / d + 4);
  }
  return {h, hi > 0 ? d / hi : 0, hi};
}
// A colour a player names as the fish's: a clear colour of nearly the same hue.
bool readsAs(const std::string& colour, const std::string& fish) {
  const Hsv c = hsvOf(colour), f = hsvOf(fish);
  const double apart = std::fabs(c.h - f.h);
  return c.s > 0.3 && c.v > 0.3 && std::min(apart, 360 - apart) < 30;
}

TEST(RoomClues, NothingElseInTheRoomPairsTheFishColoursWithACount) {
  // The wall fish give each meter its number by colour: the drinks in the fridge and the books
  // on the shelf, which no lock uses, keep away from those colours. (The evening pictures are
  // the same drawings under the evening's warm grade.)
  const std::vector<std::pair<const char*, std::vector<const char*>>> rooms = {
      {"ga03kabe", {"ga03rei3", "ga02tana", "ga02A"}}};
  for (const auto& [decoration, others] : rooms) {
    const auto fish =
        matches(picture(decoration),
                R"re(<g class="clue-fish" data-colour="\w+"><\w+[^>]*fill="(#[0-9a-f]{6})")re");
    ASSERT_EQ(fish.size(), 5u) << decoration;
    for (const char* name : others) {
      const auto things = matches(
          picture(name), R"re(fill="(#[0-9a-f]{6})"[^>]*class="(drink-body|shelf-book)")re");
      EXPECT_GE(things.size(), 3u) << name;
      for (const auto& thing : things)
        for (const auto& f : fish)
          EXPECT_FALSE(readsAs(thing[0], f[0])) << name << ": a " << thing[1] << " in " << thing[0]
                                                << " reads as the fish in " << f[0];
    }
  }
}

TEST(RoomPictures, CommittedPicturesAreWhatTheGeneratorsDraw) {
  // Any change to the lock targets or a drawing must be followed by a rebuild of the pictures.
  const std::string tools = std::string(KNOBLESS_ASSETS) + "/../tools/art/build.py";
  // Needs python3 on the search path; without it the command returns non-zero and the test fails
  // just as for an outdated picture.
  const std::string command = "python3 '" + tools + "' --check ga0 kamiX Khari";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
}  // namespace knobless
