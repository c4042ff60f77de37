// Every handler and delayed step of the controller by name, registered once. Each subsystem
// file keeps its own list next to its handlers; the registry joins them.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace knobless {

class GameDirector;
using Handler = void (GameDirector::*)();

struct HandlerEntry {
  std::string_view name;
  Handler handler;
};
using HandlerList = std::span<const HandlerEntry>;

// The subsystem lists.
HandlerList viewResetHandlers();
HandlerList roomTurningHandlers();
HandlerList captionHandlers();
HandlerList adHookHandlers();
HandlerList itemSlotHandlers();
HandlerList inventoryHandlers();
HandlerList itemCloseUpHandlers();
HandlerList endingHandlers();
HandlerList confinementHandlers();
HandlerList rooftopHandlers();
HandlerList rooftopLockHandlers();
HandlerList guestRoomHandlers();
HandlerList boxLockHandlers();
HandlerList doorLockHandlers();
HandlerList bathroomHandlers();
HandlerList bathroomLockHandlers();
HandlerList titleFlowHandlers();
HandlerList languageHandlers();
HandlerList menuHandlers();
HandlerList frontDeskHandlers();

// Null when no handler has that name.
const HandlerEntry* findHandler(std::string_view name);
// Every registered name, sorted.
std::vector<std::string_view> handlerNames();

}  // namespace knobless
