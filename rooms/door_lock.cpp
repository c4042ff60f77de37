// The four-digit lock on the bathroom door, its opening sequence, and the way into the
// bathroom through the same spot once the door is open.
#include <array>
#include <string>

#include "rooms/code_lock.h"

namespace knobless {

using namespace rooms;

namespace {

constexpr ObjectField kParts[] = {&G::P4bo1, &G::P4bo2, &G::P4bo3, &G::P4bo4,
                                  &G::P4la1, &G::P4la2, &G::P4la3, &G::P4la4};
constexpr LabelField kDigitLabels[] = {&G::xP4la1, &G::xP4la2, &G::xP4la3, &G::xP4la4};
constexpr TimedStep kOpening[] = {
    {1.5, stepOf<&G::TB5ac1>}, {3.0, stepOf<&G::TB5ac2>}, {4.3, stepOf<&G::TB5ac3>}};

using Digits = DigitRow<&G::P4num, kDigitLabels, &PuzzleTargets::doorLock>;

constexpr G::CodeLock kDoorLock = {
    .closeUp = &G::ga04pass,
    .parts = kParts,
    .caption = "数字揃えれば開くかも・・・",
    .backState = 2,
    .count = 4,
    .clear = Digits::clear,
    .turn = Digits::turn,
    .solved = Digits::solved,
    .press = &G::ballboPlayer,
    .sets = {{{&G::tobira4KAI, 1}}},
    .opening = kOpening,
};

// The bathroom's main view with the first half's tap and bath overlays.
void drawMorningBathroom(G& g) {
  g.ga001->setPicture(g.ga05A);
  // Tap and bath use separate overlays, so both can show at once.
  if (g.jyaSET == 1) showOverlay(g.ga001F2, g.ga05Aja);
  if (g.yokusouM == 1) showOverlay(g.ga001F1, g.ga05B);
}

void showBathroomHotspots(G& g) {
  for (SceneObject* o : {g.oku5, g.tana5, g.huro5}) o->show();
}

}  // namespace

void GameDirector::wnobu4() {
  if (tobira4KAI == 1) {
    play(garaPlayer);
    bokesi();
    if (secondHalf(*this)) {
      ga001->setPicture(ga05AY);
      if (item2[code(Item::SmallBox)] == 1) showOverlay(ga001F1, ga05AY2);
    } else {
      drawMorningBathroom(*this);
    }
    showBathroomHotspots(*this);
    enterCloseUp(idoPlayer, 2);
    return;
  }
  enterCodeLock(kDoorLock);
}

void GameDirector::tobira4PASS(int suzi) {
  pressCodeLock(kDoorLock, suzi);
}

void GameDirector::TB5ac1() {
  for (LabelField label : kDigitLabels) (this->*label)->setText("-");
  play(key02Player);
}

// The door's own plate reads the lock's dashes now, and the door stands ajar.
void GameDirector::TB5ac2() {
  bokesi();
  ga001->setPicture(ga04tobiraA);
  showOverlay(ga001F1, ga04tobiraB);
}

void GameDirector::TB5ac3() {
  play(garaPlayer);
  // The view is reset before the bathroom is drawn, the same order as in wnobu4.
  bokesi();
  drawMorningBathroom(*this);
  showBathroomHotspots(*this);
  enterCloseUp(idoPlayer, 2);
  boON();
  boxENon();
  SERIHUx("奥はお風呂場かぁ〜");
  SERIHU2x("海見ながら入れるな！");
}

}  // namespace knobless
