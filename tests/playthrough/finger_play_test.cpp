// The whole walkthrough played by fingers: every tap of the solution lands inside its object's
// hit area by the shared input rules, and on every screen on the way each tappable object has
// a fingertip's square of its own (44 CSS px on a 360 x 640 phone) that no other area touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "frontends/input_rules.h"
#include "game_fixture.h"
#include "solution.h"

namespace knobless::testing {
namespace {

constexpr int kStep = 8;  // the sampling grid, in canvas points
constexpr int kColumns = kCanvasWidth / kStep, kRows = kCanvasHeight / kStep;
constexpr int kWindow = kMinHitSide / kStep;  // a fingertip in grid points

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A fingertip's square where every sampled point taps the object, as its centre; or nullopt.
std::optional<std::pair<int, int>> fingertip(const HitMap& map, const HitArea& a) {
  // Prefix sums of the grid points that tap the object.
  std::vector<int> sum((kColumns + 1) * (kRows + 1), 0);
  auto at = [&](int c, int r) -> int& { return sum[r * (kColumns + 1) + c]; };
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      at(c + 1, r + 1) = at(c, r + 1) + at(c + 1, r) - at(c, r) +
                         (map.targetAt(c * kStep + kStep / 2, r * kStep + kStep / 2) == a.object);
  const int full = kWindow * kWindow;
  for (int r = 0; r + kWindow <= kRows; ++r)
    for (int c = 0; c + kWindow <= kColumns; ++c)
      if (at(c + kWindow, r + kWindow) - at(c, r + kWindow) - at(c + kWindow, r) + at(c, r) == full)
        return std::pair{c * kStep + kMinHitSide / 2, r * kStep + kMinHitSide / 2};
  return std::nullopt;
}

// What is wrong with a screen's hit areas, one line each.
std::vector<std::string> faults(const HitMap& map) {
  std::vector<std::string> out;
  const auto& areas = map.areas();
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const HitArea& a = areas[i];
    const std::string name = a.object->name();
    if (a.area.w < kMinHitSide || a.area.h < kMinHitSide)
      out.push_back(name + " is " + std::to_string(a.area.w) + " x " + std::to_string(a.area.h));
    if (!fingertip(map, a)) out.push_back(name + " has no fingertip's square of its own");
    for (std::size_t j = i + 1; j < areas.size(); ++j)
      if (overlap(a.area, areas[j].area) && !overlap(a.object->rect, areas[j].object->rect))
        out.push_back(name + " and " + areas[j].object->name() + " overlap beside their pictures");
  }
  return out;
}

std::string screenKey(const HitMap& map) {
  std::ostringstream key;
  for (const HitArea& a : map.areas())
    key << a.object->name() << ' ' << a.area.x << ' ' << a.area.y << ' ' << a.area.w << ' '
        << a.area.h << ';';
  return key.str();
}

TEST(FingerPlay, TheWalkthroughPlaysByFingersAndEveryScreenHasFingertipAreas) {
  const std::vector<std::string>& transcript = solutionTranscript("ja");
  ASSERT_FALSE(transcript.empty());
  Game game("ja");
  InputRules input(*game.session, nullptr);
  std::set<std::string> screens;
  std::vector<std::string> problems;
  for (std::size_t step = 0; step < transcript.size(); ++step) {
    const std::string& action = transcript[step];
    const HitMap map = input.hitMap();
    if (screens.insert(screenKey(map)).second)
      for (const std::string& f : faults(map))
        problems.push_back("before action " + std::to_string(step) + " (" + action + "): " + f);
    if (action.rfind("wait ", 0) == 0) {
      game.wait(std::stod(action.substr(5)));
      continue;
    }
    ASSERT_EQ(action.rfind("tap ", 0), 0u) << action;
    const std::string name = action.substr(4);
    const SceneObject* target = game.scene().find(name);
    ASSERT_NE(target, nullptr) << name;
    const auto area = map.find(target);
    ASSERT_TRUE(area) << "action " << step << ": no finger can reach " << name;
    const auto point = fingertip(map, *area);
    ASSERT_TRUE(point) << "action " << step << ": " << name << " has no square of its own";
    input.pointerDown(1, point->first + 0.5, point->second + 0.5);
    ASSERT_EQ(input.pointerUp(1, point->first + 0.5, point->second + 0.5), target)
        << "action " << step;
  }
  EXPECT_EQ(game.g().stYYY, 1) << "the evening half was reached";
  EXPECT_GT(screens.size(), 50u);
  for (const std::string& p : problems) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace knobless::testing
