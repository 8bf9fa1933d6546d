/*
 * Shows times either in GMT or shifted by a fixed offset, and with a 12 or 24 hour clock. Both
 * choices are loaded from PlayerPrefs on construction, and the conversions read them on each call.
 * The text overloads parse first and then follow the same path as the DateTime ones.
 */
#include "core/time/switching_date_time_manager.h"

#include <algorithm>

#include "core/config.h"
#include "core/player_prefs.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"

namespace quellin {
namespace {

// The Brindle edition keeps Korean time, whatever the device says.
constexpr TimeSpan KOERA_UTC = 9h;

// The fixed culture keeps month names and the AM/PM marker in English on every device.
std::string FormatInEnglish(std::string_view pattern, DateTime time) {
  return Format(pattern, time, Culture::Named("en-US"));
}

// Unreadable text does not throw; it becomes the earliest time, which Shift keeps within range.
DateTime ParseOrEarliest(std::string_view text) { return TryParse<DateTime>(text).value_or(DateTime::MinValue()); }

// Stops at the ends of the range, where records keep "not set" and "never".
DateTime Shift(DateTime time, TimeSpan offset) {
  // The earliest time shifted by -9 hours would have negative ticks and is held at 0. The kind is
  // passed on unchanged, even though the clock has moved.
  return DateTime::FromTicks(std::clamp<int64_t>(time.Ticks() + offset.Ticks(), 0, DateTime::kMaxTicks), time.Kind());
}

}  // namespace

// The offset is taken once, so a later change of the device's zone does not reach this object
// through it.
SwitchingDateTimeManager::SwitchingDateTimeManager()
    : m_addTime(Config::BRINDLE_BUILD() ? KOERA_UTC : DateTime::StandardUtcOffset()),
      m_isGmt(PlayerPrefs::GetInt(PlayerPrefs::Key::GmtTimerOption) != 0),
      m_isAmpm(PlayerPrefs::GetInt(PlayerPrefs::Key::AMPMTimerOPtion) != 0) {}

void SwitchingDateTimeManager::SetGMTTimer(bool gmt) {
  // Set before UpdateGMTTimer, so that a conversion made during that call already uses the new
  // choice.
  m_isGmt = gmt;
  UpdateGMTTimer();
  PlayerPrefs::SetInt(PlayerPrefs::Key::GmtTimerOption, gmt);
}

void SwitchingDateTimeManager::SetAMPMTimer(bool ampm) {
  m_isAmpm = ampm;
  UpdateGMTTimer();
  PlayerPrefs::SetInt(PlayerPrefs::Key::AMPMTimerOPtion, ampm);
}

// Unlike SetGMTTimer, this does not write the choice to PlayerPrefs.
void SwitchingDateTimeManager::ToggleGMT() {
  m_isGmt = !m_isGmt;
  UpdateGMTTimer();
}

DateTime SwitchingDateTimeManager::GetCurrentTime() const { return ConvertTimeToDateTime(DateTime::UtcNow()); }

std::string SwitchingDateTimeManager::GetCurrentTimeToString() const {
  return ConvertTimeToString(DateTime::UtcNow(), "HH:mm") + GetGMTString(" [{0}]");
}

// The double quotes are part of the result: inside a date pattern they keep the letters literal,
// where a bare M would mean the month. GetGMTString is the form for plain text.
std::string SwitchingDateTimeManager::GetGMT(std::string_view format) const {
  return m_isGmt ? FormatText(format, "\"GMT\"") : std::string();
}

std::string SwitchingDateTimeManager::GetGMTString(std::string_view format) const {
  return m_isGmt ? FormatText(format, "GMT") : std::string();
}

DateTime SwitchingDateTimeManager::ConvertTimeToDateTime(DateTime time) const {
  return m_isGmt ? time : Shift(time, m_addTime);
}

DateTime SwitchingDateTimeManager::ConvertTimeToDateTime(std::string_view timeString) const {
  return ConvertTimeToDateTime(ParseOrEarliest(timeString));
}

// Takes the offset off whatever `m_isGmt` says: with 9 hours, 18:00 becomes 09:00.
DateTime SwitchingDateTimeManager::ConvertTimeToDateTimeForLocal(DateTime time) const {
  return Shift(time, -m_addTime);
}

// `time` must not have been converted already, or it is shifted twice. With the 12 hour clock
// "HH:mm" turns into "hh:mm tt", so a shown time of 18:30 reads "06:30 PM". A pattern without
// hours gets no marker.
std::string SwitchingDateTimeManager::ConvertTimeToString(DateTime time, std::string_view format) const {
  const DateTime shown = ConvertTimeToDateTime(time);
  const bool hasHours = Contains(format, "HH") || Contains(format, "hh");
  return m_isAmpm && hasHours ? FormatInEnglish(ReplaceAll(format, "HH", "hh") + " tt", shown)
                              : FormatInEnglish(format, shown);
}

std::string SwitchingDateTimeManager::ConvertTimeToString(std::string_view timeString, std::string_view format) const {
  return ConvertTimeToString(ParseOrEarliest(timeString), format);
}

}  // namespace quellin
