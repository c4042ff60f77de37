// The four locks outside the room: the fence's symbol lock, the digit locks of the box by the
// pool and of the lid, and the clear case that the bird and the ice key decide.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "rooms/code_lock.h"

namespace knobless {

using namespace rooms;

namespace {

constexpr auto& kSymbols = kFenceSymbols;
// A press moves a symbol by looking it up in kSymbols, so the fence can be worked from its cleared
// state only while this string is one of the symbols in that cycle.
constexpr std::string_view kStartSymbol = "-";

// The two halves run in step, position by position: six S6bo objects first, then the six S6la
// objects for the labels in kFenceTexts.
constexpr ObjectField kFenceParts[] = {&G::S6boU1, &G::S6boU2, &G::S6boU3, &G::S6boS1,
                                       &G::S6boS2, &G::S6boS3, &G::S6laU1, &G::S6laU2,
                                       &G::S6laU3, &G::S6laS1, &G::S6laS2, &G::S6laS3};
// Label i displays S6passnum[i]. drawSymbols() runs to the size of S6passnum and indexes this
// table without a check, so the table needs at least that many labels, in the same order as the
// entries.
constexpr LabelField kFenceTexts[] = {&G::xS6laU1, &G::xS6laU2, &G::xS6laU3,
                                      &G::xS6laS1, &G::xS6laS2, &G::xS6laS3};
constexpr TimedStep kFenceOpens[] = {
    {1.0, stepOf<&G::T5AC1>}, {2.5, stepOf<&G::T5AC2>}, {3.8, stepOf<&G::T5AC3>}};
// The ordinary key's sequence. It ends in LboxAC3, the step that sets TORI, and none of its steps
// sets Lbox6KAI, so the case is still shut afterwards.
constexpr TimedStep kBirdTakesKey[] = {{1.8, stepOf<&G::LboxAC1>},  {3.3, stepOf<&G::LboxAC2>},
                                       {4.3, stepOf<&G::LboxAC21>}, {5.3, stepOf<&G::LboxAC22>},
                                       {6.3, stepOf<&G::LboxAC23>}, {7.6, stepOf<&G::LboxAC3>}};
// The ice key's sequence. Its last step, LboxYAC3, both marks the case open and hands over the
// doorknob.
constexpr TimedStep kIceKeyOpens[] = {{1.8, stepOf<&G::LboxYAC1>},
                                      {3.3, stepOf<&G::LboxYAC2>},
                                      {5.0, stepOf<&G::LboxYAC25>},
                                      {6.3, stepOf<&G::LboxYAC3>}};

// Writes labels only and leaves the stored entries alone. The opening sequences use it to blank
// the display after the code has been accepted, while S6passnum, HP6num or huta6num keep their
// values.
void setAllTexts(G& g, std::span<const LabelField> texts, std::string_view text) {
  for (LabelField t : texts) (g.*t)->setText(text);
}

// Redraws the whole row from S6passnum, so the labels cannot drift from the stored entries however
// many of them changed.
void drawSymbols(G& g) {
  for (std::size_t i = 0; i < g.S6passnum.size(); ++i) (g.*kFenceTexts[i])->setText(g.S6passnum[i]);
}

// The fence's entries are S6passnum[0..5], each a symbol of the cycle; presses 0..5.
constexpr G::CodeLock kFenceLock = {
    .closeUp = &G::ga06sakuP,
    .parts = kFenceParts,
    .caption = "この柵を開けるには・・・・",
    .backState = 4,
    .first = 0,
    .count = 6,
    .clear =
        [](G& g) {
          // The entries are filled before the redraw, because drawSymbols() copies whatever
          // S6passnum holds at that moment.
          g.S6passnum.fill(std::string(kStartSymbol));
          drawSymbols(g);
        },
    .turn =
        [](G& g, int position) {
          // The position is used as an index with no range check, so it must be 0 to 5. A negative
          // value would turn into a huge index through the cast.
          std::string& symbol = g.S6passnum[static_cast<std::size_t>(position)];
          // The stored text itself marks the place in the cycle; no separate index is kept. The
          // comparison is by string value.
          const auto at = std::find(std::begin(kSymbols), std::end(kSymbols), symbol);
          // Computed before the test for a missing symbol, which is harmless because the number is
          // used only when the symbol was found.
          const auto next = static_cast<std::size_t>(at - std::begin(kSymbols)) + 1;
          // The remainder wraps the cycle: with n symbols, the last one is at n - 1, next is n,
          // and n % n gives 0, the first symbol. An entry that is not in the cycle stays as it is.
          if (at != std::end(kSymbols)) symbol = kSymbols[next % std::size(kSymbols)];
          drawSymbols(g);
        },
    .solved = [](const G& g, const PuzzleTargets& t) { return g.S6passnum == t.fenceLock; },
    .press = &G::giaPlayer,
    .opens = &G::kinOPPlayer,
    .sets = {{{&G::saku6KAI, 1}}},
    .opening = kFenceOpens,
};

// Same layout as kFenceParts: six HP6 objects, then the six HP6la objects belonging to the labels.
constexpr ObjectField kBoxParts[] = {&G::HP6A1,   &G::HP6A2,   &G::HP6B1,   &G::HP6B2,
                                     &G::HP6C1,   &G::HP6C2,   &G::HP6laA1, &G::HP6laA2,
                                     &G::HP6laB1, &G::HP6laB2, &G::HP6laC1, &G::HP6laC2};
// BoxDigits takes this table as a template argument beside HP6num, so label order and digit order
// have to agree.
constexpr LabelField kBoxTexts[] = {&G::xHP6laA1, &G::xHP6laA2, &G::xHP6laB1,
                                    &G::xHP6laB2, &G::xHP6laC1, &G::xHP6laC2};
constexpr TimedStep kBoxOpens[] = {{1.5, stepOf<&G::TB6ac1>},
                                   {3.0, stepOf<&G::TB6ac2>},
                                   {4.3, stepOf<&G::TB6ac3>},
                                   {5.3, stepOf<&G::TB6ac4>}};
using BoxDigits = DigitRow<&G::HP6num, kBoxTexts, &PuzzleTargets::rooftopBoxLock>;

// Unlike the fence, the three callbacks come from DigitRow, which binds the digits, their labels
// and the target code in one type. Changing the digit field means changing BoxDigits, not this
// table.
constexpr G::CodeLock kBoxLock = {
    .closeUp = &G::ga06hakoPR,
    .parts = kBoxParts,
    .caption = "左の文字がヒント・・・だよね？",
    .backState = 9,
    .count = 6,
    .clear = BoxDigits::clear,
    .turn = BoxDigits::turn,
    .solved = BoxDigits::solved,
    .press = &G::ballboPlayer,
    .opens = &G::TENokPlayer,
    .sets = {{{&G::hako6KAI, 1}}},
    .opening = kBoxOpens,
};

constexpr ObjectField kLidParts[] = {&G::SB6bo1, &G::SB6bo2, &G::SB6bo3, &G::SB6bo4,
                                     &G::SB6bo5, &G::SB6bo6, &G::SB6la1, &G::SB6la2,
                                     &G::SB6la3, &G::SB6la4, &G::SB6la5, &G::SB6la6};
constexpr LabelField kLidTexts[] = {&G::xSB6la1, &G::xSB6la2, &G::xSB6la3,
                                    &G::xSB6la4, &G::xSB6la5, &G::xSB6la6};
// SB6ac2 saves through bokesi() and SB6ac4 gives the item, so a game can be closed between the
// two. whuta6() covers that gap.
constexpr TimedStep kLidOpens[] = {{1.5, stepOf<&G::SB6ac1>},
                                   {3.0, stepOf<&G::SB6ac2>},
                                   {4.5, stepOf<&G::SB6ac3>},
                                   {6.3, stepOf<&G::SB6ac4>}};
using LidDigits = DigitRow<&G::huta6num, kLidTexts, &PuzzleTargets::lidLock>;

// Built like kBoxLock but on LidDigits. The flag it sets, boxS6KAI, is the one whuta6() tests
// before it offers the lock again.
constexpr G::CodeLock kLidLock = {
    .closeUp = &G::ga06boxPASS,
    .parts = kLidParts,
    .caption = "このマークは・・・魚・・？",
    .backState = 10,
    .count = 6,
    .clear = LidDigits::clear,
    .turn = LidDigits::turn,
    .solved = LidDigits::solved,
    .press = &G::PboPlayer,
    .opens = &G::one11Player,
    .sets = {{{&G::boxS6KAI, 1}}},
    .opening = kLidOpens,
};

}  // namespace

// ---- Fence lock ----

void GameDirector::wsakuP6() {
  enterCodeLock(kFenceLock);
}

void GameDirector::S6passGO(int suzi) {
  pressCodeLock(kFenceLock, suzi);
}

// Blanks the six labels to the start symbol. S6passnum is not touched, so this is a change of
// display and not a new start of the puzzle.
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

// ---- Box by the pool ----

void GameDirector::whakoR6() {
  enterCodeLock(kBoxLock);
}

void GameDirector::hako6PASS(int suzi) {
  pressCodeLock(kBoxLock, suzi);
}

void GameDirector::TB6ac1() {
  setAllTexts(*this, kBoxTexts, "-");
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
  giveItem(Item::FishingSpear);
  boSjo = 6;
}

// Lid of the box outside the room.

void GameDirector::whuta6() {
  // An opened lid skips the lock and shows the open box directly.
  if (boxS6KAI == 1) {
    ga001F1->setPicture(ga06boxSB);
    ga001F1->show();
    // The flag is saved while the lid opens, before the ball is handed over; a game closed
    // in between finds the ball still in the open box.
    if (item2[code(Item::BathBomb)] == 0) giveItem(Item::BathBomb);
    return;
  }
  enterCodeLock(kLidLock);
}

void GameDirector::huta6PASS(int suzi) {
  pressCodeLock(kLidLock, suzi);
}

void GameDirector::SB6ac1() {
  setAllTexts(*this, kLidTexts, "-");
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
  giveItem(Item::BathBomb);
  boSjo = 2;
}

// ---- Clear case ----

void GameDirector::wLHbo6() {
  // The order of the tests matters. An open case comes first, whatever is held. The ordinary key
  // counts only while TORI is 0; once the bird has come, holding it falls through to the remark
  // that a key is needed, and the ice key is the way in.
  if (Lbox6KAI == 1) {
    ga001F1->setPicture(ga06Lbox4);
    play(kinOPPlayer);
    ga001F1->show();
    LHbo6->hide();
  } else if (onitem == nameOf(Item::Key) && TORI == 0) {
    boOFF();
    boxEN();
    itemgousei();
    HINT4 = 1;
    ga001F1->setPicture(ga06LboxX1);
    ga001F1->show();
    play(CHAPlayer);
    schedule(*this, kBirdTakesKey);
  } else if (onitem == nameOf(Item::IceKey)) {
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

// The main picture set here is the one LboxAC21 already put up; what changes is the overlay, which
// gives the next frame of the bird.
void GameDirector::LboxAC22() {
  ga001F1->setPicture(ga06TORIac2);
  ga001->setPicture(ga06TORIac0);
}

void GameDirector::LboxAC23() {
  ga001F1->hide();
  ga001->setPicture(ga06TORIac0);
  SERIHU2x("飛んでいったか・・・");
}

// Returns the view to the closed case and gives control back. TORI = 1 is what stops the bird from
// coming a second time, and TBOOK1() reads it too for its remark about the bird.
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
  // Flag and doorknob change within one step, with the flag first. No timer lies between them, so
  // this case needs no catch-up like the one in whuta6().
  Lbox6KAI = 1;
  giveItem(Item::SecondDoorknob);
}

}  // namespace knobless
