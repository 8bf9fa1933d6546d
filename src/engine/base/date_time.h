#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace quellin {

// A length of time in ticks of 100 ns. Any std::chrono duration converts to one: `now + 90s`.
class TimeSpan {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
  using Duration = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;

  constexpr TimeSpan() = default;
  constexpr TimeSpan(int hours, int minutes, int seconds)
      : m_ticks(hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond) {}
  template <class Rep, class Period>
  constexpr TimeSpan(std::chrono::duration<Rep, Period> duration)
      : m_ticks(std::chrono::round<Duration>(duration).count()) {}

  static constexpr TimeSpan FromTicks(int64_t ticks) { return Duration(ticks); }
  // These throw std::out_of_range for more than some 29,000 years.
  static TimeSpan FromMilliseconds(double milliseconds);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromDays(double days);

  // Reads and writes "[-][d.]hh:mm:ss[.fffffff]"; reading also takes "hh:mm" and a bare count of days.
  static std::optional<TimeSpan> TryParse(std::string_view text);
  std::string ToString() const;

  constexpr int64_t Ticks() const { return m_ticks; }
  // The components, each with the span's sign.
  constexpr int Days() const { return static_cast<int>(m_ticks / kTicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(m_ticks / kTicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(m_ticks / kTicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(m_ticks / kTicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(m_ticks / kTicksPerMillisecond % 1000); }

  constexpr double TotalHours() const { return static_cast<double>(m_ticks) / kTicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(m_ticks) / kTicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(m_ticks) / kTicksPerSecond; }

  constexpr TimeSpan Abs() const { return m_ticks < 0 ? -*this : *this; }
  constexpr TimeSpan operator-() const { return FromTicks(-m_ticks); }
  friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return FromTicks(a.m_ticks + b.m_ticks); }
  friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return FromTicks(a.m_ticks - b.m_ticks); }
  friend constexpr TimeSpan operator*(TimeSpan span, int64_t times) { return FromTicks(span.m_ticks * times); }
  constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
  friend void PrintTo(TimeSpan span, std::ostream* out);

 private:
  int64_t m_ticks = 0;
};

enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// Which clock a DateTime was read from. It decides the suffix of the ISO text and what the conversions do; comparisons
// and differences ignore it.
enum class TimeKind : uint8_t { Unspecified, Utc, Local };

// A Gregorian date and time in ticks of 100 ns from 0001-01-01, up to the end of the year 9999. Making or reaching one
// outside that range throws std::out_of_range.
class DateTime {
 public:
  static constexpr int64_t kMaxTicks = 3'652'059 * TimeSpan::kTicksPerDay - 1;

  // The earliest time, which records use for "not set".
  constexpr DateTime() = default;
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           TimeKind kind = TimeKind::Unspecified);

  static DateTime FromTicks(int64_t ticks, TimeKind kind = TimeKind::Unspecified);
  static DateTime FromUnixSeconds(int64_t seconds);
  static DateTime FromUnixMilliseconds(int64_t milliseconds);
  static constexpr DateTime MinValue() { return {}; }
  static DateTime MaxValue() { return FromTicks(kMaxTicks); }

  static DateTime UtcNow();
  static DateTime Now() { return UtcNow().ToLocalTime(); }
  // Replaces the source of UtcNow, for virtual time; nullptr restores the system clock. It is called on any thread.
  static void SetClock(DateTime (*utcNow)());

  // Reads ISO 8601 and its looser relatives that begin with the year: "2026-03-01T09:30:00.5Z", "2026/3/1 9:30",
  // "2026-03-01". A time with an offset comes back as UTC. For other forms, see format.h.
  static std::optional<DateTime> TryParse(std::string_view text);
  // Throws DataError.
  static DateTime Parse(std::string_view text);
  // ISO 8601, with a fraction only where there is one, and "Z" or the offset according to the kind.
  std::string ToString() const;

  static int DaysInMonth(int year, int month);
  // The device zone's offset from UTC without daylight saving.
  static TimeSpan StandardUtcOffset();
  // The device zone's offset from UTC at this time; zero for a UTC time.
  TimeSpan UtcOffset() const;

  constexpr int64_t Ticks() const { return m_ticks; }
  constexpr TimeKind Kind() const { return m_kind; }
  int64_t UnixSeconds() const;
  int64_t UnixMilliseconds() const;
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  Weekday DayOfWeek() const;
  int Hour() const { return TimeOfDay().Hours(); }
  int Minute() const { return TimeOfDay().Minutes(); }
  int Second() const { return TimeOfDay().Seconds(); }
  int Millisecond() const { return TimeOfDay().Milliseconds(); }
  TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(m_ticks % TimeSpan::kTicksPerDay); }
  // Midnight at the start of this day.
  DateTime Date() const { return *this - TimeOfDay(); }

  DateTime WithKind(TimeKind kind) const { return FromTicks(m_ticks, kind); }
  // An unspecified time is taken as UTC here, and as local by ToUtc. Both stop at the ends of the range.
  DateTime ToLocalTime() const;
  DateTime ToUtc() const;

  DateTime AddMilliseconds(double milliseconds) const { return *this + TimeSpan::FromMilliseconds(milliseconds); }
  DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
  DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
  DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
  DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
  // A day that the target month lacks becomes its last.
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;

  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const { return *this + -span; }
  constexpr TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(m_ticks - other.m_ticks); }
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
  constexpr bool operator==(const DateTime& other) const { return m_ticks == other.m_ticks; }
  constexpr auto operator<=>(const DateTime& other) const { return m_ticks <=> other.m_ticks; }
  friend void PrintTo(DateTime time, std::ostream* out);

 private:
  int64_t m_ticks = 0;
  TimeKind m_kind = TimeKind::Unspecified;
};

}  // namespace quellin

template <>
struct std::hash<quellin::DateTime> {
  size_t operator()(quellin::DateTime time) const { return std::hash<int64_t>{}(time.Ticks()); }
};

template <class T>
  requires std::same_as<T, quellin::DateTime> || std::same_as<T, quellin::TimeSpan>
struct fmt::formatter<T> : fmt::formatter<fmt::string_view> {
  template <class Context>
  auto format(T value, Context& context) const {
    return fmt::formatter<fmt::string_view>::format(value.ToString(), context);
  }
};
