#pragma once

#include <map>

#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/base/event.h"

namespace quellin::practice {

// The servers' sense of time: the engine's UTC clock, virtual in tests. Unlike the engine's own timed calls these take
// no notice of a client in the same process that changes its time scale or restarts.
class Timers {
 public:
  // `function` is a method of the owner or a lambda. Calls that are due together run in the order they were asked for.
  template <class F>
  void After(AnyRef owner, Seconds delay, F function) {
    At(owner, DateTime::UtcNow().AddSeconds(delay.value), std::move(function));
  }

  template <class F>
  void At(AnyRef owner, DateTime utc, F function) {
    m_calls.emplace(utc, Call{owner, {owner, std::move(function)}});
  }

  void Cancel(AnyRef owner);
  void RunDue();

 private:
  struct Call {
    AnyRef owner;
    Callback<> function;
  };

  std::multimap<DateTime, Call> m_calls;
};

}  // namespace quellin::practice
