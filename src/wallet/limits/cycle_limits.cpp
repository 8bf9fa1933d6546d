/*
 * Reads the time texts of limits, with a default DateTime for unreadable ones, and tells whether a
 * time lies outside the current month.
 */
#include "wallet/limits/cycle_limits.h"

#include "engine/base/format.h"

namespace quellin {

DateTime ReadLimitTime(std::string_view text) { return TryParse<DateTime>(text).value_or(DateTime()); }

DateTime WindowEnd(std::string_view startTime, LimitCycle cycle) {
  const std::optional<DateTime> start = TryParse<DateTime>(startTime);
  return start ? start->AddDays(CycleDays(cycle)) : DateTime();
}

bool IsInAnotherMonth(DateTime time) {
  const DateTime now = DateTime::UtcNow();
  // The year counts too, so the same month of last year is another month.
  return time.Year() != now.Year() || time.Month() != now.Month();
}

}  // namespace quellin
