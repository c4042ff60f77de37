// The 18 item slots in three pages of six, their slot pictures and the item close-up.
#include "core/game_director.h"
#include "inventory/item_table.h"

namespace knobless {

void GameDirector::sitem(int suu, SceneObject* boxz) {
  if (suu < 0 || suu >= kSlotCount) return;
  if (const ItemRow* row = findItemRow(box[suu])) boxz->setPicture(this->*row->slot);
}

}  // namespace knobless
