// `click`, `touch` and `key` go through SDL's event queue like a player's mouse, finger and
// keys; `tap` reaches the scene directly as in knobless-cli. Time moves only by `wait`.
#include "frontends/desktop/script_runner.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/field_table.h"
#include "frontends/desktop/synthetic_input.h"

namespace knobless {

using nlohmann::ordered_json;

namespace {

// Maps each script command to a closure that drives the desktop app. execute hands a line to the
// shared command-line code, which picks a table entry and passes it the words, with the command
// itself at index 0 and arguments from 1. Closures add results to the JSON answer or throw
// CommandError. Input commands push synthetic events and then pump them, so their effects have
// been handled before the answer goes out.
struct KeyName {
  const char* name;
  SDL_Keycode code;
  Uint16 mod;
};
// Tab and shift-tab share a keycode and differ only in the modifier, so rows are told apart by
// name. A new row also appears in the usage line and the error message, as both are built from
// this array.
constexpr KeyName kKeys[] = {{"left", SDLK_LEFT, KMOD_NONE},
                             {"right", SDLK_RIGHT, KMOD_NONE},
                             {"backspace", SDLK_BACKSPACE, KMOD_NONE},
                             {"escape", SDLK_ESCAPE, KMOD_NONE},
                             {"m", SDLK_m, KMOD_NONE},
                             {"h", SDLK_h, KMOD_NONE},
                             {"tab", SDLK_TAB, KMOD_NONE},
                             {"shift-tab", SDLK_TAB, KMOD_LSHIFT},
                             {"enter", SDLK_RETURN, KMOD_NONE},
                             {"space", SDLK_SPACE, KMOD_NONE},
                             {"f11", SDLK_F11, KMOD_NONE}};

std::string keyNames(const char* between) {
  std::string names;
  for (const KeyName& k : kKeys) names += std::string(names.empty() ? "" : between) + k.name;
  return names;
}

// Canvas points: the desktop turns them into window points, which must lie on the canvas.
int canvasX(const std::string& t) {
  // The last valid coordinate is one less than the canvas size: 719 across a canvas 720 wide.
  return parseCoordinate(t, "X", 0, kCanvasWidth - 1);
}
int canvasY(const std::string& t) {
  return parseCoordinate(t, "Y", 0, kCanvasHeight - 1);
}

}  // namespace

// The closures keep a plain pointer to the app, so the app must outlive this runner.
ScriptRunner::ScriptRunner(DesktopApp& app) : app_(app), commands_(table(&app)) {}

std::string ScriptRunner::commandList() {
  return commandNames(table(nullptr));
}

std::vector<Command> ScriptRunner::table(DesktopApp* app) {
  using Words = std::vector<std::string>;
  // Static, so the text is built once and outlives the tables that are returned.
  static const std::string keyUsage = "key " + keyNames("|");
  DesktopApp* a = app;  // null: the table is only read for its names
  // With a null app the closures can still be built, because they only copy the pointer, but none
  // of them may be run.
  return {
      {"tap", 1, "tap NAME",
       [a](const Words& w, ordered_json&) { tapByName(a->session(), a->scene(), w[1]); }},
      {"touch", 2, "touch X Y",
       [a](const Words& w, ordered_json& answer) {
         // A finger down and up at the point, through the same rules as a player's.
         const SDL_FPoint at = a->windowPointOf(canvasX(w[1]) + 0.5, canvasY(w[2]) + 0.5);
         // Down and up carry the same finger id and point, so they form one tap. The added 0.5
         // aims at the middle of the canvas point, leaving room for rounding on the way through
         // window coordinates: 10 becomes 10.5.
         pushFinger(*a, SDL_FINGERDOWN, 1, at);
         pushFinger(*a, SDL_FINGERUP, 1, at);
         a->pumpEvents();
         const SceneObject* hit = a->lastTapped();
         answer["hit"] = hit ? ordered_json(hit->name()) : ordered_json(nullptr);
       }},
      {"click", 2, "click X Y",
       [a](const Words& w, ordered_json&) {
         const SDL_FPoint at = a->windowPointOf(canvasX(w[1]) + 0.5, canvasY(w[2]) + 0.5);
         pushMouseButton(*a, SDL_MOUSEBUTTONDOWN, at);
         pushMouseButton(*a, SDL_MOUSEBUTTONUP, at);
         a->pumpEvents();
       }},
      {"key", 1, keyUsage,
       [a](const Words& w, ordered_json&) {
         const KeyName* k = nullptr;
         for (const KeyName& candidate : kKeys)
           if (w[1] == candidate.name) k = &candidate;
         // Thrown before anything is pushed, so an unknown name leaves the event queue as it was.
         if (!k) throw CommandError("key takes " + keyNames(", "));
         pushKey(*a, k->code, k->mod);
         a->pumpEvents();
       }},
      {"paste", 1, "paste TEXT",
       [a](const Words& w, ordered_json&) {
         // The clipboard holds TEXT and Ctrl+V is pressed, as a player pastes a code.
         SDL_SetClipboardText(w[1].c_str());
         // The clipboard is filled first because the paste is handled inside pumpEvents. Its
         // former contents are replaced.
         pushKey(*a, SDLK_v, KMOD_LCTRL);
         a->pumpEvents();
       }},
      {"call", 1, "call METHOD",
       [a](const Words& w, ordered_json&) {
         if (!a->session().call(w[1]))
           throw CommandError("no parameterless controller method named '" + w[1] + "'");
       }},
      {"wait", 1, "wait SECONDS",
       [a](const Words& w, ordered_json& answer) {
         answer["ran"] = a->advance(secondsToMillis(parseSeconds(w[1], 1e6)));
       }},
      {"pause", 0, "pause", [a](const Words&, ordered_json&) { a->setMinimised(true); }},
      {"resume", 0, "resume", [a](const Words&, ordered_json&) { a->setMinimised(false); }},
      {"restart", 0, "restart", [a](const Words&, ordered_json&) { a->relaunch(); }},
      {"get", 1, "get FIELD",
       [a](const Words& w, ordered_json& answer) {
         auto v = readField(a->session().director(), w[1]);
         if (!v) throw CommandError("no controller field named '" + w[1] + "'");
         answer["value"] = fieldJson(*v);
       }},
      {"screenshot", 1, "screenshot FILE",
       [a](const Words& w, ordered_json&) {
         if (!a->saveFrame(w[1])) throw CommandError("cannot write " + w[1]);
       }},
  };
}

std::optional<std::string> ScriptRunner::execute(std::string_view line) {
  std::optional<std::string> answer = runCommandLine(commands_, line, lastFailed_, &app_.prefs());
  // Runs after each line, blank ones too, and only once the answer is built, so the answer
  // describes the app as the command left it, before any relaunch.
  app_.relaunchIfMoved();
  return answer;
}

}  // namespace knobless
