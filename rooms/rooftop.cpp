// Outside the room in the evening half: the box by the door, the fence, the ladder, the
// rooftop with its pool, bird, binoculars and clear case; the coin under the bed; the CM shelf.
#include <array>
#include <string_view>

#include "rooms/close_up.h"

namespace knobless {

namespace {

struct ShownIf {
  ObjectField object = nullptr;
  Condition when = nullptr;  // null: always
};

struct OverlayIf {
  PictureField picture = nullptr;
  Condition when = nullptr;
};

// Captions (Japanese only); the first row whose condition holds is shown.
struct CaptionIf {
  Condition when = nullptr;  // null: always
  const char* line1 = nullptr;
  const char* line2 = nullptr;
};

bool always(const G&) {
  return true;
}

}  // namespace

struct GameDirector::OutsideView {
  Handler handler;  // the hotspot's handler that opens this view
  PictureField main;
  OverlayIf overlay{};  // on ga001F1
  std::array<ShownIf, 3> hotspots{};
  std::array<CaptionIf, 2> captions{};
  std::int32_t backState = 0;
  bool sound = true;               // the move sound
  bool closeUpBar = true;          // the control bar switched to close-up mode
  FlagField marks = nullptr;       // set to 1 once the view has been drawn
  PictureField altMain = nullptr;  // drawn instead of main while altWhen holds
  Condition altWhen = nullptr;
};

namespace {

using View = G::OutsideView;

constexpr View kViews[] = {
    {&G::wboxS6, &G::ga06boxSA, {}, {{{&G::huta6}}}, {}, 2},
    {&G::wSoku6,
     &G::ga06okuA,
     {&G::ga06okuB, [](const G& g) { return g.saku6KAI == 1; }},
     {{{&G::Sokuoku6}}},
     {},
     2},
    {&G::wSokuoku6,
     &G::ga06sakuA,
     {&G::ga06sakuB, [](const G& g) { return g.saku6KAI == 1; }},
     {{{&G::hasigo6, [](const G& g) { return g.saku6KAI == 1; }},
       {&G::sakuP6, [](const G& g) { return g.saku6KAI != 1; }}}},
     {{{[](const G& g) { return g.saku6KAI != 1; }, nullptr, "奥に行けるかなぁ？？"}}},
     3},
    {&G::whasigo6,
     &G::ga06hasigo,
     {},
     {{{&G::hasiUE6}}},
     {{{[](const G& g) { return g.HINTdoco2 == 0; }, nullptr, "おっ！上に行けそうだ"}}},
     4,
     true,
     false,
     &G::HINTdoco2},
    // On the first visit both first-visit remarks are shown, so neither is lost under the
    // sunset line that every later visit shows.
    {&G::whasiUE6,
     &G::ga06ue,
     {&G::ga06ueTORI, [](const G& g) { return g.TORI == 0; }},
     {{{&G::ueR6}, {&G::ueL6}}},
     {{{[](const G& g) { return g.HINTdoco3 == 0; }, "わぁ！屋上プールなんてあったのか！",
        "ライトアップされててイイ感じ！"},
       {always, nullptr, "夕焼けが綺麗だなぁ"}}},
     45,
     true,
     true,
     &G::HINTdoco3},
    {&G::wueR6,
     &G::ga06ueoku,
     {&G::ga06ueoku2, [](const G& g) { return g.item2[code(Item::SecondDoorknob)] == 1; }},
     {{{&G::sou6}, {&G::Lbox6}}},
     {},
     5},
    {&G::wueL6,
     &G::ga06PPP,
     {&G::ga06PPPn, [](const G& g) { return g.TORI == 1; }},
     {{{&G::tori6, [](const G& g) { return g.TORI != 1; }}, {&G::pool6}, {&G::hako6}}},
     {},
     5},
    {&G::wtori6,
     &G::ga06tori,
     {},
     {},
     {{{always, nullptr, "この鳥、おとなしそうだけど・・・"}}},
     6},
    {&G::whako6,
     &G::ga06hakoA,
     {},
     {{{&G::hako6ZEN, [](const G& g) { return g.hako6KAI == 1; }},
       {&G::hakoL6, [](const G& g) { return g.hako6KAI != 1; }},
       {&G::hakoR6, [](const G& g) { return g.hako6KAI != 1; }}}},
     {},
     6},
    {&G::whakoL6, &G::ga06hakoPL, {}, {}, {{{always, nullptr, "この文字と数字、なんだろ？"}}}, 9},
    {&G::wsou6,
     &G::ga06sou,
     {&G::ga06souON, [](const G& g) { return g.sou6KAI == 1; }},
     {{{&G::souU6}, {&G::souS6}}},
     {{{always, "双眼鏡かぁ", "遠くを見るのって楽しいよね"}}},
     7},
    {&G::wsouU6,
     &G::ga06shipN,
     {},
     {{{&G::ship6, [](const G& g) { return g.sou6KAI == 1; }}}},
     {{{[](const G& g) { return g.sou6KAI == 1; }, "俺が乗る船が見えるぞ！", nullptr},
       {always, "真っ暗だ・・・", "コイン入れなきゃダメか"}}},
     8,
     false,
     false,
     nullptr,
     &G::ga06shipXX,
     [](const G& g) { return g.sou6KAI == 1; }},
    {&G::wship6,
     &G::ga06shipPX,
     {&G::ga06shipP2, [](const G& g) { return g.TORI == 1; }},
     {},
     {{{[](const G& g) { return g.TORI == 1; }, "あの鳥、あんなトコまで・・",
        "鍵を返してもらうのはムリそうだ"}}},
     8,
     false,
     false,
     &G::HINT3},
    {&G::wsouS6,
     &G::ga06souK,
     {&G::ga06souKon, [](const G& g) { return g.sou6KAI == 1; }},
     {{{&G::souK6}}},
     {},
     8},
    {&G::wLbox6,
     &G::ga06Lbox1,
     {&G::ga06Lbox2, [](const G& g) { return g.Lbox6KAI == 1; }},
     {{{&G::LHbo6}}},
     {{{[](const G& g) { return g.HINTdoco4 == 0; }, nullptr, "あっ！ドアノブだ！！！"}}},
     7,
     true,
     true,
     &G::HINTdoco4},
};

const View& viewOf(Handler handler) {
  for (const View& v : kViews)
    if (v.handler == handler) return v;
  return kViews[0];  // unreachable: every view handler names its own row
}

}  // namespace

void GameDirector::openOutsideView(const OutsideView& view) {
  bokesi();
  const bool alt = view.altMain && view.altWhen(*this);
  ga001->setPicture(this->*(alt ? view.altMain : view.main));
  if (view.overlay.picture && view.overlay.when(*this)) {
    ga001F1->setPicture(this->*view.overlay.picture);
    ga001F1->show();
  }
  for (const ShownIf& h : view.hotspots)
    if (h.object && (!h.when || h.when(*this))) (this->*h.object)->show();
  if (view.sound) play(idoPlayer);
  for (const CaptionIf& c : view.captions) {
    if (!c.when || !c.when(*this)) continue;
    if (c.line1) SERIHUx(c.line1);
    if (c.line2) SERIHU2x(c.line2);
    break;
  }
  if (view.closeUpBar) idoRLkesi();
  boSjo = view.backState;
  if (view.marks) this->*view.marks = 1;
}

#define KN_OUTSIDE_VIEW(n)          \
  void GameDirector::n() {          \
    openOutsideView(viewOf(&G::n)); \
  }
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
  hako6ZEN->hide();
  play(hakoAKEPlayer);
  // The lock's flag is saved while it opens, before the harpoon is handed over; a game closed
  // in between finds the harpoon still in the open box.
  if (item2[code(Item::FishingSpear)] == 0) giveItem(Item::FishingSpear);
}

