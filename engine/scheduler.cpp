// A binary heap of pending calls ordered by due time, then by scheduling order.
#include "engine/scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace knobless {

Millis secondsToMillis(double seconds) {
  if (!(seconds > 0)) return 0;  // negative and NaN delays mean "at once"
  // Rounded to the nearest, because the product can land just under a whole number and a plain
  // cast would then lose a millisecond. 0.0004 seconds becomes 0 and 0.0006 becomes 1.
  return static_cast<Millis>(std::llround(seconds * 1000.0));
}

Millis laterBy(Millis at, Millis by) {
  by = std::max<Millis>(by, 0);
  // The room left is compared before adding, since signed overflow is undefined. With at 5 below
  // the maximum and by = 10, at is above max - 10, so the maximum is returned.
  return at > std::numeric_limits<Millis>::max() - by ? std::numeric_limits<Millis>::max()
                                                      : at + by;
}

bool Scheduler::later(const PendingCall& a, const PendingCall& b) {
  // The standard heap keeps its greatest element in front, so ordering by "later" brings the
  // earliest call there, and the lower sequence wins a tie.
  return a.at != b.at ? a.at > b.at : a.sequence > b.sequence;
}

ScheduledCalls Scheduler::schedule(std::string_view method, Millis delay) {
  // The range must be taken before the next line advances nextSequence_.
  const ScheduledCalls call{nextSequence_, nextSequence_ + 1};
  heap_.push_back({laterBy(now_, delay), nextSequence_++, std::string(method)});
  std::push_heap(heap_.begin(), heap_.end(), later);
  return call;
}

namespace {

template <class Drop>
std::size_t dropFrom(std::vector<PendingCall>& heap, Drop drop,
                     bool (*later)(const PendingCall&, const PendingCall&)) {
  const auto before = heap.size();
  std::erase_if(heap, drop);
  // Erasing from the middle breaks the heap order, so it is rebuilt, but only if something was
  // dropped.
  if (heap.size() != before) std::make_heap(heap.begin(), heap.end(), later);
  return before - heap.size();
}

}  // namespace

std::size_t Scheduler::cancel(std::string_view method) {
  return dropFrom(
      heap_, [&](const PendingCall& c) { return c.method == method; }, later);
}

std::size_t Scheduler::cancel(ScheduledCalls calls) {
  return dropFrom(
      heap_,
      [&](const PendingCall& c) { return c.sequence >= calls.first && c.sequence < calls.end; },
      later);
}

std::optional<PendingCall> Scheduler::popDue(Millis until) {
  if (heap_.empty() || heap_.front().at > until) return std::nullopt;
  std::pop_heap(heap_.begin(), heap_.end(), later);
  PendingCall call = std::move(heap_.back());
  heap_.pop_back();
  // A call can be overdue after advanceClockTo has passed it; the maximum keeps the clock from
  // going back.
  now_ = std::max(now_, call.at);
  return call;
}

void Scheduler::advanceClockTo(Millis t) {
  now_ = std::max(now_, t);
}

std::vector<PendingCall> Scheduler::pending() const {
  std::vector<PendingCall> out = heap_;
  std::sort(out.begin(), out.end(),
            [](const PendingCall& a, const PendingCall& b) { return later(b, a); });
  return out;
}

}  // namespace knobless
