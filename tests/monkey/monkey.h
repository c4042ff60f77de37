// A seeded random player: it touches what a finger can reach, touches anywhere, waits, pauses,
// resumes and restarts, and after every step checks the game's state and that play can go on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace knobless::testing {

struct MonkeyOptions {
  std::uint64_t seed = 1;
  int steps = 1000;
  std::string language = "ja";
  bool network = true;
  // What the store holds at the first launch.
  PreferenceEntries saved;
  // Harness commands played before the random steps (a stretch of the solution).
  std::vector<std::string> prelude;
};

struct MonkeyResult {
  bool ok = true;
  bool stuck = false;   // the failure is a player left with nothing to do
  std::string failure;  // what broke, at which step
  // The commands played, as a knobless-cli script that reproduces the run.
  std::vector<std::string> script;
  int randomSteps = 0;
  // What the game committed last (empty when it never did).
  PreferenceEntries stored;
};

// A point a finger can tap an object at.
struct Reach {
  const SceneObject* object;
  int x, y;
};

// Every object a finger can tap now, each with a point where the touch lands on it.
std::vector<Reach> fingerReach(const Scene& scene);

// The game on the headless platform with an in-memory store, driven by harness commands.
class MonkeyWorld {
 public:
  MonkeyWorld(const std::string& language, bool network, const PreferenceEntries& saved = {});
  ~MonkeyWorld();

  // tap NAME, touch X Y, wait S, pause, resume, restart; throws std::runtime_error when a
  // command is refused or the game fails.
  void run(const std::string& command);

  GameDirector& g() { return session_->director(); }
  Scene& scene() { return *scene_; }
  Session& session() { return *session_; }
  // Every object a finger can tap now, each with a point where the touch lands on it.
  std::vector<Reach> reachable() const;
  // Empty when the state keeps its rules; else what is wrong.
  std::string brokenInvariant() const;
  // The object the last touch landed on, or empty.
  const std::string& lastHit() const { return lastHit_; }
  const PreferenceEntries& stored() const { return storage_.written; }

 private:
  void launch();

  EventLog log_;
  RecordingAudio audio_{log_};
  RecordingAnimation animation_{log_};
  HeadlessDevice device_{log_};
  RecordingAdService ads_{log_};
  MemoryStorage storage_;
  PreferenceStore prefs_{&storage_};
  std::string lastHit_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Session> session_;
};

MonkeyResult runMonkey(const MonkeyOptions& options);

}  // namespace knobless::testing
