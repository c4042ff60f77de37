// Small helpers shared by the inventory tests: saved slot contents and counting sounds.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "game_fixture.h"

namespace knobless::testing {

// Saved progress holding the given stored slot codes (slot, code), e.g. {0, 1} for the ice
// cream in slot 0.
inline PreferenceEntries savedSlots(std::initializer_list<std::pair<int, int>> slots) {
  PreferenceEntries e;
  for (auto [slot, code] : slots) e.emplace_back("boxIN" + std::to_string(slot), code);
  return e;
}

// Stored slot codes that fill slots [from, to) with distinct papers, taps and coins.
inline PreferenceEntries fillSlots(int from, int to, PreferenceEntries e = {}) {
  constexpr int kFillers[] = {3, 4, 5, 8};  // "紙１", "紙２", "蛇口", "コイン"
  for (int s = from; s < to; ++s) e.emplace_back("boxIN" + std::to_string(s), kFillers[s % 4]);
  return e;
}

inline int soundsPlayed(Game& game, const std::string& clip) {
  int n = 0;
  for (const PlatformEvent& e : game.log.drain())
    if (e.kind == EventKind::Sound && e.clip == clip) ++n;
  return n;
}

}  // namespace knobless::testing
