// `make prove`: the exhaustive search from a fresh store, from stores a whole game's solution
// writes along the way (so that every stretch of the game is searched, not only its start) and
// from every hostile store the game keeps loadable, with its figures and the routes to anything
// found. Exits 1 unless the search was whole and found nothing.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "core/move_code.h"
#include "explore/explorer.h"
#include "playthrough/solution.h"

using namespace knobless::testing;

int main(int argc, char** argv) {
  ExploreOptions options;
  bool hostile = true, printDeepest = false;
  std::string rootFile, rootName = "a fresh store";
  std::size_t fromSolutionLine = 0;
  std::size_t freshBound = 0, solutionEvery = 0, solutionBound = 0, hostileBound = 0;
  auto number = [&](int& i) {
    return static_cast<std::size_t>(std::strtoull(argv[++i], nullptr, 10));
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool valued = i + 1 < argc;
    if (arg == "--fresh-only") {
      hostile = false;
    } else if (arg == "--print-deepest") {
      printDeepest = true;
    } else if (arg == "--whole-display") {
      options.wholeDisplay = true;
    } else if (arg == "--max-states" && valued) {
      freshBound = number(i);
    } else if (arg == "--solution-every" && valued) {
      solutionEvery = number(i);
    } else if (arg == "--max-states-per-solution-store" && valued) {
      solutionBound = number(i);
    } else if (arg == "--max-states-per-hostile-store" && valued) {
      hostileBound = number(i);
    } else if (arg == "--max-states-per-store" && valued) {
      options.maxStatesPerStore = number(i);
    } else if (arg == "--max-stores" && valued) {
      options.maxStores = number(i);
    } else if (arg == "--solution-routes" && valued) {
      options.maxRoutesAsked = number(i);
    } else if (arg == "--threads" && valued) {
      options.threads = number(i);
    } else if (arg == "--from-solution-line" && valued) {
      fromSolutionLine = number(i);
    } else if (arg == "--root" && valued) {
      rootFile = argv[++i];
    } else if (arg == "--lang" && valued) {
      options.language = argv[++i];
    } else {
      std::cerr
          << "usage: knobless_prove [--fresh-only] [--whole-display] [--print-deepest]\n"
             "         [--max-states N] [--solution-every LINES]\n"
             "         [--max-states-per-solution-store N] [--max-states-per-hostile-store N]\n"
             "         [--max-states-per-store N] [--max-stores N] [--solution-routes N]\n"
             "         [--threads N] [--lang CODE] [--root STORE.json | --from-solution-line N]\n";
      return 2;
    }
  }
  options.rootBounds = {freshBound};
  // A store to search from in place of a fresh one, as the routes print it: {"key": value, ...}.
  if (!rootFile.empty()) {
    std::ifstream in(rootFile);
    const nlohmann::json store =
        in.is_open() ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!store.is_object()) {
      std::cerr << rootFile << ": not a store ({\"key\": number, ...})\n";
      return 2;
    }
    for (const auto& [key, value] : store.items()) {
      if (!value.is_number_integer()) {
        std::cerr << rootFile << ": " << key << " is not a whole number\n";
        return 2;
      }
      options.roots[0].emplace_back(key, value.get<std::int32_t>());
    }
    rootName = rootFile;
  }
  // Or the store the solution holds after its first N lines, to search a stretch of the game deep.
  if (fromSolutionLine) {
    RouteReplayer game({}, options);
    const std::vector<std::string>& lines = solutionTranscript(options.language);
    for (std::size_t k = 0; k < fromSolutionLine && k < lines.size(); ++k) game.run(lines[k]);
    options.roots[0] = game.store();
    rootName = "the store after " + std::to_string(fromSolutionLine) + " lines of the solution";
  }
  std::size_t solutionRoots = 0;
  if (solutionEvery) {
    RouteReplayer game({}, options);
    const std::vector<std::string>& lines = solutionTranscript(options.language);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      game.run(lines[k]);
      if ((k + 1) % solutionEvery) continue;
      options.roots.push_back(game.store());
      options.rootBounds.push_back(solutionBound);
      ++solutionRoots;
    }
  }
  if (hostile) {
    for (const knobless::PreferenceEntries& store : hostileStores()) {
      options.roots.push_back(store);
      options.rootBounds.push_back(hostileBound);
    }
  }
  if (options.maxRoutesAsked) {
    options.routeToEnd = [&](const knobless::PreferenceEntries& store) {
      return solutionFrom(store, options.language);
    };
    options.routeStartingOver = [&](const knobless::PreferenceEntries& store) {
      return solutionStartingOver(store, options.language);
    };
  }
  // Every store a relaunch meets, for the length of its move code.
  std::mutex storesMutex;
  std::set<knobless::StoreValues> storesMet;
  options.tamperStore = [&](knobless::PreferenceEntries& store) {
    knobless::PreferenceStore prefs;
    prefs.load(store);
    const std::lock_guard lock(storesMutex);
    storesMet.insert(knobless::storeValuesOf(prefs));
  };
  const ExploreResult r = explore(options);
  std::cout << "roots: " << rootName << ", " << solutionRoots << " stores of the solution, "
            << (options.roots.size() - 1 - solutionRoots) << " hostile stores\n"
            << describe(r);
  // Every state met from the game's own stores must be shown to reach the end without starting
  // a new game over its save. A hostile store is a save the game never writes, taken as it is:
  // its states must reach the end, by starting a new game from the title where need be; the
  // stores that need it are listed.
  std::size_t ownUnproven = 0, hostileUnproven = 0, hostileStoresStartingOver = 0;
  std::map<std::string, std::vector<std::int32_t>> byKey;  // the hostile key and its values
  for (std::size_t root = 0; root < r.unprovenByRoot.size(); ++root) {
    if (root <= solutionRoots) {
      ownUnproven += r.unprovenByRoot[root];
      continue;
    }
    hostileUnproven += r.unprovenStartingOverByRoot[root];
    if (!r.unprovenByRoot[root]) continue;
    ++hostileStoresStartingOver;
    const knobless::PreferenceEntries& store = options.roots[root];
    const bool everyKey = store.size() > 2;
    byKey[everyKey ? "every key" : store.front().first].push_back(store.front().second);
  }
  for (const auto& [key, values] : byKey) {
    std::cout << "hostile stores won only by starting a new game: " << key << " at";
    for (std::int32_t v : values) std::cout << " " << v;
    std::cout << "\n";
  }
  std::cout << "states not shown to reach the end: " << ownUnproven
            << " from a fresh store and the solution's stores (without starting over), "
            << hostileUnproven << " from the hostile stores (starting over where need be); "
            << hostileStoresStartingOver << " hostile stores need a new game\n";
  std::size_t longest = 0, longestInRange = 0, outOfRange = 0;
  for (const knobless::StoreValues& v : storesMet) {
    std::string code = knobless::encodeMoveCode(v);
    std::erase(code, '-');
    longest = std::max(longest, code.size());
    if (code.size() > 34)
      ++outOfRange;
    else
      longestInRange = std::max(longestInRange, code.size());
  }
  std::cout << "move codes of the " << storesMet.size() << " stores relaunched: the longest "
            << longest << " characters; " << outOfRange
            << " hold values outside the game's ranges (hostile stores), the others at most "
            << longestInRange << "\n";
  if (printDeepest) {
    std::cout << "\n# the deepest state\n";
    for (const std::string& line : r.deepestScript) std::cout << line << "\n";
  }
  // A cut search passes when every state it met is shown to reach the end.
  return r.deadEnds == 0 && r.frozen == 0 && r.fault.empty() && ownUnproven == 0 &&
                 hostileUnproven == 0
             ? 0
             : 1;
}
