// The bathroom's devices: the five-meter lock on the toilet tank, the safe with its fourteen-turn
// dial and reset lever, the bath's tap place, and the bathtub in both halves.
#include <array>
#include <cstdint>

#include "rooms/code_lock.h"

namespace knobless {

using namespace rooms;

namespace {

constexpr int kMeters = 5;
constexpr int kMeterValues = kMeterPositions;

// kNeedles[k - 1][v - 1]: the needle of meter k pointing at value v.
constexpr std::array<std::array<ObjectField, kMeterValues>, kMeters> kNeedles = {{
    {&G::m1m1, &G::m1m2, &G::m1m3, &G::m1m4, &G::m1m5},
    {&G::m2m1, &G::m2m2, &G::m2m3, &G::m2m4, &G::m2m5},
    {&G::m3m1, &G::m3m2, &G::m3m3, &G::m3m4, &G::m3m5},
    {&G::m4m1, &G::m4m2, &G::m4m3, &G::m4m4, &G::m4m5},
    {&G::m5m1, &G::m5m2, &G::m5m3, &G::m5m4, &G::m5m5},
}};
constexpr ObjectField kMeterButtons[] = {&G::T5bo1, &G::T5bo2, &G::T5bo3, &G::T5bo4, &G::T5bo5};

constexpr std::array<PictureField, 10> kDialFaces = {&G::Khari0, &G::Khari1, &G::Khari2, &G::Khari3,
                                                     &G::Khari4, &G::Khari5, &G::Khari6, &G::Khari7,
                                                     &G::Khari8, &G::Khari9};

constexpr TimedStep kTankOpens[] = {
    {1.5, stepOf<&G::TB5acTT1>}, {3.0, stepOf<&G::TB5acTT2>}, {4.0, stepOf<&G::TB5acTT3>}};

// The meters' entries are hariNUM[1..5], each needle pointing at its value.
void showNeedle(G& g, int meter) {
  const auto k = static_cast<std::size_t>(meter);
  for (ObjectField needle : kNeedles[k - 1]) (g.*needle)->hide();
  (g.*kNeedles[k - 1][static_cast<std::size_t>(g.hariNUM[k] - 1)])->show();
}

constexpr G::CodeLock kMeterLock = {
    .closeUp = &G::ga05meta,
    .parts = kMeterButtons,
    .caption = "５つのメーター・・・？？",
    .backState = 5,
    .count = kMeters,
    .clear =
        [](G& g) {
          g.hariNUM = {0, 1, 1, 1, 1, 1};
          for (int meter = 1; meter <= kMeters; ++meter) showNeedle(g, meter);
        },
    .turn =
        [](G& g, int meter) {
          countOn(g.hariNUM[static_cast<std::size_t>(meter)], 1, kMeterValues);
          showNeedle(g, meter);
        },
    .solved = [](const G& g,
                 const PuzzleTargets& t) { return matchesFromOne(g.hariNUM, t.meterLock); },
    .press = &G::PboPlayer,
    .opens = &G::USAokPlayer,
    .sets = {{{&G::toile5KAI, 1}}},
    .opening = kTankOpens,
};
constexpr TimedStep kSafeOpens[] = {{1.5, stepOf<&G::gamePac1>}, {3.0, stepOf<&G::gamePac2>}};
constexpr TimedStep kBathFills[] = {{0.3, stepOf<&G::jMac01>},
                                    {1.3, stepOf<&G::jMac1>},
                                    {3.0, stepOf<&G::jMac2>},
                                    {4.3, stepOf<&G::jMac3>},
                                    {4.5, stepOf<&G::jMac4>}};
constexpr TimedStep kBallDissolves[] = {
    {1.5, stepOf<&G::huroYac1>}, {3.3, stepOf<&G::huroYac2>}, {5.3, stepOf<&G::huroYac3>}};

// The dial face one step round, or nothing when the overlay shows no face.
void turnDial(G& g, int step) {
  const Picture face = g.ga001F1->picture();
  for (std::size_t n = 0; n < kDialFaces.size(); ++n) {
    if (g.*kDialFaces[n] != face) continue;
    const int next = (static_cast<int>(n) + 10 + step) % 10;
    g.ga001F1->setPicture(g.*kDialFaces[static_cast<std::size_t>(next)]);
    return;
  }
}

// The running number grows as a 32-bit integer that wraps, as a long wrong attempt must.
std::int32_t appendTurn(std::int32_t number, int direction) {
  const std::uint32_t grown =
      static_cast<std::uint32_t>(number) * 10u + static_cast<std::uint32_t>(direction);
  return static_cast<std::int32_t>(grown);
}

}  // namespace

// ---- The meter lock on the toilet tank ----

void GameDirector::wtoileH5() {
  if (secondHalf(*this)) {
    bokesi();
    showOverlay(ga001F1, ga05toileBY);
    return;
  }
  if (toile5KAI == 1) {
    bokesi();
    showOverlay(ga001F1, ga05toireB);
    // The opening tank saves its flag at 1.5 s and hands the tap over at 4 s; a game closed in
    // between finds the tap still in the open tank.
    if (item2[code(Item::Tap)] == 0) giveItem(Item::Tap);
    return;
  }
  enterCodeLock(kMeterLock);
}

void GameDirector::hariPASS(int suzi) {
  pressCodeLock(kMeterLock, suzi);
}

// The controls come back here already, before the tank has given the tap.
void GameDirector::TB5acTT1() {
  bokesi();
  ga001->setPicture(ga05toireA);
  boON();
}

namespace {

// The controls are back from 1.5 s, so the player may have left the toilet, come back to it
// (its hotspot shows again) or opened the tank themselves by then: the lid is drawn only over the
// bare close-up the lock left, and the tap is handed over once, wherever the player stands.
bool tankStillClosedInView(const G& g) {
  return g.ga001->picture() == g.ga05toireA && !g.toileH5->shown() && !g.ga001F1->shown();
}

bool lidStillOpeningInView(const G& g) {
  return g.ga001->picture() == g.ga05toireA && !g.toileH5->shown() && g.ga001F1->shown() &&
         g.ga001F1->picture() == g.ga05toireX;
}

}  // namespace

void GameDirector::TB5acTT2() {
  play(conPlayer);
  if (tankStillClosedInView(*this)) showOverlay(ga001F1, ga05toireX);
}

void GameDirector::TB5acTT3() {
  boxENon();
  const bool inView = lidStillOpeningInView(*this);
  if (inView) showOverlay(ga001F1, ga05toireB);
  if (item2[code(Item::Tap)] == 0) giveItem(Item::Tap);
  if (inView) boSjo = 3;
}

// ---- The safe and its dial ----

void GameDirector::wkinkoT5() {
  gamePdoko = 0;
  gamePnum = 0;
  if (ga001F2->shown() && ga001F2->picture() == ga05kinkoX) {
    kinkoT5->hide();
    showOverlay(ga001F1, ga05kinkoB);
    ga001F2->hide();
    // The knob is given once: the opening's last step can show it in the safe again after it
    // was taken (the reset lever's delayed step run in between), and a second one in the bar
    // is more than the game holds.
    if (item2[code(Item::Doorknob)] == 0) giveItem(Item::Doorknob);
    HINTdoco = 4;
    return;
  }
  if (kinko5KAI == 1) {
    play(kinOPPlayer);
    if (item2[code(Item::Doorknob)] == 1 && firstHalf(*this)) {
      showOverlay(ga001F1, ga05kinkoB);
      kinkoT5->hide();
    } else if (item2[code(Item::Doorknob)] == 1) {
      showOverlay(ga001F1, ga05kinkoBY);
    } else {
      showOverlay(ga001F1, ga05kinkoB);
      showOverlay(ga001F2, ga05kinkoX);
    }
    return;
  }
  bokesi();
  ga001->setPicture(ga05KpassA);
  showOverlay(ga001F1, Khari0);
  showOverlay(ga001F2, ga04kinkoY);
  for (SceneObject* o : {KboRESET, KboR, KboL}) o->show();
  enterCloseUp(idoPlayer, 6);
  SERIHUx("金庫ってことは・・・");
  SERIHU2x("重要なモノが入ってるかも・・");
}

void GameDirector::KboRac() {
  turnDial(*this, 1);
}

void GameDirector::KboLac() {
  turnDial(*this, -1);
}

void GameDirector::wKboR() {
  KboRac();
  gamePCounter(1);
}

void GameDirector::wKboL() {
  KboLac();
  gamePCounter(2);
}

// Six turns, three, four and a last one; each checkpoint swaps the number for a short token,
// and a missed checkpoint just lets the number keep growing until the fourteenth turn.
void GameDirector::gamePCounter(int suzi) {
  play(giaPlayer);
  const SafeDialTarget& target = platform_.settings.puzzles.safeDial;
  switch (gamePdoko) {
    case 0:
      gamePdoko = 1;
      gamePnum = suzi;
      break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 9:
    case 10:
    case 11:
    case 12:
      gamePnum = appendTurn(gamePnum, suzi);
      ++gamePdoko;
      break;
    case 5:
      gamePnum = appendTurn(gamePnum, suzi);
      gamePdoko = 6;
      if (gamePnum == target.firstCheckpoint) gamePnum = target.firstToken;
      break;
    case 8:
      gamePnum = appendTurn(gamePnum, suzi);
      gamePdoko = 9;
      if (gamePnum == target.secondCheckpoint) gamePnum = target.secondToken;
      break;
    case 13:
      if (gamePnum == target.finalValue && suzi == target.lastDirection) {
        kinko5KAI = 1;
        // The reset lever's pending step would give the buttons back while the safe opens,
        // and the opening's steps would then reset whatever view the player walked to.
        cancelInvoke(stepOf<&G::KKKr>);
        boOFF();
        play(StoPokPlayer);
        ga001F2->hide();
        schedule(*this, kSafeOpens);
        return;
      }
      gamePdoko = 0;
      gamePnum = 0;
      break;
    default:
      gamePdoko = 0;
      gamePnum = 0;
      break;
  }
}

// The safe opens in its own view. The slots stay on while it opens, and closing a held item's
// close-up gives the buttons back, so a player may have walked off: the steps then leave the
// view they went to alone (its own sequence may be half done, and a view reset saves), and the
// safe shows itself open with the knob when they come back. Both steps are declared with their
// view in bathroom_locks.def.
void GameDirector::gamePac1() {
  bokesi();
  ga001->setPicture(ga05kinkoA);
}

void GameDirector::gamePac2() {
  bokesi();
  showOverlay(ga001F1, ga05kinkoB);
  showOverlay(ga001F2, ga05kinkoX);
  play(kinOPPlayer);
  kinkoT5->show();
  boON();
  boSjo = 4;
  SERIHU2x("予想以上に重要なモノが！");
}

void GameDirector::wKboRESET() {
  ga001F2->setPicture(ga05KpassB);
  boOFF();
  boxEN();
  play(hakoOPPlayer);
  gamePdoko = 0;
  gamePnum = 0;
  ga001F1->setPicture(Khari0);
  invoke(stepOf<&G::KKKr>, 0.8);
}

// The lever returns in the dial's view only (bathroom_locks.def). A player who left it had the
// buttons given back by another step, and the view they went to may have taken them since for
// its own sequence.
void GameDirector::KKKr() {
  ga001F2->setPicture(ga04kinkoY);
  boON();
  boxENon();
}

// ---- The bath's tap place ----

void GameDirector::wjyagu5() {
  if (jyaSET == 1 && yokusouM == 0) {
    boOFF();
    boxEN();
    SERIHU2x("くいっとな");
    play(jyaPlayer);
    yokusouM = 1;
    schedule(*this, kBathFills);
  } else if (onitem == nameOf(Item::Tap)) {
    play(CHAPlayer);
    SERIHU2x("これで風呂はオッケーだな");
    showOverlay(ga001F2, ga05huroB);
    jyaSET = 1;
    itemgousei();
  }
}

void GameDirector::jMac01() {
  play(jya2Player);
}

void GameDirector::jMac1() {
  showOverlay(ga001F1, ga05huroX1X);
}

void GameDirector::jMac2() {
  ga001F1->setPicture(ga05huroX2X);
}

void GameDirector::jMac3() {
  play(jyaPlayer);
  ga001F1->setPicture(ga05huroX3X);
}

void GameDirector::jMac4() {
  boON();
  boxENon();
}

// ---- The bathtub ----

void GameDirector::wyokusou5() {
  if (secondHalf(*this) && onitem == nameOf(Item::BathBomb)) {
    itemgousei();
    boOFF();
    play(dropPlayer);
    SERIHU2x("この球体の正体は・・入浴剤だ！");
    boxEN();
    showOverlay(ga001F1, ga05huroAYb1);
    schedule(*this, kBallDissolves);
  } else if (firstHalf(*this) && onitem == nameOf(Item::Note) && yokusouM == 1) {
    SERIHU2x("この紙、もしかすると・・・");
    play(dropPlayer);
    boOFF();
    boxEN();
    itemgousei();
    ga001F1->setPicture(ga05huroX4X);
    invoke(stepOf<&G::yokuAC>, 1.3);
  }
}

void GameDirector::yokuAC() {
  ga001F1->setPicture(ga05huroX3X);
  itemgousei();
  boxENon();
  giveItem(Item::WetNote);
  HINTdoco = 3;
}

void GameDirector::huroYac1() {
  ga001F1->setPicture(ga05huroAYb2);
}

void GameDirector::huroYac2() {
  ga001F1->setPicture(ga05huroAYb3);
  showOverlay(ga001F2, ga05huroAYbX);
}

void GameDirector::huroYac3() {
  ga001F2->hide();
  boxENon();
  giveItem(Item::SmallBox);
}

}  // namespace knobless
