// Slot names fill "{n}" with the slot's number on the whole bar (pages included) and "{item}"
// with the item's name, so a slot reads as the player sees it: "Slot 3: ice cream".
#include "frontends/accessible_names.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "inventory/item_table.h"
#include "io/text_file.h"

namespace knobless {

namespace {

AccessibleNames::Columns columns(const nlohmann::json& j, const std::string& what) {
  // The count is checked first because the loop below reads exactly four places, one for each
  // language column.
  if (!j.is_array() || j.size() != 4) throw std::runtime_error(what + " needs four names");
  AccessibleNames::Columns c;
  for (std::size_t i = 0; i < 4; ++i) {
    if (!j[i].is_string() || j[i].get<std::string>().empty())
      throw std::runtime_error(what + " has an empty name");
    c[i] = j[i].get<std::string>();
  }
  return c;
}

std::string replaced(std::string text, const std::string& key, const std::string& value) {
  // Only the first occurrence is filled, and a text without the key comes back unchanged.
  if (const auto at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
  return text;
}

bool sameLetters(std::string_view a, std::string_view b) {
  // Giving both ends makes texts of different lengths unequal instead of reading past the shorter
  // one. The casts are needed because std::tolower is undefined for negative char values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

AccessibleNames AccessibleNames::fromFile(const std::string& path) {
  const std::optional<std::string> text = readTextFile(path);
  if (!text) throw std::runtime_error("cannot read " + path);
  AccessibleNames names;
  try {
    const nlohmann::json j = nlohmann::json::parse(*text);
    for (const auto& [name, c] : j.at("buttons").items())
      names.buttons_[name] = columns(c, "button " + name);
    for (const auto& [name, c] : j.at("items").items())
      names.items_[name] = columns(c, "item " + name);
    names.slot_ = columns(j.at("slot"), "slot");
    names.emptySlot_ = columns(j.at("emptySlot"), "emptySlot");
    // A missing "announce" member or an entry that is not a string throws here and is reported
    // with the path like the other faults.
    for (const auto& name : j.at("announce")) names.announce_.insert(name.get<std::string>());
  } catch (const nlohmann::json::exception& e) {
    // The library's exceptions do not derive from std::runtime_error, so they need a handler of
    // their own. The one below adds the path to the messages from columns(). The "cannot read"
    // error is thrown outside the try, as it names the path already.
    throw std::runtime_error(path + ": " + e.what());
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  return names;
}

std::string AccessibleNames::nameOf(const SceneObject& o, const GameDirector& g) const {
  // The column indexes four-element arrays without a check, so it must be from 0 to 3.
  const int column = g.lanColumn();
  const auto slots = slotObjects(g);
  // Slots are looked for before the buttons, so an object in a slot is named by what it holds even
  // if it has a button row too.
  for (std::size_t p = 0; p < slots.size(); ++p) {
    if (slots[p] != &o) continue;
    // Counts from 0 over all pages. If a page held 8 slots, place 2 on page 1 would be index 10
    // and be spoken as 11.
    const std::size_t index = static_cast<std::size_t>(g.itemboxABC) * kSlotsPerPage + p;
    const std::string number = std::to_string(index + 1);
    const std::string item = index < g.box.size() ? g.box[index] : std::string();
    const auto found = items_.find(item);
    // An item is named only when it has both a row of names and a row in the item table; otherwise
    // the slot is spoken as empty.
    if (found == items_.end() || !findItemRow(item))
      return replaced(emptySlot_[column], "{n}", number);
    // The number goes in first, so braces inside an item's name are never taken for the "{n}" of
    // the pattern.
    return replaced(replaced(slot_[column], "{n}", number), "{item}", found->second[column]);
  }
  const auto found = buttons_.find(o.name());
  if (found == buttons_.end()) return o.name();
  // A label showing one of the row's names in another language (the review dialog's answers
  // keep the launch's language) is spoken as it is shown.
  if (o.label && !o.label->text().empty())
    for (const std::string& shown : found->second)
      if (sameLetters(shown, o.label->text())) return shown;
  return found->second[column];
}

}  // namespace knobless
