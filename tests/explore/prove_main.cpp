// `make prove`: the exhaustive search from a fresh store and from every hostile store the game
// keeps loadable, with its figures and the routes to anything found.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "explore/explorer.h"

using namespace knobless::testing;

int main(int argc, char** argv) {
  ExploreOptions options;
  bool hostile = true, printDeepest = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--fresh-only") {
      hostile = false;
    } else if (arg == "--print-deepest") {
      printDeepest = true;
    } else if (arg == "--whole-display") {
      options.wholeDisplay = true;
    } else if (arg == "--max-states" && i + 1 < argc) {
      options.maxStates = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--max-states-per-hostile-store" && i + 1 < argc) {
      options.maxStatesPerOtherRoot = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--lang" && i + 1 < argc) {
      options.language = argv[++i];
    } else {
      std::cerr << "usage: knobless_prove [--fresh-only] [--whole-display] [--print-deepest]\n"
                   "                      [--max-states N] [--max-states-per-hostile-store N]\n"
                   "                      [--lang CODE]\n";
      return 2;
    }
  }
  if (hostile) {
    const auto more = hostileStores();
    options.roots.insert(options.roots.end(), more.begin(), more.end());
  }
  const ExploreResult r = explore(options);
  std::cout << "roots: " << options.roots.size() << " stores\n" << describe(r);
  if (printDeepest) {
    std::cout << "\n# the deepest state\n";
    for (const std::string& line : r.deepestScript) std::cout << line << "\n";
  }
  return r.deadEnds == 0 && r.frozen == 0 && r.fault.empty() && r.complete ? 0 : 1;
}
