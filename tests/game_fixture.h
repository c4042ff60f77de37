// A game on the real scene with recording services and an in-memory store, for tests and
// benchmarks that drive the controller directly.
#pragma once

#include <memory>
#include <string>

#include "core/session.h"
#include "frontends/headless/recording_services.h"
#include "io/scene_loader.h"

namespace knobless::testing {

const SceneDescription& realScene();
const GameSettings& realSettings();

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
