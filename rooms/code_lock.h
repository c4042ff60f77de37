// The shape every code lock shares: entering its close-up, a press that is heard and turns one
// entry on, and the opening once every entry shows its target. What an entry is (a digit on a
// label, a needle, a cell's colour, a symbol) each lock says in three small functions.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "rooms/close_up.h"

namespace knobless {

namespace rooms {

struct FlagValue {
  FlagField field = nullptr;  // null: none
  std::int32_t value = 0;
};

// The next value of a numbered entry, round from the last back to the first.
inline void countOn(std::int32_t& value, std::int32_t first, std::int32_t last) {
  value = value == last ? first : value + 1;
}

// Whether entries 1.. show the target; element 0 belongs to the lock and stays 0.
template <std::size_t N, std::size_t M>
bool matchesFromOne(const Ints<N>& entries, const std::array<std::int32_t, M>& target) {
  static_assert(N == M + 1, "one entry per target digit, after the lock's own element 0");
  return entries[0] == 0 && std::equal(target.begin(), target.end(), entries.begin() + 1);
}

// A row of digits on labels (the door, the box by the pool, the lid): entries 1.. of an
// integer field, each counting round from 0 to 9, written on its label.
template <auto Entries, const auto& Texts, auto Target>
struct DigitRow {
  static void draw(G& g) {
    for (std::size_t k = 0; k < std::size(Texts); ++k)
      (g.*Texts[k])->setText(std::to_string((g.*Entries)[k + 1]));
  }
  static void clear(G& g) {
    (g.*Entries).fill(0);
    draw(g);
  }
  static void turn(G& g, int entry) {
    countOn((g.*Entries)[static_cast<std::size_t>(entry)], 0, kLockDigitMax);
    draw(g);
  }
  static bool solved(const G& g, const PuzzleTargets& targets) {
    return matchesFromOne(g.*Entries, targets.*Target);
  }
};

}  // namespace rooms

struct GameDirector::CodeLock {
  // Entering: the view reset, the close-up, the lock's parts, the move sound, the control bar
  // in close-up mode, the back-button state and one caption line (Japanese only).
  PictureField closeUp = nullptr;
  std::span<const ObjectField> parts;  // its buttons and what shows its entries
  const char* caption = nullptr;
  std::int32_t backState = 0;
  // Pressing: the presses first .. first + count - 1 each turn one entry; others do nothing.
  int first = 1;
  int count = 0;
  void (*clear)(G&) = nullptr;      // every entry to its start, drawn
  void (*turn)(G&, int) = nullptr;  // one entry to its next value, drawn
  bool (*solved)(const G&, const PuzzleTargets&) = nullptr;
  SoundField press = nullptr;  // heard at every press
  // Opening: its sound, the room's buttons off (and the item bar, unless it stays on), its
  // flags set, and its timed steps.
  SoundField opens = nullptr;
  bool barStaysOn = false;
  std::array<rooms::FlagValue, 2> sets{};
  std::span<const TimedStep> opening;
};

}  // namespace knobless
