#pragma once

#include <map>

#include "engine/base/date_time.h"
#include "engine/base/event.h"

namespace quellin {

// Actions that fall due at each UTC midnight, and run when somebody next checks.
class DailyResetData {
 public:
  enum class DATA_KIND { SEED };

  // Never registers a method twice.
  void AddResetAction(DATA_KIND kind, const Callback<>& action);
  void RemoveResetAction(DATA_KIND kind, const Callback<>& action);
  void CheckResetTime(DATA_KIND kind);

 private:
  static DateTime NextMidnight() { return DateTime::UtcNow().Date().AddDays(1); }

  std::map<DATA_KIND, DateTime> m_resetTimeDic{{DATA_KIND::SEED, NextMidnight()}};
  std::map<DATA_KIND, Event<>> m_resetActionDic;
};

}  // namespace quellin
