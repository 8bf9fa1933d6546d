/*
 * Checks how points in time and spans of time count, calculate, parse and print. Many results are
 * compared as text, so a wrong field, offset or fraction shows in the failure. The time zone check
 * changes its process's environment, so it runs in a child process that hands its results back on
 * stderr.
 */
#include "engine/base/date_time.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace quellin {
namespace {

using namespace std::chrono_literals;

TEST(DateTime, CountsTicksFromYearOne) {
  EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
  // A tick is 100 ns: 719,162 days lie before 1970, at 864,000,000,000 ticks each.
  EXPECT_EQ(DateTime::FromUnixSeconds(0).Ticks(), 621'355'968'000'000'000);
  EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31T23:59:59.9999999");
  EXPECT_EQ(DateTime::FromUnixMilliseconds(1'700'000'000'123).ToString(), "2023-11-14T22:13:20.123Z");
  EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
  EXPECT_EQ(DateTime(2024, 12, 31).DayOfWeek(), Weekday::Tuesday);
}

TEST(DateTime, ArithmeticFollowsTheCalendarAndStaysInRange) {
  // A day that the new month lacks becomes its last day, and the time of day stays.
  EXPECT_EQ(DateTime(2024, 1, 31, 8).AddMonths(1), DateTime(2024, 2, 29, 8));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(-1), DateTime(2023, 2, 28));
  EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1.5) + 90s, DateTime(2024, 2, 29, 12, 1, 30));
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime() - 1s, std::out_of_range);
  EXPECT_THROW(DateTime::FromUnixSeconds(INT64_MAX), std::out_of_range);
}

TEST(DateTime, ReadsIsoAndItsRelatives) {
  // Digits past the seventh are cut, not rounded, or .123456789 would end in 8. An offset is taken
  // off to give UTC; where that would fall before year one, the result stops at the first tick.
  const std::pair<const char*, const char*> cases[] = {
      {"2026-03-01", "2026-03-01T00:00:00"},
      {"2026/3/1 9:30", "2026-03-01T09:30:00"},
      {"2026-03-01T09:30:00.123456789Z", "2026-03-01T09:30:00.1234567Z"},
      {"2026-03-01T08:00:00+09:00", "2026-02-28T23:00:00Z"},
      {"0001-01-01T00:00:00+09:00", "0001-01-01T00:00:00Z"},
  };
  for (const auto& [text, iso] : cases) EXPECT_EQ(DateTime::Parse(text).ToString(), iso);
  for (const char* text : {"", "2026-02-30", "0000-01-01", "2026-03-01T24:00", "2026-03-01T09:30x", "03/01/2026"}) {
    EXPECT_FALSE(DateTime::TryParse(text)) << text;
  }
}

TEST(DateTimeDeathTest, LocalTimeFollowsDaylightSavingAndTheStandardOffsetDoesNot) {
  const auto inCentralEurope = [] {
    // POSIX offsets count westwards, so CET-1 is an hour ahead of UTC.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    const DateTime summer = DateTime::Parse("2026-07-01T10:00:00Z").ToLocalTime();
    fmt::print(stderr, "{} {} {}", summer, summer.ToUtc(), DateTime::StandardUtcOffset());
    _exit(0);
  };
  EXPECT_EXIT(inCentralEurope(), testing::ExitedWithCode(0),
              R"(2026-07-01T12:00:00\+02:00 2026-07-01T10:00:00Z 01:00:00)");
}

TEST(TimeSpan, TextRoundTrips) {
  for (const char* text : {"00:00:00", "-00:00:01", "3.04:05:06.5000000"}) {
    EXPECT_EQ(TimeSpan::TryParse(text).value().ToString(), text);
  }
  EXPECT_EQ(TimeSpan::TryParse("2"), TimeSpan(48h));
  EXPECT_FALSE(TimeSpan::TryParse("1:60"));
}

}  // namespace
}  // namespace quellin
