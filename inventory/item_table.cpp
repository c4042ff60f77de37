// The item table: the catalogue's 22 names in code order, then the three extra names.
#include "inventory/item_table.h"

#include "core/director_tables.h"

namespace knobless {

namespace {
// Ties each item name to its close-up, action flag and slot picture, held as member pointers so
// that the caller's own game object supplies the pictures. Lookup goes two ways: findItemRow by
// name, and itemTable by position, which giveItem indexes with an item code. Row order therefore
// matters: code 9 has to stay on 小箱.
constexpr ItemRow kItems[] = {
    {"アイス", &G::image0, true, &G::simage0},
    {"アイス棒", &G::image1, true, &G::simage1},
    {"紙１", &G::image2, false, &G::simage2},
    {"紙２", &G::image3, false, &G::simage3},
    {"蛇口", &G::image4, false, &G::simage4},
    {"ドアノブ", &G::image5, false, &G::simage5},
    {"モリ", &G::image6, false, &G::simage6},
    {"コイン", &G::image7, false, &G::simage7},
    {"バスボール", &G::image8, false, &G::simage8},
    {"小箱", &G::image9, true, &G::simage9},
    {"空小箱", &G::image10, false, &G::simage10},
    {"鍵１", &G::image11, true, &G::simage11},
    {"小箱水", &G::image12, true, &G::simage12},
    {"鍵２", &G::image13, true, &G::simage13},
    {"ドアノブ２", &G::image14, false, &G::simage14},
    {"りんごS3", &G::image15, true, &G::simage15},
    {"りんごG1", &G::image16, true, &G::simage16},
    {"りんごG2", &G::image17, false, &G::simage17},
    {"りんごH1", &G::image18, true, &G::simage18},
    {"りんごH2", &G::image19, true, &G::simage19},
    {"スマドロ２", &G::image20, false, &G::simage20},
    {"ドアノブ３", &G::image21, false, &G::simage21},
    {"ポンプ", &G::image22, true, &G::simage22},
    {"ストロー", &G::image23, true, &G::simage23},
    {"コルク", &G::image24, true, &G::simage24},
};
}  // namespace

std::span<const ItemRow> itemTable() {
  return kItems;
}

// Names must match byte for byte, full-width digits included. The row lives as long as the
// program, so callers may keep the pointer.
const ItemRow* findItemRow(std::string_view name) {
  for (const ItemRow& row : kItems)
    if (row.name == name) return &row;
  return nullptr;
}

}  // namespace knobless
