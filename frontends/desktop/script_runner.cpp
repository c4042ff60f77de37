// `click` and `key` go through SDL's event queue like a player's input; `tap` and `touch`
// reach the scene directly as in knobless-cli. Time moves only by `wait`.
#include "frontends/desktop/script_runner.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "core/field_table.h"
#include "frontends/command_line.h"

namespace knobless {

using nlohmann::ordered_json;

namespace {

struct KeyName {
  const char* name;
  SDL_Keycode code;
};
constexpr KeyName kKeys[] = {
    {"left", SDLK_LEFT},     {"right", SDLK_RIGHT}, {"backspace", SDLK_BACKSPACE},
    {"escape", SDLK_ESCAPE}, {"m", SDLK_m},         {"f11", SDLK_F11}};

}  // namespace

std::optional<std::string> ScriptRunner::execute(std::string_view line) {
  const std::vector<std::string> words = commandWords(line);
  if (words.empty()) return std::nullopt;

  const std::string& command = words[0];
  auto needArgs = [&](std::size_t n, const char* usage) { needArguments(words, n, usage); };
  // Canvas points: the desktop turns them into window points, which must lie on the canvas.
  auto canvasX = [](const std::string& t) { return parseCoordinate(t, "X", 0, kCanvasWidth - 1); };
  auto canvasY = [](const std::string& t) { return parseCoordinate(t, "Y", 0, kCanvasHeight - 1); };

  return answerCommand(
      [&](ordered_json& answer) {
        if (command == "tap") {
          needArgs(1, "tap NAME");
          tapByName(app_.session(), app_.scene(), words[1]);
        } else if (command == "touch") {
          needArgs(2, "touch X Y");
          const SceneObject* hit = app_.session().touch(canvasX(words[1]), canvasY(words[2]));
          answer["hit"] = hit ? ordered_json(hit->name()) : ordered_json(nullptr);
        } else if (command == "click") {
          needArgs(2, "click X Y");
          const int x = canvasX(words[1]);
          const int y = canvasY(words[2]);
          const SDL_FPoint at = app_.windowPointOf(x + 0.5, y + 0.5);
          for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = app_.windowId();
            e.button.which = 0;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<Sint32>(at.x);
            e.button.y = static_cast<Sint32>(at.y);
            SDL_PushEvent(&e);
          }
          app_.pumpEvents();
        } else if (command == "key") {
          needArgs(1, "key left|right|backspace|escape|m|f11");
          const KeyName* k = nullptr;
          for (const KeyName& candidate : kKeys)
            if (words[1] == candidate.name) k = &candidate;
          if (!k) throw CommandError("key takes left, right, backspace, escape, m or f11");
          SDL_Event e{};
          e.type = SDL_KEYDOWN;
          e.key.windowID = app_.windowId();
          e.key.state = SDL_PRESSED;
          e.key.keysym.sym = k->code;
          SDL_PushEvent(&e);
          app_.pumpEvents();
        } else if (command == "call") {
          needArgs(1, "call METHOD");
          if (!app_.session().call(words[1]))
            throw CommandError("no parameterless controller method named '" + words[1] + "'");
        } else if (command == "wait") {
          needArgs(1, "wait SECONDS");
          answer["ran"] = app_.advance(secondsToMillis(parseSeconds(words[1], 1e6)));
        } else if (command == "pause" || command == "resume") {
          needArgs(0, command == "pause" ? "pause" : "resume");
          app_.setMinimised(command == "pause");
        } else if (command == "restart") {
          needArgs(0, "restart");
          app_.relaunch();
        } else if (command == "get") {
          needArgs(1, "get FIELD");
          auto v = readField(app_.session().director(), words[1]);
          if (!v) throw CommandError("no controller field named '" + words[1] + "'");
          answer["value"] = fieldJson(*v);
        } else if (command == "screenshot") {
          needArgs(1, "screenshot FILE");
          if (!app_.saveFrame(words[1])) throw CommandError("cannot write " + words[1]);
        } else {
          throw CommandError("unknown command '" + command +
                             "' (tap, touch, click, key, call, wait, pause, resume, restart, get, "
                             "screenshot)");
        }
      },
      lastFailed_);
}

}  // namespace knobless
