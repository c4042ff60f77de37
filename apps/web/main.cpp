// The wasm entry points the page calls: each one step of the web front end, answering its JSON
// update as a C string that stays valid until the next call.
#include <emscripten/emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "frontends/web/web_frontend.h"
#include "io/file_store.h"
#include "io/settings_loader.h"

namespace {

// The data files read so far, then the whole set.
struct {
  std::optional<knobless::SceneDescription> scene;
  std::optional<knobless::AccessibleNames> names;
} loading;
std::shared_ptr<knobless::WebAssets> assets;
std::unique_ptr<knobless::WebFrontend> app;
std::string answer;

const char* reply(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

const char* fatal(const std::string& what) {
  return reply(nlohmann::json{{"fatal", what}}.dump(-1, ' ', false,
                                                    nlohmann::json::error_handler_t::replace));
}

template <class Step>
const char* step(Step&& s) {
  if (!app) return fatal("the game has not started");
  try {
    return reply(s(*app));
  } catch (const std::exception& e) {
    return fatal(e.what());
  }
}

}  // namespace

extern "C" {

// Reads the data files, embedded under /assets, one a call (answering `done` once all are in),
// so that the page can let the browser draw between them.
EMSCRIPTEN_KEEPALIVE const char* kn_load() {
  try {
    if (!assets) {
      if (!loading.scene)
        loading.scene = knobless::SceneDescription::fromFile("/assets/scene.json");
      else if (!loading.names)
        loading.names = knobless::AccessibleNames::fromFile("/assets/names.json");
      else
        assets = std::make_shared<knobless::WebAssets>(
            knobless::WebAssets{std::move(*loading.scene), std::move(*loading.names),
                                knobless::loadGameSettings("/assets")});
    }
    return reply(assets ? "{\"done\":true}" : "{\"done\":false}");
  } catch (const std::exception& e) {
    return fatal(e.what());
  }
}

// The largest save the game reads: the page hands over nothing larger.
EMSCRIPTEN_KEEPALIVE int kn_max_save_bytes() {
  return static_cast<int>(knobless::kMaxSaveBytes);
}

// Launches from the data files kn_load read. `saved` is the stored save's UTF-8 text, `savedBytes`
// long, in memory the page allocated (a save is too large for the stack); `savedBytes` -1: there
// is none; -2: it is larger than kn_max_save_bytes(), and the page kept it back. `copy` likewise,
// the last good copy. `blocked`: the page may not read its local storage at all. Called again
// when this window takes the game over from another one, with the newest save.
EMSCRIPTEN_KEEPALIVE const char* kn_start(const char* language, int online, const char* saved,
                                          int savedBytes, int ads, const char* copy, int copyBytes,
                                          int blocked) {
  if (!assets) return fatal("the game's data files have not been read");
  const auto given = [](const char* text, int bytes) -> std::optional<std::string> {
    if (bytes == -1) return std::nullopt;
    // Kept back by the page: read as what it is, a save larger than any the game reads.
    if (bytes < 0 || !text) return std::string(knobless::kMaxSaveBytes + 1, ' ');
    return std::string(text, static_cast<std::size_t>(bytes));
  };
  try {
    knobless::WebStart start;
    start.language = language ? language : "en";
    start.online = online != 0;
    start.savedPrefs = given(saved, savedBytes);
    start.lastGoodCopy = given(copy, copyBytes);
    start.storageBlocked = blocked != 0;
    start.ads = ads != 0;
    app = std::make_unique<knobless::WebFrontend>(assets, std::move(start));
    return reply("{\"layout\":" + app->layout() + ",\"update\":" + app->update() + "}");
  } catch (const std::exception& e) {
    app.reset();
    return fatal(e.what());
  }
}

EMSCRIPTEN_KEEPALIVE const char* kn_pointer_down(int pointer, double x, double y) {
  return step([&](knobless::WebFrontend& a) { return a.pointerDown(pointer, x, y); });
}

EMSCRIPTEN_KEEPALIVE const char* kn_pointer_up(int pointer, double x, double y) {
  return step([&](knobless::WebFrontend& a) { return a.pointerUp(pointer, x, y); });
}

EMSCRIPTEN_KEEPALIVE const char* kn_pointer_move(int pointer, double x, double y) {
  return step([&](knobless::WebFrontend& a) { return a.pointerMove(pointer, x, y); });
}

EMSCRIPTEN_KEEPALIVE const char* kn_pointer_cancel(int pointer) {
  return step([&](knobless::WebFrontend& a) { return a.pointerCancel(pointer); });
}

EMSCRIPTEN_KEEPALIVE const char* kn_key(const char* key) {
  return step([&](knobless::WebFrontend& a) { return a.key(key ? key : ""); });
}

EMSCRIPTEN_KEEPALIVE const char* kn_activate(int index) {
  return step([&](knobless::WebFrontend& a) { return a.activate(index); });
}

EMSCRIPTEN_KEEPALIVE const char* kn_advance(double elapsedMs) {
  return step([&](knobless::WebFrontend& a) { return a.advance(elapsedMs); });
}

EMSCRIPTEN_KEEPALIVE const char* kn_hidden(int hidden) {
  return step([&](knobless::WebFrontend& a) { return a.setHidden(hidden != 0); });
}

// What became of the damaged save the last update asked to keep aside: kept, or refused with
// `why`.
EMSCRIPTEN_KEEPALIVE const char* kn_kept_aside(int ok, const char* why) {
  return step([&](knobless::WebFrontend& a) { return a.keptAside(ok != 0, why ? why : ""); });
}

// What became of the save the last update handed over: stored, or refused with `why`.
EMSCRIPTEN_KEEPALIVE const char* kn_stored(int ok, const char* why) {
  return step([&](knobless::WebFrontend& a) { return a.stored(ok != 0, why ? why : ""); });
}

// The code panel's text field, as typed.
EMSCRIPTEN_KEEPALIVE const char* kn_code_text(const char* text) {
  return step([&](knobless::WebFrontend& a) { return a.codeText(text ? text : ""); });
}

// A code that came with a link (the page's address fragment).
EMSCRIPTEN_KEEPALIVE const char* kn_offer_code(const char* text) {
  return step([&](knobless::WebFrontend& a) { return a.offerCode(text ? text : ""); });
}

// The least side of a hit area in canvas points, for the size the page draws the canvas at.
EMSCRIPTEN_KEEPALIVE const char* kn_hit_side(int side) {
  return step([&](knobless::WebFrontend& a) { return a.setMinHitSide(side); });
}

EMSCRIPTEN_KEEPALIVE void kn_online(int online) {
  if (app) app->setOnline(online != 0);
}

}  // extern "C"
