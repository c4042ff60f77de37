// The room hotspots and lock parts of the real scene against the pictures they lie on: each
// inside the room picture, none overlapping another shown at the same time, none unchecked.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace knobless {
namespace {

using nlohmann::json;

// Every view state of the rooms with the hotspots and lock labels it shows together, from the
// back map and the room handlers; the contact sheet renders the same table.
const json& views() {
  // Parsed on the first call and kept for the whole run, so the returned reference stays valid. A
  // file that cannot be opened or parsed makes parse throw, which fails the tests instead of
  // letting them loop over nothing.
  static const json doc = [] {
    std::ifstream in(std::string(KNOBLESS_ASSETS) + "/../tools/art/views.json");
    return json::parse(in);
  }();
  return doc;
}

// Given as x, y, width and height, so the picture covers x from 0 to 720 and y from 120 to 840.
constexpr Rect kRoomPicture{0, 120, 720, 720};

// The comparisons are strict, so rects that only share an edge do not overlap: with one ending at
// x 100 and the next starting there, 100 < 100 is false.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Edges may coincide, so a hotspot that ends exactly at y 840 still counts as inside the room
// picture.
bool inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

std::string describe(const Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
         std::to_string(r.h);
}

// The fixture builds and owns a new scene for each test, so references from object() must not
// outlive the test that asked for them.
class RoomLayout : public ::testing::Test {
 protected:
  const SceneObject& object(const std::string& name) {
    const SceneObject* o = scene_->find(name);
    // A name in the view table with no object in the scene ends the test with that name in the
    // message, where using the null pointer would be undefined.
    if (!o) throw std::runtime_error("the scene has no object " + name);
    return *o;
  }
  // at() throws when the key is absent, so each view needs both a hotspots and a labels list, even
  // if one is empty.
  std::vector<std::string> names(const json& view, const char* key) {
    return view.at(key).get<std::vector<std::string>>();
  }
  std::unique_ptr<Scene> scene_ = testing::realScene().build();
};

TEST_F(RoomLayout, HotspotsAndLockPartsLieOnTheRoomPicture) {
  for (const json& view : views()) {
    const std::string where = view.at("view");
    for (const char* key : {"hotspots", "labels"}) {
      for (const std::string& name : names(view, key)) {
        const Rect r = object(name).rect;
        EXPECT_TRUE(inside(r, kRoomPicture))
            << where << ": " << name << " at " << describe(r) << " leaves the picture";
      }
    }
  }
}

TEST_F(RoomLayout, HotspotsShownTogetherDoNotOverlap) {
  for (const json& view : views()) {
    const std::string where = view.at("view");
    // Hotspots are compared with hotspots and labels with labels, but not across the two lists,
    // because a label may share its button's rect, as on the box cells.
    for (const char* key : {"hotspots", "labels"}) {
      const auto shown = names(view, key);
      for (std::size_t i = 0; i < shown.size(); ++i) {
        // Starting past i tests each pair once and keeps a rect from being compared with itself.
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
          EXPECT_FALSE(overlap(object(shown[i]).rect, object(shown[j]).rect))
              << where << ": " << shown[i] << " overlaps " << shown[j];
        }
      }
    }
  }
}

TEST_F(RoomLayout, WallHotspotsLeaveTheTurnButtonsFree) {
  for (const json& view : views()) {
    // The "wall" key is optional and counts as false when absent, so only views marked with it are
    // held to this rule.
    if (!view.value("wall", false)) continue;
    for (const std::string& name : names(view, "hotspots")) {
      for (const char* turn : {"boL", "boR"}) {
        EXPECT_FALSE(overlap(object(name).rect, object(turn).rect))
            << view.at("view").get<std::string>() << ": " << name << " lies under " << turn;
      }
    }
  }
}

TEST_F(RoomLayout, LockLabelsSitOnTheirButtonsColumn) {
  // Each digit or symbol window has its button right below it, or is the button (box cells).
  const struct Lock {
    // Paired by index: labels[k] belongs to buttons[k], so both lists of a lock need the same
    // length and order.
    std::vector<std::string> labels, buttons;
  } locks[] = {
      {{"P2la1", "P2la2", "P2la3", "P2la4", "P2la5", "P2la6", "P2la7", "P2la8"},
       {"P2bo1", "P2bo2", "P2bo3", "P2bo4", "P2bo5", "P2bo6", "P2bo7", "P2bo8"}},
      {{"P4la1", "P4la2", "P4la3", "P4la4"}, {"P4bo1", "P4bo2", "P4bo3", "P4bo4"}},
      {{"S6laU1", "S6laU2", "S6laU3", "S6laS1", "S6laS2", "S6laS3"},
       {"S6boU1", "S6boU2", "S6boU3", "S6boS1", "S6boS2", "S6boS3"}},
      {{"HP6laA1", "HP6laA2", "HP6laB1", "HP6laB2", "HP6laC1", "HP6laC2"},
       {"HP6A1", "HP6A2", "HP6B1", "HP6B2", "HP6C1", "HP6C2"}},
      {{"SB6la1", "SB6la2", "SB6la3", "SB6la4", "SB6la5", "SB6la6"},
       {"SB6bo1", "SB6bo2", "SB6bo3", "SB6bo4", "SB6bo5", "SB6bo6"}},
  };
  for (const Lock& lock : locks) {
    for (std::size_t k = 0; k < lock.labels.size(); ++k) {
      const Rect label = object(lock.labels[k]).rect;
      const Rect button = object(lock.buttons[k]).rect;
      EXPECT_EQ(label.x, button.x) << lock.labels[k] << " is not above " << lock.buttons[k];
      EXPECT_TRUE(label == button || label.y + label.h <= button.y)
          << lock.labels[k] << " is not above " << lock.buttons[k];
    }
  }
}

