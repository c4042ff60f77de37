// The registry: one row per name of core/handlers.def, sorted once on first use and searched
// by name.
#include "core/handler_registry.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/game_director.h"

namespace knobless {

namespace {

using G = GameDirector;

// A plain row leaves `inView` null and so runs in every view. A view row's condition is pasted
// into a lambda, so it must be written in terms of `g`. A bound row fixes the argument, which lets
// several names share one method.
constexpr HandlerEntry kHandlers[] = {
#define KN_HANDLER(name, ...) {#name, [](G& g) { g.name(); }},
#define KN_VIEW_STEP(name, inView, ...) \
  {#name, [](G& g) { g.name(); }, [](const G& g) { return static_cast<bool>(inView); }},
#define KN_BIND(name, method, argument, ...) {#name, [](G& g) { g.method(argument); }},
#include "core/handlers.def"
};

bool byName(const HandlerEntry* a, const HandlerEntry* b) {
  return a->name < b->name;
}

// Built on the first lookup, so a name listed twice throws from that call.
const HandlerTable& registry() {
  static const HandlerTable table(kHandlers);
  return table;
}

}  // namespace

// The table keeps pointers into the list instead of copies, so the list must outlive it;
// `kHandlers` is static and does.
HandlerTable::HandlerTable(HandlerList entries) {
  sorted_.reserve(entries.size());
  for (const HandlerEntry& e : entries) sorted_.push_back(&e);
  std::stable_sort(sorted_.begin(), sorted_.end(), byName);
  // Sorting has put equal names side by side, so comparing neighbours finds every repeat.
  auto twice = std::adjacent_find(
      sorted_.begin(), sorted_.end(),
      [](const HandlerEntry* a, const HandlerEntry* b) { return a->name == b->name; });
  if (twice != sorted_.end())
    throw std::logic_error("handler '" + std::string((*twice)->name) + "' is listed twice");
}

// `lower_bound` gives the first name not less than the one sought, which may be a different one:
// with "a" and "c" listed, "b" lands on "c". Hence the equality test, after the end check.
const HandlerEntry* HandlerTable::find(std::string_view name) const {
  auto it = std::lower_bound(sorted_.begin(), sorted_.end(), name,
                             [](const HandlerEntry* e, std::string_view n) { return e->name < n; });
  return it != sorted_.end() && (*it)->name == name ? *it : nullptr;
}

std::vector<std::string_view> HandlerTable::names() const {
  std::vector<std::string_view> names;
  names.reserve(sorted_.size());
  for (const HandlerEntry* e : sorted_) names.push_back(e->name);
  return names;
}

const HandlerEntry* findHandler(std::string_view name) {
  return registry().find(name);
}

std::vector<std::string_view> handlerNames() {
  return registry().names();
}

}  // namespace knobless
