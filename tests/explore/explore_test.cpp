// The exhaustive search on stretches of the game small enough for every run: from a fresh store
// to its bound, and from the store of a game near its end, whole, with and without a planted
// dead end that the search must find and give a route to.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "cli_fixture.h"
#include "core/field_table.h"
#include "explore/explorer.h"
#include "playthrough/solution.h"

namespace knobless::testing {
namespace {

const char* const kLastKnob = "ドアノブ２";

// The store of a whole game's solution at the moment the last knob is first in the bar.
const PreferenceEntries& lastKnobStore() {
  static const PreferenceEntries store = [] {
    ExploreOptions none;
    RouteReplayer game({}, none);
    for (const std::string& line : solutionTranscript("ja")) {
      game.run(line);
      const GameDirector& g = game.session().director();
      if (std::find(g.box.begin(), g.box.end(), kLastKnob) != g.box.end()) {
        game.run("restart");
        return game.store();
      }
    }
    throw std::runtime_error("the solution never holds the last knob");
  }();
  return store;
}

// A save that forgets the last knob at every relaunch, its acquired flag kept: nothing gives it
// again, so a relaunch before fitting it leaves a game that cannot end.
void loseTheLastKnob(PreferenceEntries& store) {
  static const std::int32_t code = Game().g().boxINhe(kLastKnob);
  for (auto& [key, value] : store)
    if (key.rfind("boxIN", 0) == 0 && value == code) value = 0;
}

// The end of the game on the way from the title to the entrance door's knob hole, with the
// inventory, small enough to search whole on every run.
ExploreOptions nearTheEnd() {
  ExploreOptions o;
  o.roots = {lastKnobStore()};
  o.onlyTapped = {"START",  "boL",     "boR",       "boS",    "hidari3", "tobira3",
                  "nobu3",  "nobuSET", "opBO",      "box0",   "box1",    "box2",
                  "box3",   "box4",    "box5",      "box6",   "batu",    "RheNO",
                  "RheYES", "ENDboRE", "ENDboHOKA", "MOREbo", "MOREbo2"};
  o.maxStates = 200000;
  return o;
}

TEST(Explorer, FromTheLastKnobEveryStateReachesTheEnd) {
  ExploreOptions o = nearTheEnd();
  const ExploreResult r = explore(o);
  EXPECT_TRUE(r.complete) << describe(r);
  EXPECT_TRUE(r.fault.empty()) << describe(r);
  EXPECT_GT(r.endStates, 0u) << describe(r);
  EXPECT_EQ(r.deadEnds, 0u) << describe(r);
  EXPECT_EQ(r.frozen, 0u) << describe(r);
}

TEST(Explorer, APlantedDeadEndIsFoundWithARouteThatReplaysToIt) {
  ExploreOptions o = nearTheEnd();
  o.tamperStore = loseTheLastKnob;
  const ExploreResult r = explore(o);
  ASSERT_TRUE(r.complete) << describe(r);
  ASSERT_GT(r.deadEnds, 0u) << describe(r);
  ASSERT_FALSE(r.deadEndRoutes.empty());
  const Finding& f = r.deadEndRoutes.front();
  EXPECT_NE(std::find(f.script.begin(), f.script.end(), "restart"), f.script.end())
      << "the knob is lost by a relaunch";
  RouteReplayer replay(o.roots[f.root], o);
  for (const std::string& line : f.script) replay.run(line);
  const GameDirector& g = replay.session().director();
  EXPECT_EQ(std::find(g.box.begin(), g.box.end(), kLastKnob), g.box.end())
      << "the route leads to a game without the knob";
}

// The same stretch cut far short of the end: what the bound leaves is relaunched, each store so
// met is searched from its launch, and a launch the search does not link to the end is given
// the solution's way from its store, which counts only once replayed to the end screen.
ExploreOptions cutNearTheEnd() {
  ExploreOptions o = nearTheEnd();
  o.maxStates = 300;
  o.maxStatesPerStore = 100;
  o.maxStores = 20;
  o.maxRoutesAsked = 20;
  o.routeToEnd = [](const PreferenceEntries& store) { return solutionFrom(store, "ja"); };
  return o;
}

TEST(Explorer, ACutSearchShowsEveryStateItMetReachesTheEndThroughItsStore) {
  const ExploreResult r = explore(cutNearTheEnd());
  EXPECT_FALSE(r.complete) << describe(r);
  EXPECT_TRUE(r.fault.empty()) << describe(r);
  EXPECT_GT(r.routesReplayed, 0u) << describe(r);
  EXPECT_EQ(r.reachingEnd, r.states) << describe(r);
  EXPECT_EQ(r.frozen, 0u) << describe(r);
}

// Relaunching proves nothing of a store whose launch cannot end: with the knob lost at every
// relaunch, the states after one are not shown to reach the end, and the way to them is given.
TEST(Explorer, ACutSearchDoesNotHideAStoreThatCannotEnd) {
  ExploreOptions o = cutNearTheEnd();
  o.tamperStore = loseTheLastKnob;
  o.routesShown = 100;
  const ExploreResult r = explore(o);
  ASSERT_LT(r.reachingEnd, r.states) << describe(r);
  auto relaunched =
      std::find_if(r.unprovenRoutes.begin(), r.unprovenRoutes.end(), [](const Finding& f) {
        return std::find(f.script.begin(), f.script.end(), "restart") != f.script.end();
      });
  ASSERT_NE(relaunched, r.unprovenRoutes.end()) << describe(r);
  const Finding& f = *relaunched;
  RouteReplayer replay(o.roots[f.root], o);
  for (const std::string& line : f.script) replay.run(line);
  const GameDirector& g = replay.session().director();
  EXPECT_EQ(std::find(g.box.begin(), g.box.end(), kLastKnob), g.box.end());
}

// A route from outside is believed only as far as it plays: one that stops short of the end
// proves no launch.
TEST(Explorer, ARouteThatStopsShortOfTheEndProvesNothing) {
  ExploreOptions o = cutNearTheEnd();
  o.routeToEnd = [](const PreferenceEntries& store) {
    std::vector<std::string> route = solutionFrom(store, "ja");
    while (!route.empty() && route.back().rfind("tap nobuSET", 0) != 0) route.pop_back();
    if (!route.empty()) route.pop_back();
    return route;
  };
  const ExploreResult r = explore(o);
  EXPECT_GT(r.routesAsked, 0u) << describe(r);
  EXPECT_EQ(r.routesReplayed, 0u) << describe(r);
  EXPECT_LT(r.reachingEnd, r.states) << describe(r);
}

// The same stretch without the end screen's buttons: once the review request is answered there
// is nothing left to tap and nothing pending, and the search says so with the way there.
TEST(Explorer, AScreenWithNothingToTapIsReportedWithItsRoute) {
  ExploreOptions o = nearTheEnd();
  std::erase_if(o.onlyTapped, [](const std::string& name) {
    return name.rfind("ENDbo", 0) == 0 || name.rfind("MOREbo", 0) == 0;
  });
  const ExploreResult r = explore(o);
  ASSERT_TRUE(r.complete) << describe(r);
  ASSERT_GT(r.frozen, 0u) << describe(r);
  ASSERT_FALSE(r.frozenRoutes.empty());
  RouteReplayer replay(o.roots[0], o);
  for (const std::string& line : r.frozenRoutes.front().script) replay.run(line);
  EXPECT_TRUE(replay.scene().find("GAendBO")->visible());
  EXPECT_TRUE(replay.session().scheduler().empty());
}

// Every store of the hostile-save table, each to a small bound: none fails the game, freezes
// the screen or closes off the end.
TEST(Explorer, FromEveryHostileStoreToItsBound) {
  ExploreOptions o;
  const std::vector<PreferenceEntries> hostile = hostileStores();
  ASSERT_EQ(hostile.size(), 68u * hostileValues().size() + hostileValues().size());
  o.roots.insert(o.roots.end(), hostile.begin(), hostile.end());
  o.maxStates = 100;
  o.maxStatesPerOtherRoot = 15;
  const ExploreResult r = explore(o);
  EXPECT_GT(r.expanded, 68u * 6u * 5u) << describe(r);
  EXPECT_TRUE(r.fault.empty()) << describe(r);
  EXPECT_EQ(r.deadEnds, 0u) << describe(r);
  EXPECT_EQ(r.frozen, 0u) << describe(r);
}

// The store a whole game's solution holds just before the line that sets a field to 1.
PreferenceEntries storeBefore(const std::string& flag) {
  ExploreOptions none;
  RouteReplayer game({}, none);
  for (const std::string& line : solutionTranscript("ja")) {
    const PreferenceEntries before = game.store();
    game.run(line);
    if (std::get<std::int32_t>(*readField(game.session().director(), flag)) == 1) return before;
  }
  throw std::runtime_error("the solution never sets " + flag);
}

// Each code lock, on the way from the title to it and back: the folded entries (the target, or
// one wrong press and leaving) open it from every state, and none leaves the lock unopenable.
TEST(Explorer, EveryLockOpensFromEveryStateOnTheWayToIt) {
  struct Case {
    const char* flag;
    std::vector<std::string> way;
    const char* buttons;
    int count;
  };
  const Case cases[] = {
      {"hako2KAI", {"tana2", "hako2", "pass2"}, "P2bo", 8},
      {"tobira4KAI", {"tobira4", "nobu4"}, "P4bo", 4},
      {"toile5KAI", {"tobira4", "nobu4", "oku5", "toileH5"}, "T5bo", 5},
      {"kinko5KAI",
       {"tobira4", "nobu4", "tana5", "tanaT5", "kinko5", "kinkoT5", "KboR", "KboL", "KboRESET"},
       "",
       0},
      {"saku6KAI",
       {"tobira1", "Soku6", "Sokuoku6", "sakuP6", "S6boU1", "S6boU2", "S6boU3", "S6boS1", "S6boS2",
        "S6boS3"},
       "",
       0},
      {"hako6KAI",
       {"tobira1", "Soku6", "Sokuoku6", "hasigo6", "hasiUE6", "ueL6", "hako6", "hakoL6", "hakoR6",
        "HP6A1", "HP6A2", "HP6B1", "HP6B2", "HP6C1", "HP6C2"},
       "",
       0},
      {"boxS6KAI", {"tobira1", "boxS6", "huta6"}, "SB6bo", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    ExploreOptions o;
    o.roots = {storeBefore(c.flag)};
    o.onlyTapped = {"START", "boL", "boR", "boS"};
    o.onlyTapped.insert(o.onlyTapped.end(), c.way.begin(), c.way.end());
    for (int k = 1; k <= c.count; ++k) o.onlyTapped.push_back(c.buttons + std::to_string(k));
    const std::string flag = c.flag;
    o.isEnd = [flag](const GameDirector& g, const Scene&) {
      return std::get<std::int32_t>(*readField(g, flag)) == 1;
    };
    o.maxStates = 100000;
    const ExploreResult r = explore(o);
    EXPECT_TRUE(r.complete) << describe(r);
    EXPECT_TRUE(r.fault.empty()) << describe(r);
    EXPECT_GT(r.endStates, 0u) << describe(r);
    EXPECT_EQ(r.deadEnds, 0u) << describe(r);
  }
}

// While the review dialog is down its purpose is left out of a state; an opener that forgot to
// set it would leave the dialog reading what the fold dropped, and is reported as a fault.
TEST(Explorer, AReviewDialogOpenedWithoutItsPurposeIsAFault) {
  ExploreOptions o;
  o.maxStates = 2000;
  o.plant = [](GameDirector& g) {
    if (g.RheYES->shown() && g.alYOU == 2) g.alYOU = 0;
  };
  const ExploreResult r = explore(o);
  ASSERT_EQ(r.fault, "the review dialog is up without a purpose") << describe(r);
  RouteReplayer replay({}, o);
  for (const std::string& line : r.faultScript) replay.run(line);
  EXPECT_TRUE(replay.scene().find("RheYES")->visible());
  EXPECT_EQ(replay.session().director().alYOU, 0);
}

// A state leaves out what the game never reads: pictures of hidden objects, the curtain's shown
// flag, the delayed calls that change nothing. Leaving out what it does read is caught at the
// read, or when a picture it reads back is shown without being set; a call left out that does
// change something is caught in the first state where it would.
TEST(Explorer, LeavingOutWhatTheGameReadsIsAFault) {
  struct Case {
    const char* what;
    std::vector<std::string> displayOnly;
    std::function<void(GameDirector&)> plant;
    const char* fault;
    std::vector<std::string> inertCalls = ExploreOptions{}.inertCalls;
  };
  const Case cases[] = {
      {"an overlay the game asks whether it is up, taken for the eye's only",
       {"www", "ga001F1"},
       {},
       "the game read the shown flag of ga001F1, which the state leaves out"},
      {"a hidden overlay shown by no handler, with the picture it had",
       {"www"},
       [](GameDirector& g) {
         if (g.boR->visible()) g.ga001F2->show();
       },
       "ga001F2 was shown with a picture the state leaves out"},
      {"the step that shows the title again, taken as changing nothing",
       {"www"},
       {},
       "GASTARTdas, taken as changing nothing, changed the state",
       {"ST2", "ST4", "BANAzen", "GASTARTdas"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExploreOptions o;
    o.maxStates = 20000;
    o.displayOnly = c.displayOnly;
    o.inertCalls = c.inertCalls;
    o.plant = c.plant;
    const ExploreResult r = explore(o);
    EXPECT_EQ(r.fault, c.fault) << describe(r);
    EXPECT_FALSE(r.faultScript.empty());
  }
}

// A move that leaves a second copy of an item in the bar is a fault where it happens, even
// though the game may still be won with it (a memo given twice once was).
TEST(Explorer, AnItemHandedOverTwiceIsAFault) {
  ExploreOptions o = nearTheEnd();
  o.plant = [](GameDirector& g) {
    auto empty = std::find(g.box.begin(), g.box.end(), kEmptySlot);
    if (g.boS->visible() && empty != g.box.end()) *empty = kLastKnob;
  };
  const ExploreResult r = explore(o);
  ASSERT_EQ(r.fault, "an item was handed over twice") << describe(r);
  RouteReplayer replay(o.roots[0], o);
  for (const std::string& line : r.faultScript) replay.run(line);
  const GameDirector& g = replay.session().director();
  EXPECT_EQ(std::count(g.box.begin(), g.box.end(), kLastKnob), 2);
}

// A save the game never wrote may hold an item the game has not given yet; the game's own gift
// then makes a second copy, which is the save's doing, not a hand-over twice.
TEST(Explorer, AGiftDoublingAnItemTheSaveHeldIsNoFault) {
  ExploreOptions o;
  o.roots = {{{"boxIN12", 2}, {"hatu00", 1}}};  // the stick, on page C, the ice cream not eaten
  o.onlyTapped = {"START", "boL", "rei3", "reiUa", "itemZEN"};
  o.isEnd = [](const GameDirector& g, const Scene&) {
    return std::count(g.box.begin(), g.box.end(), "アイス棒") == 2;
  };
  const ExploreResult r = explore(o);
  EXPECT_TRUE(r.fault.empty()) << describe(r);
  EXPECT_GT(r.endStates, 0u) << "the ice cream is eaten with the saved stick held";
}

// A save the game never writes may hold progress that cannot be finished (an item marked as
// taken that nothing holds); its states are no dead ends when a new game from the title still
// reaches the end, and the search shows that by replaying one.
TEST(Explorer, AHostileStoreThatCannotBeFinishedIsWonByStartingOver) {
  ExploreOptions o;
  o.roots = {{{"item2[0]", 2}, {"hatu00", 1}}};
  o.maxStates = 200;
  o.maxStatesPerStore = 50;
  o.maxStores = 10;
  o.maxRoutesAsked = 20;
  o.routeToEnd = [](const PreferenceEntries& store) { return solutionFrom(store, "ja"); };
  o.routeStartingOver = [](const PreferenceEntries& store) {
    return solutionStartingOver(store, "ja");
  };
  const ExploreResult r = explore(o);
  EXPECT_TRUE(r.fault.empty()) << describe(r);
  ASSERT_EQ(r.unprovenByRoot.size(), 1u);
  EXPECT_GT(r.unprovenByRoot[0], 0u) << describe(r);
  EXPECT_EQ(r.unprovenStartingOverByRoot[0], 0u) << describe(r);
}

// States expanded side by side are added in the order one game would add them, and routes from
// outside, worked out side by side, are replayed in the same order: the same states, moves,
// routes and proofs for any number of games.
TEST(Explorer, GamesSideBySideFindAndProveWhatOneGameDoes) {
  ExploreOptions fresh;
  fresh.maxStates = 1500;
  for (ExploreOptions o : {fresh, cutNearTheEnd()}) {
    const ExploreResult one = explore(o);
    o.threads = 3;
    const ExploreResult three = explore(o);
    EXPECT_EQ(three.states, one.states);
    EXPECT_EQ(three.moves, one.moves);
    EXPECT_EQ(three.widths, one.widths);
    EXPECT_EQ(three.deepestScript, one.deepestScript);
    EXPECT_EQ(three.deadEnds, one.deadEnds);
    EXPECT_EQ(three.frozen, one.frozen);
    EXPECT_EQ(three.routesAsked, one.routesAsked);
    EXPECT_EQ(three.routesReplayed, one.routesReplayed);
    EXPECT_EQ(three.reachingEnd, one.reachingEnd);
    EXPECT_EQ(three.longestToEnd, one.longestToEnd);
    if (o.routeToEnd) {
      EXPECT_GT(one.routesReplayed, 0u) << describe(one);
    }
  }
}

std::vector<std::string> screenNames(const Scene& scene) {
  std::vector<std::string> names;
  for (const SceneObject* o : scene.visibleInDrawOrder()) names.push_back(o->name());
  return names;
}

// From a fresh store the search runs to its bound without a fault, a frozen screen or a dead
// end among the states it closed, and the route it gives to its deepest state is a harness
// script that leads the real harness to the same screen.
TEST(Explorer, FromAFreshStoreToItsBoundWithARouteTheHarnessReplays) {
  ExploreOptions o;
  o.maxStates = 5000;
  const ExploreResult r = explore(o);
  EXPECT_FALSE(r.complete);
  EXPECT_GE(r.states, 5000u);
  EXPECT_TRUE(r.fault.empty()) << describe(r);
  EXPECT_EQ(r.deadEnds, 0u) << describe(r);
  EXPECT_EQ(r.frozen, 0u) << describe(r);

  ASSERT_GT(r.deepest, 5u);
  RouteReplayer replay({}, o);
  Cli cli;
  for (const std::string& line : r.deepestScript) {
    replay.run(line);
    if (line[0] != '#') cli.ok(line);
  }
  const nlohmann::json screen = cli.ok("screen");
  std::vector<std::string> shown;
  for (const auto& object : screen["objects"]) shown.push_back(object["name"]);
  EXPECT_EQ(shown, screenNames(replay.scene()));
}

}  // namespace
}  // namespace knobless::testing
