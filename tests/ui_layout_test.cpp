// The interface layout of the real scene and its pictures: everything on the canvas, buttons of
// one screen apart, dialogs drawn over what opens them, and clues that match the lock targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace knobless {
namespace {

using nlohmann::json;

// The file is parsed on the first call and the result is shared by the tests that read raw JSON,
// so it must stay unmodified. If parsing throws, the static stays uninitialised and the next
// caller tries again.
const json& sceneJson() {
  static const json doc = [] {
    std::ifstream in(std::string(KNOBLESS_ASSETS) + "/scene.json");
    return json::parse(in);
  }();
  return doc;
}

// A file that cannot be opened gives an empty string, not an error. Callers therefore have to look
// for something in the text, as the drawing test does with "<svg".
std::string readAsset(const std::string& relative) {
  std::ifstream in(std::string(KNOBLESS_ASSETS) + "/" + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The .def file is included inside the braces of the initialiser. The three macros turn its
// entries into quoted names with a trailing comma, so an object added there joins the set without
// a change here. The UiLooks tests use the set to leave room objects out.
const std::set<std::string>& roomObjects() {
  static const std::set<std::string> names = {
#define KN_ROOM_OBJECT(n) #n,
#define KN_ROOM_HOTSPOT(n) #n,
#define KN_PROP_HOTSPOT(n) #n,
#include "core/scene_refs.def"
  };
  return names;
}

// GoogleTest constructs the fixture anew for each test, so every test builds its own Scene and
// cannot see what another one did to it.
class UiLayout : public ::testing::Test {
 protected:
  // Throws instead of returning null, so a misspelled name in one of the tables below fails its
  // test with that name in the message.
  const SceneObject& object(const std::string& name) {
    const SceneObject* o = scene_->find(name);
    if (!o) throw std::runtime_error("the scene has no object " + name);
    return *o;
  }
  std::unique_ptr<Scene> scene_ = testing::realScene().build();
};

// The comparisons are strict, so rectangles that merely share an edge are apart: with x 0 and w 10
// beside x 10, the test 10 < 10 is false. Both axes must overlap for the result to be true.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Edges are inclusive here, unlike in overlap: a rectangle lies inside an equal one, and a part
// may sit flush against its frame.
bool inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

TEST_F(UiLayout, EveryObjectLiesOnTheCanvas) {
  const Rect canvas{0, 0, kCanvasWidth, kCanvasHeight};
  for (const SceneObject& o : scene_->objects()) {
    // Both sides must be zero to be skipped. A rectangle that is flat in one direction still has a
    // place and is checked.
    if (o.rect.w == 0 && o.rect.h == 0) continue;  // carriers without a place on screen
    EXPECT_TRUE(inside(o.rect, canvas))
        << o.name() << " at " << o.rect.x << "," << o.rect.y << " " << o.rect.w << "x" << o.rect.h;
  }
}

TEST_F(UiLayout, ButtonsShownTogetherDoNotOverlap) {
  // Each row lists buttons that can be on screen together. Comparisons stay within a row, so
  // buttons of different screens may share the same spot. A button that joins a screen has to be
  // added to its row to be covered.
  const struct Screen {
    const char* name;
    std::vector<std::string> buttons;
  } screens[] = {
      {"room",
       {"menu", "MUSICoffon", "boL", "boR", "boS", "box0", "box1", "box2", "box3", "box4", "box5",
        "box6"}},
      {"close-up", {"batu", "itemZEN", "box0", "box1", "box2", "box3", "box4", "box5", "box6"}},
      {"title", {"START", "hazimekara", "LANGE", "MORE", "REVIEW"}},
      {"language panel", {"LANboJ", "LANboE", "LANboC", "LANboK"}},
      {"confirmation", {"itemYES", "itemNO"}},
      {"menu", {"menuTAI", "menuASO", "menuREV", "menuTOZI"}},
      {"review dialog on the end screen", {"RheYES", "RheNO", "ENDboHOKA", "ENDboTAI", "ENDboRE"}},
      {"front desk", {"FRONTboS", "FRONTboL", "FRONTboR", "FRONTboO"}},
      {"hint offer", {"FRONTboS", "FboYES", "FboNO"}},
      {"other-games panel", {"MOREbo", "MOREbo2", "RheBO"}},
  };
  for (const Screen& s : screens) {
    for (std::size_t i = 0; i < s.buttons.size(); ++i) {
      const SceneObject& a = object(s.buttons[i]);
      EXPECT_TRUE(a.button.has_value()) << s.name << ": " << a.name() << " is not a button";
      // Starting at i + 1 compares each pair once and never a button with itself. The twelve
      // buttons of the room row give 66 comparisons.
      for (std::size_t j = i + 1; j < s.buttons.size(); ++j) {
        const SceneObject& b = object(s.buttons[j]);
        EXPECT_FALSE(overlap(a.rect, b.rect))
            << s.name << ": " << a.name() << " overlaps " << b.name();
      }
    }
  }
}

TEST_F(UiLayout, DialogPartsSitOnTheirFrame) {
  const struct Frame {
    const char* frame;
    std::vector<std::string> parts;
  } frames[] = {
      {"GAmenu", {"menuTAI", "menuASO", "menuREV", "menuTOZI"}},
      {"witemLA", {"itemLA", "itemYES", "itemNO", "LANboJ", "LANboE", "LANboC", "LANboK"}},
      {"Rwaku", {"RnoLA1", "RnoLA2", "RnoLA3", "RheYES", "RheNO"}},
      {"netwaku", {"netTitle", "netMessage", "netMessage2", "netClose"}},
      {"waku", {"itemgazou", "itemZEN"}},
  };
  // Part and frame rectangles are compared directly, with no offset added, so both have to be
  // expressed in the same canvas coordinates.
  for (const Frame& f : frames) {
    for (const std::string& part : f.parts) {
      EXPECT_TRUE(inside(object(part).rect, object(f.frame).rect))
          << part << " leaves its frame " << f.frame;
    }
  }
}

TEST_F(UiLayout, EachLayerDrawsOverWhatItCovers) {
  // One required ordering per row. The reason in why takes no part in the check and is printed
  // when the order is broken, so a failure explains itself.
  const struct Pair {
    const char* upper;
    const char* lower;
    const char* why;
  } pairs[] = {
      {"witemLA", "GAstart", "the from-the-beginning question is asked on the title"},
      {"LANboJ", "witemLA", "the language buttons sit on the question frame"},
      {"itemYES", "witemLA", "answers sit on the question frame"},
      {"Rwaku", "GAstart", "the title's review button opens the review dialog"},
      {"Rwaku", "GAmenu", "the menu's review entry opens the review dialog"},
      {"Rwaku", "GAendBO", "the end screen appears while the review dialog is open"},
      {"RheYES", "Rwaku", "answers sit on the review frame"},
      {"ENDboRE", "GAendBO", "end-screen buttons sit on the end screen"},
      {"gaMORE", "GAendBO", "other games opens from the end screen"},
      {"gaMORE", "FRONTboO", "other plans opens from the front desk"},
      {"MOREbo", "gaMORE", "links sit on the other-games panel"},
      {"RheBO", "gaMORE", "the close button closes the other-games panel"},
      {"RheBO", "GAHOWgame", "the close button closes the how-to overlay"},
      {"GAHOWgame", "GAmenu", "how to play opens from the menu"},
      {"netwaku", "FboYES", "the network alert answers the hint offer"},
      {"www", "GAend", "the wipe uncovers the end picture"},
      {"GAlastW", "www", "the last picture shows while the wipe covers the room"},
      {"op1", "www", "the opening pages show while the wipe covers the title"},
      {"opBO", "op4", "the step button takes taps over the pages"},
      {"wSERIHU", "gaWWW", "captions read over the ad-break veil"},
      {"SERIHU", "wSERIHU", "caption text over its frame"},
      {"SERIHU2", "wSERIHU2", "caption text over its frame"},
      {"waku", "box0", "the close-up frame is not covered by the inventory"},
      {"itemgazou", "waku", "the close-up picture sits in its frame"},
      {"batu", "itemgazou", "the close button sits on the close-up's corner"},
      {"box0", "boxha0", "the highlight rings the slot from below"},
      {"boL", "ga001F2", "turn buttons over the room and its overlays"},
      {"BACKkuro", "box6", "the front desk covers the room and inventory"},
      {"GAmenu", "box6", "the menu covers the inventory"},
  };
  // The comparison is strict, so two objects with equal drawOrder fail as well. The rules chain:
  // RheYES over Rwaku and Rwaku over GAendBO together put the review answers over the end screen
  // without a row of their own.
  for (const Pair& p : pairs)
    EXPECT_GT(object(p.upper).drawOrder, object(p.lower).drawOrder)
        << p.upper << " must draw over " << p.lower << ": " << p.why;
}

// Objects whose picture the game sets every time before it shows them.
const std::set<std::string> kPictureSetByTheGame = {"ga001F1", "ga001F2", "itemgazou"};

TEST(UiLooks, EveryInterfaceImageHasAPictureOrAColour) {
  // The raw JSON is read here because the question is whether a key was written at all. Objects
  // without an image, room objects and those in kPictureSetByTheGame are passed over.
  for (const json& o : sceneJson().at("objects")) {
    const std::string name = o.at("name");
    if (!o.contains("image") || roomObjects().count(name) || kPictureSetByTheGame.count(name))
      continue;
    const json& image = o.at("image");
    EXPECT_TRUE(image.contains("picture") || image.contains("colour"))
        << name << " would draw as a default white box";
  }
}

TEST(UiLooks, InterfaceLabelsHaveAReadableSizeThatFitsTheirBox) {
  for (const json& o : sceneJson().at("objects")) {
    const std::string name = o.at("name");
    if (!o.contains("label") || roomObjects().count(name)) continue;
    const json& label = o.at("label");
    // An assertion, not an expectation: it ends the test at the first label without a size,
    // because the at("size") that follows would throw on it.
    ASSERT_TRUE(label.contains("size")) << name << " has no font size";
    const int size = label.at("size");
    // The rect array is x, y, width, height, so index 3 is the height. A font size equal to the
    // height still passes; with the lower bound of 22, a labelled box less than 22 high cannot
    // pass.
    const int height = o.at("rect").at(3);
    EXPECT_GE(size, 22) << name << " is too small to read on a phone";
    EXPECT_LE(size, height) << name << " is taller than its box";
  }
}

TEST(UiLooks, EveryInterfacePictureHasItsDrawing) {
  const std::vector<std::string> roomPrefixes = {"ga0", "kamiX", "Khari"};
  for (const std::string name : sceneJson().at("pictures")) {
    // rfind with position 0 can match only at the very start, which makes this a prefix test. A
    // name that has "ga0" further in is not taken for a room picture.
    const bool room = std::any_of(roomPrefixes.begin(), roomPrefixes.end(),
                                  [&](const std::string& p) { return name.rfind(p, 0) == 0; });
    if (room) continue;
    const std::string svg = readAsset("pictures/" + name + ".svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos) << "no drawing for " << name;
  }
}

// Attribute values of the elements carrying `marker`, in document order.
std::vector<std::string> attributes(const std::string& svg, const std::string& marker,
                                    const std::string& attribute) {
  // The marker and the attribute name go into the patterns unescaped, so they must not contain
  // regex characters meant literally. Elements are found by lowercase tag names, and [^>] also
  // matches line breaks, so a tag may span several lines.
  std::vector<std::string> out;
  const std::regex element("<[a-z]+ [^>]*" + marker + "[^>]*>");
  const std::regex value(attribute + "=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
       it != std::sregex_iterator(); ++it) {
    // The tag is kept in a named string because the match holds iterators into it. An element
    // without the attribute adds nothing, so the result can be shorter than the number of marked
    // elements.
    const std::string tag = it->str();
    std::smatch m;
    if (std::regex_search(tag, m, value)) out.push_back(m[1]);
  }
  return out;
}

TEST(UiClues, TheStickReverseShowsTheBoxLockCellsInOrder) {
  const std::string svg = readAsset("pictures/image1x1.svg");
  const auto cells = attributes(svg, "data-cell=", "data-cell");
  const auto fills = attributes(svg, "data-cell=", "fill");
  const auto& target = testing::realSettings().puzzles.boxLockBlack;
  // These two size checks protect the indexing below. They also catch a cell without a fill, which
  // would shift the later fills against their cells.
  ASSERT_EQ(cells.size(), target.size());
  ASSERT_EQ(fills.size(), target.size());
  // Cells are numbered from 1 in the drawing and from 0 in the target: k = 0 expects data-cell
  // "1". A non-zero target means the dark fill, zero means white.
  for (std::size_t k = 0; k < target.size(); ++k) {
    EXPECT_EQ(cells[k], std::to_string(k + 1));
    EXPECT_EQ(fills[k], target[k] ? "#1e1410" : "#ffffff") << "cell " << k + 1;
  }
  // the front side carries no pattern
  EXPECT_EQ(readAsset("pictures/image1.svg").find("data-cell"), std::string::npos);
}

TEST(UiClues, TheWetPaperShowsTheSafeDialTurnsInOrder) {
  const SafeDialTarget& dial = testing::realSettings().puzzles.safeDial;
  // The checkpoints carry their token as leading digits; every other digit is one turn.
  auto turns = [](std::int32_t value, std::size_t skip) {
    return std::to_string(value).substr(skip);
  };
  // The skipped length is that of the token's decimal text. For example, a first checkpoint 112,
  // token 7 with second checkpoint 7211, token 45 with final value 45122 and last direction 1 give
  // "112", "211", "122" and "1". Joined, "1122111221" becomes RRLLRRRLLR.
  std::string expected = turns(dial.firstCheckpoint, 0) +
                         turns(dial.secondCheckpoint, std::to_string(dial.firstToken).size()) +
                         turns(dial.finalValue, std::to_string(dial.secondToken).size()) +
                         std::to_string(dial.lastDirection);
  std::replace(expected.begin(), expected.end(), '1', 'R');
  std::replace(expected.begin(), expected.end(), '2', 'L');
  // The turns are joined before comparing, so the order in the file counts, not how the turns are
  // divided among elements.
  std::string drawn;
  for (const std::string& t :
       attributes(readAsset("pictures/image3.svg"), "data-turn=", "data-turn"))
    drawn += t;
  EXPECT_EQ(drawn, expected);
}

}  // namespace
}  // namespace knobless
