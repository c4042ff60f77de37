// The box on the shelf: a panel of eight white-or-black cells whose colours are the lock's only
// state, the blink-and-open sequence, and the opened box with the memo inside.
#include <array>

#include "rooms/code_lock.h"

namespace knobless {

using namespace rooms;

namespace {

constexpr ObjectField kCells[] = {&G::P2la1, &G::P2la2, &G::P2la3, &G::P2la4,
                                  &G::P2la5, &G::P2la6, &G::P2la7, &G::P2la8};
constexpr ObjectField kParts[] = {&G::P2bo1, &G::P2bo2, &G::P2bo3, &G::P2bo4, &G::P2bo5, &G::P2bo6,
                                  &G::P2bo7, &G::P2bo8, &G::P2la1, &G::P2la2, &G::P2la3, &G::P2la4,
                                  &G::P2la5, &G::P2la6, &G::P2la7, &G::P2la8};

void paintAll(G& g, Colour c) {
  for (ObjectField cell : kCells) (g.*cell)->setColour(c);
}

constexpr TimedStep kOpening[] = {
    {0.3, stepOf<&G::hako2ac0W>}, {0.6, stepOf<&G::hako2ac0B>}, {0.9, stepOf<&G::hako2ac0W>},
    {2.0, stepOf<&G::hako2ac1>},  {3.2, stepOf<&G::hako2ac2>},  {3.4, stepOf<&G::hako2ac3>},
};

// The cells' colours are the entries: each press swaps white and black.
constexpr G::CodeLock kBoxLock = {
    .closeUp = &G::ga02pass,
    .parts = kParts,
    .caption = "ボタンを押せば・・・開くよね？？",
    .backState = 2,
    .count = 8,
    .clear = [](G& g) { paintAll(g, kWhite); },
    .turn =
        [](G& g, int cell) {
          SceneObject* o = g.*kCells[static_cast<std::size_t>(cell - 1)];
          if (o->colour() == kWhite)
            o->setColour(kBlack);
          else if (o->colour() == kBlack)
            o->setColour(kWhite);
        },
    .solved =
        [](const G& g, const PuzzleTargets& t) {
          for (std::size_t k = 0; k < std::size(kCells); ++k)
            if ((g.*kCells[k])->colour() != (t.boxLockBlack[k] ? kBlack : kWhite)) return false;
          return true;
        },
    .press = &G::padoruboPlayer,
    .opens = &G::padoruOKPlayer,
    .barStaysOn = true,
    .sets = {{{&G::HINTdoco, 1}, {&G::hako2KAI, 1}}},
    .opening = kOpening,
};

}  // namespace

void GameDirector::wpass2() {
  enterCodeLock(kBoxLock);
}

void GameDirector::hako2PASS(int doko) {
  pressCodeLock(kBoxLock, doko);
}

void GameDirector::hako2ac0W() {
  paintAll(*this, kWhite);
}

void GameDirector::hako2ac0B() {
  paintAll(*this, kBlack);
}

void GameDirector::hako2ac1() {
  bokesi();
  ga001->setPicture(ga02hako);
}

void GameDirector::hako2ac2() {
  bokesi();
  SERIHU2x("おおっ！正解だったっぽい！");
  play(hakoAKEPlayer);
  showOverlay(ga001F1, ga02hakoX);
}

void GameDirector::hako2ac3() {
  boON();
  hakoAKE2->show();
  boSjo = 1;
}

// The first look shows the memo, the next takes it; after that the box is empty.
void GameDirector::whakoAKE2() {
  if (secondHalf(*this)) {
    hakoAKE2->hide();
    showOverlay(ga001F1, ga02hako2Y);
    play(hakoAKEPlayer);
    return;
  }
  // The memo is given once: the opening's last steps show it in the box again when it was
  // taken while they were still due, and a second one in the bar is more than the game holds.
  if (ga001F1->shown() && ga001F1->picture() == ga02hakoX && item2[code(Item::Note)] == 0) {
    hakoAKE2->hide();
    ga001F1->setPicture(ga02hako2);
    giveItem(Item::Note);
    return;
  }
  play(hakoAKEPlayer);
  if (item2[code(Item::Note)] != 0) {
    hakoAKE2->hide();
    ga001F1->setPicture(ga02hako2);
  } else {
    ga001F1->setPicture(ga02hakoX);
  }
  ga001F1->show();
}

}  // namespace knobless
