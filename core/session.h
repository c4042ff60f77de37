// One run of the game on a scene: the controller, its clock and the step a front end drives
// (launch, taps, elapsed time, pause). Every handler runs to the end, then the store commits.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_director.h"

namespace knobless {

enum class TapResult { Tapped, Hidden, NoButton, NotInteractable, Unbound };
const char* describe(TapResult result);

class Session {
 public:
  Session(Scene& scene, PreferenceStore& prefs, DeviceServices& device, AdService& ads,
          const GameSettings& settings);

  // Creates the controller (binding its scene references) and runs its launch.
  void launch();

  TapResult tap(const SceneObject& object);
  // Taps the topmost tappable object at a canvas point; answers it, or null when none was hit.
  const SceneObject* touch(int x, int y);
  // Moves the clock on, running each due delayed call in order; answers their names.
  std::vector<std::string> advance(Millis elapsed);
  // Runs a registered method by name; false when there is none.
  bool call(std::string_view method);
  void pause(bool paused);
  // The code panel's text field, as the player types or pastes; a code that came with a link
  // (the panel opens over whatever is on screen and asks before anything is replaced).
  void typeMoveCode(std::string_view text);
  void offerMoveCode(std::string_view text);
  // Set once a move code's progress has replaced the store: the front end launches again on the
  // store as it stands, without reading storage, so that its last good copy stays the one the
  // code replaced.
  bool relaunchWanted() const { return director_ && director_->moveRELAUNCH == 1; }

  GameDirector& director() { return *director_; }
  const GameDirector& director() const { return *director_; }
  Scheduler& scheduler() { return scheduler_; }
  Scene& scene() { return scene_; }

  // Run after every handler, once the store has committed: the front end delivers the
  // platform's callbacks here (an ad starting to play).
  std::function<void()> afterHandler;

 private:
  void finishHandler();

  Scene& scene_;
  PreferenceStore& prefs_;
  DeviceServices& device_;
  AdService& ads_;
  const GameSettings& settings_;
  Scheduler scheduler_;
  std::unique_ptr<GameDirector> director_;
};

}  // namespace knobless
