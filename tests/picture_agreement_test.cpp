// The pictures of one thing against each other: every view that shows the desk, a clock or a
// thing the player opens draws it as its other views and the opening do, read back from the
// drawings themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace knobless {
namespace {

std::string picture(const std::string& name) {
  std::ifstream in(std::string(KNOBLESS_ASSETS) + "/pictures/" + name + ".svg");
  std::stringstream text;
  text << in.rdbuf();
  if (text.str().empty()) throw std::runtime_error("no drawing for " + name);
  return text.str();
}

std::vector<std::vector<std::string>> matches(const std::string& text, const std::string& pattern) {
  std::vector<std::vector<std::string>> out;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it) {
    std::vector<std::string> groups;
    for (std::size_t g = 1; g < it->size(); ++g) groups.push_back((*it)[g]);
    out.push_back(groups);
  }
  return out;
}

// The angle of a hand drawn from (x1, y1) to (x2, y2), clockwise from twelve, in degrees.
double handAngle(const std::vector<std::string>& line) {
  const double dx = std::stod(line[2]) - std::stod(line[0]);
  const double dy = std::stod(line[3]) - std::stod(line[1]);
  const double a = std::atan2(dx, -dy) * 180 / M_PI;
  return a < 0 ? a + 360 : a;
}

// The time each clock of a picture shows, as "h:mm" on a twelve-hour face, read off its hands.
std::vector<std::string> clockTimes(const std::string& svg) {
  const std::string coords = R"re( x1="([-\d.]+)" y1="([-\d.]+)" x2="([-\d.]+)" y2="([-\d.]+)")re";
  const auto hours = matches(svg, "<line class=\"clock-hour\"" + coords);
  const auto minutes = matches(svg, "<line class=\"clock-minute\"" + coords);
  EXPECT_EQ(hours.size(), minutes.size());
  std::vector<std::string> out;
  for (std::size_t k = 0; k < std::min(hours.size(), minutes.size()); ++k) {
    const int minute = static_cast<int>(std::lround(handAngle(minutes[k]) / 6)) % 60;
    // the hour hand has moved on by the minutes past the hour
    const double hourAngle = handAngle(hours[k]) - minute * 0.5;
    const int hour = static_cast<int>(std::lround(hourAngle / 30)) % 12;
    EXPECT_NEAR(hourAngle, hour * 30.0 + (hour == 0 && hourAngle > 180 ? 360 : 0), 1.0)
        << "the hour hand lies between two hours";
    out.push_back(std::to_string(hour == 0 ? 12 : hour) + ":" + (minute < 10 ? "0" : "") +
                  std::to_string(minute));
  }
  return out;
}

TEST(PicturesAgree, EveryPictureOfTheShipShowsTheSameShip) {
  // One drawing at every size: what the close-up shows, a window's view of the ship shows too.
  const auto count = [](const std::string& svg, const std::string& what) {
    return matches(svg, "class=\"" + what + "\"").size();
  };
  const std::vector<std::string> parts = {"porthole", "ship-funnel", "ship-mast", "ship-flag",
                                          "clue-mark"};
  const std::string close = picture("ga06shipPX");
  ASSERT_EQ(count(close, "ship"), 1u);
  ASSERT_GT(count(close, "porthole"), 0u);
  int ships = 0;
  for (const auto& file :
       std::filesystem::directory_iterator(std::string(KNOBLESS_ASSETS) + "/pictures")) {
    if (file.path().extension() != ".svg") continue;
    const std::string name = file.path().stem().string();
    const std::string svg = picture(name);
    // each ship is the stretch from its group's start to the next ship's (or the end)
    for (std::size_t at = svg.find("<g class=\"ship\" "); at != std::string::npos;) {
      const std::size_t next = svg.find("<g class=\"ship\" ", at + 1);
      const std::string ship = svg.substr(at, next == std::string::npos ? next : next - at);
      ++ships;
      for (const std::string& part : parts)
        EXPECT_EQ(count(ship, part), count(close, part)) << name << ": " << part;
      at = next;
    }
  }
  // the binoculars, the windows of the room, the bathroom and the screens around the game
  EXPECT_GE(ships, 10);
}

TEST(PicturesAgree, EveryClockShowsTheHourOfItsLight) {
  // The opening gives the hour of the afternoon in figures; the room's clocks show it by day,
  // and ten to six at dusk, the wall clock and the alarm clock left on the desk alike.
  const auto written = matches(picture("GAop2"), R"re(>(\d\d):(\d\d)<)re");
  ASSERT_EQ(written.size(), 1u) << "the opening writes the hour";
  const int hour = std::stoi(written[0][0]) % 12;
  const std::string afternoon = std::to_string(hour == 0 ? 12 : hour) + ":" + written[0][1];
  for (const char* name : {"opE2", "opC2", "opK2"})
    EXPECT_EQ(matches(picture(name), R"re(>(\d\d:\d\d)<)re").at(0).at(0),
              written[0][0] + ":" + written[0][1])
        << name;
  const std::vector<std::pair<const char*, std::string>> clocks = {
      {"ga03A", afternoon}, {"ga03tokei", afternoon}, {"ga01C", afternoon},
      {"ga03AY", "5:50"},   {"ga01AY", "5:50"},       {"ga01tukueY", "5:50"}};
  for (const auto& [name, time] : clocks)
    EXPECT_EQ(clockTimes(picture(name)), std::vector<std::string>{time}) << name;
}

