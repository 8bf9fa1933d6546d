#pragma once

#include <string>
#include <string_view>

#include "engine/base/clock.h"
#include "engine/base/event.h"

// Calls in scaled time that belong to an owner. Unlike routines they also run while its object is inactive.
namespace quellin {

namespace detail {

// Does not repeat for a negative interval.
void ScheduleCall(AnyRef owner, std::string name, double delay, double interval, Callback<> call);
void RunDueCalls();

}  // namespace detail

// `function` is a method of the owner or a lambda.
template <class F>
void CallLater(AnyRef owner, std::string name, Seconds delay, F function) {
  detail::ScheduleCall(owner, std::move(name), delay.value, -1, {owner, std::move(function)});
}

// At most once a frame.
template <class F>
void CallRepeatedly(AnyRef owner, std::string name, Seconds delay, Seconds interval, F function) {
  detail::ScheduleCall(owner, std::move(name), delay.value, interval.value, {owner, std::move(function)});
}

// Without a name, all of the owner's calls.
void CancelCalls(AnyRef owner, std::string_view name = {});
bool HasCall(AnyRef owner, std::string_view name = {});

}  // namespace quellin
