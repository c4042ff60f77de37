// Joins the subsystem handler lists into one lookup table, built on first use. A name listed
// twice is a programming error caught by the registry test.
#include "core/handler_registry.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace knobless {

namespace {

const std::unordered_map<std::string_view, const HandlerEntry*>& table() {
  static const auto built = [] {
    std::unordered_map<std::string_view, const HandlerEntry*> t;
    for (HandlerList list : {viewResetHandlers(),    roomTurningHandlers(), captionHandlers(),
                             adHookHandlers(),       endingHandlers(),      itemSlotHandlers(),
                             inventoryHandlers(),    itemCloseUpHandlers(), guestRoomHandlers(),
                             boxLockHandlers(),      doorLockHandlers(),    bathroomHandlers(),
                             bathroomLockHandlers(), titleFlowHandlers(),   languageHandlers(),
                             menuHandlers(),         frontDeskHandlers(),   confinementHandlers(),
                             rooftopHandlers(),      rooftopLockHandlers()})
      for (const HandlerEntry& e : list) t.emplace(e.name, &e);
    return t;
  }();
  return built;
}

}  // namespace

const HandlerEntry* findHandler(std::string_view name) {
  const auto& t = table();
  auto it = t.find(name);
  return it == t.end() ? nullptr : it->second;
}

std::vector<std::string_view> handlerNames() {
  std::vector<std::string_view> names;
  for (const auto& [name, entry] : table()) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace knobless
