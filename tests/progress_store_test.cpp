// The save: slot codes, the 68 keys in their order, and what a relaunch reads back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/field_table.h"
#include "game_fixture.h"

namespace knobless::testing {
namespace {

// boxINhe turns a slot's content into its saved code and boxINkara turns a code back into content.
// Content outside the catalogue becomes 99, and 99 decodes to 空, so an unknown content survives a
// save only as an empty slot.
TEST(SlotCodes, EncodeAndDecode) {
  Game game;
  const GameDirector& g = game.g();
  struct Case {
    std::string content;
    std::int32_t code;
    std::string decoded;
  } cases[] = {
      {"空", 0, "空"},
      {"アイス", 1, "アイス"},
      {"紙１", 3, "紙１"},
      {"ドアノブ２", 15, "ドアノブ２"},
      {"ドアノブ３", 22, "ドアノブ３"},
      {"ポンプ", 23, "ポンプ"},
      {"ストロー", 24, "ストロー"},
      {"コルク", 25, "コルク"},
      {"なし", 99, "空"},  // not a slot content: saved as unknown, comes back empty
      {"紙1", 99, "空"},   // ASCII digit: not the catalogue's paper
      {"", 99, "空"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(g.boxINhe(c.content), c.code) << c.content;
    EXPECT_EQ(g.boxINkara(g.boxINhe(c.content)), c.decoded) << c.content;
  }
  // 26 is the first code past the catalogue. It and the 32-bit extremes must decode to an empty
  // slot, since a code read from a store can be any integer.
  for (std::int32_t code : {26, 99, -1, 1000, INT32_MIN, INT32_MAX})
    EXPECT_EQ(g.boxINkara(code), "空") << code;
  // The table above covers only eight of the valid codes. Decoding and re-encoding the whole range
  // also catches two codes that share one content.
  for (std::int32_t code = 0; code <= 25; ++code)
    EXPECT_EQ(g.boxINhe(g.boxINkara(code)), code) << "codes 0-25 round-trip";
}

TEST(Save, WritesAllSixtyEightKeysInTheirOrder) {
  Game game;
  GameDirector& g = game.g();
  g.box[0] = "紙１";
  g.box[17] = "コルク";
  g.item2[25] = 1;
  g.reiIRE = 3;
  g.SAVE();
  game.prefs.commitIfChanged();

  const std::vector<std::string>& expected = savedKeys();
  ASSERT_EQ(expected.size(), 68u);

  std::vector<std::string> keys;
  // The pairs are compared as a sequence, so a key written out of place fails as surely as a
  // missing one.
  for (const auto& [key, value] : game.storage.written) keys.push_back(key);
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(game.prefs.get("boxIN0"), 3);
  EXPECT_EQ(game.prefs.get("boxIN17"), 25);
  EXPECT_EQ(g.boxIN17, 25) << "the stored codes are refreshed from the slots";
  EXPECT_EQ(game.prefs.get("item2[25]"), 1);
  EXPECT_EQ(game.prefs.get("reiIRE"), 3);
}

TEST(Save, RelaunchRestoresEverySavedFieldButTheLanguage) {
  const std::vector<std::string> savedFlags = {
      "itemboxABC", "HINTdoco", "HINTdoco2",  "HINTdoco3", "HINTdoco4", "HINT3",
      "HINT4",      "hako2KAI", "tobira4KAI", "toile5KAI", "kinko5KAI", "jyaSET",
      "yokusouM",   "stYYY",    "saku6KAI",   "TORI",      "hako6KAI",  "boxS6KAI",
      "sou6KAI",    "Lbox6KAI", "reiIRE",     "CALL00"};
  Game game("en");
  // Distinct values, so that a key read into the wrong field shows.
  std::int32_t value = 100;
  // The flags get 101 to 122 in list order, stYYY for instance 114. Loading must hand such values
  // back unclamped.
  for (const std::string& key : savedFlags) game.prefs.set(key, ++value);
  for (int i = 0; i < 26; ++i) game.prefs.set("item2[" + std::to_string(i) + "]", i % 3);
  // 5 and 26 share no factor, so the 18 slots get 18 different codes; slot 6, for example, gets 30
  // % 26 = 4.
  for (int i = 0; i < 18; ++i) game.prefs.set("boxIN" + std::to_string(i), (i * 5) % 26);
  game.prefs.set("LANtoJE", 3);
  game.prefs.commitIfChanged();
  game.restart();

  // Restarting the count at 100 makes the loop expect the values in the order they were stored.
  value = 100;
  for (const std::string& key : savedFlags)
    EXPECT_EQ(std::get<std::int32_t>(*readField(game.g(), key)), ++value) << key;
  for (int i = 0; i < 26; ++i) EXPECT_EQ(game.g().item2[i], i % 3);
  for (int i = 0; i < 18; ++i) EXPECT_EQ(game.g().box[i], game.g().boxINkara((i * 5) % 26));
  EXPECT_EQ(game.g().LANtoJE, 1) << "the language comes from the device";
}

TEST(Save, NewProgressReachesTheStoreOnlyWithTheNextSave) {
  Game game;
  GameDirector& g = game.g();
  g.hako2KAI = 1;
  // BoL is the step that saves here: the flag set in memory shows in the preferences only after
  // the call.
  game.session->call("BoL");
  EXPECT_EQ(game.prefs.get("hako2KAI"), 1);
  g.hako2KAI = 0;  // as a new game's reset does in memory
  EXPECT_EQ(game.prefs.get("hako2KAI"), 1);
  game.session->call("BoL");
  EXPECT_EQ(game.prefs.get("hako2KAI"), 0);
}

}  // namespace
}  // namespace knobless::testing
