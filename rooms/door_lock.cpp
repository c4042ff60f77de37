// The four-digit lock on the bathroom door, its opening sequence, and the way into the
// bathroom through the same spot once the door is open.
#include <array>
#include <string>

#include "rooms/close_up.h"

namespace knobless {

using namespace rooms;

namespace {

constexpr std::array<ObjectField, 4> kDigitButtons = {&G::P4bo1, &G::P4bo2, &G::P4bo3, &G::P4bo4};
constexpr std::array<ObjectField, 4> kDigitObjects = {&G::P4la1, &G::P4la2, &G::P4la3, &G::P4la4};
constexpr std::array<Label * G::*, 4> kDigitLabels = {&G::xP4la1, &G::xP4la2, &G::xP4la3,
                                                      &G::xP4la4};

constexpr TimedStep kOpening[] = {{1.5, &G::TB5ac1}, {3.0, &G::TB5ac2}, {4.3, &G::TB5ac3}};

void writeDigits(G& g) {
  for (std::size_t k = 0; k < kDigitLabels.size(); ++k)
    (g.*kDigitLabels[k])->setText(std::to_string(g.P4num[k + 1]));
}

// The bathroom's main view with the first half's tap and bath overlays.
void drawMorningBathroom(G& g) {
  g.ga001->setPicture(g.ga05A);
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
      if (item2[9] == 1) showOverlay(ga001F1, ga05AY2);
    } else {
      drawMorningBathroom(*this);
    }
    showBathroomHotspots(*this);
    enterCloseUp(idoPlayer, 2);
    return;
  }
  bokesi();
  ga001->setPicture(ga04pass);
  P4num.fill(0);
  writeDigits(*this);
  for (std::size_t k = 0; k < kDigitButtons.size(); ++k) {
    (this->*kDigitButtons[k])->show();
    (this->*kDigitObjects[k])->show();
  }
  enterCloseUp(idoPlayer, 2);
  SERIHU2x("数字揃えれば開くかも・・・");
}

void GameDirector::tobira4PASS(int suzi) {
  play(ballboPlayer);
  if (suzi >= 1 && suzi <= 4) {
    std::int32_t& digit = P4num[static_cast<std::size_t>(suzi)];
    digit = digit == kLockDigitMax ? 0 : digit + 1;
  }
  writeDigits(*this);
  if (P4num[0] != 0) return;
  const auto& target = platform_.settings.puzzles.doorLock;
  for (std::size_t k = 0; k < target.size(); ++k)
    if (P4num[k + 1] != target[k]) return;
  boOFF();
  boxEN();
  tobira4KAI = 1;
  schedule(*this, kOpening);
}

void GameDirector::TB5ac1() {
  for (Label* G::*label : kDigitLabels) (this->*label)->setText("-");
  play(key02Player);
}

void GameDirector::TB5ac2() {
  bokesi();
  ga001->setPicture(ga04tobiraA);
}

void GameDirector::TB5ac3() {
  play(garaPlayer);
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
