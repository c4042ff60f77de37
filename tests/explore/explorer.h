// An exhaustive player: every state the game can reach from a set of stores, by every tap a
// finger can make, every wait for the next delayed call, every kill and relaunch and every switch
// of the network, and whether the end screen can still be reached from each of them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace knobless::testing {

struct ExploreOptions {
  // The stores the search starts from, each launched with the network on. Routes to what is
  // found are given from the first one that reaches it.
  std::vector<PreferenceEntries> roots = {{}};
  std::string language = "ja";
  // Expand at most this many states from the first root and from each other one (0: search
  // them all); the figures then say the search was cut, and states left unexpanded count as
  // reaching the end, so that only what is proven is reported.
  std::size_t maxStates = 0;
  std::size_t maxStatesPerOtherRoot = 0;
  // When given, the bound of each root in turn, in place of the two above.
  std::vector<std::size_t> rootBounds;
  // What a relaunch finds in the store, for planting faults; null leaves the store as committed.
  std::function<void(PreferenceEntries&)> tamperStore;
  // Games expanding states side by side (one a thread); the figures are the same for any.
  std::size_t threads = 1;
  // Run after every move, for planting faults in the controller; null plants none.
  std::function<void(GameDirector&)> plant;
  // Compare states also by what is only shown (texts, pictures and colours no handler reads,
  // the sound channels); by default a state holds only what the game can read back.
  bool wholeDisplay = false;
  // Objects whose shown flag only the eye sees: no button, no blocker, no children, and the game
  // never reads it; a state leaves it out, and a read of it is reported as a fault.
  std::vector<std::string> displayOnly = {"www"};
  // Delayed calls that change nothing a state holds wherever they fall due (an empty step, the
  // curtain hidden, an ad played that the game never waits on): a state leaves them out, a wait
  // goes to the next call that does something, and each expanded state runs every one of them to
  // check that it changes nothing, a change being reported as a fault.
  std::vector<std::string> inertCalls = {"ST2", "ST4", "BANAzen"};
  // To search a smaller game in tests: buttons never tapped (the menu, the music switch ...),
  // or, when given, the only buttons tapped.
  std::vector<std::string> untouched;
  std::vector<std::string> onlyTapped;
  // What counts as the end; null: the end screen is shown.
  std::function<bool(const GameDirector&, const Scene&)> isEnd;
  // How many dead ends and frozen screens get their route printed.
  std::size_t routesShown = 3;
  // A relaunch is a move from every state and gives back only what the store holds, so a state
  // reaches the end when its store, relaunched, does. States a bound leaves unexpanded are
  // relaunched, and each store found so is searched from its launch to this bound, at most
  // maxStores of them (0: none, and unexpanded states prove nothing).
  std::size_t maxStatesPerStore = 0;
  std::size_t maxStores = 0;
  // A route to the end from a store's launch, as knobless-cli lines, for the launches the search
  // did not link to the end itself; each is replayed on the search's own game and counts only
  // if it shows the end screen. Null: none is asked for.
  std::function<std::vector<std::string>(const PreferenceEntries&)> routeToEnd;
  // For what even those did not link to the end: a route that starts a new game over the save
  // (from the title's button), which shows that a state is no dead end, though its save is lost.
  std::function<std::vector<std::string>(const PreferenceEntries&)> routeStartingOver;
  std::size_t maxRoutesAsked = 0;
};

// A found state and how to get there: a knobless-cli script from its root store.
struct Finding {
  std::uint32_t state = 0;
  std::size_t root = 0;
  std::vector<std::string> script;
};

struct ExploreResult {
  std::size_t states = 0;
  std::size_t expanded = 0;
  std::size_t moves = 0;  // edges between states
  std::size_t endStates = 0;
  // States from which a route to the end is known: by the search's moves, by a relaunch, or by
  // a replayed route from a store's launch. A cut search proves no more than these.
  std::size_t reachingEnd = 0;
  std::size_t reachingEndStartingOver = 0;  // the same, starting a new game over the save
  std::vector<std::size_t> unprovenByRoot;  // the others, by the root they were first met from
  // States not shown to reach the end even by starting a new game over the save, by root.
  std::vector<std::size_t> unprovenStartingOverByRoot;
  bool complete = true;            // every state was expanded
  std::size_t storesLaunched = 0;  // launches of stores found by relaunching unexpanded states
  // The launches any relaunch led to (one for each store met), and those shown to end.
  std::size_t launches = 0, launchesReachingEnd = 0;
  std::size_t routesAsked = 0, routesReplayed = 0;  // of routeToEnd, and those that showed the end
  // Shortest routes, in moves: the longest from any state to the end screen, and the deepest
  // state from its root.
  std::size_t longestToEnd = 0;
  std::size_t deepest = 0;
  // Every state this many moves from the first root was met, and each nearer one expanded.
  std::size_t wholeDepth = 0;
  std::vector<std::string> deepestScript;
  std::vector<std::size_t> widths;  // states of the first root by their depth
  // States from which the end cannot be reached without starting a new game over the saved
  // one, and those from which it cannot be reached at all; in a cut search, those whose every
  // continuation was searched.
  std::size_t deadEnds = 0;
  std::size_t deadEndsEvenStartingOver = 0;
  std::vector<Finding> deadEndRoutes;  // the first states of dead regions, nearest first
  // Screens where nothing can be tapped and nothing is pending.
  std::size_t frozen = 0;
  std::vector<Finding> frozenRoutes;
  std::vector<Finding> unprovenRoutes;  // of a cut search, the first states not shown to end
  // A move the game refused or failed at, with its route; the search stops there.
  std::string fault;
  std::vector<std::string> faultScript;
  double seconds = 0;
};

ExploreResult explore(const ExploreOptions& options);
// The figures and routes as a report for people.
std::string describe(const ExploreResult& result);

// The stores of the hostile-save table: every saved key alone at each out-of-range value (with
// the first-run flag set), then every key at once at each of them.
std::vector<PreferenceEntries> hostileStores();

// The game driven by explorer moves, for replaying a found route in-process: tap NAME, wait S,
// restart, network on|off. Throws std::runtime_error when a command is refused.
class ExploreWorld;
class RouteReplayer {
 public:
  RouteReplayer(const PreferenceEntries& root, const ExploreOptions& options);
  ~RouteReplayer();
  void run(const std::string& command);
  Session& session();
  Scene& scene();
  ExploreWorld& world();
  // What the store holds now.
  const PreferenceEntries& store() const;
  // The state as the search records it, and back to it; with `wholeDisplay` it holds everything
  // on screen but the captions.
  std::string snapshot();
  void restore(const std::string& snapshot);
  // How many things the platform was asked to do since the last move of the route.
  std::size_t eventsLogged() const;

 private:
  std::unique_ptr<ExploreWorld> world_;
};

}  // namespace knobless::testing
