#include "core/time/daily_reset_data.h"

namespace quellin {

void DailyResetData::AddResetAction(DATA_KIND kind, const Callback<>& action) {
  if (!action) return;
  RemoveResetAction(kind, action);
  m_resetActions[kind].Add(action);
}

void DailyResetData::RemoveResetAction(DATA_KIND kind, const Callback<>& action) {
  if (const auto found = m_resetActions.find(kind); found != m_resetActions.end()) found->second.Remove(action);
}

void DailyResetData::CheckResetTime(DATA_KIND kind) {
  const auto due = m_resetTimes.find(kind);
  const auto actions = m_resetActions.find(kind);
  if (due == m_resetTimes.end() || actions == m_resetActions.end() || due->second >= DateTime::UtcNow()) return;
  actions->second();
  due->second = NextMidnight();
}

}  // namespace quellin