void GameDirector::wsouK6() {
  if (onitem != nameOf(Item::Coin)) return;
  boOFF();
  boxEN();
  ga001F1->setPicture(ga06souK2);
  play(coinPlayer);
  ga001F1->show();
  itemgousei();
  sou6KAI = 1;
  onitem = kEmptySlot;
  invoke(&G::souAC1, 1.5);
}

void GameDirector::souAC1() {
  boON();
  boxENon();
  ga001F1->setPicture(ga06souKon);
}

void GameDirector::wpool6() {
  if (onitem == nameOf(Item::EmptySmallBox) && item2[code(Item::SecondKey)] == 0 && TORI == 1) {
    boOFF();
    boxEN();
    play(dropPlayer);
    ga001F2->setPicture(ga06PPPhako);
    ga001F2->show();
    invoke(&G::PPPac1, 1.8);
    return;
  }
  SERIHU2x("プールの水、綺麗だなぁ");
}

void GameDirector::PPPac1() {
  ga001F2->hide();
  itemgousei();
  giveItem(Item::SmallBoxOfWater);
  boxENon();
}

void GameDirector::wcoinHE3() {
  if (rooms::firstHalf(*this) || onitem != nameOf(Item::FishingSpear) ||
      item2[code(Item::Coin)] != 0)
    return;
  boOFF();
  boxEN();
  ga001F2->setPicture(ga03coinYX1);
  play(CHAPlayer);
  ga001F2->show();
  invoke(&G::coinAC1, 1.5);
  invoke(&G::coinAC2, 3.0);
}

void GameDirector::coinAC1() {
  ga001F2->setPicture(ga03coinYX2);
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

void GameDirector::wCMtana2() {
  SERIHU2x("えっ？CM！！？");
  BANAzen();
}

}  // namespace knobless
