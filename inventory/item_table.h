// Every name a slot can hold, with its close-up picture, whether the close-up shows the action
// button, and its slot picture; and the bar's per-position objects.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/game_director.h"

namespace knobless {

struct ItemRow {
  std::string_view name;
  Picture GameDirector::*closeUp;
  bool action;
  Picture GameDirector::*slot;
};

std::span<const ItemRow> itemTable();
// The row of an exact name, or null for "空", "なし" and anything else not in the table.
const ItemRow* findItemRow(std::string_view name);

inline constexpr int kSlotsPerPage = 6;

// The slot object and the highlight object of each of the six bar positions.
inline std::array<SceneObject*, kSlotsPerPage> slotObjects(const GameDirector& g) {
  return {g.box0, g.box1, g.box2, g.box3, g.box4, g.box5};
}
inline std::array<SceneObject*, kSlotsPerPage> highlightObjects(const GameDirector& g) {
  return {g.boxha0, g.boxha1, g.boxha2, g.boxha3, g.boxha4, g.boxha5};
}

}  // namespace knobless
