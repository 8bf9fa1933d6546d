/*
 * Reads UTC stamps, turns them into ages or local times, and works out the next day's time. Both
 * stamp functions go through ReadStamp, which logs a failure and leaves the fallback to its
 * caller.
 */
#include "core/text/time_util.h"

#include <optional>

#include "core/debug.h"
#include "data/lang.h"
#include "engine/base/format.h"

namespace quellin {
namespace {

// A server writes slashes whatever the device's culture; a stamp made on the device has the culture's separator.
std::optional<DateTime> ReadStamp(std::string_view stamp) {
  // The current culture is tried before the invariant one. The stamp names no zone, so the result
  // is marked as UTC.
  for (const Culture* culture : {&Culture::Current(), &Culture::Invariant()}) {
    if (const auto time = TryParseExact(stamp, "yyyy/MM/dd HH:mm:ss", *culture)) return time->WithKind(TimeKind::Utc);
  }
  Debug::Log("<color=red>'{}' => DateTime, Parse Fail</color>", stamp);
  return std::nullopt;
}

std::string Count(int64_t count, const char* unitKey) { return fmt::format("{}{}", count, Lang::GET_UI(unitKey)); }

}  // namespace

std::string TimeUtil::CalcLastTime(std::string_view dateString) {
  const auto then = ReadStamp(dateString);
  if (!then) return "";
  const TimeSpan since = DateTime::UtcNow() - *then;
  // The largest unit is tested first and divisions cut the rest: 366 days give 1 year, 365 give 12
  // months, and 30 are still counted as days.
  if (since.Days() > 365) return Count(since.Days() / 365, "TIME_UTIL_YR");
  if (since.Days() > 30) return Count(since.Days() / 30, "TIME_UTIL_MO");
  if (since.Days() >= 1) return Count(since.Days(), "TIME_UTIL_DAY");
  if (since.Hours() >= 1) return Count(since.Hours(), "TIME_UTIL_HR");
  if (since.Minutes() >= 1) return Count(since.Minutes(), "TIME_UTIL_MIN");
  return Count(since.Ticks() / TimeSpan::kTicksPerSecond, "TIME_UTIL_SEC");
}

DateTime TimeUtil::CalcUTC2LocalTime(std::string_view dateString) {
  const auto time = ReadStamp(dateString);
  return time ? time->ToLocalTime() : DateTime::UtcNow();
}

// The single quotes keep "UTC" as plain letters, and `zzz` writes the offset.
std::string TimeUtil::ShowNowUTCTime() { return Format("yyyy-MM-dd HH:mm:ss 'UTC'zzz", DateTime::Now()); }

// At 18:30 on 1 March with a delay of 60, the midnight form gives 00:01 on 2 March. The other
// gives 18:30 on 2 March and ignores the delay.
DateTime GameUtil::GetUTCNextDay(bool isAm00Clock, int delaySecond) {
  const DateTime tomorrow = DateTime::UtcNow().AddDays(1);
  return isAm00Clock ? tomorrow.Date().AddSeconds(delaySecond) : tomorrow;
}

}  // namespace quellin
