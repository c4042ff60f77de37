// Event recording stamped with the game clock.
#include "engine/event_log.h"

namespace knobless {

void EventLog::add(PlatformEvent e) {
  e.at = clock_ ? clock_->now() : 0;
  events_.push_back(std::move(e));
}

std::vector<PlatformEvent> EventLog::drain() {
  std::vector<PlatformEvent> out;
  out.swap(events_);
  return out;
}

}  // namespace knobless
