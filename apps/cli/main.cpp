// knobless-cli: plays the game without a screen, one command a line from a script or stdin.
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/language_tag.h"
#include "frontends/headless/harness.h"

namespace {

// Gives status 2 for a bad command line, so that a calling program can tell it from status 1,
// which stands for an exception or, under --strict, a failed command.
int usage(const char* why) {
  std::cerr << "knobless-cli: " << why << "\n"
            << "usage: knobless-cli [--prefs FILE] [--lang ja|en|zh|ko] [--network on|off]\n"
            << "                    [--script FILE] [--strict] [--no-ads] [--assets DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  knobless::HarnessOptions options;
  std::string script;
  bool strict = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves i on to the value it returns, so the loop does not read that value again as an option;
    // call it once per option. Null when the option is the last argument.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--strict") {
      strict = true;
    } else if (arg == "--no-ads") {
      options.ads = false;
    } else if (arg == "--prefs" || arg == "--lang" || arg == "--network" || arg == "--script" ||
               arg == "--assets") {
      const char* v = value();
      if (!v) return usage((arg + " needs a value").c_str());
      if (arg == "--prefs") options.prefsPath = v;
      if (arg == "--lang") {
        const auto code = knobless::languageCode(v);
        if (!code)
          return usage(("--lang needs a language code such as ja, en, zh or ko, got '" +
                        std::string(v) + "'")
                           .c_str());
        options.language = *code;
      }
      if (arg == "--script") script = v;
      if (arg == "--assets") options.assetsDir = v;
      if (arg == "--network") {
        if (std::strcmp(v, "on") != 0 && std::strcmp(v, "off") != 0)
          return usage("--network takes on or off");
        options.network = std::strcmp(v, "on") == 0;
      }
    } else {
      return usage(("unknown argument '" + arg + "'").c_str());
    }
  }

  std::ifstream file;
  // An empty script name means stdin, so the file is opened and checked only when a name was
  // given.
  if (!script.empty()) {
    file.open(script);
    if (!file) return usage(("cannot open script '" + script + "'").c_str());
  }
  std::istream& in = script.empty() ? std::cin : file;

  try {
    // One harness serves the whole run, so state carries over from one command to the next. It is
    // created inside the try so that a failure to start also ends in a message and status 1.
    knobless::Harness harness(options);
    for (std::string line; std::getline(in, line);) {
      auto answer = harness.execute(line);
      // A line without an answer prints nothing and also skips the strict check below.
      if (!answer) continue;
      std::cout << *answer << std::endl;  // flushed: another program may be reading line by line
      // Checked after the answer is printed, so the failing command's own output is seen before
      // the run stops.
      if (strict && harness.lastFailed()) return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "knobless-cli: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
