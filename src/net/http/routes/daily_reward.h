/*
 * Declares the calls for attendance, the daily spin and the timed event. Each request is an empty
 * type, since its Route base already names the path and the reply.
 */
#pragma once

#include "net/http/route.h"

namespace quellin {

struct AttendanceCheckResponse : ResponseHeader {
  int day = 0;
  bool reward = false;  // one was given
  RECORD_FIELDS(day, reward)
};
struct AttendanceCheck : Route<"Attendance/Check", AttendanceCheckResponse> {};

struct DailySpinResponse : ResponseHeader {
  int reward = 0;
  RECORD_FIELDS(reward)
};
// The path begins with a lower-case "event", unlike the other paths here, so keep its spelling
// when tidying.
struct DailySpinRequest : Route<"event/DailySpin", DailySpinResponse> {};

struct TimeEventInfoResponse : ResponseHeader {
  int64_t seconds = 0;  // counted so far in this 24-hour period
  RECORD_FIELDS(seconds)
};
struct TimeEventInfo : Route<"TimeEvent/Info", TimeEventInfoResponse> {};

struct TimeEventRewardResponse : ResponseHeader {
  enum { ERROR_DB = 1, ERROR_CANT_RECEIVE = 2 };
  int rewardHouseSeq = 0;
  int64_t reward = 0;
  RECORD_FIELDS(rewardHouseSeq, reward)
};
struct TimeEventReward : Route<"TimeEvent/Reward", TimeEventRewardResponse> {};

}  // namespace quellin
