// The wasm entry points the page calls: each one step of the web front end, answering its JSON
// update as a C string that stays valid until the next call.
#include <emscripten/emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "frontends/web/web_frontend.h"

namespace {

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

// The data files are embedded under /assets. `saved` is read only when `hasSaved` is set, so an
// empty stored text still counts as a (damaged) save.
EMSCRIPTEN_KEEPALIVE const char* kn_start(const char* language, int online, const char* saved,
                                          int hasSaved, int ads) {
  try {
    knobless::WebStart start;
    start.assetsDir = "/assets";
    start.language = language ? language : "en";
    start.online = online != 0;
    if (hasSaved) start.savedPrefs = std::string(saved ? saved : "");
    start.ads = ads != 0;
    app = std::make_unique<knobless::WebFrontend>(std::move(start));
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

EMSCRIPTEN_KEEPALIVE void kn_online(int online) {
  if (app) app->setOnline(online != 0);
}

}  // extern "C"
