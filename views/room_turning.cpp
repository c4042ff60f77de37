// Turning between the four walls and the back button, which finds the parent of any close-up
// from the wall faced and the back-button state alone, through one table.
#include <optional>

#include "core/game_director.h"
#include "core/handler_registry.h"

namespace knobless {

namespace {

using G = GameDirector;
using ObjectField = SceneObject* G::*;
using PictureField = Picture G::*;
using Condition = bool (*)(const G&);

struct Hotspot {
  ObjectField object;
  Condition when = nullptr;  // null: always
};

enum class Overlay { F1, F2 };
struct OverlayPicture {
  Overlay overlay;
  PictureField picture;
  Condition when;
};

enum class Bar { CloseUp, Kept };

struct BackRow {
  int view, state;
  PictureField day, evening;
  std::array<OverlayPicture, 3> overlays;  // unused entries have a null picture
  std::array<Hotspot, 4> hotspots;         // unused entries have a null object
  Bar bar;
  int newState;  // the wall rows (boSjo 0) are drawn from kWalls and leave it
};

bool evening(const G& g) {
  return g.stYYY == 1;
}
bool notEvening(const G& g) {
  return g.stYYY != 1;
}

struct WallView {
  PictureField day, evening;
  std::array<Hotspot, 4> hotspots;
};

// Indexed by viewIDO - 1.
constexpr WallView kWalls[] = {
    {&G::ga01A, &G::ga01AY, {{{&G::tukue1}, {&G::tobira1}}}},
    {&G::ga02A, &G::ga02AY, {{{&G::tana2}}}},
    {&G::ga03A, &G::ga03AY, {{{&G::hidari3}, {&G::e3}, {&G::rei3}, {&G::tokei3, notEvening}}}},
    {&G::ga04A, &G::ga04AY, {{{&G::tobira4}, {&G::migi4}}}},
};

constexpr BackRow kBackMap[] = {
    // Window and rooftop, reached from wall 1.
    {1, 1, &G::ga01mado, &G::ga01mado, {}, {{{&G::sun1}, {&G::nobu1}}}, Bar::CloseUp, 0},
    {1, 2, &G::ga06soto, &G::ga06soto, {}, {{{&G::boxS6}, {&G::Soku6}}}, Bar::CloseUp, 0},
    {1,
     3,
     &G::ga06okuA,
     &G::ga06okuA,
     {{{Overlay::F1, &G::ga06okuB, [](const G& g) { return g.saku6KAI == 1; }}}},
     {{{&G::Sokuoku6}}},
     Bar::CloseUp,
     2},
    {1,
     4,
     &G::ga06sakuA,
     &G::ga06sakuA,
     {{{Overlay::F1, &G::ga06sakuB, [](const G& g) { return g.saku6KAI != 0; }}}},
     {{{&G::hasigo6, [](const G& g) { return g.saku6KAI != 0; }},
       {&G::sakuP6, [](const G& g) { return g.saku6KAI == 0; }}}},
     Bar::CloseUp,
     3},
    {1,
     5,
     &G::ga06ue,
     &G::ga06ue,
     {{{Overlay::F1, &G::ga06ueTORI, [](const G& g) { return g.TORI == 0; }}}},
     {{{&G::ueR6}, {&G::ueL6}}},
     Bar::CloseUp,
     4},
    {1,
     6,
     &G::ga06PPP,
     &G::ga06PPP,
     {{{Overlay::F1, &G::ga06PPPn, [](const G& g) { return g.TORI == 1; }}}},
     {{{&G::tori6, [](const G& g) { return g.TORI != 1; }}, {&G::pool6}, {&G::hako6}}},
     Bar::CloseUp,
     5},
    {1,
     7,
     &G::ga06ueoku,
     &G::ga06ueoku,
     {{{Overlay::F1, &G::ga06ueoku2, [](const G& g) { return g.item2[14] == 1; }}}},
     {{{&G::sou6}, {&G::Lbox6}}},
     Bar::CloseUp,
     5},
    {1,
     8,
     &G::ga06sou,
     &G::ga06sou,
     {{{Overlay::F1, &G::ga06souON, [](const G& g) { return g.sou6KAI == 1; }}}},
     {{{&G::souU6}, {&G::souS6}}},
     Bar::CloseUp,
     7},
    {1,
     9,
     &G::ga06hakoA,
     &G::ga06hakoA,
     {},
     {{{&G::hako6ZEN, [](const G& g) { return g.hako6KAI != 0; }},
       {&G::hakoL6, [](const G& g) { return g.hako6KAI == 0; }},
       {&G::hakoR6, [](const G& g) { return g.hako6KAI == 0; }}}},
     Bar::CloseUp,
     6},
    {1, 10, &G::ga06boxSA, &G::ga06boxSA, {}, {{{&G::huta6}}}, Bar::CloseUp, 2},
    {1, 45, &G::ga06hasigo, &G::ga06hasigo, {}, {{{&G::hasiUE6}}}, Bar::Kept, 4},
    // Wall 2.
    {2,
     1,
     &G::ga02tana,
     &G::ga02tanaY,
     {},
     {{{&G::CMtana2}, {&G::tell2}, {&G::hako2}}},
     Bar::Kept,
     0},
    {2,
     2,
     &G::ga02hako,
     &G::ga02hakoY,
     {},
     {{{&G::pass2, [](const G& g) { return g.hako2KAI == 0; }}}},
     Bar::CloseUp,
     1},
    // Wall 3.
    {3,
     1,
     &G::ga03hidari,
     &G::ga03hidariY,
     {},
     {{{&G::tobira3}, {&G::bed3}, {&G::eH3}}},
     Bar::Kept,
     0},
    {3, 2, &G::ga03sita, &G::ga03sitaY, {}, {{{&G::sita3}}}, Bar::CloseUp, 1},
    {3, 3, &G::ga03tobira, &G::ga03tobiraY, {}, {{{&G::nobu3}}}, Bar::CloseUp, 1},
    // Wall 4 and the bathroom behind it.
    {4, 1, &G::ga04migiA, &G::ga04migiAY, {}, {{{&G::mira4}, {&G::bike4}}}, Bar::CloseUp, 0},
    {4, 2, &G::ga04tobiraA, &G::ga04tobiraAY, {}, {{{&G::nobu4}}}, Bar::CloseUp, 0},
    {4,
     3,
     &G::ga05A,
     &G::ga05AY,
     {{{Overlay::F1, &G::ga05AY2, [](const G& g) { return g.stYYY == 1 && g.item2[9] == 1; }},
       {Overlay::F2, &G::ga05Aja, [](const G& g) { return g.stYYY == 0 && g.jyaSET == 1; }},
       {Overlay::F1, &G::ga05B, [](const G& g) { return g.stYYY == 0 && g.yokusouM == 1; }}}},
     {{{&G::oku5}, {&G::tana5}, {&G::huro5}}},
     Bar::CloseUp,
     2},
    {4, 4, &G::ga05tanaB, &G::ga05tanaBY, {}, {{{&G::kinko5}}}, Bar::CloseUp, 3},
    {4, 5, &G::ga05toireA, &G::ga05toileY, {}, {{{&G::toileH5}}}, Bar::CloseUp, 3},
    {4, 6, &G::ga05kinkoA, &G::ga05kinkoAY, {}, {{{&G::kinkoT5}}}, Bar::CloseUp, 4},
};

void showHotspots(G& g, const std::array<Hotspot, 4>& hotspots) {
  for (const Hotspot& h : hotspots)
    if (h.object && (!h.when || h.when(g))) (g.*h.object)->show();
}

const BackRow* findBackRow(int view, int state) {
  for (const BackRow& row : kBackMap)
    if (row.view == view && row.state == state) return &row;
  return nullptr;
}

std::optional<int> turned(int view, bool left) {
  if (view < 1 || view > 4) return std::nullopt;
  return left ? view % 4 + 1 : (view + 2) % 4 + 1;
}

}  // namespace

void GameDirector::boRLseniGO() {
  gazouKESI();
  if (viewIDO < 1 || viewIDO > 4) return;
  if (viewIDO == 1) idoSkesi();
  const WallView& wall = kWalls[viewIDO - 1];
  ga001->setPicture(this->*(evening(*this) ? wall.evening : wall.day));
  showHotspots(*this, wall.hotspots);
}

void GameDirector::BoL() {
  play(idoPlayer);
  bokesi();
  boSjo = 0;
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

void GameDirector::BoS() {
  if (reiIRE == 1) reiIRE = 2;
  bokesi();
  play(idoPlayer);

  if (boSjo == 0 && viewIDO >= 1 && viewIDO <= 4) {
    const WallView& wall = kWalls[viewIDO - 1];
    ga001->setPicture(this->*(evening(*this) ? wall.evening : wall.day));
    if (viewIDO == 1) audioSourceW->setVolume(0.03);
    showHotspots(*this, wall.hotspots);
    idoSkesi();
    return;
  }

  const BackRow* row = findBackRow(viewIDO, boSjo);
  if (!row) return;
  ga001->setPicture(this->*(evening(*this) ? row->evening : row->day));
  for (const OverlayPicture& o : row->overlays) {
    if (!o.picture || !o.when(*this)) continue;
    SceneObject* overlay = o.overlay == Overlay::F1 ? ga001F1 : ga001F2;
    overlay->setPicture(this->*o.picture);
    overlay->show();
  }
  showHotspots(*this, row->hotspots);
  if (row->bar == Bar::CloseUp) {
    play(idoPlayer);
    idoRLkesi();
  }
  boSjo = row->newState;
}

namespace {
constexpr HandlerEntry kRoomTurningHandlers[] = {
    {"BoL", &GameDirector::BoL},
    {"BoR", &GameDirector::BoR},
    {"BoS", &GameDirector::BoS},
    {"boRLseniGO", &GameDirector::boRLseniGO},
};
}  // namespace

HandlerList roomTurningHandlers() {
  return kRoomTurningHandlers;
}

}  // namespace knobless
