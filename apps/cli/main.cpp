// knobless-cli: plays the game without a screen, one command a line from a script or stdin.
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/language_tag.h"
#include "frontends/command_line.h"
#include "frontends/headless/harness.h"

namespace {

// Turns the arguments into HarnessOptions, then passes lines from the script or standard input
// through a LineReader to one Harness and prints the answers to standard output. Complaints go to
// standard error, so they never mix with the JSON. The exit status is 2 for bad arguments or a
// script that cannot be opened, 1 for an exception or, under --strict, a failed command, and 0
// otherwise.
constexpr const char* kUsage =
    "usage: knobless-cli [--prefs FILE] [--lang ja|en|zh|ko] [--network on|off]\n"
    "                    [--script FILE] [--strict] [--no-ads] [--assets DIR] [--help]\n";

int usage(const char* why) {
  std::cerr << "knobless-cli: " << why << "\n" << kUsage;
  return 2;
}

int help() {
  std::cout
      << "knobless-cli: the game without a screen. It reads one command a line from the script\n"
         "or standard input ('#' starts a comment) and answers each with one line of JSON.\n\n"
      << kUsage
      << "\n  --prefs FILE      the save (default: a temporary one, removed at the end)\n"
         "  --lang CODE       the device's language\n"
         "  --network on|off  whether a network is reachable\n"
         "  --script FILE     read the commands from FILE instead of standard input\n"
         "  --strict          end with status 1 at the first command that fails\n"
         "  --no-ads          the platform offers no ad at all\n"
         "  --assets DIR      the assets folder (default: the source tree's)\n\n"
         "commands: tap NAME, touch X Y, call METHOD, wait SECONDS, pause, resume, restart,\n"
         "lang CODE, network on|off, get FIELD, object NAME, screen, events, pending, prefs,\n"
         "time; a line is at most "
      << knobless::LineReader::kLimit << " bytes.\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  knobless::HarnessOptions options;
  std::string script;
  bool strict = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves i onto the value so that the loop does not read it as an option: with `--lang ja`, i
    // goes from 1 to 2 and the loop resumes at 3. Null when the option comes last.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    // Arguments are taken left to right, so a bad one before --help still ends with status 2.
    if (arg == "--help" || arg == "-h") {
      return help();
    } else if (arg == "--strict") {
      strict = true;
    } else if (arg == "--no-ads") {
      options.ads = false;
    } else if (arg == "--prefs" || arg == "--lang" || arg == "--network" || arg == "--script" ||
               arg == "--assets") {
      // Called once for all five options, since each call uses up an argument.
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

  // Declared out here because `in` may refer to it until main ends.
  std::ifstream file;
  if (!script.empty()) {
    file.open(script);
    if (!file) return usage(("cannot open script '" + script + "'").c_str());
  }
  std::istream& in = script.empty() ? std::cin : file;

  try {
    knobless::Harness harness(options);
    knobless::LineReader lines(in);
    std::string line;
    for (knobless::LineReader::Result r;
         (r = lines.next(line)) != knobless::LineReader::Result::End;) {
      // An overlong line is answered with a refusal and the loop goes on, so later commands still
      // run.
      auto answer = r == knobless::LineReader::Result::TooLong
                        ? harness.refuse("a line longer than " + std::to_string(lines.limit()) +
                                         " bytes, skipped to its end")
                        : harness.execute(line);
      // Without an answer nothing is printed, and the strict check is passed over too.
      if (!answer) continue;
      std::cout << *answer << std::endl;  // flushed: another program may be reading line by line
      // Checked after printing, so the failing command's answer still reaches the reader.
      if (strict && harness.lastFailed()) return 1;
    }
  } catch (const std::exception& e) {
    // Also catches what the Harness constructor throws, before any command has run.
    std::cerr << "knobless-cli: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
