// The item table: the catalogue's 22 items in code order, then the three extra names.
#include "inventory/item_table.h"

#include "core/director_tables.h"

namespace knobless {

namespace {
// Ties each item name to its pictures through member pointers, which callers apply to their own
// director. Giving an item indexes the table by item code, while redrawing a slot or opening the
// close-up searches it by name. Rows must therefore stay in code order, extra names last, or a
// gift would get another item's slot picture.
constexpr ItemRow kItems[] = {
    {nameOf(Item::IceCream), &G::image0, true, &G::simage0},
    {nameOf(Item::IceCreamStick), &G::image1, true, &G::simage1},
    {nameOf(Item::Note), &G::image2, false, &G::simage2},
    {nameOf(Item::WetNote), &G::image3, false, &G::simage3},
    {nameOf(Item::Tap), &G::image4, false, &G::simage4},
    {nameOf(Item::Doorknob), &G::image5, false, &G::simage5},
    {nameOf(Item::FishingSpear), &G::image6, false, &G::simage6},
    {nameOf(Item::Coin), &G::image7, false, &G::simage7},
    {nameOf(Item::BathBomb), &G::image8, false, &G::simage8},
    {nameOf(Item::SmallBox), &G::image9, true, &G::simage9},
    {nameOf(Item::EmptySmallBox), &G::image10, false, &G::simage10},
    {nameOf(Item::Key), &G::image11, true, &G::simage11},
    {nameOf(Item::SmallBoxOfWater), &G::image12, true, &G::simage12},
    {nameOf(Item::IceKey), &G::image13, true, &G::simage13},
    {nameOf(Item::SecondDoorknob), &G::image14, false, &G::simage14},
    {nameOf(Item::Apple), &G::image15, true, &G::simage15},
    {nameOf(Item::GoldenApple), &G::image16, true, &G::simage16},
    {nameOf(Item::GoldenApple2), &G::image17, false, &G::simage17},
    {nameOf(Item::HalfApple), &G::image18, true, &G::simage18},
    {nameOf(Item::HalfApple2), &G::image19, true, &G::simage19},
    {nameOf(Item::SmartDrone), &G::image20, false, &G::simage20},
    {nameOf(Item::ThirdDoorknob), &G::image21, false, &G::simage21},
    {"ポンプ", &G::image22, true, &G::simage22},
    {"ストロー", &G::image23, true, &G::simage23},
    {"コルク", &G::image24, true, &G::simage24},
};
}  // namespace

std::span<const ItemRow> itemTable() {
  // The span views static storage, so it stays valid for the whole run.
  return kItems;
}

const ItemRow* findItemRow(std::string_view name) {
  // The first match wins, so a second row with the same name would never be found.
  for (const ItemRow& row : kItems)
    if (row.name == name) return &row;
  // On null, sitem leaves the slot's picture unchanged and itemhiyo keeps the action button
  // hidden.
  return nullptr;
}

}  // namespace knobless
