// A game on the real scene with recording services and an in-memory store, for tests and
// benchmarks that drive the controller directly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/session.h"
#include "frontends/headless/recording_services.h"
#include "io/scene_loader.h"

namespace knobless::testing {

const SceneDescription& realScene();
const GameSettings& realSettings();

// The 68 keys of a save in the order every save writes them: the save format, written out here
// on its own so that the game's field table is checked against it.
const std::vector<std::string>& savedKeys();
// The values no save writes that the hostile-save table stores under every key: the 32-bit
// limits, a negative, and numbers past every flag's and slot code's range.
const std::vector<std::int32_t>& hostileValues();
// The controller's value for a saved key ("item2[3]" is an element of item2).
std::int32_t savedValue(const GameDirector& g, const std::string& key);

struct MemoryStorage : PreferenceStorage {
  void write(const PreferenceEntries& e) override {
    written = e;
    ++commits;
  }
  PreferenceEntries written;
  int commits = 0;
};

class Game {
 public:
  explicit Game(std::string language = "ja", PreferenceEntries saved = {});
  // A new launch on what the store committed, as after the app was closed.
  void restart();

  GameDirector& g() { return session->director(); }
  Scene& scene() { return *scene_; }
  SceneObject& object(const std::string& name);
  // Taps an object's button as a finger would; fails the test when it cannot be tapped.
  void tap(const std::string& name);
  void wait(double seconds) { session->advance(secondsToMillis(seconds)); }

  EventLog log;
  MemoryStorage storage;
  PreferenceStore prefs{&storage};
  HeadlessDevice device{log};
  RecordingAdService ads{log};
  std::unique_ptr<Session> session;

 private:
  void launch();
  RecordingAudio audio_{log};
  RecordingAnimation animation_{log};
  std::unique_ptr<Scene> scene_;
};

}  // namespace knobless::testing
