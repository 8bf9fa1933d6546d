/*
 * Holds named calls with a due time and runs those whose time has come. ScheduleCall appends, and
 * RunDueCalls repeats or retires each due call. Cancelling only empties the owner and leaves the
 * erasing to the end of RunDueCalls, so a running call can cancel others without moving them.
 */
#include "engine/scene/timers.h"

#include <algorithm>
#include <deque>

#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace quellin {
namespace {

// Summed frame times may fall just short: a call due at 1.0 still runs at 0.9999995.
constexpr double kTolerance = 1e-6;

struct TimedCall {
  AnyRef owner;  // emptied to cancel
  std::string name;
  double due;
  double interval;
  Callback<> call;

  bool Matches(AnyRef wantedOwner, std::string_view wantedName) const {
    return owner && owner == wantedOwner && (wantedName.empty() || name == wantedName);
  }
};

// A deque, so that a running call stays put while it schedules others.
struct TimedCalls : std::deque<TimedCall> {};

}  // namespace

void detail::ScheduleCall(AnyRef owner, std::string name, double delay, double interval, Callback<> call) {
  Service<TimedCalls>().push_back({owner, std::move(name), Time::Now() + delay, interval, std::move(call)});
}

void detail::RunDueCalls() {
  TimedCalls& calls = Service<TimedCalls>();
  // The count is taken first, so calls scheduled during the pass wait for the next one.
  for (size_t i = 0, count = calls.size(); i < count; ++i) {
    TimedCall& timed = calls[i];
    if (!timed.owner || Time::Now() + kTolerance < timed.due) continue;
    if (timed.interval < 0) timed.owner = nullptr;
    // Missed repeats are not made up: due at 0.1 with interval 0.1, a call run at 0.25 is next due
    // at 0.25, not 0.2.
    timed.due = std::max(timed.due + timed.interval, Time::Now());
    Guarded(timed.name, timed.call);
  }
  std::erase_if(calls, [](const TimedCall& timed) { return !timed.owner; });
}

void CancelCalls(AnyRef owner, std::string_view name) {
  for (TimedCall& timed : Service<TimedCalls>()) {
    if (timed.Matches(owner, name)) timed.owner = nullptr;
  }
}

bool HasCall(AnyRef owner, std::string_view name) {
  return std::ranges::any_of(Service<TimedCalls>(), [&](const TimedCall& timed) { return timed.Matches(owner, name); });
}

}  // namespace quellin
