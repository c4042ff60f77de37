// Every handler and delayed step of the controller by name, registered once from
// core/handlers.def; a name listed twice is refused.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace knobless {

class GameDirector;

struct HandlerEntry {
  std::string_view name;
  void (*run)(GameDirector&);
  // For a step that only makes sense in one view: whether the game shows it. Null: always.
  bool (*inView)(const GameDirector&) = nullptr;
};
using HandlerList = std::span<const HandlerEntry>;

// A lookup table over a handler list; throws std::logic_error naming the first name listed
// twice.
class HandlerTable {
 public:
  explicit HandlerTable(HandlerList entries);
  const HandlerEntry* find(std::string_view name) const;
  // Every name, sorted.
  std::vector<std::string_view> names() const;

 private:
  std::vector<const HandlerEntry*> sorted_;
};

// The controller's registry. Null when no handler has that name.
const HandlerEntry* findHandler(std::string_view name);
// Every registered name, sorted.
std::vector<std::string_view> handlerNames();

}  // namespace knobless
