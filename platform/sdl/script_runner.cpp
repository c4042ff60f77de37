// `click` and `key` go through SDL's event queue like a player's input; `tap` and `touch`
// reach the scene directly as in knobless-cli. Time moves only by `wait`.
#include "platform/sdl/script_runner.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "core/field_table.h"

namespace knobless {

using nlohmann::ordered_json;

namespace {

// Runs one script line against the app and answers with one line of JSON. ScriptRunner::execute
// splits the line into words, picks the branch for the first word, and has the helpers turn the
// others into numbers or keys. Any failure, a CommandError or another standard exception, ends in
// one handler that answers with "ok" false and the message, so a bad command does not stop the
// script by throwing. lastFailed_ carries the outcome of the latest command past the call.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The whole word must be a number: strtod stops at the first character it cannot use, so "2s"
// leaves end on the 's' and is refused. errno is cleared first because strtod sets it on a range
// error but does not reset it on success. The isfinite test catches "nan", which would slip
// through both comparisons.
double parseSeconds(const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v) || v < 0 || v > 1e6)
    throw CommandError("wait needs a number of seconds from 0 to 1e6, got '" + text + "'");
  return v;
}

// The limit itself is outside: with a limit of 100, "99" passes and "100" is refused, as are "-1"
// and "9px".
int parseCoordinate(const std::string& text, const char* axis, int limit) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno == ERANGE || v < 0 || v >= limit)
    throw CommandError(std::string("needs a canvas ") + axis + " from 0 to " +
                       std::to_string(limit - 1) + ", got '" + text + "'");
  return static_cast<int>(v);
}

struct KeyName {
  const char* name;
  SDL_Keycode code;
};
constexpr KeyName kKeys[] = {
    {"left", SDLK_LEFT},     {"right", SDLK_RIGHT}, {"backspace", SDLK_BACKSPACE},
    {"escape", SDLK_ESCAPE}, {"m", SDLK_m},         {"f11", SDLK_F11}};

// ordered_json is built from whichever type the field holds, so a number stays a number in the
// answer and a text stays a text.
ordered_json fieldJson(const FieldValue& v) {
  return std::visit([](const auto& x) { return ordered_json(x); }, v);
}

}  // namespace

std::optional<std::string> ScriptRunner::execute(std::string_view line) {
  const auto hash = line.find('#');
  if (hash != std::string_view::npos) line = line.substr(0, hash);
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  // A blank line or a pure comment gives no answer and leaves lastFailed_ as the previous command
  // set it.
  if (words.empty()) return std::nullopt;

  const std::string& command = words[0];
  ordered_json answer;
  answer["ok"] = true;
  auto needArgs = [&](std::size_t n, const char* usage) {
    // words also holds the command itself, hence the one more.
    if (words.size() != n + 1) throw CommandError(std::string("usage: ") + usage);
  };
  try {
    if (command == "tap") {
      needArgs(1, "tap NAME");
      SceneObject* o = app_.scene().find(words[1]);
      if (!o) throw CommandError("no scene object named '" + words[1] + "'");
      const TapResult r = app_.session().tap(*o);
      if (r != TapResult::Tapped)
        throw CommandError("cannot tap '" + words[1] + "': it " + describe(r));
    } else if (command == "touch") {
      needArgs(2, "touch X Y");
      const SceneObject* hit = app_.session().touch(parseCoordinate(words[1], "X", kCanvasWidth),
                                                    parseCoordinate(words[2], "Y", kCanvasHeight));
      // A touch that hits nothing is still a success; its "hit" is null.
      answer["hit"] = hit ? ordered_json(hit->name()) : ordered_json(nullptr);
    } else if (command == "click") {
      needArgs(2, "click X Y");
      const int x = parseCoordinate(words[1], "X", kCanvasWidth);
      const int y = parseCoordinate(words[2], "Y", kCanvasHeight);
      // Adding a half aims at the middle of the canvas pixel: 10 becomes 10.5 before it is mapped
      // to the window.
      const SDL_FPoint at = app_.windowPointOf(x + 0.5, y + 0.5);
      // The press must be queued before the release, since SDL hands events out in the order they
      // were pushed.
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
      // The pushed events only wait in the queue; pumping here lets the click take effect before
      // the answer is given.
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
      // "ran" passes on what advance() returns for the span, converted from seconds to
      // milliseconds.
      answer["ran"] = app_.advance(secondsToMillis(parseSeconds(words[1])));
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
  } catch (const std::exception& e) {
    lastFailed_ = true;
    ordered_json error;
    error["ok"] = false;
    error["error"] = e.what();
    // The message may echo words of the script that are not valid UTF-8. By default dump() throws
    // on these, and from inside this handler the exception would leave execute; the replace mode
    // writes a substitute character instead.
    return error.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
  }
  lastFailed_ = false;
  return answer.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace knobless
