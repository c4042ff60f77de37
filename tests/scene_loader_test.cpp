// The scene file: faults named with their object and field, and a controller that refuses a
// scene missing anything it refers to.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/handler_registry.h"
#include "game_fixture.h"
#include "io/scene_loader.h"

namespace knobless {
namespace {

// objects is the inside of a JSON array: one or more objects separated by commas, without
// brackets. The one picture listed is ga01A, so a test that names another gets an error.
std::string sceneWith(const std::string& objects) {
  return R"({"canvas": {"width": 720, "height": 1280}, "channels": [],
             "sounds": ["idoPlayer"], "pictures": ["ga01A"], "objects": [)" +
         objects + "]}";
}

TEST(SceneLoader, FaultsNameTheObjectAndWhatIsWrong) {
  // mentions is a part of the expected message, enough to show which object or field is at fault
  // without fixing the whole wording.
  struct Case {
    std::string objects;
    std::string mentions;
  } cases[] = {
      {R"({"name": "a", "button": {"handler": "wNowhere"}})", "'wNowhere' is not a controller"},
      {R"({"name": "a", "image": {"picture": "ga99"}})", "picture 'ga99' is not listed"},
      {R"({"name": "a", "parent": "b"})", "parent 'b' is not an earlier object"},
      {R"({"name": "a", "rect": [1, 2, 3]})", "rect must be [x, y, w, h]"},
      {R"({"name": "a", "image": {"colour": "white"}})", "colour 'white'"},
      {R"({"name": "a", "ad": "banner"})", "ad carrier 'banner'"},
      {R"({"name": "a"}, {"name": "a"})", "duplicate scene object 'a'"},
      {R"({"rect": [0, 0, 1, 1]})", "name"},
  };
  for (const Case& c : cases) {
    try {
      SceneDescription::fromText(sceneWith(c.objects), "test.json");
      ADD_FAILURE() << "accepted " << c.objects;
    } catch (const std::exception& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
      // The second argument of fromText is a name for the source, not a file to open. It must
      // appear in each message so that a reader knows which file to mend.
      EXPECT_NE(what.find("test.json"), std::string::npos) << what;
    }
  }
}

TEST(SceneLoader, BuildsObjectsWithTheirComponents) {
  // p stands before a because a parent has to be an earlier object. It is hidden so that the last
  // two checks differ: a's own flag is still on, but visible() also depends on the parent.
  const auto scene = SceneDescription::fromText(sceneWith(R"({"name": "p", "shown": false},
                                      {"name": "a", "parent": "p", "rect": [1, 2, 3, 4],
                                       "order": 7, "image": {"picture": "ga01A", "colour": "#000000"},
                                       "button": {"handler": "BoL", "interactable": false},
                                       "label": {"text": "x", "field": "t1"},
                                       "animations": ["www1"]})"),
                                                "test.json")
                         .build();
  const SceneObject* a = scene->find("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->rect, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(a->drawOrder, 7);
  EXPECT_EQ(a->picture().name(), "ga01A");
  EXPECT_EQ(a->colour(), kBlack);
  EXPECT_EQ(a->button->handler(), "BoL");
  EXPECT_FALSE(a->button->interactable());
  EXPECT_EQ(a->label->text(), "x");
  EXPECT_EQ(scene->findByComponentField("t1"), a);
  EXPECT_TRUE(a->shown());
  EXPECT_FALSE(a->visible()) << "its parent is hidden";
}

TEST(SceneLoader, KeepsHowLabelsAndPicturelessImagesAreDrawn) {
  const auto scene =
      SceneDescription::fromText(sceneWith(R"({"name": "cell", "image": {"colour": "#ffffffff"}},
                                      {"name": "spot", "image": {}},
                                      {"name": "word", "label": {"size": 28, "colour": "#ffffff"}},
                                      {"name": "plain", "label": {}})"),
                                 "test.json")
          .build();
  SceneObject& cell = *scene->find("cell");
  SceneObject& spot = *scene->find("spot");
  EXPECT_TRUE(cell.image->paintsColour()) << "the file gave it a colour";
  EXPECT_FALSE(spot.image->paintsColour()) << "a bare hotspot stays invisible";
  // The change comes after the first check on purpose: the same image paints nothing with the
  // file's empty description and starts to paint once a colour is set.
  spot.setColour(kBlack);
  EXPECT_TRUE(spot.image->paintsColour()) << "the game changed its colour";
  EXPECT_EQ(scene->find("word")->label->style.size, 28);
  EXPECT_EQ(scene->find("word")->label->style.colour, kWhite);
  // Compared with a default LabelStyle rather than a number, so the test still holds if the
  // default size changes. A missing colour stays empty instead of turning into some default
  // colour.
  EXPECT_EQ(scene->find("plain")->label->style.size, LabelStyle{}.size);
  EXPECT_FALSE(scene->find("plain")->label->style.colour.has_value());
  EXPECT_THROW(SceneDescription::fromText(sceneWith(R"({"name": "a", "label": {"size": "big"}})"),
                                          "test.json"),
               std::runtime_error);
}

// A launch takes the scene the check built; every launch after gets a scene of its own, as
// the file describes it whatever the one before it went through.
TEST(SceneLoader, TakesTheCheckedSceneFirstAndFreshOnesAfter) {
  SceneDescription d = SceneDescription::fromText(
      sceneWith(R"({"name": "p", "shown": false}, {"name": "a", "parent": "p",
                   "image": {"colour": "#102030"}, "label": {"text": "x"}})"),
      "test.json");
  std::unique_ptr<Scene> first = d.takeScene();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->find("a"), nullptr);
  EXPECT_EQ(first->find("a")->parent, first->find("p")) << "its parent is of its own scene";
  EXPECT_EQ(first->objects().size(), d.build()->objects().size());
  // Everything the first scene can pass on is changed before the second is taken: the parent's
  // flag, a colour and a text. If the two shared an object, the checks below would find the
  // changed values.
  first->find("p")->setShown(true);
  first->find("a")->setColour(kBlack);
  first->find("a")->label->setText("changed");

