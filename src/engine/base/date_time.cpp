/*
 * Does calendar and clock arithmetic on a single count of 100 ns ticks, with std::chrono supplying
 * the calendar rules. TryParse walks a TextCursor through date, time and zone and gives nothing
 * when a part does not fit. FromTicks and the checked constructor keep a DateTime within the years
 * 1 to 9999; zone conversions clamp to that range, while other arithmetic throws. The device's
 * zone comes from localtime_r, and UtcNow reads a replaceable clock held in an atomic.
 */
#include "engine/base/date_time.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <ostream>
#include <stdexcept>

#include "engine/base/errors.h"
#include "engine/base/strings.h"
#include "engine/base/text_cursor.h"

namespace quellin {
namespace {

namespace chrono = std::chrono;

constexpr int64_t kUnixEpochDay = 719'162;
constexpr int64_t kUnixEpochTicks = kUnixEpochDay * TimeSpan::kTicksPerDay;
constexpr int kFractionDigits = 7;

std::atomic<DateTime (*)()> g_clock = nullptr;

[[noreturn]] void ThrowOutOfRange() { throw std::out_of_range("the date or time is out of range"); }

TimeSpan FromUnits(double count, int64_t ticksPerUnit) {
  // Written as a negated "less than" so that NaN is refused too. The limit lies a little below the
  // largest int64_t, about 9.22e18.
  if (!(std::abs(count * static_cast<double>(ticksPerUnit)) < 9e18)) ThrowOutOfRange();
  // Whole units apart, so that a large count stays exact.
  double whole = 0;
  const double fraction = std::modf(count, &whole);
  return TimeSpan::FromTicks(static_cast<int64_t>(whole) * ticksPerUnit +
                             std::llround(fraction * static_cast<double>(ticksPerUnit)));
}

chrono::year_month_day CalendarDate(DateTime time) {
  return chrono::sys_days(chrono::days(time.Ticks() / TimeSpan::kTicksPerDay - kUnixEpochDay));
}

bool IsDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DateTime::DaysInMonth(year, month);
}

bool IsTimeOfDay(int hour, int minute, int second) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// The zone's offset in effect at a UTC moment, daylight saving included; the kind of `utc` is
// ignored.
TimeSpan ZoneOffsetAt(DateTime utc) {
  const std::time_t seconds = utc.UnixSeconds();
  std::tm local{};
  localtime_r(&seconds, &local);
  return chrono::seconds(local.tm_gmtoff);
}

DateTime ShiftWithinRange(DateTime time, TimeSpan shift, TimeKind kind) {
  return DateTime::FromTicks(std::clamp(time.Ticks() + shift.Ticks(), int64_t{0}, DateTime::kMaxTicks), kind);
}

// "9:30", "09:30:15", "09:30:15.25".
std::optional<TimeSpan> TakeTimeOfDay(TextCursor& text) {
  const auto hour = text.TakeNumber(1, 2);
  if (!hour || !text.Take(':')) return std::nullopt;
  const auto minute = text.TakeNumber(1, 2);
  const auto second = text.Take(':') ? text.TakeNumber(1, 2) : 0;
  if (!minute || !second || !IsTimeOfDay(*hour, *minute, *second)) return std::nullopt;
  int64_t fraction = 0;
  if (text.Take('.')) {
    const std::string_view digits = text.TakeDigits();
    if (digits.empty()) return std::nullopt;
    // Scales the digits to ticks: "25" is padded to 2500000, a quarter of a second, and digits
    // past the seventh are dropped.
    for (size_t i = 0; i < kFractionDigits; ++i) fraction = fraction * 10 + (i < digits.size() ? digits[i] - '0' : 0);
  }
  return TimeSpan(*hour, *minute, *second) + TimeSpan::FromTicks(fraction);
}

// "Z", "+09:00", "-0330", "+09".
std::optional<TimeSpan> TakeZone(TextCursor& text) {
  if (text.TakeOneOf("Zz") || text.Take("UTC") || text.Take("GMT")) return TimeSpan();
  const int sign = text.Peek() == '-' ? -1 : 1;
  if (!text.TakeOneOf("+-")) return std::nullopt;
  const auto hours = text.TakeNumber(1, 2);
  // Minutes may follow with or without a colon: "-0330" gives 3 and 30, while "+09" is at its end
  // and gives 0.
  const auto minutes = text.Take(':') || !text.AtEnd() ? text.TakeNumber(2, 2) : 0;
  if (!hours || !minutes || !IsTimeOfDay(*hours, *minutes, 0)) return std::nullopt;
  return TimeSpan(*hours, *minutes, 0) * sign;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, kTicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, kTicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, kTicksPerMinute); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, kTicksPerHour); }
TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, kTicksPerDay); }

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
  TextCursor cursor(Trim(text));
  const int sign = cursor.Take('-') ? -1 : 1;
  TimeSpan days;
  // The first number may be days or hours, and only what follows tells, so a copy reads ahead.
  // "1.02:03:04" has one day and moves the cursor on; for "12:30" the copy is dropped and the time
  // is read from the start.
  TextCursor ahead = cursor;
  if (const auto count = ahead.TakeNumber(1, 7)) {
    if (ahead.AtEnd()) return FromDays(*count * sign);
    if (ahead.Take('.')) {
      days = FromDays(*count);
      cursor = ahead;
    }
  }
  const auto time = TakeTimeOfDay(cursor);
  if (!time || !cursor.AtEnd()) return std::nullopt;
  return (days + *time) * sign;
}

std::string TimeSpan::ToString() const {
  // Each component carries the span's sign, so the minus is written once and absolute values
  // follow: minus 90 minutes gives "-01:30:00".
  std::string text = m_ticks < 0 ? "-" : "";
  if (Days() != 0) text += fmt::format("{}.", std::abs(Days()));
  text += fmt::format("{:02}:{:02}:{:02}", std::abs(Hours()), std::abs(Minutes()), std::abs(Seconds()));
  if (const int64_t fraction = m_ticks % kTicksPerSecond) text += fmt::format(".{:07}", std::abs(fraction));
  return text;
}

void PrintTo(TimeSpan span, std::ostream* out) { *out << span.ToString(); }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, TimeKind kind) : m_kind(kind) {
  if (!IsDate(year, month, day) || !IsTimeOfDay(hour, minute, second)) ThrowOutOfRange();
  const chrono::sys_days date = chrono::year(year) / month / day;
  m_ticks = kUnixEpochTicks + (TimeSpan(date.time_since_epoch()) + TimeSpan(hour, minute, second)).Ticks();
}

DateTime DateTime::FromTicks(int64_t ticks, TimeKind kind) {
  if (ticks < 0 || ticks > kMaxTicks) ThrowOutOfRange();
  DateTime time;
  time.m_ticks = ticks;
  time.m_kind = kind;
  return time;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  return FromTicks(kUnixEpochTicks, TimeKind::Utc).AddSeconds(static_cast<double>(seconds));
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
  return FromUnixSeconds(0).AddMilliseconds(static_cast<double>(milliseconds));
}

DateTime DateTime::UtcNow() {
  if (const auto clock = g_clock.load()) return clock().WithKind(TimeKind::Utc);
  return FromUnixSeconds(0) + chrono::system_clock::now().time_since_epoch();
}

void DateTime::SetClock(DateTime (*utcNow)()) { g_clock = utcNow; }

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  TextCursor cursor(Trim(text));
  const auto year = cursor.TakeNumber(4, 4);
  const auto month = cursor.TakeOneOf("-/.") ? cursor.TakeNumber(1, 2) : std::nullopt;
  const auto day = cursor.TakeOneOf("-/.") ? cursor.TakeNumber(1, 2) : std::nullopt;
  if (!year || !month || !day || !IsDate(*year, *month, *day)) return std::nullopt;
  const DateTime date(*year, *month, *day);
  if (cursor.AtEnd()) return date;

  const auto time = cursor.TakeOneOf("Tt ") ? TakeTimeOfDay(cursor) : std::nullopt;
  if (!time) return std::nullopt;
  if (cursor.AtEnd()) return date + *time;

  cursor.Take(' ');
  const auto offset = TakeZone(cursor);
  if (!offset || !cursor.AtEnd()) return std::nullopt;
  // A local time minus its offset is UTC: 09:30 at -03:30 becomes 13:00Z. At the edge of the range
  // the result is clamped, so that odd input does not throw here.
  return ShiftWithinRange(date + *time, -*offset, TimeKind::Utc);
}

