// The props: each shown exactly while the picture that draws it is on screen, each answering
// a tap with its remark in the player's language and with nothing else (no save, no field, no
// button changed); the shelf's cupboard and the evening clock among them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/field_table.h"
#include "frontends/input_rules.h"
#include "frontends/tap_answer.h"
#include "rooms_test_support.h"

namespace knobless::testing {
namespace {

// The names come from rooms/props.def itself, with KN_PROP defined to keep just the object's name
// as a string. A prop added there therefore enters these tests without a second list to maintain.
const std::set<std::string>& propNames() {
  static const std::set<std::string> names = {
#define KN_PROP(object, handler, ...) #object,
#include "rooms/props.def"
  };
  return names;
}

// Callers compare the whole set, so a prop left showing from another view fails as well as one
// that is missing.
std::set<std::string> propsShown(Game& game) {
  std::set<std::string> out;
  for (const std::string& name : propNames())
    if (game.object(name).visible()) out.insert(name);
  return out;
}

struct ViewCase {
  const char* view;  // a handler that opens it
  int half;          // stYYY
  std::set<std::string> props;
};

TEST(Props, EachIsShownWhileItsPictureIsOnScreenAndOnlyThen) {
  const ViewCase cases[] = {
      {"Tukue1", 0, {"memo1", "pen1", "ranpu1"}},
      {"Tukue1", 1, {"memo1", "pen1", "ranpu1"}},
      {"Tobira1", 0, {}},
      {"wtana2", 0, {"hon2", "uekiT2"}},
      {"wtana2", 1, {"hon2", "uekiT2"}},
      {"wtell2", 0, {"botan2"}},
      {"whako2", 0, {}},
      {"Rei3", 0, {}},
      {"wreiSa", 0, {"bin3"}},  // the lower compartment opened over the fridge
      {"wreiUs", 0, {}},        // and closed again
      {"wmigi4", 0, {"kousui4"}},
      {"wmigi4", 1, {"kousui4"}},
      {"wtanaT5", 0, {"taoruT5", "bin5"}},
      {"wtanaT5", 1, {"taoruT5", "bin5"}},
      {"wkinko5", 0, {}},
      {"wtori6", 1, {"toriK6"}},
      {"wSoku6", 1, {"uekiL6", "uekiR6"}},
      {"wSokuoku6", 1, {"kanbanS6"}},
      {"whasigo6", 1, {"kanbanH6", "uekiH6"}},
  };
  for (const ViewCase& c : cases) {
    // A new game for each case keeps one view's props from leaking into the next.
    Game game("en", {{"hatu00", 1}, {"stYYY", c.half}});
    game.tap("START");
    game.wait(2);
    // These two handlers work on the open fridge, so its view has to be opened first.
    if (std::string(c.view) == "wreiSa" || std::string(c.view) == "wreiUs") {
      ASSERT_TRUE(game.g().callByName("Rei3"));
    }
    ASSERT_TRUE(game.g().callByName(c.view)) << c.view;
    EXPECT_EQ(propsShown(game), c.props) << c.view << " in half " << c.half;
  }
}

TEST(Props, TheWallsShowTheirPropsAndTheClockItsOwnInTheEvening) {
  for (const int half : {0, 1}) {
    Game game("en", {{"hatu00", 1}, {"stYYY", half}});
    game.tap("START");
    game.wait(2);
    std::map<int, std::set<std::string>> seen;
    bool clockOpens = false;
    for (int wall = 1; wall <= 4; ++wall) {
      // Results are filed under the wall the game reports, not under the loop count, so the
      // direction in which boL turns does not matter. Four turns must reach four different walls:
      // a missed one leaves its set empty, or clockOpens false by day.
      seen[game.g().viewIDO] = propsShown(game);
      if (game.g().viewIDO == 3) clockOpens = game.object("tokei3").visible();
      game.tap("boL");
    }
    // tokeiY3 is a prop in the evening only. By day wall 3 has none, and the clock there is the
    // tokei3 hotspot instead.
    const std::set<std::string> wall3 =
        half == 1 ? std::set<std::string>{"tokeiY3"} : std::set<std::string>{};
    EXPECT_EQ(seen[1], (std::set<std::string>{"e1", "ueki1"})) << half;
    EXPECT_EQ(seen[2], (std::set<std::string>{"eL2", "eR2", "uekiL2", "uekiR2", "tanaS2"})) << half;
    EXPECT_EQ(seen[3], wall3) << half;
    EXPECT_EQ(seen[4], (std::set<std::string>{"ueki4"})) << half;
    EXPECT_EQ(clockOpens, half == 0) << "by day the clock opens its close-up";
  }
}

TEST(Props, NoneShowsOnTheTitleOrBeforeTheRoom) {
  Game game("en", {{"hatu00", 1}, {"stYYY", 1}});
  EXPECT_TRUE(propsShown(game).empty());
  game.tap("START");
  game.wait(2);
  EXPECT_FALSE(propsShown(game).empty());
  game.tap("menu");
  game.tap("menuTAI");
  game.tap("itemYES");
  game.wait(5);
  EXPECT_TRUE(propsShown(game).empty()) << "back on the title";
}

// Everything a tap could leave behind apart from the remark: every field, the store and every
// button's interactable flag.
struct Everything {
  // Takes copies of the values, so a snapshot made before a tap can be compared with one made
  // after it. Captions are not part of it, which is why a remark can appear while the two
  // snapshots stay equal.
  explicit Everything(Game& game) {
    for (std::string_view name : stateFieldNames())
      fields.emplace(name, *readField(game.g(), name));
    for (const SceneObject& o : game.scene().objects())
      if (o.button) pressable.emplace(o.name(), o.button->interactable());
    // Counting commits shows a write even when it stored the same values again.
    commits = game.storage.commits;
  }
  friend bool operator==(const Everything&, const Everything&) = default;
  std::map<std::string, FieldValue, std::less<>> fields;
  std::map<std::string, bool> pressable;
  int commits = 0;
};

TEST(Props, ATapOnOneRemarksInThePlayersLanguageAndChangesNothingElse) {
  struct Case {
    const char* language;
    const char* button;
    const char* line;
  };
  const Case cases[] = {
      {"ja", "LANboJ", "下の戸棚には替えのタオルしかないな"},
      {"en", "LANboE", "Just spare towels in the cupboard below."},
      {"zh", "LANboC", "下面的柜子里只有备用毛巾。"},
      {"ko", "LANboK", "아래 수납장엔 여분 수건뿐이네."},
  };
  for (const Case& c : cases) {
    Game game(c.language, {{"hatu00", 1}});
    game.tap("LANGE");
    game.tap(c.button);
    game.tap("START");
    game.wait(2);
    game.tap("boL");  // wall 2
    // The tap goes through the input rules at a point on the screen, not by object name, because
    // the question is which of two overlapping targets answers there.
    InputRules input(*game.session, nullptr);
    const Everything before(game);
    const Rect& r = game.object("tanaS2").rect;
    input.pointerDown(1, r.x + r.w / 2.0, r.y + r.h / 2.0);
    // pointerUp returns the object that took the tap, here the prop at the centre of its own
    // rectangle.
    EXPECT_EQ(input.pointerUp(1, r.x + r.w / 2.0, r.y + r.h / 2.0), &game.object("tanaS2"))
        << "the cupboard has its own answer, not the shelf's close-up";
    // The wall's picture is still up, so the tap did not open the shelf's view.
    EXPECT_EQ(mainPicture(game), "ga02A") << c.language;
    EXPECT_EQ(captionLine(game, 2), c.line) << c.language;
    EXPECT_FALSE(input.ripple()) << "a remark is an answer";
    EXPECT_TRUE(Everything(game) == before) << c.language;
  }
}

TEST(Props, EveryPropHasARemarkAndANameInFourLanguagesAndTheSequencesSwitchIt) {
  Game game("en", {{"hatu00", 1}});
  GameDirector& g = game.g();
  for (const std::string& name : propNames()) {
    const SceneObject& o = game.object(name);
    ASSERT_TRUE(o.button) << name;
    EXPECT_EQ(o.button->handler(), "w" + name);
    for (const int language : {0, 1, 2, 3}) {
      // Setting the field directly switches the language without a trip through the title's
      // language buttons. The remark only has to be present and non-empty here; exact wording is
      // compared for the cupboard alone, in the test above.
      g.LANtoJE = language;
      g.SERIHUkesi();
      ASSERT_TRUE(g.callByName(o.button->handler()));
      const auto line = captionLine(game, 2);
      ASSERT_TRUE(line) << name;
      EXPECT_FALSE(line->empty()) << name << " in language " << language;
    }
  }
  // boOFF is what sequences use to shut out taps. A prop it missed could put its remark over a
  // running sequence.
  g.boOFF();
  for (const std::string& name : propNames())
    EXPECT_FALSE(game.object(name).button->interactable()) << name << " is off in a sequence";
}

}  // namespace
}  // namespace knobless::testing