TEST(PicturesAgree, TheDeskKeepsWhatTheGuestSetOutOnIt) {
  // The cut scene sets the wine, a glass and the alarm clock on the desk; the evening's wall
  // and the desk's close-up show them, and the afternoon's before it does not.
  const auto things = [](const std::string& name) {
    std::set<std::string> out;
    for (const auto& m : matches(picture(name), R"re(class="desk-thing" data-thing="([\w-]+)")re"))
      out.insert(m[0]);
    return out;
  };
  const std::set<std::string> setOut = things("ga01C");
  EXPECT_EQ(setOut, (std::set<std::string>{"wine", "glass", "alarm-clock"}));
  EXPECT_EQ(things("ga01AY"), setOut);
  EXPECT_EQ(things("ga01tukueY"), setOut);
  EXPECT_TRUE(things("ga01A").empty());
  EXPECT_TRUE(things("ga01tukue").empty());
}

std::vector<std::string> states(const std::string& svg, const std::string& thing) {
  std::vector<std::string> out;
  for (const auto& m : matches(svg, "class=\"" + thing + "\" data-state=\"(\\w+)\""))
    out.push_back(m[0]);
  return out;
}

TEST(PicturesAgree, WhatThePlayerOpensIsDrawnOpenInEveryViewOfIt) {
  // Each thing's shut pictures, and the pictures the game shows once it is open: an evening
  // picture (it is open by then) or the overlay a view lays over its day picture.
  const struct Thing {
    const char* thing;
    std::vector<const char*> shut, open;
  } kThings[] = {
      {"shelf-box", {"ga02A", "ga02tana"}, {"ga02AB", "ga02tanaB", "ga02AY", "ga02tanaY"}},
      {"bath-door", {"ga04A", "ga04tobiraA"}, {"ga04AB", "ga04tobiraB", "ga04AY", "ga04tobiraAY"}},
      {"cabinet-safe", {"ga05tanaB"}, {"ga05tanaC", "ga05tanaCX", "ga05tanaBY"}},
  };
  for (const Thing& t : kThings) {
    for (const char* name : t.shut)
      EXPECT_EQ(states(picture(name), t.thing), std::vector<std::string>{"shut"}) << name;
    for (const char* name : t.open)
      EXPECT_EQ(states(picture(name), t.thing), std::vector<std::string>{"open"}) << name;
  }
  // The bath door's plate reads 0000 while shut (as its lock starts) and the lock's dashes once
  // open; the open safe holds the knob only where the game shows it untaken.
  const auto zeros = [](const std::string& name) {
    return matches(picture(name), R"re(class="door-lock-digit"[^>]*>0<)re").size();
  };
  EXPECT_EQ(zeros("ga04tobiraA"), 4u);
  EXPECT_EQ(zeros("ga04tobiraB"), 0u);
  EXPECT_EQ(zeros("ga04tobiraAY"), 0u);
  EXPECT_EQ(matches(picture("ga05tanaCX"), R"re(class="safe-knob")re").size(), 1u);
  EXPECT_EQ(matches(picture("ga05tanaC"), R"re(class="safe-knob")re").size(), 0u);
  EXPECT_EQ(matches(picture("ga05tanaBY"), R"re(class="safe-knob")re").size(), 0u);
}

TEST(PicturesAgree, TheOpenTankShowsItsMetersAtTheValuesThatOpenedIt) {
  // The small panel on the tank is drawn in the lock's own coordinates: each needle is the
  // scene's mark of one meter at one value, moved up by the room area's top.
  std::map<std::vector<int>, std::pair<int, int>> marks;  // rect -> meter, value
  std::ifstream in(std::string(KNOBLESS_ASSETS) + "/scene.json");
  std::stringstream text;
  text << in.rdbuf();
  for (const auto& m :
       matches(text.str(), R"re("name": "m(\d)m(\d)", "rect": \[(\d+), (\d+), (\d+), (\d+)\])re"))
    marks[{std::stoi(m[2]), std::stoi(m[3]) - 120, std::stoi(m[4]), std::stoi(m[5])}] = {
        std::stoi(m[0]), std::stoi(m[1])};
  ASSERT_EQ(marks.size(), 25u);
  const auto needles = [&](const std::string& name) {
    std::map<int, int> out;  // meter -> value
    for (const auto& m :
         matches(picture(name), R"re(<rect x="([-\d.]+)" y="([-\d.]+)" width="([\d.]+)" )re"
                                R"re(height="([\d.]+)"[^>]*class="meter-needle")re")) {
      const std::vector<int> rect = {std::stoi(m[0]), std::stoi(m[1]), std::stoi(m[2]),
                                     std::stoi(m[3])};
      EXPECT_TRUE(marks.count(rect)) << name << ": a needle off the meters' marks";
      if (marks.count(rect)) out[marks[rect].first] = marks[rect].second;
    }
    return out;
  };
  std::map<int, int> solved;
  const auto& target = testing::realSettings().puzzles.meterLock;
  for (std::size_t k = 0; k < target.size(); ++k) solved[static_cast<int>(k) + 1] = target[k];
  for (const char* name : {"ga05toireB", "ga05toileBY", "ga05toireX", "ga05AY"})
    EXPECT_EQ(needles(name), solved) << name;
  // Shut, the tank shows no needle: the lock starts every one at 1 and is left at its target.
  for (const char* name : {"ga05toireA", "ga05toileY", "ga05A"})
    EXPECT_TRUE(needles(name).empty()) << name;
}

}  // namespace
}  // namespace knobless
