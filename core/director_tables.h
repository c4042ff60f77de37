// The names the game's data tables share: member pointers into the controller, by kind, and
// one step of a timed sequence, scheduled by name.
#pragma once

#include <cstdint>
#include <span>

#include "core/game_director.h"

namespace knobless {

using G = GameDirector;
using Condition = bool (*)(const G&);
using ObjectField = SceneObject* G::*;
using LabelField = Label* G::*;
using PictureField = Picture G::*;
using SoundField = SoundClip G::*;
using FlagField = std::int32_t G::*;

// One step of a timed sequence: its method, called by name this long after the sequence began.
struct TimedStep {
  double seconds;
  const char* method;
};

// Steps given the same time run in the order listed.
inline void schedule(G& g, std::span<const TimedStep> steps) {
  for (const TimedStep& s : steps) g.invoke(s.method, s.seconds);
}

}  // namespace knobless
