// Prints a whole game's solution as knobless-cli lines (its first N with --lines N), for the
// browser test that moves a game from the native harness into the page.
#include <cstdlib>
#include <iostream>
#include <string>

#include "playthrough/solution.h"

int main(int argc, char** argv) {
  std::size_t lines = static_cast<std::size_t>(-1);
  std::string language = "ja";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--lines") {
      lines = std::strtoul(argv[i + 1], nullptr, 10);
    } else if (arg == "--lang") {
      language = argv[i + 1];
    } else {
      std::cerr << "usage: knobless_solution [--lines N] [--lang ja|en|zh|ko]\n";
      return 2;
    }
  }
  const auto& all = knobless::testing::solutionTranscript(language);
  for (std::size_t k = 0; k < all.size() && k < lines; ++k) std::cout << all[k] << "\n";
  return 0;
}
