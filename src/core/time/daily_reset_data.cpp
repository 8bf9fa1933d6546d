/*
 * Keeps callbacks by kind and runs them from CheckResetTime once the stored time has passed, then
 * moves that time to the next UTC midnight.
 */
#include "core/time/daily_reset_data.h"

namespace quellin {

void DailyResetData::AddResetAction(DATA_KIND kind, const Callback<>& action) {
  if (!action) return;
  RemoveResetAction(kind, action);
  m_resetActionDic[kind].Add(action);
}

void DailyResetData::RemoveResetAction(DATA_KIND kind, const Callback<>& action) {
  if (const auto found = m_resetActionDic.find(kind); found != m_resetActionDic.end()) found->second.Remove(action);
}

void DailyResetData::CheckResetTime(DATA_KIND kind) {
  const auto due = m_resetTimeDic.find(kind);
  const auto actions = m_resetActionDic.find(kind);
  // Until an action has been added for the kind, the due time stays put.
  if (due == m_resetTimeDic.end() || actions == m_resetActionDic.end() || due->second >= DateTime::UtcNow()) return;
  actions->second();
  // Counted from now, so several missed midnights cause one run.
  due->second = NextMidnight();
}

}  // namespace quellin
