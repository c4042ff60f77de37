// Clip files are checked whole when read; sampling is linear per property between its keys.
#include "io/clip_player.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "io/text_file.h"

namespace knobless {

using nlohmann::json;

namespace {

// Reads clips from JSON, keeps them by name and works out an object's pose at the clock's present
// time. ClipPlayer stores just a clip and a start time per object; the pose is computed afresh
// when asked, by sampling the clip's four property tracks. Where parse throws a runtime_error,
// ClipLibrary turns it into a warning and a null, and an object given a null clip is left without
// animation.
struct Property {
  const char* name;
  AnimationClip::Track* track;
};

double number(const json& value, const std::string& origin, const std::string& what) {
  if (!value.is_number()) throw std::runtime_error(origin + ": " + what + " must be a number");
  const double v = value.get<double>();
  if (!std::isfinite(v)) throw std::runtime_error(origin + ": " + what + " must be finite");
  return v;
}

}  // namespace

AnimationClip AnimationClip::parse(const std::string& text, const std::string& origin) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    throw std::runtime_error(origin + ": not JSON (" + e.what() + ")");
  }
  if (!doc.is_object()) throw std::runtime_error(origin + ": a clip is a JSON object");
  AnimationClip clip;
  if (!doc.contains("duration")) throw std::runtime_error(origin + ": duration is missing");
  clip.duration_ = number(doc["duration"], origin, "duration");
  if (clip.duration_ <= 0) throw std::runtime_error(origin + ": duration must be above 0");
  const std::string after = doc.value("after", std::string("hold"));
  if (after != "hold" && after != "reset")
    throw std::runtime_error(origin + ": after must be \"hold\" or \"reset\", not \"" + after +
                             "\"");
  clip.hold_ = after == "hold";
  if (!doc.contains("keys") || !doc["keys"].is_array())
    throw std::runtime_error(origin + ": keys must be an array");

  const Property properties[] = {
      {"x", &clip.x_}, {"y", &clip.y_}, {"scale", &clip.scale_}, {"opacity", &clip.opacity_}};
  // Below the least allowed time, so a first key at 0 passes. Equal times are accepted too and
  // make a jump.
  double previous = -1;
  for (std::size_t i = 0; i < doc["keys"].size(); ++i) {
    const json& key = doc["keys"][i];
    const std::string where = "keys[" + std::to_string(i) + "]";
    if (!key.is_object() || !key.contains("t"))
      throw std::runtime_error(origin + ": " + where + " needs a time t");
    const double t = number(key["t"], origin, where + ".t");
    if (t < 0 || t > clip.duration_)
      throw std::runtime_error(origin + ": " + where + ".t is outside 0 … duration");
    if (t < previous) throw std::runtime_error(origin + ": " + where + ".t goes back in time");
    previous = t;
    // A key may set just some of the properties, so tracks can differ in length and each is
    // interpolated between its own keys.
    for (const Property& p : properties)
      if (key.contains(p.name))
        p.track->emplace_back(t, number(key[p.name], origin, where + "." + p.name));
    for (const auto& item : key.items()) {
      const std::string& name = item.key();
      const bool known =
          name == "t" || std::any_of(std::begin(properties), std::end(properties),
                                     [&](const Property& p) { return name == p.name; });
      if (!known) throw std::runtime_error(origin + ": " + where + " has an unknown key " + name);
    }
  }
  return clip;
}

double AnimationClip::sample(const Track& track, double t, double rest) {
  if (track.empty()) return rest;
  if (t <= track.front().first) return track.front().second;
  if (t >= track.back().first) return track.back().second;
  // Finds the first key later than t. The checks above put t strictly between the ends, so this
  // key and the one before it both exist; of several keys at exactly t, the last is used. With
  // value 0 at 0 s and 10 at 2 s, t = 0.5 gives f = 0.25 and the result 2.5.
  auto next = std::upper_bound(track.begin(), track.end(), t,
                               [](double v, const auto& key) { return v < key.first; });
  auto prev = next - 1;
  const double span = next->first - prev->first;
  if (span <= 0) return next->second;
  const double f = (t - prev->first) / span;
  return prev->second + (next->second - prev->second) * f;
}

const AnimationClip::Track& AnimationClip::track(std::string_view property) const {
  // Static because the result is a reference that must outlive the call.
  static const Track none;
  if (property == "x") return x_;
  if (property == "y") return y_;
  if (property == "scale") return scale_;
  if (property == "opacity") return opacity_;
  return none;
}

ClipPose AnimationClip::at(double seconds) const {
  // A clip that resets is over at exactly its duration; one that holds is sampled at its end from
  // then on.
  if (seconds >= duration_ && !hold_) return {};
  const double t = std::min(seconds, duration_);
  ClipPose p;
  p.x = sample(x_, t, 0);
  p.y = sample(y_, t, 0);
  p.scale = sample(scale_, t, 1);
  // Keys may carry opacities outside 0 to 1, which parse lets through.
  p.opacity = std::clamp(sample(opacity_, t, 1), 0.0, 1.0);
  return p;
}

ClipLibrary::ClipLibrary(std::string folder, Warn warn)
    : folder_(std::move(folder)), warn_(std::move(warn)) {}

const AnimationClip* ClipLibrary::find(std::string_view name) {
  auto it = cache_.find(name);
  if (it == cache_.end()) {
    // Stays empty for a missing or refused file and is cached that way, so the name is read and
    // warned about once, not on each call.
    std::optional<AnimationClip> clip;
    const std::string path = folder_ + "/" + std::string(name) + ".json";
    const std::optional<std::string> text = readTextFile(path);
    if (!text) {
      if (warn_) warn_("animation clip '" + std::string(name) + "' has no file " + path);
    } else {
      try {
        clip = AnimationClip::parse(*text, path);
      } catch (const std::runtime_error& e) {
        if (warn_) warn_(e.what());
      }
    }
    it = cache_.emplace(std::string(name), std::move(clip)).first;
  }
  return it->second ? &*it->second : nullptr;
}

void ClipPlayer::reset(const Scheduler* clock) {
  clock_ = clock;
  // Start times taken from the former clock mean nothing on the new one.
  running_.clear();
}

// Starting a clip replaces the object's current one and counts from now; a name without a usable
// clip stops the current one.
void ClipPlayer::animationStarted(const SceneObject& object, std::string_view name) {
  const AnimationClip* clip = library_.find(name);
  if (clip)
    running_[&object] = {clip, now()};
  else
    running_.erase(&object);
}

ClipPose ClipPlayer::pose(const SceneObject& object) const {
  auto it = running_.find(&object);
  if (it == running_.end()) return {};
  return it->second.clip->at(static_cast<double>(now() - it->second.startedAt) / 1000.0);
}

// False once only held end poses remain: their entries stay, but nothing moves any more.
bool ClipPlayer::running() const {
  return std::any_of(running_.begin(), running_.end(), [this](const auto& entry) {
    return static_cast<double>(now() - entry.second.startedAt) / 1000.0 <
           entry.second.clip->duration();
  });
}

// Drops finished clips that reset, whose pose is already the default one an absent entry gives.
// Clips that hold must stay, or their objects would lose the end pose.
void ClipPlayer::prune() {
  std::erase_if(running_, [this](const auto& entry) {
    const Running& r = entry.second;
    return !r.clip->holdsAtEnd() &&
           static_cast<double>(now() - r.startedAt) / 1000.0 >= r.clip->duration();
  });
}

}  // namespace knobless
