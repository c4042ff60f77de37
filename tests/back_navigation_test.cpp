// The back button's map from every close-up to its parent view, and turning between walls.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace knobless::testing {
namespace {

// The two states of the navigation buttons: Wall expects boL and boR shown and boS hidden, CloseUp
// expects the reverse.
enum class Bar { Wall, CloseUp };

// One press of the back button: the state before it and what must be on screen after it. Rows are
// filled by position, so a new field belongs at the end with a default, as flags has, or the
// existing rows would shift.
struct BackCase {
  // viewIDO and boSjo before the press; together they choose the parent view that is drawn.
  int view, state;
  int half;  // stYYY
  std::string picture;
  // An overlay that a row does not list must be hidden after the press, so an empty list is a
  // check too.
  std::vector<std::pair<std::string, std::string>> overlays;  // object, picture
  // The complete set of room objects left visible, in no particular order: one too many fails the
  // row just as one missing does.
  std::vector<std::string> hotspots;
  Bar bar;
  // The boSjo that the press leaves behind, from which the next press goes on. Following view 1
  // from the ladder's top gives 45, 4, 3, 2, 0, one row for each step.
  int newState;
  // Flags set before the press.
  std::vector<std::pair<std::string, int>> flags = {};
};

// What a player sees after pressing back, written out per row (independently of the table
// the game uses) for both halves where they differ.
const std::vector<BackCase> kBackCases = {
    {1, 0, 0, "ga01A", {}, {"tukue1", "tobira1"}, Bar::Wall, 0},
    {1, 0, 1, "ga01AY", {}, {"tukue1", "tobira1"}, Bar::Wall, 0},
    {1, 1, 0, "ga01mado", {}, {"sun1", "nobu1"}, Bar::CloseUp, 0},
    {1, 2, 1, "ga06soto", {}, {"boxS6", "Soku6"}, Bar::CloseUp, 0},
    {1, 3, 1, "ga06okuA", {}, {"Sokuoku6"}, Bar::CloseUp, 2},
    {1,
     3,
     1,
     "ga06okuA",
     {{"ga001F1", "ga06okuB"}},
     {"Sokuoku6"},
     Bar::CloseUp,
     2,
     {{"saku6KAI", 1}}},
    {1, 4, 1, "ga06sakuA", {}, {"sakuP6"}, Bar::CloseUp, 3},
    {1,
     4,
     1,
     "ga06sakuA",
     {{"ga001F1", "ga06sakuB"}},
     {"hasigo6"},
     Bar::CloseUp,
     3,
     {{"saku6KAI", 1}}},
    {1, 5, 1, "ga06ue", {{"ga001F1", "ga06ueTORI"}}, {"ueR6", "ueL6"}, Bar::CloseUp, 4},
    {1, 5, 1, "ga06ue", {}, {"ueR6", "ueL6"}, Bar::CloseUp, 4, {{"TORI", 1}}},
    {1, 6, 1, "ga06PPP", {}, {"tori6", "pool6", "hako6"}, Bar::CloseUp, 5},
    {1,
     6,
     1,
     "ga06PPP",
     {{"ga001F1", "ga06PPPn"}},
     {"pool6", "hako6"},
     Bar::CloseUp,
     5,
     {{"TORI", 1}}},
    {1, 7, 1, "ga06ueoku", {}, {"sou6", "Lbox6"}, Bar::CloseUp, 5},
    {1,
     7,
     1,
     "ga06ueoku",
     {{"ga001F1", "ga06ueoku2"}},
     {"sou6", "Lbox6"},
     Bar::CloseUp,
     5,
     {{"item2[14]", 1}}},
    {1, 8, 1, "ga06sou", {}, {"souU6", "souS6"}, Bar::CloseUp, 7},
    {1,
     8,
     1,
     "ga06sou",
     {{"ga001F1", "ga06souON"}},
     {"souU6", "souS6"},
     Bar::CloseUp,
     7,
     {{"sou6KAI", 1}}},
    {1, 9, 1, "ga06hakoA", {}, {"hakoL6", "hakoR6"}, Bar::CloseUp, 6},
    {1, 9, 1, "ga06hakoA", {}, {"hako6ZEN"}, Bar::CloseUp, 6, {{"hako6KAI", 1}}},
    {1, 10, 1, "ga06boxSA", {}, {"huta6"}, Bar::CloseUp, 2},
    {1, 45, 1, "ga06hasigo", {}, {"hasiUE6"}, Bar::CloseUp, 4},
    {2, 0, 0, "ga02A", {}, {"tana2"}, Bar::Wall, 0},
    {2, 0, 1, "ga02AY", {}, {"tana2"}, Bar::Wall, 0},
    // what the player opened is drawn open (the evening pictures are drawn so)
    {2, 0, 0, "ga02A", {{"ga001F1", "ga02AB"}}, {"tana2"}, Bar::Wall, 0, {{"hako2KAI", 1}}},
    {2, 1, 0, "ga02tana", {}, {"CMtana2", "tell2", "hako2"}, Bar::CloseUp, 0},
    {2, 1, 1, "ga02tanaY", {}, {"CMtana2", "tell2", "hako2"}, Bar::CloseUp, 0},
    {2,
     1,
     0,
     "ga02tana",
     {{"ga001F1", "ga02tanaB"}},
     {"CMtana2", "tell2", "hako2"},
     Bar::CloseUp,
     0,
     {{"hako2KAI", 1}}},
    {2, 2, 0, "ga02hako", {}, {"pass2"}, Bar::CloseUp, 1},
    {2, 2, 1, "ga02hakoY", {}, {}, Bar::CloseUp, 1, {{"hako2KAI", 1}}},
    {3, 0, 0, "ga03A", {}, {"hidari3", "e3", "rei3", "tokei3"}, Bar::Wall, 0},
    {3, 0, 1, "ga03AY", {}, {"hidari3", "e3", "rei3"}, Bar::Wall, 0},
    {3, 1, 0, "ga03hidari", {}, {"tobira3", "bed3", "eH3"}, Bar::CloseUp, 0},
    {3, 1, 1, "ga03hidariY", {}, {"tobira3", "bed3", "eH3"}, Bar::CloseUp, 0},
    {3, 2, 0, "ga03sita", {}, {"sita3"}, Bar::CloseUp, 1},
    {3, 2, 1, "ga03sitaY", {}, {"sita3"}, Bar::CloseUp, 1},
    {3, 3, 0, "ga03tobira", {}, {"nobu3"}, Bar::CloseUp, 1},
    {3, 3, 1, "ga03tobiraY", {}, {"nobu3"}, Bar::CloseUp, 1},
    {4, 0, 0, "ga04A", {}, {"tobira4", "migi4"}, Bar::Wall, 0},
    {4, 0, 1, "ga04AY", {}, {"tobira4", "migi4"}, Bar::Wall, 0},
    {4,
     0,
     0,
     "ga04A",
     {{"ga001F1", "ga04AB"}},
     {"tobira4", "migi4"},
     Bar::Wall,
     0,
     {{"tobira4KAI", 1}}},
    {4, 1, 0, "ga04migiA", {}, {"mira4", "bike4"}, Bar::CloseUp, 0},
    {4, 1, 1, "ga04migiAY", {}, {"mira4", "bike4"}, Bar::CloseUp, 0},
    {4, 2, 0, "ga04tobiraA", {}, {"nobu4"}, Bar::CloseUp, 0},
    {4, 2, 1, "ga04tobiraAY", {}, {"nobu4"}, Bar::CloseUp, 0},
    {4,
     2,
     0,
     "ga04tobiraA",
     {{"ga001F1", "ga04tobiraB"}},
     {"nobu4"},
     Bar::CloseUp,
     0,
     {{"tobira4KAI", 1}}},
    {4, 3, 0, "ga05A", {}, {"oku5", "tana5", "huro5"}, Bar::CloseUp, 2},
    {4,
     3,
     0,
     "ga05A",
     {{"ga001F2", "ga05Aja"}, {"ga001F1", "ga05B"}},
     {"oku5", "tana5", "huro5"},
     Bar::CloseUp,
     2,
     {{"jyaSET", 1}, {"yokusouM", 1}}},
    // In the evening the tap and the bath water are not drawn; the small box's gap is.
    {4,
     3,
     1,
     "ga05AY",
     {},
     {"oku5", "tana5", "huro5"},
     Bar::CloseUp,
     2,
     {{"jyaSET", 1}, {"yokusouM", 1}}},
    {4,
     3,
     1,
     "ga05AY",
     {{"ga001F1", "ga05AY2"}},
     {"oku5", "tana5", "huro5"},
     Bar::CloseUp,
     2,
     {{"item2[9]", 1}}},
    {4, 4, 0, "ga05tanaB", {}, {"kinko5"}, Bar::CloseUp, 3},
    {4, 4, 1, "ga05tanaBY", {}, {"kinko5"}, Bar::CloseUp, 3},
    {4,
     4,
     0,
     "ga05tanaB",
     {{"ga001F1", "ga05tanaCX"}},
     {"kinko5"},
     Bar::CloseUp,
     3,
     {{"kinko5KAI", 1}}},
    {4,
     4,
     0,
     "ga05tanaB",
     {{"ga001F1", "ga05tanaC"}},
     {"kinko5"},
     Bar::CloseUp,
     3,
     {{"kinko5KAI", 1}, {"item2[5]", 1}}},
    {4, 5, 0, "ga05toireA", {}, {"toileH5"}, Bar::CloseUp, 3},
    {4,
     5,
     0,
     "ga05toireA",
     {{"ga001F1", "ga05toireB"}},
     {"toileH5"},
     Bar::CloseUp,
     3,
     {{"toile5KAI", 1}}},
    {4, 5, 1, "ga05toileY", {{"ga001F1", "ga05toileBY"}}, {"toileH5"}, Bar::CloseUp, 3},
    {4, 6, 0, "ga05kinkoA", {}, {"kinkoT5"}, Bar::CloseUp, 4},
    {4, 6, 1, "ga05kinkoAY", {}, {"kinkoT5"}, Bar::CloseUp, 4},
};

// Sets a flag by the name a row gives it. FAIL returns from this helper alone, so the calling test
// is marked failed but carries on with the row; FAIL also requires the function to return void.
void setFlag(GameDirector& g, const std::string& name, int value) {
  // The subscript is part of the text that is compared and is not parsed, so a row that uses
  // another item2 entry needs a branch of its own here.
  if (name == "item2[14]")
    g.item2[14] = value;
  else if (name == "item2[9]")
    g.item2[9] = value;
  else if (name == "item2[5]")
    g.item2[5] = value;
  else if (name == "tobira4KAI")
    g.tobira4KAI = value;
  else if (name == "kinko5KAI")
    g.kinko5KAI = value;
  else if (name == "toile5KAI")
    g.toile5KAI = value;
  else if (name == "saku6KAI")
    g.saku6KAI = value;
  else if (name == "TORI")
    g.TORI = value;
  else if (name == "sou6KAI")
    g.sou6KAI = value;
  else if (name == "hako6KAI")
    g.hako6KAI = value;
  else if (name == "hako2KAI")
    g.hako2KAI = value;
  else if (name == "jyaSET")
    g.jyaSET = value;
  else if (name == "yokusouM")
    g.yokusouM = value;
  else
    FAIL() << "unknown flag " << name;
}

// Names of the visible objects among roomObjects, which is the group a view change clears and
// fills. Being a set, it compares with a row's hotspots whatever order either was listed in.
std::set<std::string> visibleRoomObjects(Game& game) {
  std::set<std::string> out;
  for (SceneObject* o : game.g().roomObjects)
    if (o->visible()) out.insert(o->name());
  return out;
}

TEST(BackNavigation, EveryRowOfTheMapDrawsItsParentView) {
  for (const BackCase& c : kBackCases) {
    SCOPED_TRACE("viewIDO " + std::to_string(c.view) + ", boSjo " + std::to_string(c.state) +
                 ", half " + std::to_string(c.half));
    // A new game for each row keeps one row's flags, overlays and saved values out of the next.
    Game game;
    GameDirector& g = game.g();
    g.viewIDO = c.view;
    g.boSjo = c.state;
    g.stYYY = c.half;
    for (const auto& [flag, value] : c.flags) setFlag(g, flag, value);
    // Leave overlays showing something stale: the press must hide what it does not draw.
    g.ga001F1->show();
    g.ga001F2->show();
    g.boS->show();

    game.tap("boS");

    EXPECT_EQ(g.ga001->picture().name(), c.picture);
    // The overlays are checked in two ways: the shown ones must be exactly those listed, and each
    // listed one must carry its picture. The names alone would let a stale picture through.
    std::set<std::string> overlaysShown;
    for (SceneObject* o : {g.ga001F1, g.ga001F2})
      if (o->shown()) overlaysShown.insert(o->name());
    std::set<std::string> expectedOverlays;
    for (const auto& [object, picture] : c.overlays) {
      expectedOverlays.insert(object);
      EXPECT_EQ(game.object(object).picture().name(), picture) << object;
    }
    EXPECT_EQ(overlaysShown, expectedOverlays);
    EXPECT_EQ(visibleRoomObjects(game),
              std::set<std::string>(c.hotspots.begin(), c.hotspots.end()));
    const bool wallMode = c.bar == Bar::Wall;
    EXPECT_EQ(g.boL->shown(), wallMode);
    EXPECT_EQ(g.boR->shown(), wallMode);
    EXPECT_EQ(g.boS->shown(), !wallMode);
    EXPECT_EQ(g.boSjo, c.newState);
    // xstart() continues a game when hatu00 is 1 and begins a new one otherwise, so a back press
    // also has to leave a game that can be continued.
    EXPECT_EQ(g.hatu00, 1);
    // The count is the same in each row, however little the press changed: the whole state is
    // written and not just the difference.
    EXPECT_EQ(game.storage.written.size(), 68u) << "every back press saves";
  }
}

// Counts the move sounds since the log was last drained. Draining empties the log, so a second
// call straight after would give 0, and other events are lost to the caller.
int movesPlayed(Game& game) {
  int n = 0;
  for (const PlatformEvent& e : game.log.drain())
    if (e.kind == EventKind::Sound && e.clip == "idoPlayer") ++n;
  return n;
}

TEST(BackNavigation, CloseUpRowsPlayTheMoveTwiceKeptAndWallRowsOnce) {
  struct Case {
    // The bar does not decide the count: 2/2 and 4/3 play the sound twice, while 2/1, 3/1 and 1/45
    // also end in close-up mode and play it once, as the wall row 3/0 does.
    int view, state, moves;
  } cases[] = {{2, 2, 2}, {2, 1, 1}, {3, 1, 1}, {1, 45, 1}, {3, 0, 1}, {4, 3, 2}};
  for (const Case& c : cases) {
    Game game;
    game.g().viewIDO = c.view;
    game.g().boSjo = c.state;
    game.g().boS->show();
    // Drops what the set-up logged, so that the count covers the press alone.
    game.log.drain();
    game.tap("boS");
    EXPECT_EQ(movesPlayed(game), c.moves) << c.view << "/" << c.state;
  }
}

TEST(BackNavigation, KeptRowsStayInCloseUpModeAndTheNextPressGoesUp) {
  Game game;
  GameDirector& g = game.g();
  g.viewIDO = 3;
  g.boSjo = 1;  // bed close-up's parent: the left part of wall 3
  g.idoRLkesi();
  game.tap("boS");
  EXPECT_EQ(g.ga001->picture().name(), "ga03hidari");
  EXPECT_TRUE(g.boS->shown());
  EXPECT_FALSE(g.boL->shown());
  // The first press left boSjo at 0, so this one takes the 3/0 row and ends on the wall, where the
  // arrows replace the back button.
  game.tap("boS");
  EXPECT_EQ(g.ga001->picture().name(), "ga03A");
  EXPECT_FALSE(g.boS->shown());
  EXPECT_TRUE(g.boL->shown());
}

TEST(BackNavigation, LadderTopLeadsToTheLadderThenTheFence) {
  Game game;
  GameDirector& g = game.g();
  // The ladder and fence views are drawn in this half, as in their rows of the table.
  g.stYYY = 1;
  g.viewIDO = 1;
  g.boSjo = 45;
  g.boS->show();
  game.tap("boS");
  EXPECT_EQ(g.ga001->picture().name(), "ga06hasigo");
  EXPECT_TRUE(g.hasiUE6->visible());
  // The second press starts from this value; had it stayed 45, the ladder would be drawn again and
  // the player could not get down.
  EXPECT_EQ(g.boSjo, 4);
  game.tap("boS");
  EXPECT_EQ(g.ga001->picture().name(), "ga06sakuA");
}

// The step from 1 to 2 belongs to leaving view 3 with boSjo at 0. The other values must come
// through unchanged, so that a second visit does not push the state further.
TEST(BackNavigation, LeavingTheFridgeFreezesTheBoxOfWaterBeforeSaving) {
  Game game;
  GameDirector& g = game.g();
  g.viewIDO = 3;
  g.boSjo = 0;
  g.reiIRE = 1;
  g.boS->show();
  game.tap("boS");
  EXPECT_EQ(g.reiIRE, 2);
  // Storage must hold the new value: had the save run before the change, it would still hold 1 and
  // a continued game would load the water unfrozen.
  EXPECT_EQ(game.prefs.get("reiIRE"), 2);
  for (int other : {0, 2, 3}) {
    g.reiIRE = other;
    // The press before this one ended on the wall, which hides boS, so it is shown again for each
    // round.
    g.boS->show();
    game.tap("boS");
    EXPECT_EQ(g.reiIRE, other);
  }
}

TEST(BackNavigation, UnknownPairLeavesTheScreenClearedWithTheOldPicture) {
  Game game;
  GameDirector& g = game.g();
  // No row has view 2 with state 7. The press still clears the hotspots, but the picture and boSjo
  // keep their values.
  g.viewIDO = 2;
  g.boSjo = 7;
  g.ga001->setPicture(g.ga02tana);
  // Shown so that the empty set checked below proves that the press cleared it.
  g.tana2->show();
  g.boS->show();
  game.tap("boS");
  EXPECT_EQ(g.ga001->picture().name(), "ga02tana");
  EXPECT_TRUE(visibleRoomObjects(game).empty());
  EXPECT_EQ(g.boSjo, 7);
}

TEST(BackNavigation, WallOneRowTurnsTheAmbienceBackDown) {
  Game game;
  game.g().viewIDO = 1;
  game.g().boSjo = 0;
  game.g().boS->show();
  game.log.drain();
  game.tap("boS");
  // Each volume event on the ambient channel overwrites the result, so the last one counts: a
  // press that set 0.03 and then another level would fail. The same 0.03 is set by gameSTART22()
  // when a game is continued.
  bool volume = false;
  for (const PlatformEvent& e : game.log.drain())
    if (e.kind == EventKind::Channel && e.channel == "ambient" && e.op == "volume")
      volume = e.value == 0.03;
  EXPECT_TRUE(volume);
}

TEST(Turning, FourTurnsEachWayComeBackAndEveryTurnSaves) {
  struct Case {
    const char* button;
    // The wall expected after each press, starting from wall 1: boL counts up and wraps from 4 to
    // 1, boR counts down and wraps from 1 to 4.
    std::vector<int> walls;
  } cases[] = {{"boL", {2, 3, 4, 1}}, {"boR", {4, 3, 2, 1}}};
  for (const Case& c : cases) {
    Game game;
    GameDirector& g = game.g();
    g.boL->show();
    g.boR->show();
    for (int wall : c.walls) {
      // Cleared before each turn, so the 1 found in storage must come from this turn's save and
      // not from an earlier one.
      g.hatu00 = 0;
      g.HINTdoco = wall;  // a change the turn's save must carry to storage
      game.tap(c.button);
      EXPECT_EQ(g.viewIDO, wall) << c.button;
      EXPECT_EQ(g.boSjo, 0);
      EXPECT_EQ(game.prefs.get("hatu00"), 1);
      EXPECT_EQ(game.prefs.get("HINTdoco"), wall);
      EXPECT_FALSE(game.prefs.changed()) << "committed after the turn";
    }
  }
}

TEST(Turning, WallViewsShowTheirPictureAndHotspotsInEachHalf) {
  // One turn from a given wall. The rows cover the wrap from 4 to 1 and both directions; tokei3 is
  // a hotspot of wall 3 in half 0 but not in half 1.
  struct Case {
    int from;
    const char* button;
    int half;
    std::string picture;
    std::set<std::string> hotspots;
  } cases[] = {
      {4, "boL", 0, "ga01A", {"tukue1", "tobira1"}},
      {3, "boL", 1, "ga04AY", {"tobira4", "migi4"}},
      {1, "boL", 0, "ga02A", {"tana2"}},
      {2, "boL", 0, "ga03A", {"hidari3", "e3", "rei3", "tokei3"}},
      {2, "boL", 1, "ga03AY", {"hidari3", "e3", "rei3"}},
      {4, "boR", 1, "ga03AY", {"hidari3", "e3", "rei3"}},
  };
  for (const Case& c : cases) {
    Game game;
    GameDirector& g = game.g();
    // The wall is set directly, without drawing it, so the picture and hotspots checked below come
    // from the one turn.
    g.viewIDO = c.from;
    g.stYYY = c.half;
    g.boL->show();
    g.boR->show();
    game.tap(c.button);
    EXPECT_EQ(g.ga001->picture().name(), c.picture);
    EXPECT_EQ(visibleRoomObjects(game), c.hotspots) << c.picture;
  }
}

TEST(Turning, OutOfRangeWallIsLeftAloneAndNothingIsDrawn) {
  Game game;
  GameDirector& g = game.g();
  // 9 is no wall, and the turn must neither wrap it into 1 to 4 nor step it to 10. The picture set
  // below stays, which shows that no wall was drawn.
  g.viewIDO = 9;
  g.boL->show();
  g.ga001->setPicture(g.ga02tana);
  game.tap("boL");
  EXPECT_EQ(g.viewIDO, 9);
  EXPECT_EQ(g.ga001->picture().name(), "ga02tana");
  EXPECT_TRUE(visibleRoomObjects(game).empty());
}

}  // namespace
}  // namespace knobless::testing
