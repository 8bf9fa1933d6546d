#pragma once

#include <string>
#include <string_view>

#include "core/singleton.h"
#include "engine/base/date_time.h"

namespace quellin {

// Shows the servers' UTC times on the clock that the player chose: local or GMT, 24 or 12 hours. The local clock is
// Korea's in the Brindle edition, otherwise the device's without daylight saving.
class SwitchingDateTimeManager final : public Singleton<SwitchingDateTimeManager> {
 public:
  SwitchingDateTimeManager();

  bool IsGmtTime() const { return m_isGmt; }
  bool IsAmpmTime() const { return m_isAmpm; }
  void SetGMTTimer(bool gmt);
  void SetAMPMTimer(bool ampm);
  // For this run only.
  void ToggleGMT();

  DateTime GetCurrentTime() const;
  // "14:05 [GMT]", "02:05 PM"
  std::string GetCurrentTimeToString() const;

  // Both are empty unless GMT is shown. The first quotes the word, for use within a date pattern.
  std::string GetGMT(std::string_view format = "({0})") const;
  std::string GetGMTString(std::string_view format = "({0})") const;

  // From UTC to the shown clock. A text that is no time counts as the earliest one.
  DateTime ConvertTimeToDateTime(DateTime time) const;
  DateTime ConvertTimeToDateTime(std::string_view timeString) const;
  // From the local clock to UTC, whichever is shown.
  DateTime ConvertTimeToDateTimeForLocal(DateTime time) const;

  // A pattern with hours follows the 12-hour option.
  std::string ConvertTimeToString(DateTime time, std::string_view format = {}) const;
  std::string ConvertTimeToString(std::string_view timeString, std::string_view format = {}) const;

  // Either option has changed.
  Event<> UpdateGMTTimer;

 private:
  TimeSpan m_addTime;
  bool m_isGmt;
  bool m_isAmpm;
};

}  // namespace quellin