TEST_F(RoomLayout, EveryLocksCellsSitCentredOnItsPlate) {
  // The plate is the rect the lock picture marks class="lock-plate"; a lock's cells are the
  // buttons and labels its view shows. Room pictures start at canvas x 0, so x compares as is.
  const std::regex plateRect(
      R"re(<rect x="([\d.]+)" y="[\d.]+" width="([\d.]+)"[^>]*class="lock-plate")re");
  // Views without labels are skipped, so the count is what notices a lock view that has lost its
  // labels in the table.
  int plates = 0;
  for (const json& view : views()) {
    const std::string where = view.at("view");
    const auto labels = names(view, "labels");
    if (labels.empty()) continue;  // only the lock views show labels
    std::ifstream in(std::string(KNOBLESS_ASSETS) + "/pictures/" +
                     view.at("picture").get<std::string>() + ".svg");
    const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::smatch plate;
    // The pattern needs x, y and width next to each other in that order, with the class later in
    // the same tag. The test must stop without a match, because the left edge and the width are
    // read from the captures below.
    ASSERT_TRUE(std::regex_search(svg, plate, plateRect)) << where << ": no lock plate drawn";
    ++plates;
    const double left = std::stod(plate[1]), right = left + std::stod(plate[2]);
    // Each bound starts at the far side of the picture, so the first cell replaces both.
    int lo = 720, hi = 0;
    auto cells = names(view, "hotspots");
    cells.insert(cells.end(), labels.begin(), labels.end());
    for (const std::string& name : cells) {
      const Rect r = object(name).rect;
      lo = std::min(lo, r.x);
      hi = std::max(hi, r.x + r.w);
    }
    EXPECT_GT(lo, left) << where << ": the cells leave the plate on the left";
    EXPECT_LT(hi, right) << where << ": the cells leave the plate on the right";
    // The centres may lie up to 2 units apart: cells from 100 to 300 have their centre at 200 and
    // still pass on a plate from 82 to 322, centre 202.
    EXPECT_NEAR((lo + hi) / 2.0, (left + right) / 2.0, 2.0)
        << where << ": cells " << lo << "-" << hi << " on a plate " << left << "-" << right;
  }
  EXPECT_EQ(plates, 6) << "box, door, meter, fence, lid and rooftop box locks";
}

TEST_F(RoomLayout, MeterMarksClimbTheirMeter) {
  // Marks are named by meter and then value, so m2m3 is value 3 of the meter above T5bo2.
  for (int k = 1; k <= 5; ++k) {
    const Rect button = object("T5bo" + std::to_string(k)).rect;
    for (int v = 1; v <= 5; ++v) {
      const Rect mark = object("m" + std::to_string(k) + "m" + std::to_string(v)).rect;
      // This is the strict test of overlap() on x alone: a mark needs to share some width with its
      // button, not to be centred on it.
      EXPECT_TRUE(mark.x < button.x + button.w && button.x < mark.x + mark.w)
          << "meter " << k << " value " << v << " is not over its button's column";
      EXPECT_LT(mark.y + mark.h, button.y) << "meter " << k << " value " << v;
      // Value 1 has no mark under it. From 2 on, a mark must end at or above the top of the one
      // before, so marks may touch.
      if (v > 1) {
        const Rect below = object("m" + std::to_string(k) + "m" + std::to_string(v - 1)).rect;
        EXPECT_LE(mark.y + mark.h, below.y)
            << "meter " << k << ": " << v << " must sit above " << v - 1;
      }
    }
  }
}

TEST_F(RoomLayout, EveryRoomHotspotIsInSomeView) {
  // Hotspots no handler ever shows need no place; the tap area covers the whole screen.
  const std::set<std::string> unplaced = {"CM2", "tZEN"};
  std::set<std::string> placed;
  for (const json& view : views())
    for (const std::string& name : names(view, "hotspots")) placed.insert(name);
  for (const SceneObject& o : scene_->objects()) {
    // Only buttons with a draw order from 200 to 399 are required to appear in a view.
    if (!o.button || o.drawOrder < 200 || o.drawOrder >= 400 || unplaced.count(o.name())) continue;
    EXPECT_TRUE(placed.count(o.name())) << o.name() << " appears in no view of views.json";
  }
}

TEST(RoomViews, EveryViewPictureHasItsDrawing) {
  for (const json& view : views()) {
    std::vector<std::string> layers = {view.at("picture")};
    for (const json& overlay : view.at("overlays")) layers.push_back(overlay);
    for (const std::string& name : layers) {
      std::ifstream in(std::string(KNOBLESS_ASSETS) + "/pictures/" + name + ".svg");
      // Only the first 200 bytes are searched, so the viewBox has to stand early in the drawing.
      // If the file cannot be opened the buffer stays all zero bytes, the search finds nothing and
      // the picture is named in the failure.
      std::string head(200, '\0');
      in.read(head.data(), static_cast<std::streamsize>(head.size()));
      EXPECT_NE(head.find("viewBox=\"0 0 720 720\""), std::string::npos)
          << view.at("view").get<std::string>() << ": " << name << " is not a 720x720 drawing";
    }
  }
}

}  // namespace
}  // namespace knobless
