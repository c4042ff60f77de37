// Helpers shared by the room tests: what a player sees of the rooms, holding an item as a
// player would, and the captions on screen.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace knobless::testing {

// Room objects (hotspots, lock parts, the guide book) that are drawn now.
inline std::set<std::string> visibleRoomObjects(Game& game) {
  std::set<std::string> out;
  for (SceneObject* o : game.g().roomObjects)
    if (o->visible()) out.insert(o->name());
  for (const char* name : {"tBOOK1", "tBOOKzen"})
    if (game.object(name).visible()) out.insert(name);
  return out;
}

// The text of a caption line, or nothing while it is hidden.
inline std::optional<std::string> captionLine(Game& game, int line) {
  SceneObject& o = game.object(line == 1 ? "SERIHU" : "SERIHU2");
  if (!o.visible()) return std::nullopt;
  return (line == 1 ? game.g().xSERIHU : game.g().xSERIHU2)->text();
}

// The overlay's picture while it is shown, or nothing.
inline std::optional<std::string> overlay(Game& game, const char* name) {
  SceneObject& o = game.object(name);
  if (!o.shown()) return std::nullopt;
  return std::string(o.picture().name());
}

inline std::string mainPicture(Game& game) {
  return std::string(game.object("ga001").picture().name());
}

inline int slotOf(GameDirector& g, const std::string& name) {
  for (int k = 0; k < kSlotCount; ++k)
    if (g.box[k] == name) return k;
  return -1;
}

// Puts the item in the bar through the giving sequence, closes its close-up and selects it
// with a tap on its slot, as a player holding it would.
inline void holdItem(Game& game, int code) {
  GameDirector& g = game.g();
  g.giveItem(static_cast<Item>(code));
  game.tap("batu");
  const int slot = slotOf(g, g.item[code]);
  ASSERT_GE(slot, 0);
  ASSERT_EQ(g.itemboxABC, slot / 6);
  game.tap("box" + std::to_string(slot % 6));
  ASSERT_EQ(g.onitem, g.item[code]);
}

// Control bar in close-up mode: back shown, turn buttons hidden.
inline bool closeUpMode(Game& game) {
  return game.object("boS").shown() && !game.object("boL").shown() && !game.object("boR").shown();
}

// The evening half continued from the title, facing wall 1.
inline void startEvening(Game& game) {
  game.tap("START");
  game.wait(2);
}

// A save in the evening half, with the first half's hints done, and `extra`.
inline PreferenceEntries evening(PreferenceEntries extra = {}) {
  PreferenceEntries e = {{"hatu00", 1}, {"stYYY", 1}, {"HINTdoco", 4}};
  e.insert(e.end(), extra.begin(), extra.end());
  return e;
}

// A key as last committed to the store; nothing when it was never written.
inline std::optional<std::int32_t> stored(Game& game, const std::string& key) {
  for (const auto& [k, v] : game.storage.written)
    if (k == key) return v;
  return std::nullopt;
}

inline std::set<std::string> names(std::vector<std::string> v) {
  return {v.begin(), v.end()};
}

}  // namespace knobless::testing
