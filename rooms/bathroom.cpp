// The bathroom's close-ups behind the door of wall 4: the shelf and the safe in it, the toilet
// and the bath, each drawn for its half of the game.
#include "rooms/close_up.h"

namespace knobless {

using namespace rooms;

namespace {

constexpr CloseUpView kShelf{
    .day = &G::ga05tanaA, .evening = &G::ga05tanaAY, .hotspots = {{{&G::tanaT5}}}, .backState = 3};
constexpr CloseUpView kOpenShelf{
    .day = &G::ga05tanaB,
    .evening = &G::ga05tanaBY,
    .overlays = {{{Overlay::F1, &G::ga05tanaCX, knobInOpenSafeByDay},
                  {Overlay::F1, &G::ga05tanaC, safeOpenKnobTakenByDay}}},
    .hotspots = {{{&G::kinko5}}},
    .captions = {{{nullptr, "ご開帳！"}}},
    .sound = &G::hakoOPPlayer,
    .backState = 3};
// The safe and the tank show themselves open once opened, as a tap on them shows them.
constexpr CloseUpView kSafe{.day = &G::ga05kinkoA,
                            .evening = &G::ga05kinkoAY,
                            .overlays = {{{Overlay::F1, &G::ga05kinkoB, safeOpenByDay},
                                          {Overlay::F1, &G::ga05kinkoBY, secondHalf},
                                          {Overlay::F2, &G::ga05kinkoX, knobInOpenSafe}}},
                            .hotspots = {{{&G::kinkoT5}}},
                            .backState = 4};
constexpr CloseUpView kToilet{
    .day = &G::ga05toireA,
    .evening = &G::ga05toileY,
    .overlays = {{{Overlay::F1, &G::ga05toireB, tankOpenByDay},
                  {Overlay::F1, &G::ga05toileBY, secondHalf}}},
    .hotspots = {{{&G::toileH5}}},
    .captions = {{{"このホテルには珍しい・・・", "シンプルなトイレだな"}}},
    .backState = 3};
// The bath's captions depend on its state, so whuro5 writes them itself.
constexpr CloseUpView kBath{.day = &G::ga05huroA,
                            .evening = &G::ga05huroAY,
                            .hotspots = {{{&G::yokusou5}, {&G::jyagu5, firstHalf}}},
                            .backState = 3};

constexpr const char* kBathLater = "クルーズから帰ったら、ゆっくり入ろう";

}  // namespace

void GameDirector::wtana5() {
  openCloseUp(*this, kShelf);
}

void GameDirector::wtanaT5() {
  openCloseUp(*this, kOpenShelf);
}

void GameDirector::wkinko5() {
  openCloseUp(*this, kSafe);
}

void GameDirector::woku5() {
  openCloseUp(*this, kToilet);
}

void GameDirector::whuro5() {
  openCloseUp(*this, kBath);
  if (secondHalf(*this)) {
    if (item2[code(Item::SmallBox)] == 1) {
      SERIHUx("入浴剤でアワアワだ！");
      SERIHU2x(kBathLater);
      showOverlay(ga001F1, ga05huroAYb3);
    } else {
      SERIHU2x(kBathLater);
    }
    return;
  }
  SERIHUx(kBathLater);
  SERIHU2x("・・・って、蛇口無い！？");
  if (jyaSET == 1) showOverlay(ga001F2, ga05huroB);
  if (yokusouM == 1) showOverlay(ga001F1, ga05huroX3X);
  if (jyaSET == 1 || yokusouM == 1) {
    // Once the tap is there the complaint about it goes; only the shortened line stays.
    SERIHU->hide();
    wSERIHU->hide();
    SERIHU2x("クルーズから帰ったら、ゆっくり入ろ");
  }
}

}  // namespace knobless
