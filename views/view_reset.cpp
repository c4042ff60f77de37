// The view reset that clears the screen (and saves) before every new view, the two control-bar
// modes, the button groups that sequences switch off and on, and slot visibility.
#include "core/game_director.h"

namespace knobless {

// Run this before showing anything of the new view, since it hides the room objects and overlays.
// hatu00 is set ahead of SAVE so that the save runs with it already 1.
void GameDirector::bokesi() {
  for (SceneObject* o : {BOOKzen, MOREbo, MOREbo2}) o->hide();
  hatu00 = 1;
  SAVE();
  gazouKESI();
  for (SceneObject* o : {ENDboHOKA, ENDboTAI, ENDboRE}) o->hide();
  for (SceneObject* o : {SERIHU, SERIHU2, wSERIHU, wSERIHU2}) o->hide();
  for (SceneObject* o :
       {FRONTboL, FRONTboS, FRONTboR, FRONTboO, FboYES, FboNO, FRONTs1, FRONTs2, FRONTnamae})
    o->hide();
  for (SceneObject* o : roomObjects) o->hide();
  tBOOK1->hide();
  tBOOKzen->hide();
}

// Hides the layers over the base picture; ga001 is not among them and keeps its picture until a
// caller replaces it.
void GameDirector::gazouKESI() {
  for (SceneObject* o : {gaMORE, GAFRONT, GAFRONTw, GAFRONT2, ga001F1, ga001F2}) o->hide();
}

void GameDirector::idoRLkesi() {
  boR->hide();
  boL->hide();
  boS->show();
}

void GameDirector::idoSkesi() {
  boR->show();
  boL->show();
  boS->hide();
}

void GameDirector::boOFF() {
  for (Button* b : hotspotButtons) b->setInteractable(false);
}

// Enables every hotspot button, whatever its state was before boOFF.
void GameDirector::boON() {
  for (Button* b : hotspotButtons) b->setInteractable(true);
}

void GameDirector::boxEN() {
  for (Button* b : {xbox0, xbox1, xbox2, xbox3, xbox4, xbox5, xbox6}) b->setInteractable(false);
}

void GameDirector::boxENon() {
  for (Button* b : {xbox0, xbox1, xbox2, xbox3, xbox4, xbox5}) b->setInteractable(true);
  // xbox6 becomes usable only if at least one slot from 6 to 11, beyond the first six, is filled.
  for (int i = 6; i < 12; ++i)
    if (box[i] != kEmptySlot) xbox6->setInteractable(true);
}

void GameDirector::boxONOFF() {
  if (itemboxABC < 0 || itemboxABC > 2) return;
  SceneObject* const slots[] = {box0, box1, box2, box3, box4, box5};
  // Each page covers six slots: on page 1, position 2 reflects box[8]. An itemboxABC outside 0 to
  // 2 leaves visibility untouched.
  for (int p = 0; p < 6; ++p) slots[p]->setShown(box[6 * itemboxABC + p] != kEmptySlot);
}

void GameDirector::VIEWstart() {
  GAstart->setPicture(gaSTART);
  for (SceneObject* o : {START, REVIEW, hazimekara, MORE, GAstart2, LANGE, GAstart}) o->show();
}

}  // namespace knobless
