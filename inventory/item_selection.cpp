// Selecting, opening and closing items in the bar, turning its pages, and consuming the
// selected item at a hotspot.
#include "core/game_director.h"
#include "inventory/item_table.h"

namespace knobless {

namespace {

// Position p of the shown page as a slot index; an unknown page reads as page B.
int slotAt(int page, int p) {
  if (page == 0) return p;
  if (page == 2) return 12 + p;
  return 6 + p;
}

void tapPosition(GameDirector& g, int p, SoundChannel& effects) {
  if (slotObjects(g)[p]->picture() != g.kara) effects.playOnce(g.itemBPlayer);
  g.itemsentaku(slotAt(g.itemboxABC, p));
}

bool pageHoldsAny(const GameDirector& g, int page) {
  for (int p = 0; p < kSlotsPerPage; ++p)
    if (g.box[kSlotsPerPage * page + p] != kEmptySlot) return true;
  return false;
}

}  // namespace

void GameDirector::Box0() {
  tapPosition(*this, 0, *audioSource);
}
void GameDirector::Box1() {
  tapPosition(*this, 1, *audioSource);
}
void GameDirector::Box2() {
  tapPosition(*this, 2, *audioSource);
}
void GameDirector::Box3() {
  tapPosition(*this, 3, *audioSource);
}
void GameDirector::Box4() {
  tapPosition(*this, 4, *audioSource);
}
void GameDirector::Box5() {
  tapPosition(*this, 5, *audioSource);
}

// The first tap on a filled slot selects it, a second opens its close-up, and further taps do
// nothing while both marks stand. boxjo marks the selected slot, boxjo2 the opened one.
void GameDirector::itemsentaku(int su) {
  if (su < 0 || su >= kSlotCount) return;
  if (boxjo[su] != 0) {
    if (boxjo[su] == 1 && boxjo2[su] == 0) {
      itemkesi();
      // itemhiyo picks the close-up from onitem, which the selecting tap set.
      itemhiyo();
      boxjo2.fill(0);
      boxjo2[su] = 1;
    }
    return;
  }
  if (box[su] == kEmptySlot) return;
  boxjo.fill(0);
  boxjo[su] = 1;
  boxsentakuC();
  highlightObjects(*this)[su % kSlotsPerPage]->show();
  onitem = box[su];
}

void GameDirector::Box6() {
  play(itemKAEPlayer);
  // Pages turn A, B, C and back to A; C is passed over while it holds nothing, so from B the
  // button then returns to A.
  int page = 0;
  if (itemboxABC == 0)
    page = 1;
  else if (itemboxABC == 1)
    page = pageHoldsAny(*this, 2) ? 2 : 0;
  constexpr Picture GameDirector::*kIcons[] = {&GameDirector::iconA, &GameDirector::iconB,
                                               &GameDirector::iconC};
  itemboxABC = page;
  box6->setPicture(this->*kIcons[page]);
  const auto slots = slotObjects(*this);
  const auto highlights = highlightObjects(*this);
  for (int p = 0; p < kSlotsPerPage; ++p)
    slots[p]->setShown(box[kSlotsPerPage * page + p] != kEmptySlot);
  // Highlights belong to positions, not slots, so they are hidden and lit again for the page now
  // shown: a selected slot 8 lights position 2 on page B and nothing on the others.
  boxsentakuC();
  for (int p = 0; p < kSlotsPerPage; ++p)
    if (boxjo[kSlotsPerPage * page + p] != 0) highlights[p]->show();
  for (int p = 0; p < kSlotsPerPage; ++p) sitem(kSlotsPerPage * page + p, slots[p]);
}

void GameDirector::Batu() {
  closeUpCleared();
  for (SceneObject* o : {SERIHU, SERIHU2, wSERIHU, wSERIHU2}) o->hide();
  for (SceneObject* o : {itemLA, witemLA, itemYES, itemNO}) o->hide();
  boON();
  play(itemCPlayer);
}

// The marks, the highlight and onitem are cleared together; a leftover boxjo mark would keep the
// next tap on that slot from selecting it.
void GameDirector::closeUpCleared() {
  for (SceneObject* o : {itemZEN, batu, batuG, waku, itemgazou}) o->hide();
  boxjo.fill(0);
  boxjo2.fill(0);
  boxsentakuC();
  onitem = kNothingSelected;
}

void GameDirector::itemkesi() {
  itemgazou->hide();
}

// Consumes the slot marked in boxjo, so the caller must set that mark first; with no slot marked,
// nothing is removed.
void GameDirector::itemgousei() {
  boxsentakuC();
  for (int k = 0; k < kSlotCount; ++k) {
    if (boxjo[k] != 1) continue;
    box[k] = kEmptySlot;
    if (itemboxABC == 0) slotObjects(*this)[k % kSlotsPerPage]->setPicture(kara);
    break;
  }
  boxjo.fill(0);
  boxONOFF();
}

}  // namespace knobless
