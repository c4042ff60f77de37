// The close-up's action button, whose state is the picture in view: eating the ice cream,
// turning the stick over, and the timed opening of the small box that releases the first key.
#include "core/director_tables.h"
#include "inventory/item_table.h"

namespace knobless {

namespace {

enum class Special { None, FirstBite, Eat, OpenBox };

// What the action button does for the picture in view; rows without a next picture are
// handled by their special step alone.
struct ActionRow {
  Picture G::*shows;
  Picture G::*becomes;
  SoundClip G::*sound;
  Special special;
};
constexpr ActionRow kActions[] = {
    {&G::image0, &G::image0x2, &G::iceTPlayer, Special::FirstBite},
    {&G::image0x2, &G::image0x3, &G::iceTPlayer, Special::None},
    {&G::image0x3, nullptr, nullptr, Special::Eat},
    {&G::image1, &G::image1x1, nullptr, Special::None},
    {&G::image1x1, &G::image1, nullptr, Special::None},
    {&G::image9, &G::image9A, nullptr, Special::None},
    {&G::image9A, nullptr, nullptr, Special::OpenBox},
};

constexpr int kNoCloseUpMark = 99;

// The slot an action uses up: the marked one while it still holds the item, else the first slot
// holding it, else -1.
int slotHolding(const G& g, int marked, const std::string& name) {
  if (marked >= 0 && marked < kSlotCount && g.box[static_cast<std::size_t>(marked)] == name)
    return marked;
  for (int k = 0; k < kSlotCount; ++k)
    if (g.box[static_cast<std::size_t>(k)] == name) return k;
  return -1;
}

int closeUpMark(const G& g) {
  for (int k = 0; k < kSlotCount; ++k)
    if (g.boxjo2[static_cast<std::size_t>(k)] == 1) return k;
  return -1;
}

constexpr TimedStep kBoxSteps[] = {{1.5, stepOf<&G::image9AC1>},
                                   {3.0, stepOf<&G::image9AC2>},
                                   {4.5, stepOf<&G::image9AC3>},
                                   {6.0, stepOf<&G::image9AC4>}};

}  // namespace

void GameDirector::ItemZEN() {
  const Picture shown = itemgazou->picture();
  const ActionRow* row = nullptr;
  for (const ActionRow& r : kActions)
    if (this->*r.shows == shown) {
      row = &r;
      break;
    }
  if (!row) return;

  switch (row->special) {
    case Special::FirstBite:
      // No closing and no other item until the ice cream is finished.
      batu->hide();
      batuG->hide();
      boxEN();
      break;
    case Special::Eat: {
      // The ice cream in view is the one eaten, whatever else is selected. A return to the
      // title clears the close-up mark and leaves the close-up up; the ice cream in view is
      // then the one in the bar, which must go as its stick comes. The mark counts only while
      // its slot still holds the ice cream, and with none held nothing is eaten.
      const int eaten = slotHolding(*this, closeUpMark(*this), item[code(Item::IceCream)]);
      if (eaten < 0) {
        // No ice cream is held: nothing is eaten and nothing given.
        boxENon();
        Batu();
        return;
      }
      boxjo.fill(0);
      boxjo[eaten] = 1;
      itemgousei();
      play(iceTPlayer);
      giveItem(Item::IceCreamStick);
      batu->show();
      batuG->show();
      boxENon();
      return;
    }
    case Special::OpenBox:
      if (onitem != nameOf(Item::IceCreamStick)) {
        itemgazou->setPicture(image9);
        return;
      }
      for (SceneObject* o : {itemZEN, batu, batuG}) o->hide();
      boxEN();
      play(CHAPlayer);
      itemgazou->setPicture(image9B);
      schedule(*this, kBoxSteps);
      return;
    case Special::None:
      break;
  }
  if (row->becomes) itemgazou->setPicture(this->*row->becomes);
  if (row->sound) play(this->*row->sound);
}

void GameDirector::image9AC1() {
  itemgazou->setPicture(image9C);
  play(boxQPlayer);
}

void GameDirector::image9AC2() {
  itemgazou->setPicture(image9);
}

void GameDirector::image9AC3() {
  itemgazou->setPicture(image9X1);
  play(hakoAKEPlayer);
}

void GameDirector::image9AC4() {
  // A return to the title clears the close-up mark while the box still opens, and buttons given
  // back meanwhile may have moved it to another item's slot; the box emptied is then the one in
  // the bar, or a second opening would give a second key and the other item would be lost.
  const int a = slotHolding(*this, itemhenka(), item[code(Item::SmallBox)]);
  if (a >= 0) {
    box[a] = item[code(Item::EmptySmallBox)];
    if (a < 6)
      itemireA();
    else if (a < 12)
      itemireB();
    else
      itemireC();
    slotObjects(*this)[a % kSlotsPerPage]->setPicture(simage10);
  }
  // The key is given once: with the slots given back while the box opened, its close-up can be
  // brought back and opened a second time after the box was emptied.
  if (item2[code(Item::Key)] == 0) giveItem(Item::Key);
  boxENon();
}

int GameDirector::itemhenka() {
  play(itemAPlayer);
  for (int k = 0; k < kSlotCount; ++k)
    if (boxjo2[k] == 1) return k;
  return kNoCloseUpMark;
}

void GameDirector::itemhenka2(int dore, Picture r) {
  if (dore < 0 || dore >= kSlotCount || dore / kSlotsPerPage != itemboxABC) return;
  slotObjects(*this)[dore % kSlotsPerPage]->setPicture(r);
}

}  // namespace knobless