DateTime DateTime::Parse(std::string_view text) {
  if (const auto time = TryParse(text)) return *time;
  throw DataError(fmt::format("'{}' is not a date", text));
}

std::string DateTime::ToString() const {
  std::string text =
      fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
  if (const int64_t fraction = m_ticks % TimeSpan::kTicksPerSecond) {
    text += fmt::format(".{:07}", fraction);
    // The fraction is not zero here, so the trimming stops at one of its digits: ".5000000"
    // becomes ".5".
    text.erase(text.find_last_not_of('0') + 1);
  }
  if (m_kind == TimeKind::Utc) text += 'Z';
  if (m_kind == TimeKind::Local) {
    const TimeSpan offset = UtcOffset();
    text += fmt::format("{}{:02}:{:02}", offset.Ticks() < 0 ? '-' : '+', offset.Abs().Hours(), offset.Abs().Minutes());
  }
  return text;
}

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) ThrowOutOfRange();
  return static_cast<int>(static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

TimeSpan DateTime::StandardUtcOffset() {
  // One of the two falls in winter in either hemisphere, and daylight saving only ever adds.
  const int year = UtcNow().Year();
  return std::min(ZoneOffsetAt({year, 1, 1}), ZoneOffsetAt({year, 7, 1}));
}

// The zone is looked up by UTC, which is not known yet, so a first guess reads the local time as
// UTC, and its offset leads to the moment for the second lookup. In New York, at 04:00 on the day
// the clocks go forward, the guess is -5 h, which leads to 09:00 UTC and the right -4 h.
TimeSpan DateTime::UtcOffset() const {
  if (m_kind == TimeKind::Utc) return {};
  return ZoneOffsetAt(ShiftWithinRange(*this, -ZoneOffsetAt(*this), TimeKind::Utc));
}

int64_t DateTime::UnixSeconds() const {
  // Each part is divided before the subtraction, so times before 1970 round down: half a second
  // before it is -1 here, and UnixMilliseconds adds 500 to -1000 to get -500.
  return m_ticks / TimeSpan::kTicksPerSecond - kUnixEpochTicks / TimeSpan::kTicksPerSecond;
}

int64_t DateTime::UnixMilliseconds() const { return UnixSeconds() * 1000 + Millisecond(); }

int DateTime::Year() const { return static_cast<int>(CalendarDate(*this).year()); }

int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarDate(*this).month())); }

int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarDate(*this).day())); }

int DateTime::DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }

// Day 0, 0001-01-01, is a Monday, which is 1 in Weekday.
Weekday DateTime::DayOfWeek() const { return static_cast<Weekday>((m_ticks / TimeSpan::kTicksPerDay + 1) % 7); }

DateTime DateTime::ToLocalTime() const {
  return m_kind == TimeKind::Local ? *this : ShiftWithinRange(*this, ZoneOffsetAt(*this), TimeKind::Local);
}

DateTime DateTime::ToUtc() const { return ShiftWithinRange(*this, -UtcOffset(), TimeKind::Utc); }

DateTime DateTime::AddMonths(int months) const {
  // Counts months from year 0, so that years carry by division: 2026-01-31 plus one month is 2026
  // * 12 + 1, which is February 2026, and the day becomes 28.
  const int64_t index = int64_t{Year()} * 12 + Month() - 1 + months;
  const int year = static_cast<int>(index / 12), month = static_cast<int>(index % 12) + 1;
  if (!IsDate(year, month, 1)) ThrowOutOfRange();
  return DateTime(year, month, std::min(Day(), DaysInMonth(year, month)), 0, 0, 0, m_kind) + TimeOfDay();
}

// 10,000 years lead out of the range from any date, so the clamp changes no valid result and keeps
// the product from overflowing.
DateTime DateTime::AddYears(int years) const { return AddMonths(std::clamp(years, -10'000, 10'000) * 12); }

DateTime DateTime::operator+(TimeSpan span) const {
  // Checked before adding, because the sum could overflow int64_t. A negative span needs no such
  // test, as the ticks are never below 0.
  if (span.Ticks() > kMaxTicks) ThrowOutOfRange();
  return FromTicks(m_ticks + span.Ticks(), m_kind);
}

void PrintTo(DateTime time, std::ostream* out) { *out << time.ToString(); }

}  // namespace quellin
