// What the platform was asked to do, oldest first, and the ripples of taps that answered
// nothing: the headless front end's record and the harness's `events` answer.
#pragma once

#include <string>
#include <vector>

#include "engine/scheduler.h"

namespace knobless {

enum class EventKind { Sound, Channel, Animation, Ad, Link, Notice, Copy, Ripple };

struct PlatformEvent {
  Millis at = 0;
  EventKind kind = EventKind::Sound;
  std::string channel;  // Sound, Channel
  std::string clip;     // Sound, Animation
  std::string op;       // Channel: play, stop, loop, volume
  double value = 0;     // Channel
  std::string object;   // Animation, Ripple
  std::string ad;       // Ad: rewarded_video, interstitial_video, interstitial
  int index = -1;       // Ad: interstitial index
  std::string url;      // Link; Copy: the text copied
  std::string notice;   // Notice: save_failed, save_damaged, save_restored, save_unreadable
  std::string detail;   // Notice
  int x = 0, y = 0;     // Ripple: where the tap landed, canvas points
};

class EventLog {
 public:
  explicit EventLog(const Scheduler* clock = nullptr) : clock_(clock) {}
  void setClock(const Scheduler* clock) { clock_ = clock; }
  void add(PlatformEvent e);
  std::vector<PlatformEvent> drain();
  const std::vector<PlatformEvent>& events() const { return events_; }

 private:
  const Scheduler* clock_;
  std::vector<PlatformEvent> events_;
};

}  // namespace knobless
