// Delayed calls by method name in whole milliseconds on a clock that only moves when told to.
// Calls due at the same moment run in the order they were scheduled.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace knobless {

using Millis = std::int64_t;

// Seconds as written in the game's tables (0.05, 1.3 ...) to whole milliseconds.
Millis secondsToMillis(double seconds);
// `at` moved on by a non-negative `by`, stopping at the end of time rather than wrapping round.
Millis laterBy(Millis at, Millis by);

struct PendingCall {
  Millis at = 0;
  std::uint64_t sequence = 0;
  std::string method;
};

// The calls one schedule() (or a run of them) put in the queue, to cancel exactly those: the
// sequence numbers from `first` up to, not including, `end`.
struct ScheduledCalls {
  std::uint64_t first = 0;
  std::uint64_t end = 0;
};

class Scheduler {
 public:
  ScheduledCalls schedule(std::string_view method, Millis delay);
  // Drops every pending call of that name; answers how many.
  std::size_t cancel(std::string_view method);
  // Drops those of the calls that are still pending; answers how many.
  std::size_t cancel(ScheduledCalls calls);
  // A handle that will cover the calls scheduled from now on, up to the next `through`.
  ScheduledCalls mark() const { return {nextSequence_, nextSequence_}; }
  ScheduledCalls through(ScheduledCalls from) const { return {from.first, nextSequence_}; }

  // The next call due at or before `until`, removed from the queue, with the clock moved to its
  // due time; nullopt (clock untouched) when none is due by then.
  std::optional<PendingCall> popDue(Millis until);
  void advanceClockTo(Millis t);

  Millis now() const { return now_; }
  std::vector<PendingCall> pending() const;  // in running order
  bool empty() const { return heap_.empty(); }
  void clear() { heap_.clear(); }

 private:
  static bool later(const PendingCall& a, const PendingCall& b);
  std::vector<PendingCall> heap_;  // min-heap on (at, sequence)
  Millis now_ = 0;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace knobless
