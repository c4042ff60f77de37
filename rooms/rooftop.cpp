// Outside the room in the evening half: the box by the door, the fence, the ladder, the
// rooftop with its pool, bird, binoculars and clear case; the coin under the bed; the CM shelf.
#include <array>
#include <string_view>

#include "rooms/close_up.h"

namespace knobless {

namespace {

// The views outside the room, each opened by the handler of the hotspot that leads to it.
struct OutsideView {
  // The lookup key: viewOf compares it with the member pointer it is given, so a handler needs one
  // row of its own. With two rows, the earlier would win.
  Handler handler;
  G::View view;
};

// With saku6KAI at 1, the wSokuoku6 row offers hasigo6 and withholds sakuP6; at 0 it is the other
// way round, so the two hotspots are not offered together.
bool fenceOpen(const G& g) {
  return g.saku6KAI == 1;
}
bool binocularsOn(const G& g) {
  return g.sou6KAI == 1;
}
bool birdGone(const G& g) {
  return g.TORI == 1;
}

// The back states follow the path outward: 2 and 3 up to the fence, 4 at the ladder, 45 on the
// rooftop, 5 for its two sides, 6 or 7 for what stands there, 8 or 9 for the closest looks. So 45
// comes between 4 and 5 by place, not by size. Views reached from one place share a state, as
// wtori6 and whako6 share 6, while wship6 keeps the 8 of wsouU6, which leads to it.
constexpr OutsideView kViews[] = {
    {&G::wboxS6, {.day = &G::ga06boxSA, .hotspots = {{{&G::huta6}}}, .backState = 2}},
    {&G::wSoku6,
     {.day = &G::ga06okuA,
      .overlays = {{{Overlay::F1, &G::ga06okuB, fenceOpen}}},
      .hotspots = {{{&G::Sokuoku6}}},
      .backState = 2}},
    {&G::wSokuoku6,
     {.day = &G::ga06sakuA,
      .overlays = {{{Overlay::F1, &G::ga06sakuB, fenceOpen}}},
      .hotspots = {{{&G::hasigo6, fenceOpen},
                    {&G::sakuP6, [](const G& g) { return g.saku6KAI != 1; }}}},
      .captions = {{{nullptr, "奥に行けるかなぁ？？", [](const G& g) { return g.saku6KAI != 1; }}}},
      .backState = 3}},
    {&G::whasigo6,
     {.day = &G::ga06hasigo,
      .hotspots = {{{&G::hasiUE6}}},
      .captions = {{{nullptr, "おっ！上に行けそうだ",
                     [](const G& g) { return g.HINTdoco2 == 0; }}}},
      .closeUpBar = false,
      .backState = 4,
      .marks = &G::HINTdoco2}},
    // On the first visit both first-visit remarks are shown, so neither is lost under the
    // sunset line that every later visit shows.
    {&G::whasiUE6,
     {.day = &G::ga06ue,
      .overlays = {{{Overlay::F1, &G::ga06ueTORI, [](const G& g) { return g.TORI == 0; }}}},
      .hotspots = {{{&G::ueR6}, {&G::ueL6}}},
      .captions = {{{"わぁ！屋上プールなんてあったのか！", "ライトアップされててイイ感じ！",
                     [](const G& g) { return g.HINTdoco3 == 0; }},
                    {nullptr, "夕焼けが綺麗だなぁ"}}},
      .backState = 45,
      .marks = &G::HINTdoco3}},
    {&G::wueR6,
     {.day = &G::ga06ueoku,
      .overlays = {{{Overlay::F1, &G::ga06ueoku2,
                     [](const G& g) { return g.item2[code(Item::SecondDoorknob)] == 1; }}}},
      .hotspots = {{{&G::sou6}, {&G::Lbox6}}},
      .backState = 5}},
    {&G::wueL6,
     {.day = &G::ga06PPP,
      .overlays = {{{Overlay::F1, &G::ga06PPPn, birdGone}}},
      .hotspots = {{{&G::tori6, [](const G& g) { return g.TORI != 1; }}, {&G::pool6}, {&G::hako6}}},
      .backState = 5}},
    {&G::wtori6,
     {.day = &G::ga06tori,
      .captions = {{{nullptr, "この鳥、おとなしそうだけど・・・"}}},
      .backState = 6}},
    {&G::whako6,
     {.day = &G::ga06hakoA,
      .hotspots = {{{&G::hako6ZEN, [](const G& g) { return g.hako6KAI == 1; }},
                    {&G::hakoL6, [](const G& g) { return g.hako6KAI != 1; }},
                    {&G::hakoR6, [](const G& g) { return g.hako6KAI != 1; }}}},
      .backState = 6}},
    {&G::whakoL6,
     {.day = &G::ga06hakoPL,
      .captions = {{{nullptr, "この文字と数字、なんだろ？"}}},
      .backState = 9}},
    {&G::wsou6,
     {.day = &G::ga06sou,
      .overlays = {{{Overlay::F1, &G::ga06souON, binocularsOn}}},
      .hotspots = {{{&G::souU6}, {&G::souS6}}},
      .captions = {{{"双眼鏡かぁ", "遠くを見るのって楽しいよね"}}},
      .backState = 7}},
    {&G::wsouU6,
     {.day = &G::ga06shipN,
      .instead = &G::ga06shipXX,
      .insteadWhen = binocularsOn,
      .hotspots = {{{&G::ship6, binocularsOn}}},
      .captions = {{{"俺が乗る船が見えるぞ！", nullptr, binocularsOn},
                    {"真っ暗だ・・・", "コイン入れなきゃダメか"}}},
      .sound = nullptr,
      .closeUpBar = false,
      .backState = 8}},
    {&G::wship6,
     {.day = &G::ga06shipPX,
      .overlays = {{{Overlay::F1, &G::ga06shipP2, birdGone}}},
      .captions = {{{"あの鳥、あんなトコまで・・", "鍵を返してもらうのはムリそうだ", birdGone}}},
      .sound = nullptr,
      .closeUpBar = false,
      .backState = 8,
      .marks = &G::HINT3}},
    {&G::wsouS6,
     {.day = &G::ga06souK,
      .overlays = {{{Overlay::F1, &G::ga06souKon, binocularsOn}}},
      .hotspots = {{{&G::souK6}}},
      .backState = 8}},
    {&G::wLbox6,
     {.day = &G::ga06Lbox1,
      .overlays = {{{Overlay::F1, &G::ga06Lbox2, [](const G& g) { return g.Lbox6KAI == 1; }}}},
      .hotspots = {{{&G::LHbo6}}},
      .captions = {{{nullptr, "あっ！ドアノブだ！！！",
                     [](const G& g) { return g.HINTdoco4 == 0; }}}},
      .backState = 7,
      .marks = &G::HINTdoco4}},
};

// A linear search from the first row. The reference returned points into the constant table, so it
// stays valid after the call.
const G::View& viewOf(Handler handler) {
  for (const OutsideView& v : kViews)
    if (v.handler == handler) return v.view;
  return kViews[0].view;  // unreachable: every view handler names its own row
}

}  // namespace

// The name n is both the method defined and the key looked up, so a handler cannot ask for
// another's row. The reset comes before the drawing, as in openCloseUp.
#define KN_OUTSIDE_VIEW(n)   \
  void GameDirector::n() {   \
    bokesi();                \
    showView(viewOf(&G::n)); \
  }
// This list and kViews must be kept in step: a declared handler listed here without a row still
// compiles, but shows the first row's view, the one for wboxS6.
KN_OUTSIDE_VIEW(wboxS6)
KN_OUTSIDE_VIEW(wSoku6)
KN_OUTSIDE_VIEW(wSokuoku6)
KN_OUTSIDE_VIEW(whasigo6)
KN_OUTSIDE_VIEW(whasiUE6)
KN_OUTSIDE_VIEW(wueR6)
KN_OUTSIDE_VIEW(wueL6)
KN_OUTSIDE_VIEW(wtori6)
KN_OUTSIDE_VIEW(whako6)
KN_OUTSIDE_VIEW(whakoL6)
KN_OUTSIDE_VIEW(wsou6)
KN_OUTSIDE_VIEW(wsouU6)
KN_OUTSIDE_VIEW(wship6)
KN_OUTSIDE_VIEW(wsouS6)
KN_OUTSIDE_VIEW(wLbox6)
#undef KN_OUTSIDE_VIEW

void GameDirector::whako6ZEN() {
  ga001F1->setPicture(ga06hakoB);
  ga001F1->show();
  // The close-up stays on screen, so the hotspot has to go or another tap would replay the
  // opening. whako6 offers it again while hako6KAI is 1.
  hako6ZEN->hide();
  play(hakoAKEPlayer);
  // The lock's flag is saved while it opens, before the harpoon is handed over; a game closed
  // in between finds the harpoon still in the open box.
  if (item2[code(Item::FishingSpear)] == 0) giveItem(Item::FishingSpear);
}

// Works only with the coin selected; otherwise the tap does nothing. Buttons and item bar stay off
// for the 1.5 seconds until souAC1 brings them back.
void GameDirector::wsouK6() {
  if (onitem != nameOf(Item::Coin)) return;
  boOFF();
  boxEN();
  ga001F1->setPicture(ga06souK2);
  play(coinPlayer);
  ga001F1->show();
  itemgousei();
  // Set at the tap, not when the timer ends. From here binocularsOn holds, which changes the
  // wsou6, wsouU6 and wsouS6 views.
  sou6KAI = 1;
  onitem = kEmptySlot;
  invoke(stepOf<&G::souAC1>, 1.5);
}

void GameDirector::souAC1() {
  boON();
  boxENon();
  // Only the picture is swapped, since wsouK6 has already shown ga001F1. It is the overlay wsouS6
  // draws on later visits.
  ga001F1->setPicture(ga06souKon);
}

void GameDirector::wpool6() {
  // reiXAC1 hands the empty box back together with the ice key, so once the key's entry is nonzero
  // this test keeps the box from being filled again. While the bird is still there, the tap only
  // brings the remark.
  if (onitem == nameOf(Item::EmptySmallBox) && item2[code(Item::IceKey)] == 0 && TORI == 1) {
    boOFF();
    boxEN();
    play(dropPlayer);
    ga001F2->setPicture(ga06PPPhako);
    ga001F2->show();
    invoke(stepOf<&G::PPPac1>, 1.8);
    return;
  }
  SERIHU2x("プールの水、綺麗だなぁ");
}

// The box of water is handed over only here, 1.8 seconds after the tap; wpool6 itself gives
// nothing.
void GameDirector::PPPac1() {
  ga001F2->hide();
  itemgousei();
  giveItem(Item::SmallBoxOfWater);
  boxENon();
}

// Needs the evening half, the spear selected and the coin's entry at 0; if one fails, the tap is
// silent.
void GameDirector::wcoinHE3() {
  if (rooms::firstHalf(*this) || onitem != nameOf(Item::FishingSpear) ||
      item2[code(Item::Coin)] != 0)
    return;
  // The coin's entry stays 0 until coinAC2, so the check above would let a second tap through; the
  // buttons are turned off to prevent that.
  boOFF();
  boxEN();
  ga001F2->setPicture(ga03coinYX1);
  play(CHAPlayer);
  ga001F2->show();
  invoke(stepOf<&G::coinAC1>, 1.5);
  // Both delays count from the tap, so coinAC2 follows coinAC1 by 1.5 seconds.
  invoke(stepOf<&G::coinAC2>, 3.0);
}

void GameDirector::coinAC1() {
  ga001F2->setPicture(ga03coinYX2);
  // This picture remains once coinAC2 hides ga001F2, and wsita3 shows the same one later when the
  // coin's entry is 1.
  ga001F1->setPicture(ga03coinYn);
  ga001F1->show();
  SERIHU2x("えいっ！");
  play(cccPlayer);
}

void GameDirector::coinAC2() {
  ga001F1->setPicture(ga03coinYn);
  ga001F2->hide();
  boxENon();
  giveItem(Item::Coin);
}

// Speaks the same line as CMhe before handing on to BANAzen; no view is reset or opened here.
void GameDirector::wCMtana2() {
  SERIHU2x("えっ？CM！！？");
  BANAzen();
}

}  // namespace knobless
