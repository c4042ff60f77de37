// Named animation clips (keyframes of offset, scale and opacity) and the player that runs them
// on the game's clock for every scene object with an animation player; shared by front ends.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene.h"
#include "engine/scheduler.h"

namespace knobless {

// Where an object is drawn relative to its rectangle: offset in canvas pixels, scale about the
// rectangle's centre, opacity multiplying its colour's alpha.
struct ClipPose {
  double x = 0, y = 0, scale = 1, opacity = 1;
  friend bool operator==(const ClipPose&, const ClipPose&) = default;
};

class AnimationClip {
 public:
  // One property's keys, (seconds, value), in rising time.
  using Track = std::vector<std::pair<double, double>>;

  // Throws std::runtime_error naming `origin` and what is wrong.
  static AnimationClip parse(const std::string& json, const std::string& origin);

  double duration() const { return duration_; }
  bool holdsAtEnd() const { return hold_; }
  // The pose `seconds` after the start; past the end, the final pose (or rest when resetting).
  ClipPose at(double seconds) const;
  // The keys of "x", "y", "scale" or "opacity"; empty for a property the clip leaves alone.
  const Track& track(std::string_view property) const;

 private:
  static double sample(const Track& track, double t, double rest);
  double duration_ = 0;
  bool hold_ = true;
  Track x_, y_, scale_, opacity_;
};

// Clips by name from a folder of <name>.json, read on first use. A missing or broken file is
// reported once through `warn` and plays as nothing.
class ClipLibrary {
 public:
  using Warn = std::function<void(const std::string&)>;
  explicit ClipLibrary(std::string folder, Warn warn = {});
  const AnimationClip* find(std::string_view name);

 private:
  std::string folder_;
  Warn warn_;
  std::map<std::string, std::optional<AnimationClip>, std::less<>> cache_;
};

// The scene's animation sink: remembers which clip each object runs and since when, on the
// clock of the session's scheduler (so a clip started by a delayed call starts at its due time).
class ClipPlayer : public AnimationSink {
 public:
  explicit ClipPlayer(ClipLibrary& library) : library_(library) {}

  // A new session: forget every running clip and read time from its scheduler.
  void reset(const Scheduler* clock);
  void animationStarted(const SceneObject& object, std::string_view clip) override;

  ClipPose pose(const SceneObject& object) const;
  // Some clip has frames still to show.
  bool running() const;
  // Drops clips that ended and reset; keeps held end poses.
  void prune();

 private:
  struct Running {
    const AnimationClip* clip;
    Millis startedAt;
  };
  Millis now() const { return clock_ ? clock_->now() : 0; }
  ClipLibrary& library_;
  const Scheduler* clock_ = nullptr;
  std::unordered_map<const SceneObject*, Running> running_;
};

}  // namespace knobless
