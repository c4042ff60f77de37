// The 18 item slots in three pages of six, their slot pictures, the item close-up and the one
// sequence by which every part of the game gives the player an item.
#include <stdexcept>
#include <string>

#include "core/game_director.h"
#include "inventory/item_table.h"

namespace knobless {

namespace {

void requireCatalogueCode(int code, const char* who) {
  if (code < 0 || code >= kCatalogueSize)
    throw std::invalid_argument(std::string(who) + ": item code " + std::to_string(code) +
                                " is outside the catalogue (0-" +
                                std::to_string(kCatalogueSize - 1) + ")");
}

void markOnly(std::array<std::int32_t, kSlotCount>& marks, int slot) {
  marks.fill(0);
  marks[static_cast<std::size_t>(slot)] = 1;
}

}  // namespace

void GameDirector::itemire(int suzi, Picture itemban) {
  requireCatalogueCode(suzi, "itemire");
  int k = 0;
  while (k < kSlotCount && box[k] != kEmptySlot) ++k;
  if (k == kSlotCount) {
    // A full bar keeps what it holds; the item still counts as obtained.
    item2[suzi] = 1;
    play(itemAPlayer);
    return;
  }
  if (k < 6)
    itemireA();
  else if (k < 12)
    itemireB();
  else
    itemireC();
  box[k] = item[suzi];
  const int p = k % kSlotsPerPage;
  slotObjects(*this)[p]->setPicture(itemban);
  markOnly(boxjo, k);
  markOnly(boxjo2, k);
  boxsentakuC();
  highlightObjects(*this)[p]->show();
  slotObjects(*this)[p]->show();
  item2[suzi] = 1;
  play(itemAPlayer);
}

namespace {

struct PageRow {
  Picture GameDirector::*icon;
  bool enablesPageButton;
};
constexpr PageRow kPages[] = {
    {&GameDirector::iconA, false},
    {&GameDirector::iconB, true},
    {&GameDirector::iconC, false},
};

void showPage(GameDirector& g, int page) {
  const PageRow& row = kPages[page];
  if (row.enablesPageButton) g.xbox6->setInteractable(true);
  g.itemboxABC = page;
  g.box6->setPicture(g.*row.icon);
  const auto slots = slotObjects(g);
  for (int p = 0; p < kSlotsPerPage; ++p)
    slots[p]->setShown(g.box[kSlotsPerPage * page + p] != kEmptySlot);
  for (int p = 0; p < kSlotsPerPage; ++p) g.sitem(kSlotsPerPage * page + p, slots[p]);
}

}  // namespace

void GameDirector::itemireA() {
  showPage(*this, 0);
}

void GameDirector::itemireB() {
  showPage(*this, 1);
}

void GameDirector::itemireC() {
  showPage(*this, 2);
}

void GameDirector::sitem(int suu, SceneObject* boxz) {
  if (suu < 0 || suu >= kSlotCount) return;
  if (const ItemRow* row = findItemRow(box[suu])) boxz->setPicture(this->*row->slot);
}

void GameDirector::itemhiyo() {
  SAVE();
  itemZEN->hide();
  itemgazou->show();
  if (const ItemRow* row = findItemRow(onitem)) {
    itemgazou->setPicture(this->*row->closeUp);
    if (row->action) itemZEN->show();
  }
  for (SceneObject* o : {waku, batu, batuG}) o->show();
  boOFF();
}

void GameDirector::boxsentakuC() {
  for (SceneObject* o : {boxha0, boxha1, boxha2, boxha3, boxha4, boxha5, boxha6}) o->hide();
}

void GameDirector::giveItem(int code, std::string_view caption1, std::string_view caption2) {
  requireCatalogueCode(code, "giveItem");
  onitem = item[code];
  if (LANtoJE == 0) {
    SERIHUx(caption1);
    SERIHU2x(caption2);
  }
  itemhiyo();
  itemire(code, this->*itemTable()[static_cast<std::size_t>(code)].slot);
  item2[code] = 1;
  // The close-up's save above predates the new item; whatever the giver consumed or flagged
  // just before is already in it, so the gift must reach the store too, or a kill while the
  // close-up is open leaves a game that can no longer be won.
  SAVE();
}

}  // namespace knobless
