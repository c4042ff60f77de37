// The house card's look, the one table both front ends draw from, against the pictures the art
// tools draw for it: the card's places for its words and its close button are where the table
// puts them, and every word is written in the four languages.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "engine/house_ads.h"

namespace knobless {
namespace {

std::string svgOf(std::string_view name) {
  std::ifstream in(std::string(KNOBLESS_ASSETS) + "/pictures/" + std::string(name) + ".svg");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The picture's size and the place it marks for `words`, in its own coordinates.
Rect sizeOf(const std::string& svg) {
  std::smatch m;
  const std::regex size(R"re(<svg[^>]* width="(\d+)" height="(\d+)")re");
  if (!std::regex_search(svg, m, size)) return {};
  return {0, 0, std::stoi(m[1]), std::stoi(m[2])};
}
Rect placeOf(const std::string& svg, std::string_view words) {
  std::smatch m;
  const std::regex place(R"re(<rect class="ad-words" data-words=")re" + std::string(words) +
                         R"re(" x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)")re");
  if (!std::regex_search(svg, m, place)) return {};
  return {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

Rect onTheCard(const Rect& canvas) {
  return {canvas.x - kHouseAdCard.x, canvas.y - kHouseAdCard.y, canvas.w, canvas.h};
}

TEST(HouseAdLook, TheCardsPictureLeavesItsWordsAndItsCloseButtonWhereTheTablePutsThem) {
  const HouseAdLook& look = houseAdLook();
  const std::string card = svgOf(look.picture);
  ASSERT_FALSE(card.empty()) << look.picture << ".svg";
  EXPECT_EQ(sizeOf(card), (Rect{0, 0, kHouseAdCard.w, kHouseAdCard.h}));
  for (const HouseAdWords& w : look.words) {
    EXPECT_EQ(placeOf(card, w.name), onTheCard(w.box)) << w.name;
    for (int language = 0; language < 4; ++language)
      EXPECT_FALSE(houseAdText(w, language).empty()) << w.name << " in language " << language;
  }
  EXPECT_EQ(placeOf(card, "close"), onTheCard(kHouseAdClose));
  for (std::string_view face : {look.closePicture, look.waitPicture})
    EXPECT_EQ(sizeOf(svgOf(face)), (Rect{0, 0, kHouseAdClose.w, kHouseAdClose.h})) << face;
  EXPECT_NE(look.closePicture, look.waitPicture);
}

TEST(HouseAdLook, AnyOtherLanguageIndexReadsAsEnglish) {
  const HouseAdWords& badge = houseAdLook().words[0];
  EXPECT_EQ(houseAdText(badge, 1), "AD");
  EXPECT_EQ(houseAdText(badge, 7), "AD");
  EXPECT_EQ(houseAdText(badge, -1), "AD");
  EXPECT_EQ(houseAdText(badge, 3), "광고");
}

}  // namespace
}  // namespace knobless
