// `make prove`: the exhaustive search from a fresh store, from stores a whole game's solution
// writes along the way (so that every stretch of the game is searched, not only its start) and
// from every hostile store the game keeps loadable, with its figures and the routes to anything
// found. Exits 1 unless the search was whole and found nothing.
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "explore/explorer.h"
#include "playthrough/solution.h"

using namespace knobless::testing;

namespace {

// The solution's way from a store's launch to the end, as the harness plays it.
std::vector<std::string> solutionFrom(const knobless::PreferenceEntries& store,
                                      const std::string& language) {
  std::string pattern = (std::filesystem::temp_directory_path() / "knobless-prove-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  const std::filesystem::path dir = pattern;
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : store) j[key] = value;
  std::ofstream(dir / "prefs.json") << j.dump();
  knobless::HarnessOptions options;
  options.language = language;
  options.prefsPath = (dir / "prefs.json").string();
  std::vector<std::string> route;
  try {
    Player p(options);
    startFromTitle(p);
    playRest(p);
    route = p.transcript();
  } catch (const std::exception&) {
    std::filesystem::remove_all(dir);
    throw;
  }
  std::filesystem::remove_all(dir);
  return route;
}

}  // namespace

int main(int argc, char** argv) {
  ExploreOptions options;
  bool hostile = true, printDeepest = false;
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
    } else if (arg == "--lang" && valued) {
      options.language = argv[++i];
    } else {
      std::cerr
          << "usage: knobless_prove [--fresh-only] [--whole-display] [--print-deepest]\n"
             "         [--max-states N] [--solution-every LINES]\n"
             "         [--max-states-per-solution-store N] [--max-states-per-hostile-store N]\n"
             "         [--max-states-per-store N] [--max-stores N] [--solution-routes N]\n"
             "         [--lang CODE]\n";
      return 2;
    }
  }
  options.rootBounds = {freshBound};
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
  if (options.maxRoutesAsked)
    options.routeToEnd = [&](const knobless::PreferenceEntries& store) {
      return solutionFrom(store, options.language);
    };
  const ExploreResult r = explore(options);
  std::cout << "roots: a fresh store, " << solutionRoots << " stores of the solution, "
            << (options.roots.size() - 1 - solutionRoots) << " hostile stores\n"
            << describe(r);
  if (printDeepest) {
    std::cout << "\n# the deepest state\n";
    for (const std::string& line : r.deepestScript) std::cout << line << "\n";
  }
  // A cut search passes when every state it met is shown to reach the end.
  return r.deadEnds == 0 && r.frozen == 0 && r.fault.empty() && r.reachingEnd == r.states ? 0 : 1;
}
