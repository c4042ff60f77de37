// Every name a slot can hold, with its close-up picture, whether the close-up shows the action
// button, and its slot picture.
#pragma once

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

}  // namespace knobless
