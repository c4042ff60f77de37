// The shared test game.
#include "game_fixture.h"

#include <stdexcept>

#include "io/settings_loader.h"

namespace knobless::testing {

const SceneDescription& realScene() {
  static const SceneDescription scene =
      SceneDescription::fromFile(std::string(KNOBLESS_ASSETS) + "/scene.json");
  return scene;
}

const GameSettings& realSettings() {
  static const GameSettings settings = loadGameSettings(KNOBLESS_ASSETS);
  return settings;
}

Game::Game(std::string language, PreferenceEntries saved) {
  device.setLanguage(std::move(language));
  prefs.load(saved);
  launch();
}

void Game::launch() {
  session.reset();
  scene_ = realScene().build();
  scene_->connect(&audio_, &animation_);
  session = std::make_unique<Session>(*scene_, prefs, device, ads, realSettings());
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
