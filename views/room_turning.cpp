// Turning between the four walls and the back button, which finds the parent of any close-up
// from the wall faced and the back-button state alone, through one table.
#include <optional>

#include "rooms/close_up.h"
#include "views/view_record.h"

namespace knobless {

namespace {

// The parent view of a close-up, by the wall faced and the back-button state; its record's
// back state is the state the parent leaves. The wall rows (boSjo 0) are drawn from kWalls.
struct BackRow {
  int view = 0;
  // The boSjo value held when back is pressed. It stands for the view to return to, not the one
  // being left, and the numbers start again on each wall: state 1 is ga01mado on wall 1 but
  // ga02tana on wall 2.
  int state = 0;
  G::View shows;
};

bool evening(const G& g) {
  return half(g) == Half::Second;
}
// A named function so that the tokei3 entry in kWalls can use it as its condition.
bool notEvening(const G& g) {
  return !evening(g);
}

struct WallView {
  // Both must be set: the wall drawing code uses the chosen one with no null check and no fallback
  // to the day picture.
  PictureField day, evening;
  // Unused entries stay null and are skipped. Wall 3 fills all four, so a fifth hotspot needs a
  // larger array here and in showHotspots.
  std::array<ShownIf, 4> hotspots;
  std::array<OverlayIf, 1> overlays = {};  // what was opened on the wall, drawn over it
};

// Indexed by viewIDO - 1.
constexpr WallView kWalls[] = {
    {&G::ga01A, &G::ga01AY, {{{&G::tukue1}, {&G::tobira1}}}},
    {&G::ga02A,
     &G::ga02AY,
     {{{&G::tana2}}},
     {{{Overlay::F1, &G::ga02AB, rooms::shelfBoxOpenByDay}}}},
    {&G::ga03A, &G::ga03AY, {{{&G::hidari3}, {&G::e3}, {&G::rei3}, {&G::tokei3, notEvening}}}},
    {&G::ga04A,
     &G::ga04AY,
     {{{&G::tobira4}, {&G::migi4}}},
     {{{Overlay::F1, &G::ga04AB, rooms::bathDoorOpenByDay}}}},
};

// Each view and state pair may appear only once, since the first match wins. A row's backState is
// the state of the next row up: on wall 1, state 5 shows ga06ue and leaves 4, 4 leaves 3, 3 leaves
// 2, and 2 shows ga06soto and leaves the default 0, so the next press draws the wall. Steps may
// skip numbers, as 7 leaves 5. A non-zero backState with no row of its own would leave the back
// button with nothing to draw.
constexpr BackRow kBackMap[] = {
    // Window and rooftop, reached from wall 1.
    {.view = 1,
     .state = 1,
     .shows = {.day = &G::ga01mado, .hotspots = {{{&G::sun1}, {&G::nobu1}}}}},
    {.view = 1,
     .state = 2,
     .shows = {.day = &G::ga06soto, .hotspots = {{{&G::boxS6}, {&G::Soku6}}}}},
    {.view = 1,
     .state = 3,
     .shows = {.day = &G::ga06okuA,
               .overlays = {{{Overlay::F1, &G::ga06okuB,
                              [](const G& g) { return g.saku6KAI == 1; }}}},
               .hotspots = {{{&G::Sokuoku6}}},
               .backState = 2}},
    {.view = 1,
     .state = 4,
     .shows = {.day = &G::ga06sakuA,
               .overlays = {{{Overlay::F1, &G::ga06sakuB,
                              [](const G& g) { return g.saku6KAI != 0; }}}},
               .hotspots = {{{&G::hasigo6, [](const G& g) { return g.saku6KAI != 0; }},
                             {&G::sakuP6, [](const G& g) { return g.saku6KAI == 0; }}}},
               .backState = 3}},
    {.view = 1,
     .state = 5,
     .shows = {.day = &G::ga06ue,
               .overlays = {{{Overlay::F1, &G::ga06ueTORI,
                              [](const G& g) { return g.TORI == 0; }}}},
               .hotspots = {{{&G::ueR6}, {&G::ueL6}}},
               .backState = 4}},
    {.view = 1,
     .state = 6,
     .shows = {.day = &G::ga06PPP,
               .overlays = {{{Overlay::F1, &G::ga06PPPn, [](const G& g) { return g.TORI == 1; }}}},
               .hotspots = {{{&G::tori6, [](const G& g) { return g.TORI != 1; }},
                             {&G::pool6},
                             {&G::hako6}}},
               .backState = 5}},
    {.view = 1,
     .state = 7,
     .shows =
         {.day = &G::ga06ueoku,
          .overlays = {{{Overlay::F1, &G::ga06ueoku2,
                         [](const G& g) { return g.item2[code(Item::SecondDoorknob)] == 1; }}}},
          .hotspots = {{{&G::sou6}, {&G::Lbox6}}},
          .backState = 5}},
    {.view = 1,
     .state = 8,
     .shows = {.day = &G::ga06sou,
               .overlays = {{{Overlay::F1, &G::ga06souON,
                              [](const G& g) { return g.sou6KAI == 1; }}}},
               .hotspots = {{{&G::souU6}, {&G::souS6}}},
               .backState = 7}},
    {.view = 1,
     .state = 9,
     .shows = {.day = &G::ga06hakoA,
               .hotspots = {{{&G::hako6ZEN, [](const G& g) { return g.hako6KAI != 0; }},
                             {&G::hakoL6, [](const G& g) { return g.hako6KAI == 0; }},
                             {&G::hakoR6, [](const G& g) { return g.hako6KAI == 0; }}}},
               .backState = 6}},
    {.view = 1,
     .state = 10,
     .shows = {.day = &G::ga06boxSA, .hotspots = {{{&G::huta6}}}, .backState = 2}},
    {.view = 1,
     .state = 45,
     .shows = {.day = &G::ga06hasigo,
               .hotspots = {{{&G::hasiUE6}}},
               .sound = nullptr,
               .closeUpBar = false,
               .backState = 4}},
    // Wall 2.
    {.view = 2,
     .state = 1,
     .shows = {.day = &G::ga02tana,
               .evening = &G::ga02tanaY,
               .overlays = {{{Overlay::F1, &G::ga02tanaB, rooms::shelfBoxOpenByDay}}},
               .hotspots = {{{&G::CMtana2}, {&G::tell2}, {&G::hako2}}},
               .sound = nullptr,
               .closeUpBar = false}},
    {.view = 2,
     .state = 2,
     .shows = {.day = &G::ga02hako,
               .evening = &G::ga02hakoY,
               .hotspots = {{{&G::pass2, [](const G& g) { return g.hako2KAI == 0; }}}},
               .backState = 1}},
    // Wall 3.
    {.view = 3,
     .state = 1,
     .shows = {.day = &G::ga03hidari,
               .evening = &G::ga03hidariY,
               .hotspots = {{{&G::tobira3}, {&G::bed3}, {&G::eH3}}},
               .sound = nullptr,
               .closeUpBar = false}},
    {.view = 3,
     .state = 2,
     .shows = {.day = &G::ga03sita,
               .evening = &G::ga03sitaY,
               .hotspots = {{{&G::sita3}}},
               .backState = 1}},
    {.view = 3,
     .state = 3,
     .shows = {.day = &G::ga03tobira,
               .evening = &G::ga03tobiraY,
               .hotspots = {{{&G::nobu3}}},
               .backState = 1}},
    // Wall 4 and the bathroom behind it.
    {.view = 4,
     .state = 1,
     .shows = {.day = &G::ga04migiA,
               .evening = &G::ga04migiAY,
               .hotspots = {{{&G::mira4}, {&G::bike4}}}}},
    {.view = 4,
     .state = 2,
     .shows = {.day = &G::ga04tobiraA,
               .evening = &G::ga04tobiraAY,
               .overlays = {{{Overlay::F1, &G::ga04tobiraB, rooms::bathDoorOpenByDay}}},
               .hotspots = {{{&G::nobu4}}}}},
    {.view = 4,
     .state = 3,
     .shows = {.day = &G::ga05A,
               .evening = &G::ga05AY,
               .overlays =
                   {{{Overlay::F1, &G::ga05AY2,
                      [](const G& g) { return evening(g) && g.item2[code(Item::SmallBox)] == 1; }},
                     {Overlay::F2, &G::ga05Aja,
                      [](const G& g) { return half(g) == Half::First && g.jyaSET == 1; }},
                     {Overlay::F1, &G::ga05B,
                      [](const G& g) { return half(g) == Half::First && g.yokusouM == 1; }}}},
               .hotspots = {{{&G::oku5}, {&G::tana5}, {&G::huro5}}},
               .backState = 2}},
    {.view = 4,
     .state = 4,
     .shows = {.day = &G::ga05tanaB,
               .evening = &G::ga05tanaBY,
               .overlays = {{{Overlay::F1, &G::ga05tanaCX, rooms::knobInOpenSafeByDay},
                             {Overlay::F1, &G::ga05tanaC, rooms::safeOpenKnobTakenByDay}}},
               .hotspots = {{{&G::kinko5}}},
               .backState = 3}},
    {.view = 4,
     .state = 5,
     .shows = {.day = &G::ga05toireA,
               .evening = &G::ga05toileY,
               .overlays = {{{Overlay::F1, &G::ga05toireB, rooms::tankOpenByDay},
                             {Overlay::F1, &G::ga05toileBY, rooms::secondHalf}}},
               .hotspots = {{{&G::toileH5}}},
               .backState = 3}},
    {.view = 4,
     .state = 6,
     .shows = {.day = &G::ga05kinkoA,
               .evening = &G::ga05kinkoAY,
               .hotspots = {{{&G::kinkoT5}}},
               .backState = 4}},
};

// Shows objects but never hides one: a hotspot whose condition fails stays as it was, so those of
// the previous view must be hidden before this runs.
void showHotspots(G& g, const std::array<ShownIf, 4>& hotspots) {
  for (const ShownIf& h : hotspots)
    if (h.object && (!h.when || h.when(g))) (g.*h.object)->show();
}

// Null when no row matches; otherwise a pointer into the constant table, which stays valid.
const BackRow* findBackRow(int view, int state) {
  for (const BackRow& row : kBackMap)
    if (row.view == view && row.state == state) return &row;
  return nullptr;
}

std::optional<int> turned(int view, bool left) {
  if (view < 1 || view > 4) return std::nullopt;
  // Views count from 1, so the 1 is added after the remainder. Left counts up and wraps: 4 % 4 + 1
  // = 1. Right adds 2 where one might subtract, which keeps the remainder from going negative:
  // from 1, 3 % 4 + 1 = 4; from 3, 5 % 4 + 1 = 2.
  return left ? view % 4 + 1 : (view + 2) % 4 + 1;
}

}  // namespace

// Draws the wall that viewIDO names, in the picture for the current half. BoL and BoR set viewIDO
// and boSjo first, because nothing is assigned to either here.
void GameDirector::boRLseniGO() {
  gazouKESI();
  // Guards the kWalls index below; outside 1 to 4 the call ends with no wall drawn.
  if (viewIDO < 1 || viewIDO > 4) return;
  if (viewIDO == 1) idoSkesi();
  const WallView& wall = kWalls[viewIDO - 1];
  ga001->setPicture(this->*(evening(*this) ? wall.evening : wall.day));
  showOverlays(*this, wall.overlays);
  showHotspots(*this, wall.hotspots);
}

void GameDirector::BoL() {
  play(idoPlayer);
  bokesi();
  // The new wall is faced directly, with no close-up open. If boSjo stayed at 1 after turning from
  // wall 1 to wall 2, the next back press would open ga02tana instead of drawing the wall.
  boSjo = 0;
  // A viewIDO outside 1 to 4 has no neighbour and is kept.
  if (auto next = turned(viewIDO, true)) viewIDO = *next;
  boRLseniGO();
}

void GameDirector::BoR() {
  play(idoPlayer);
  bokesi();
  boSjo = 0;
  if (auto next = turned(viewIDO, false)) viewIDO = *next;
  boRLseniGO();
}

// Climbs one level per press: boSjo picks the row, and showView then stores that row's backState
// as the boSjo for the next press, until it reaches 0.
void GameDirector::BoS() {
  // Runs on every back press, even one that finds no row below; values other than 1 are kept.
  if (reiIRE == 1) reiIRE = 2;
  bokesi();
  play(idoPlayer);

  // State 0 means the parent is the wall itself, which has no row in kBackMap. boSjo is already
  // right for a wall, so this branch does not write it.
  if (boSjo == 0 && viewIDO >= 1 && viewIDO <= 4) {
    const WallView& wall = kWalls[viewIDO - 1];
    ga001->setPicture(this->*(evening(*this) ? wall.evening : wall.day));
    showOverlays(*this, wall.overlays);
    // Set only when wall 1 is reached by the back button; boRLseniGO leaves the volume out when
    // turning.
    if (viewIDO == 1) audioSourceW->setVolume(0.03);
    showHotspots(*this, wall.hotspots);
    idoSkesi();
    return;
  }

  const BackRow* row = findBackRow(viewIDO, boSjo);
  // With no matching row no new view is drawn, though bokesi and the sound have already run.
  if (!row) return;
  showView(row->shows);
}

}  // namespace knobless
