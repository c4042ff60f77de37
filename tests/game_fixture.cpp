// The shared test game.
#include "game_fixture.h"

#include <climits>
#include <stdexcept>

#include "core/field_table.h"
#include "io/settings_loader.h"

namespace knobless::testing {

// Builds the game that the tests drive. The scene description, the settings and the two lists are
// loaded or built on first use and shared, while a Game launches its own Scene and Session from
// them. A launch wires the scene, audio, animation, log clock and session in order, and restart()
// repeats it from the entries the storage last received. Taps go through the session, and an
// unknown name or a refused tap throws.
const SceneDescription& realScene() {
  static const SceneDescription scene =
      SceneDescription::fromFile(std::string(KNOBLESS_ASSETS) + "/scene.json");
  return scene;
}

const GameSettings& realSettings() {
  static const GameSettings settings = loadGameSettings(KNOBLESS_ASSETS);
  return settings;
}

const std::vector<std::int32_t>& hostileValues() {
  static const std::vector<std::int32_t> values = {INT32_MIN, -5, 2, 99, 1000, INT32_MAX};
  return values;
}

const std::vector<std::string>& savedKeys() {
  // 26 item2 elements, 24 named flags and 18 boxIN slots make the 68 keys, in save order.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int i = 0; i < 26; ++i) k.push_back("item2[" + std::to_string(i) + "]");
    for (const char* flag :
         {"itemboxABC", "LANtoJE",  "hatu00",   "HINTdoco", "HINTdoco2",  "HINTdoco3",
          "HINTdoco4",  "HINT3",    "HINT4",    "hako2KAI", "tobira4KAI", "toile5KAI",
          "kinko5KAI",  "jyaSET",   "yokusouM", "stYYY",    "saku6KAI",   "TORI",
          "hako6KAI",   "boxS6KAI", "sou6KAI",  "Lbox6KAI", "reiIRE",     "CALL00"})
      k.push_back(flag);
    for (int i = 0; i < 18; ++i) k.push_back("boxIN" + std::to_string(i));
    return k;
  }();
  return keys;
}

std::int32_t savedValue(const GameDirector& g, const std::string& key) {
  if (key.rfind("item2[", 0) == 0) {
    const auto flags = std::get<std::vector<std::int32_t>>(*readField(g, "item2"));
    // substr(6) drops "item2[" and stoul stops at the bracket, so "item2[13]" reads element 13;
    // at() throws for an index past the end.
    return flags.at(std::stoul(key.substr(6)));
  }
  const auto value = readField(g, key);
  if (!value) throw std::invalid_argument("no state field for the saved key " + key);
  return std::get<std::int32_t>(*value);
}

Game::Game(std::string language, PreferenceEntries saved) {
  device.setLanguage(std::move(language));
  prefs.load(saved);
  launch();
}

void Game::launch() {
  // The old session was built on *scene_, so it is destroyed before the scene is replaced.
  session.reset();
  scene_ = realScene().build();
  scene_->connect(&audio_, &animation_);
  session = std::make_unique<Session>(*scene_, prefs, device, ads, realSettings());
  // Set before session->launch(), so the launch already logs against the new scheduler and not the
  // one destroyed with the old session.
  log.setClock(&session->scheduler());
  session->launch();
}

void Game::restart() {
  prefs.load(storage.written);
  launch();
}

SceneObject& Game::object(const std::string& name) {
  SceneObject* o = scene_->find(name);
  if (!o) throw std::invalid_argument("no scene object " + name);
  return *o;
}

void Game::tap(const std::string& name) {
  const TapResult r = session->tap(object(name));
  if (r != TapResult::Tapped) throw std::runtime_error("cannot tap " + name + ": " + describe(r));
}

}  // namespace knobless::testing
