// What a screen reader says for each tappable object, in the player's language, read from
// assets/names.json: a name per button, the inventory slots from the item they hold.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>

#include "core/game_director.h"

namespace knobless {

class AccessibleNames {
 public:
  using Columns = std::array<std::string, 4>;  // ja, en, zh, ko

  // Throws std::runtime_error naming the file and what is wrong with it.
  static AccessibleNames fromFile(const std::string& path);

  // The object's name in the game's current language; its scene name when the file has none.
  std::string nameOf(const SceneObject& object, const GameDirector& g) const;
  // Whether the object's text is read out when it changes (captions, the clerk's lines).
  bool announced(const SceneObject& object) const { return announce_.count(object.name()) > 0; }

  const std::map<std::string, Columns>& buttons() const { return buttons_; }
  const std::map<std::string, Columns>& items() const { return items_; }

 private:
  std::map<std::string, Columns> buttons_;
  std::map<std::string, Columns> items_;
  Columns slot_, emptySlot_;
  std::set<std::string> announce_;
};

}  // namespace knobless
