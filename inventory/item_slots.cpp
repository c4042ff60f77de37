// The 18 item slots in three pages of six, their slot pictures, the item close-up and the one
// sequence by which every part of the game gives the player an item.
#include <stdexcept>
#include <string>

#include "core/game_director.h"
#include "inventory/item_table.h"

namespace knobless {

namespace {

void requireCatalogueCode(int code, const char* who) {
  if (code < 0 || code >= kCatalogueSize)
    throw std::invalid_argument(std::string(who) + ": item code " + std::to_string(code) +
                                " is outside the catalogue (0-" +
                                std::to_string(kCatalogueSize - 1) + ")");
}

// Every gift of the game with its two caption lines (Japanese only): each item is given by one
// giver, or by two that share its lines (a lock's last step and its opened view).
struct Gift {
  Item item;
  const char* line1;
  const char* line2;
};
constexpr Gift kGifts[] = {
    {Item::IceCream, "アイスを手にいれた", "こりゃ美味しそうだ！"},
    {Item::IceCreamStick, "アイスを美味しくいただいた", "当たり・・じゃなさそうだ"},
    {Item::Note, "メモ紙を手にいれた", "・・・・このマークは？？"},
    {Item::WetNote, "紙を濡らしてみた", "意味深な記号が浮かび上がったぞ"},
    {Item::Tap, "蛇口を手にいれた", "ハメて回そう！"},
    {Item::Doorknob, "ドアノブを手にいれた", "おお！これで外に出れるぞ！！"},
    {Item::FishingSpear, "銛を手にいれた", "気をつけて扱おう！"},
    {Item::Coin, "コインを手にいれた", "お金・・・・ではないな"},
    {Item::BathBomb, "いい香りの球体を手にいれた", "この癒される香りは・・・"},
    {Item::SmallBox, "小さな箱を手に入れた", "入浴剤のオマケかな？"},
    {Item::Key, "鍵を手にいれた", "これは重要アイテムだ！"},
    {Item::SmallBoxOfWater, "箱に水を入れてみた", "・・・それだけ"},
    {Item::IceKey, "氷の鍵が出来たぞ！", "ひんやり冷たい！"},
    {Item::SecondDoorknob, "ドアノブを手にいれた", "これで今度こそ脱出だ！！"},
};

// An item no giver gives has no lines.
const Gift* giftOf(Item item) {
  for (const Gift& gift : kGifts)
    if (gift.item == item) return &gift;
  return nullptr;
}

void markOnly(std::array<std::int32_t, kSlotCount>& marks, int slot) {
  marks.fill(0);
  marks[static_cast<std::size_t>(slot)] = 1;
}

}  // namespace

void GameDirector::itemire(int suzi, Picture itemban) {
  requireCatalogueCode(suzi, "itemire");
  int k = 0;
  while (k < kSlotCount && box[k] != kEmptySlot) ++k;
  if (k == kSlotCount) {
    // A full bar keeps what it holds; the item still counts as obtained.
    item2[suzi] = 1;
    play(itemAPlayer);
    return;
  }
  if (k < 6)
    itemireA();
  else if (k < 12)
    itemireB();
  else
    itemireC();
  box[k] = item[suzi];
  const int p = k % kSlotsPerPage;
  slotObjects(*this)[p]->setPicture(itemban);
  markOnly(boxjo, k);
  markOnly(boxjo2, k);
  boxsentakuC();
  highlightObjects(*this)[p]->show();
  slotObjects(*this)[p]->show();
  item2[suzi] = 1;
  play(itemAPlayer);
}

namespace {

struct PageRow {
  Picture GameDirector::*icon;
  bool enablesPageButton;
};
constexpr PageRow kPages[] = {
    {&GameDirector::iconA, false},
    {&GameDirector::iconB, true},
    {&GameDirector::iconC, false},
};

void showPage(GameDirector& g, int page) {
  const PageRow& row = kPages[page];
  if (row.enablesPageButton) g.xbox6->setInteractable(true);
  g.itemboxABC = page;
  g.box6->setPicture(g.*row.icon);
  const auto slots = slotObjects(g);
  for (int p = 0; p < kSlotsPerPage; ++p)
    slots[p]->setShown(g.box[kSlotsPerPage * page + p] != kEmptySlot);
  for (int p = 0; p < kSlotsPerPage; ++p) g.sitem(kSlotsPerPage * page + p, slots[p]);
}

}  // namespace

void GameDirector::itemireA() {
  showPage(*this, 0);
}

void GameDirector::itemireB() {
  showPage(*this, 1);
}

void GameDirector::itemireC() {
  showPage(*this, 2);
}

void GameDirector::sitem(int suu, SceneObject* boxz) {
  if (suu < 0 || suu >= kSlotCount) return;
  if (const ItemRow* row = findItemRow(box[suu])) boxz->setPicture(this->*row->slot);
}

void GameDirector::itemhiyo() {
  SAVE();
  itemZEN->hide();
  itemgazou->show();
  if (const ItemRow* row = findItemRow(onitem)) {
    itemgazou->setPicture(this->*row->closeUp);
    if (row->action) itemZEN->show();
  }
  for (SceneObject* o : {waku, batu, batuG}) o->show();
  boOFF();
}

void GameDirector::boxsentakuC() {
  for (SceneObject* o : {boxha0, boxha1, boxha2, boxha3, boxha4, boxha5, boxha6}) o->hide();
}

void GameDirector::giveItem(Item given) {
  const int code = static_cast<int>(given);
  requireCatalogueCode(code, "giveItem");
  onitem = item[static_cast<std::size_t>(code)];
  const Gift* gift = giftOf(given);
  if (LANtoJE == 0) {
    SERIHUx(gift ? gift->line1 : "");
    SERIHU2x(gift ? gift->line2 : "");
  }
  itemhiyo();
  itemire(code, this->*itemTable()[static_cast<std::size_t>(code)].slot);
  item2[static_cast<std::size_t>(code)] = 1;
  // The close-up's save above predates the new item; whatever the giver consumed or flagged
  // just before is already in it, so the gift must reach the store too, or a kill while the
  // close-up is open leaves a game that can no longer be won.
  SAVE();
}

}  // namespace knobless