  const std::unique_ptr<Scene> second = d.takeScene();
  ASSERT_NE(second, nullptr);
  // Both scenes are still alive here, so different addresses do mean different scenes; a freed
  // scene's address could have been used again.
  EXPECT_NE(second.get(), first.get());
  const SceneObject& a = *second->find("a");
  EXPECT_EQ(a.parent, second->find("p"));
  EXPECT_FALSE(second->find("p")->shown());
  EXPECT_EQ(a.colour(), (Colour{0x10, 0x20, 0x30, 255}));
  EXPECT_EQ(a.label->text(), "x");
  EXPECT_NE(d.takeScene().get(), second.get());
}

TEST(SceneLoader, ControllerRefusesASceneMissingAnElementItUses) {
  const auto scene = SceneDescription::fromText(sceneWith(R"({"name": "ga001"})"), "t").build();
  Scheduler scheduler;
  PreferenceStore prefs;
  NullDevice device;
  NullAdService ads;
  try {
    GameDirector g(Platform{*scene, scheduler, prefs, device, ads, testing::realSettings()});
    FAIL() << "bound a scene without its elements";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("scene has no"), std::string::npos) << e.what();
  }
}

TEST(Registry, EveryBoundButtonOfTheRealSceneNamesARegisteredHandler) {
  const auto scene = testing::realScene().build();
  for (const SceneObject& o : scene->objects()) {
    // Buttons with an empty handler name are skipped, as there is nothing to look up for them.
    if (o.button && !o.button->handler().empty()) {
      EXPECT_NE(findHandler(o.button->handler()), nullptr) << o.name();
    }
  }
}

// The one encoding of a colour as text, read and written.
TEST(ColourText, ReadsSixOrEightDigitsAndWritesEight) {
  // Six digits get an alpha of 255. "#gg0000" and "#12 456" have the right length, so they are
  // refused for their characters alone; the others that give no colour fail by length or for want
  // of the #. Capitals are read, but hexOf writes small letters.
  struct Case {
    const char* text;
    std::optional<Colour> colour;
  } cases[] = {
      {"#ffffff", kWhite},
      {"#000000ff", kBlack},
      {"#12AbCd80", Colour{0x12, 0xab, 0xcd, 0x80}},
      {"#fff", std::nullopt},
      {"ffffff", std::nullopt},
      {"#ffffffff0", std::nullopt},
      {"#gg0000", std::nullopt},
      {"#12 456", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(colourFromHex(c.text), c.colour) << c.text;
  EXPECT_EQ(hexOf(Colour{0x12, 0xab, 0xcd, 0x80}), "#12abcd80");
  EXPECT_EQ(hexOf(kWhite), "#ffffffff");
}

// Plain functions with the signature a HandlerEntry takes. There are two so that a lookup can be
// checked by comparing run with the expected one.
void turnLeft(GameDirector& g) {
  g.BoL();
}
void turnRight(GameDirector& g) {
  g.BoR();
}

TEST(Registry, RefusesANameListedTwiceNamingIt) {
  // The two BoL entries are apart and have different functions, so a check of neighbours in the
  // given order, or of whole entries, would miss the repeated name.
  const HandlerEntry twice[] = {{"BoL", turnLeft}, {"BoR", turnRight}, {"BoL", turnRight}};
  try {
    HandlerTable table(twice);
    FAIL() << "took a list with BoL twice";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("'BoL'"), std::string::npos) << e.what();
  }
  // Listed against the alphabet on purpose: names() must return them sorted, and find must work
  // whatever order they were given in.
  const HandlerEntry once[] = {{"BoR", turnRight}, {"BoL", turnLeft}};
  const HandlerTable table(once);
  ASSERT_NE(table.find("BoL"), nullptr);
  EXPECT_EQ(table.find("BoL")->run, turnLeft);
  EXPECT_EQ(table.find("BoS"), nullptr);
  EXPECT_EQ(table.names(), (std::vector<std::string_view>{"BoL", "BoR"}));
}

}  // namespace
}  // namespace knobless
