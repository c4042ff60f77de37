// The names the game's data tables share: member pointers into the controller, by kind, and
// one step of a timed sequence.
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

// One step of a timed sequence: its method, run this long after the sequence began.
struct TimedStep {
  double seconds;
  Step step;
};

// Steps given the same time run in the order listed. The handle cancels what is left of them.
inline ScheduledCalls schedule(G& g, std::span<const TimedStep> steps) {
  ScheduledCalls calls{};
  for (const TimedStep& s : steps) {
    const ScheduledCalls one = g.invoke(s.step, s.seconds);
    calls = {calls.end == 0 ? one.first : calls.first, one.end};
  }
  return calls;
}

}  // namespace knobless
