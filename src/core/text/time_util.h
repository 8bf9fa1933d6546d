#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/date_time.h"

namespace quellin {

// A `dateString` is a UTC time as the servers write it: "yyyy/MM/dd HH:mm:ss".
namespace TimeUtil {

// How long ago that was, in its largest unit. A malformed stamp is logged and gives the empty text.
std::string CalcLastTime(std::string_view dateString);
// A malformed stamp is logged and gives the current UTC time.
DateTime CalcUTC2LocalTime(std::string_view dateString);
// The local time and its offset: "2026-03-01 18:30:00 UTC+09:00".
std::string ShowNowUTCTime();

inline int64_t UnixTimeNow() { return DateTime::UtcNow().UnixSeconds(); }
inline DateTime DateFromUnixTime(int64_t unixTime) { return DateTime::FromUnixSeconds(unixTime); }

}  // namespace TimeUtil

namespace GameUtil {

// This time tomorrow; or, with `isAm00Clock`, `delaySecond` seconds after the coming midnight.
DateTime GetUTCNextDay(bool isAm00Clock, int delaySecond = 0);

}  // namespace GameUtil

}  // namespace quellin
