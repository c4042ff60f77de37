// knobless: the game in a window. The loop sleeps until input, the next delayed call or the
// next animation frame, so an idle game draws nothing and uses almost no processor.
#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "frontends/command_line.h"
#include "frontends/desktop/desktop_app.h"
#include "frontends/desktop/script_runner.h"

namespace {

// A screenshot needs no screen: without a display, SDL draws offscreen.
void chooseHeadlessDrivers() {
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (!display && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

int run(knobless::DesktopApp& app) {
  Uint64 last = SDL_GetTicks64();
  while (app.running()) {
    SDL_Event e;
    bool got = false;
    if (const auto wake = app.nextWakeIn())
      got = SDL_WaitEventTimeout(&e, static_cast<int>(std::min<knobless::Millis>(*wake, 1000)));
    else
      got = SDL_WaitEvent(&e);
    const Uint64 now = SDL_GetTicks64();
    app.advance(static_cast<knobless::Millis>(now - last));
    last = now;
    if (got) app.event(e);
    app.pumpEvents();
    app.drawIfNeeded();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures come and go in blocks of megabytes: a fixed threshold keeps each one mapped on
  // its own and returned when freed, where glibc's moving threshold would keep them in a heap
  // that never shrinks.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  const knobless::ParsedOptions parsed =
      knobless::parseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "knobless: " << parsed.error << "\n";
    return 2;
  }
  knobless::DesktopOptions options = parsed.options;
  if (options.help) {
    std::cout << knobless::desktopHelp();
    return 0;
  }
  std::ifstream script;
  if (!options.script.empty()) {
    script.open(options.script);
    if (!script) {
      std::cerr << "knobless: cannot open the script " << options.script << "\n";
      return 2;
    }
  }
  const bool screenshot = !options.screenshot.empty();
  options.holdFramesForPictures = !screenshot;
  if (screenshot) {
    chooseHeadlessDrivers();
    options.hiddenWindow = true;
    options.softwareRenderer = true;
    options.silent = true;
  }
  try {
    knobless::DesktopApp app(
        options, knobless::findAssetFolders(options.assetsDir, knobless::executablePath(),
                                            KNOBLESS_ASSETS, KNOBLESS_BUILD_ASSETS));
    if (script.is_open()) {
      knobless::ScriptRunner runner(app);
      bool failed = false;
      knobless::LineReader lines(script);
      std::string line;
      for (knobless::LineReader::Result r;
           (r = lines.next(line)) != knobless::LineReader::Result::End;) {
        const bool tooLong = r == knobless::LineReader::Result::TooLong;
        bool refused = false;
        auto answer = tooLong ? std::optional(knobless::answerCommand(
                                    [&](nlohmann::ordered_json&) {
                                      throw knobless::CommandError("a line longer than " +
                                                                   std::to_string(lines.limit()) +
                                                                   " bytes, skipped to its end");
                                    },
                                    refused))
                              : runner.execute(line);
        if (!answer) continue;
        std::cout << *answer << std::endl;
        failed = failed || tooLong || runner.lastFailed();
        if (!screenshot) {
          app.pumpEvents();
          app.drawIfNeeded();  // a script played in the window is seen as it goes
        }
      }
      if (screenshot) {
        if (!app.saveFrame(options.screenshot)) {
          std::cerr << "knobless: cannot write " << options.screenshot << "\n";
          return 1;
        }
        return failed ? 1 : 0;
      }
    } else if (screenshot) {
      return app.saveFrame(options.screenshot) ? 0 : 1;
    }
    return run(app);
  } catch (const std::exception& e) {
    std::cerr << "knobless: " << e.what() << "\n";
    return 1;
  }
}
