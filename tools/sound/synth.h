// The sound synthesiser: turns a recipe (layers of oscillators, noise, plucked strings and
// note sequences, see assets/sounds/README.md) into samples, and levels them to a loudness.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace knobless::sound {

constexpr int kRate = 44100;

struct Clip {
  std::vector<float> samples;
  bool loop = false;
  double loudness = -20.0;  // target, LUFS: loudestMoment for effects, activeLoudness for loops
  double ceilingDb = -6.0;  // highest peak the clip may reach, dBFS
};

// Renders a recipe before levelling; `instruments` maps names to the layer lists that note
// layers play. Throws std::runtime_error naming the offending key on a malformed recipe.
// A loop comes out periodic: its last sample leads into its first as any other two do.
Clip render(const nlohmann::json& recipe, const nlohmann::json& instruments, int rate = kRate);

// Scales the clip to its loudness target, or lower where its ceiling would be passed.
// Returns the gain applied.
double level(Clip& clip, int rate = kRate);

}  // namespace knobless::sound
