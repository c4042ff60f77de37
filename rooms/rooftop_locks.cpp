// The four locks outside the room: the fence's symbol lock, the digit locks of the box by the
// pool and of the lid, and the clear case that the bird and the ice key decide.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/director_tables.h"

namespace knobless {

namespace {

constexpr auto& kSymbols = kFenceSymbols;
constexpr std::string_view kStartSymbol = "-";

constexpr ObjectField kFenceButtons[] = {&G::S6boU1, &G::S6boU2, &G::S6boU3,
                                         &G::S6boS1, &G::S6boS2, &G::S6boS3};
constexpr ObjectField kFenceLabels[] = {&G::S6laU1, &G::S6laU2, &G::S6laU3,
                                        &G::S6laS1, &G::S6laS2, &G::S6laS3};
constexpr LabelField kFenceTexts[] = {&G::xS6laU1, &G::xS6laU2, &G::xS6laU3,
                                      &G::xS6laS1, &G::xS6laS2, &G::xS6laS3};
constexpr TimedStep kFenceOpens[] = {{1.0, &G::T5AC1}, {2.5, &G::T5AC2}, {3.8, &G::T5AC3}};
constexpr TimedStep kBirdTakesKey[] = {{1.8, &G::LboxAC1},  {3.3, &G::LboxAC2},
                                       {4.3, &G::LboxAC21}, {5.3, &G::LboxAC22},
                                       {6.3, &G::LboxAC23}, {7.6, &G::LboxAC3}};
constexpr TimedStep kIceKeyOpens[] = {
    {1.8, &G::LboxYAC1}, {3.3, &G::LboxYAC2}, {5.0, &G::LboxYAC25}, {6.3, &G::LboxYAC3}};

}  // namespace

// A six-digit lock whose digits count up from 0 (elements 1-6 of its entry array).
struct GameDirector::DigitLock {
  std::array<std::int32_t, 7> G::*entries;
  std::array<ObjectField, 6> buttons;
  std::array<ObjectField, 6> labels;
  std::array<LabelField, 6> texts;
  PictureField picture;
  const char* caption;
  std::int32_t backState;
  SoundField click;
  SoundField opens;
  FlagField opened;
  std::array<std::int32_t, 6> PuzzleTargets::*target;
  std::array<TimedStep, 4> steps;
};

namespace {

using DigitLock = G::DigitLock;

constexpr DigitLock kBoxLock = {
    &G::HP6num,
    {&G::HP6A1, &G::HP6A2, &G::HP6B1, &G::HP6B2, &G::HP6C1, &G::HP6C2},
    {&G::HP6laA1, &G::HP6laA2, &G::HP6laB1, &G::HP6laB2, &G::HP6laC1, &G::HP6laC2},
    {&G::xHP6laA1, &G::xHP6laA2, &G::xHP6laB1, &G::xHP6laB2, &G::xHP6laC1, &G::xHP6laC2},
    &G::ga06hakoPR,
    "左の文字がヒント・・・だよね？",
    9,
    &G::ballboPlayer,
    &G::TENokPlayer,
    &G::hako6KAI,
    &PuzzleTargets::rooftopBoxLock,
    {{{1.5, &G::TB6ac1}, {3.0, &G::TB6ac2}, {4.3, &G::TB6ac3}, {5.3, &G::TB6ac4}}},
};

constexpr DigitLock kLidLock = {
    &G::huta6num,
    {&G::SB6bo1, &G::SB6bo2, &G::SB6bo3, &G::SB6bo4, &G::SB6bo5, &G::SB6bo6},
    {&G::SB6la1, &G::SB6la2, &G::SB6la3, &G::SB6la4, &G::SB6la5, &G::SB6la6},
    {&G::xSB6la1, &G::xSB6la2, &G::xSB6la3, &G::xSB6la4, &G::xSB6la5, &G::xSB6la6},
    &G::ga06boxPASS,
    "このマークは・・・魚・・？",
    10,
    &G::PboPlayer,
    &G::one11Player,
    &G::boxS6KAI,
    &PuzzleTargets::lidLock,
    {{{1.5, &G::SB6ac1}, {3.0, &G::SB6ac2}, {4.5, &G::SB6ac3}, {6.3, &G::SB6ac4}}},
};

void setAllTexts(G& g, std::span<const LabelField> texts, std::string_view text) {
  for (LabelField t : texts) (g.*t)->setText(text);
}

}  // namespace

// ---- Fence lock ----

void GameDirector::wsakuP6() {
  bokesi();
  ga001->setPicture(ga06sakuP);
  setAllTexts(*this, kFenceTexts, kStartSymbol);
  S6passnum.fill(std::string(kStartSymbol));
  for (ObjectField o : kFenceButtons) (this->*o)->show();
  for (ObjectField o : kFenceLabels) (this->*o)->show();
  play(idoPlayer);
  idoRLkesi();
  boSjo = 4;
  SERIHU2x("この柵を開けるには・・・・");
}

void GameDirector::S6passGO(int suzi) {
  if (suzi < 0 || suzi >= static_cast<int>(S6passnum.size())) return;
  play(giaPlayer);
  std::string& symbol = S6passnum[static_cast<std::size_t>(suzi)];
  for (std::size_t i = 0; i < std::size(kSymbols); ++i) {
    if (symbol != kSymbols[i]) continue;
    symbol = kSymbols[(i + 1) % std::size(kSymbols)];
    break;
  }
  for (std::size_t i = 0; i < S6passnum.size(); ++i) (this->*kFenceTexts[i])->setText(S6passnum[i]);
  if (S6passnum != platform_.settings.puzzles.fenceLock) return;
  boOFF();
  boxEN();
  saku6KAI = 1;
  play(kinOPPlayer);
  schedule(*this, kFenceOpens);
}

void GameDirector::T5AC1() {
  setAllTexts(*this, kFenceTexts, kStartSymbol);
}

void GameDirector::T5AC2() {
  bokesi();
  ga001->setPicture(ga06sakuA);
}

void GameDirector::T5AC3() {
  bokesi();
  boON();
  boxENon();
  play(ikariONPlayer);
  ga001F1->setPicture(ga06sakuB);
  ga001F1->show();
  hasigo6->show();
  SERIHU2x("やった！開いたぞ！");
  boSjo = 3;
}

// ---- Digit locks ----

void GameDirector::enterDigitLock(const DigitLock& lock) {
  bokesi();
  ga001->setPicture(this->*lock.picture);
  (this->*lock.entries).fill(0);
  setAllTexts(*this, lock.texts, "0");
  for (ObjectField o : lock.buttons) (this->*o)->show();
  for (ObjectField o : lock.labels) (this->*o)->show();
  play(idoPlayer);
  idoRLkesi();
  boSjo = lock.backState;
  SERIHU2x(lock.caption);
}

void GameDirector::pressDigitLock(const DigitLock& lock, int suzi) {
  auto& digits = this->*lock.entries;
  if (suzi < 1 || suzi >= static_cast<int>(digits.size())) return;
  play(this->*lock.click);
  auto& d = digits[static_cast<std::size_t>(suzi)];
  d = d == kLockDigitMax ? 0 : d + 1;
  for (std::size_t i = 0; i < lock.texts.size(); ++i)
    (this->*lock.texts[i])->setText(std::to_string(digits[i + 1]));

  const auto& target = platform_.settings.puzzles.*lock.target;
  if (digits[0] != 0) return;
  for (std::size_t i = 0; i < target.size(); ++i)
    if (digits[i + 1] != target[i]) return;
  boOFF();
  boxEN();
  play(this->*lock.opens);
  this->*lock.opened = 1;
  schedule(*this, lock.steps);
}

// Box by the pool.

void GameDirector::whakoR6() {
  enterDigitLock(kBoxLock);
}

void GameDirector::hako6PASS(int suzi) {
  pressDigitLock(kBoxLock, suzi);
}

void GameDirector::TB6ac1() {
  setAllTexts(*this, kBoxLock.texts, "-");
}

void GameDirector::TB6ac2() {
  bokesi();
  ga001->setPicture(ga06hakoA);
}

void GameDirector::TB6ac3() {
  bokesi();
  ga001F1->setPicture(ga06hakoX);
  ga001F1->show();
}

void GameDirector::TB6ac4() {
  ga001F1->setPicture(ga06hakoB);
  boxENon();
  giveItem(6, "銛を手にいれた", "気をつけて扱おう！");
  boSjo = 6;
}

// Lid of the box outside the room.

void GameDirector::whuta6() {
  if (boxS6KAI == 1) {
    ga001F1->setPicture(ga06boxSB);
    ga001F1->show();
    // The flag is saved while the lid opens, before the ball is handed over; a game closed
    // in between finds the ball still in the open box.
    if (item2[8] == 0) giveItem(8, "いい香りの球体を手にいれた", "この癒される香りは・・・");
    return;
  }
  enterDigitLock(kLidLock);
}

void GameDirector::huta6PASS(int suzi) {
  pressDigitLock(kLidLock, suzi);
}

void GameDirector::SB6ac1() {
  setAllTexts(*this, kLidLock.texts, "-");
}

void GameDirector::SB6ac2() {
  bokesi();
  ga001->setPicture(ga06boxSA);
}

void GameDirector::SB6ac3() {
  bokesi();
  SERIHU2x("ん！？これは・・？");
  play(hakoAKEPlayer);
  ga001F1->setPicture(ga06boxSB);
  ga001F2->setPicture(ga06boSX);
  ga001F1->show();
  ga001F2->show();
}

void GameDirector::SB6ac4() {
  ga001F2->hide();
  boxENon();
  giveItem(8, "いい香りの球体を手にいれた", "この癒される香りは・・・");
  boSjo = 2;
}

// ---- Clear case ----

void GameDirector::wLHbo6() {
  if (Lbox6KAI == 1) {
    ga001F1->setPicture(ga06Lbox4);
    play(kinOPPlayer);
    ga001F1->show();
    LHbo6->hide();
  } else if (onitem == "鍵１" && TORI == 0) {
    boOFF();
    boxEN();
    itemgousei();
    HINT4 = 1;
    ga001F1->setPicture(ga06LboxX1);
    ga001F1->show();
    play(CHAPlayer);
    schedule(*this, kBirdTakesKey);
  } else if (onitem == "鍵２") {
    ga001F1->setPicture(ga06LboxY1);
    ga001F1->show();
    boOFF();
    boxEN();
    play(CHAPlayer);
    SERIHU2x("鳥に注意して・・・と、");
    // The ice key is not used up.
    schedule(*this, kIceKeyOpens);
  } else {
    SERIHU2x("鍵が必要だな・・・");
  }
}

void GameDirector::LboxAC1() {
  play(tori1Player);
  ga001F1->setPicture(ga06LboxX2);
  SERIHU2x("わっ！！鳥！！！？");
}

void GameDirector::LboxAC2() {
  play(tori2Player);
  ga001F1->setPicture(ga06LboxX3);
}

void GameDirector::LboxAC21() {
  ga001F1->setPicture(ga06TORIac1);
  ga001->setPicture(ga06TORIac0);
  SERIHU2x("あ〜〜〜っ！！！");
}

void GameDirector::LboxAC22() {
  ga001F1->setPicture(ga06TORIac2);
  ga001->setPicture(ga06TORIac0);
}

void GameDirector::LboxAC23() {
  ga001F1->hide();
  ga001->setPicture(ga06TORIac0);
  SERIHU2x("飛んでいったか・・・");
}

void GameDirector::LboxAC3() {
  ga001->setPicture(ga06Lbox1);
  ga001F1->hide();
  boxENon();
  boON();
  TORI = 1;
}

void GameDirector::LboxYAC1() {
  play(key02Player);
  ga001F1->setPicture(ga06LboxY2);
}

void GameDirector::LboxYAC2() {
  ga001F1->hide();
}

void GameDirector::LboxYAC25() {
  play(kinOPPlayer);
  ga001F1->setPicture(ga06Lbox3);
  ga001F1->show();
}

void GameDirector::LboxYAC3() {
  ga001F1->setPicture(ga06Lbox4);
  boxENon();
  Lbox6KAI = 1;
  giveItem(14, "ドアノブを手にいれた", "これで今度こそ脱出だ！！");
}

}  // namespace knobless
