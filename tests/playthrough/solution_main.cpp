// Prints a whole game's solution as knobless-cli lines (its first N with --lines N), for the
// browser test that moves a game from the native harness into the page; with --sections, each
// goal's lines follow a "## goal" line (a comment to the harness), for the contact sheet and
// tools/walkthrough.py, which makes the players' walkthrough of them.
#include <cstdlib>
#include <iostream>
#include <string>

#include "playthrough/solution.h"

int main(int argc, char** argv) {
  std::size_t lines = static_cast<std::size_t>(-1);
  std::string language = "ja";
  bool sections = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--sections") {
      sections = true;
    } else if ((arg == "--lines" || arg == "--lang") && i + 1 < argc) {
      const char* value = argv[++i];
      if (arg == "--lines")
        lines = std::strtoul(value, nullptr, 10);
      else
        language = value;
    } else {
      std::cerr << "usage: knobless_solution [--lines N] [--lang ja|en|zh|ko] [--sections]\n";
      return 2;
    }
  }
  if (sections) {
    using namespace knobless;
    using namespace knobless::testing;
    HarnessOptions options;
    options.language = language;
    Player p(options);
    std::size_t printed = 0;
    auto printNew = [&] {
      for (; printed < p.transcript().size(); ++printed)
        std::cout << p.transcript()[printed] << "\n";
    };
    std::cout << "## title and opening\n";
    startFromTitle(p);
    playRest(p, [&](const char* goal) {
      printNew();
      std::cout << "## " << goal << "\n";
    });
    printNew();
    return 0;
  }
  const auto& all = knobless::testing::solutionTranscript(language);
  for (std::size_t k = 0; k < all.size() && k < lines; ++k) std::cout << all[k] << "\n";
  return 0;
}
