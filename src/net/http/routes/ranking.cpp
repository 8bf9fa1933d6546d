/*
 * Turns the raw season and week dates of the ranking reply into display texts and usable dates. A
 * text that is already filled marks the work as done, so repeated calls change nothing.
 */
#include "net/http/routes/ranking.h"

#include "core/time/switching_date_time_manager.h"
#include "engine/base/format.h"

namespace quellin {
namespace {

constexpr std::string_view kPattern = "MM-dd-yyy HH:mm";
// Rewards follow 34 hours after the end: a season that ends on Sunday at 00:00 pays out on Monday
// at 10:00.
constexpr TimeSpan kRewardDelay(24 + 10, 0, 0);

std::string WithZone(DateTime time) {
  const auto clock = SwitchingDateTimeManager::Instance();
  return clock->ConvertTimeToString(time, std::string(kPattern) + clock->GetGMT(" [{0}]"));
}

// Needs both dates. If one cannot be read, nothing is set and the text stays empty, so a later
// call tries again. Only the end carries the zone, since it holds for both.
void SetPeriod(std::string_view startText, std::string_view endText, std::string& period, DateTime& periodEnd) {
  const auto start = TryParse<DateTime>(startText), end = TryParse<DateTime>(endText);
  if (!period.empty() || !start || !end) return;
  periodEnd = *end;
  period = SwitchingDateTimeManager::Instance()->ConvertTimeToString(*start, kPattern) + " ~ " + WithZone(*end);
}

// Needs only the end date, so a bad start date does not stop it. The limit is checked by
// subtracting the delay from the maximum, because adding it to a very late end would run past what
// DateTime can hold.
void SetRewardDate(std::string_view endText, std::string& text, DateTime& date) {
  const auto end = TryParse<DateTime>(endText);
  if (!text.empty() || !end || *end > DateTime::MaxValue() - kRewardDelay) return;
  date = *end + kRewardDelay;
  text = WithZone(date);
}

}  // namespace

void GetMainRankingResponse::SetSeasonDate() {
  SetPeriod(seasonStartDate, seasonEndDate, seasonPeriod, seasonEnd);
  SetRewardDate(seasonEndDate, seasonRewardDateString, seasonRewardDate);
}

void GetMainRankingResponse::SetWeekDate() {
  SetPeriod(weekStartDate, weekEndDate, weekPeriod, weekEnd);
  SetRewardDate(weekEndDate, weekRewardDateString, weekRewardDate);
}

}  // namespace quellin
