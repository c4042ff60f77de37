// The names a screen reader says: one for every button of the scene and every item of the
// table in four languages, slots named by the item they hold, bad files refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "frontends/accessible_names.h"
#include "game_fixture.h"
#include "inventory/item_table.h"

namespace knobless::testing {
namespace {

const AccessibleNames& names() {
  // Read on the first call and shared by the tests after it; being const, it cannot be changed by
  // one test under another.
  static const AccessibleNames n =
      AccessibleNames::fromFile(std::string(KNOBLESS_ASSETS) + "/names.json");
  return n;
}

TEST(AccessibleNames, EveryButtonAndEveryItemHasANameInEachLanguage) {
  Game game("ja");
  // Slots are left out of the check because their name is worked out from the item they hold, as
  // the next test shows. They are matched by address, so the loop below must walk the scene by
  // reference: a copy's address would match no slot.
  const auto slots = slotObjects(game.g());
  for (const SceneObject& o : game.scene().objects()) {
    if (!o.button || o.button->handler().empty() ||
        std::find(slots.begin(), slots.end(), &o) != slots.end())
      continue;
    // Finding the key is enough here, since a button with a missing or empty language already
    // makes the loading throw.
    EXPECT_TRUE(names().buttons().count(o.name())) << o.name() << " has no name";
  }
  for (const ItemRow& row : itemTable())
    EXPECT_TRUE(names().items().count(std::string(row.name))) << row.name << " has no name";
}

TEST(AccessibleNames, NamesFollowTheLanguageAndSlotsSayWhatTheyHold) {
  Game game("ja");
  GameDirector& g = game.g();
  g.box[2] = "アイス";
  // A page holds six entries, so entry 8 is 6 * 1 + 2, the third slot of the second page: box2
  // speaks for it once itemboxABC is 1, and counts it from one as slot 9.
  g.box[8] = "コイン";
  EXPECT_EQ(names().nameOf(game.object("tukue1"), g), "机");
  EXPECT_EQ(names().nameOf(game.object("box2"), g), "スロット3：アイス");
  g.LANtoJE = 1;
  EXPECT_EQ(names().nameOf(game.object("tukue1"), g), "Desk");
  EXPECT_EQ(names().nameOf(game.object("boL"), g), "Turn left");
  EXPECT_EQ(names().nameOf(game.object("box2"), g), "Slot 3: ice cream");
  EXPECT_EQ(names().nameOf(game.object("box0"), g), "Slot 1: empty");
  g.itemboxABC = 1;
  EXPECT_EQ(names().nameOf(game.object("box2"), g), "Slot 9: coin") << "the second page";
  g.LANtoJE = 3;
  EXPECT_EQ(names().nameOf(game.object("rei3"), g), "냉장고");
  EXPECT_TRUE(names().announced(game.object("SERIHU")));
  EXPECT_FALSE(names().announced(game.object("tukue1")));
}

// A player steering by voice says the words a button shows: its spoken name holds them, in
// every language the panel dresses the scene in.
TEST(AccessibleNames, EveryLabelledButtonSaysTheWordsItShows) {
  // Words only, lower case: arrows and crosses (U+00D7, U+2000-U+2FFF) are pictures, not words.
  const auto spoken = [](const std::string& text) {
    std::string words;
    for (std::size_t i = 0; i < text.size();) {
      // Plain char may be signed; a byte from 0x80 up would then be negative and pass for a
      // one-byte letter.
      const auto c = static_cast<unsigned char>(text[i]);
      // The lead byte gives the length of the UTF-8 character, so it is kept or dropped whole: 机
      // starts with 0xE6 and takes three bytes.
      const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      const bool symbol = (c == 0xC3 && static_cast<unsigned char>(text[i + 1]) == 0x97) ||
                          (c == 0xE2 && length == 3);
      if (!symbol) words += text.substr(i, length);
      i += length;
    }
    while (!words.empty() && words.back() == ' ') words.pop_back();
    std::transform(words.begin(), words.end(), words.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return words;
  };
  for (const char* button : {"LANboJ", "LANboE", "LANboC", "LANboK"}) {
    SCOPED_TRACE(button);
    Game game("ja");
    game.tap("LANGE");
    game.tap(button);
    std::vector<std::pair<const SceneObject*, const SceneObject*>> labelled;
    for (const SceneObject& o : game.scene().objects())
      if (o.button && o.label && !o.label->text().empty()) labelled.emplace_back(&o, &o);
    // TAP's words stand on another object, GATAP, so a pair keeps the button that is spoken apart
    // from the object whose text is read.
    labelled.emplace_back(&game.object("TAP"), &game.object("GATAP"));
    ASSERT_GE(labelled.size(), 6u);
    for (const auto& [target, label] : labelled) {
      const std::string name = names().nameOf(*target, game.g());
      // A label of symbols alone leaves nothing to look for, and an empty string would be found in
      // whatever name is spoken.
      if (spoken(label->label->text()).empty()) continue;
      EXPECT_NE(spoken(name).find(spoken(label->label->text())), std::string::npos)
          << target->name() << " is spoken '" << name << "' and shows '" << label->label->text()
          << "'";
    }
  }
}

TEST(AccessibleNames, AFileWithAMissingOrEmptyNameIsRefusedSayingWhich) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "knobless-names-test.json").string();
  const std::pair<const char*, const char*> cases[] = {
      {R"({"buttons":{"desk":["机","Desk","书桌"]},"items":{},"slot":["a","b","c","d"],)"
       R"("emptySlot":["a","b","c","d"],"announce":[]})",
       "button desk needs four names"},
      {R"({"buttons":{"desk":["机","","书桌","책상"]},"items":{},"slot":["a","b","c","d"],)"
       R"("emptySlot":["a","b","c","d"],"announce":[]})",
       "button desk has an empty name"},
      {R"({"buttons":{},"items":{}})", "slot"},
  };
  for (const auto& [text, problem] : cases) {
    // The temporary stream ends with this statement, which flushes and closes the file before
    // fromFile opens it; each case overwrites the one before.
    std::ofstream(path) << text;
    try {
      AccessibleNames::fromFile(path);
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace knobless::testing
