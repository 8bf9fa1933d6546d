#include "core/reactive/reactive_timer.h"

#include <algorithm>

namespace quellin {

void ReactiveTimer::SetTimer(float time, int repeatCount, Callback<> endAction, bool isExecIntervalAction) {
  Dispose();
  TimeInitSet(time);
  m_endAction = std::move(endAction);
  m_repeatMax = std::max(repeatCount, 1);
  if (isExecIntervalAction) m_endAction();
}

void ReactiveTimer::TimeStart(AnyRef untilAliveObject) {
  if (m_isProgress || m_waitTime.Value() <= 0 || !m_endAction) return;
  m_repeats = 0;
  m_isProgress = true;
  m_slot->SetDelete(false);
  m_slot->Subscribe({this, &ReactiveTimer::Step});
  if (untilAliveObject) m_slot->UntilAlive(untilAliveObject);
  ObservableManager::Instance()->AddUpdate(m_slot);
}

void ReactiveTimer::Dispose() {
  if (!std::exchange(m_isProgress, false)) return;
  m_slot->Dispose();
  m_progress.SetValue(0);
}

void ReactiveTimer::Clear() {
  Dispose();
  m_progress.Clear();
  m_curTime.Clear();
  m_waitTime.Clear();
}

void ReactiveTimer::Step() {
  const Ref<ReactiveTimer> self = this;
  TimeUpdate();
  m_progress.SetValue(m_curTime.Value() / m_waitTime.Value());
  m_endAction();
  if (self && ++m_repeats > m_repeatMax) m_slot->Dispose();
}

void ReactiveRealTimer::TimeInitSet(float time) {
  m_interval = time;
  m_curTime.SetValue(static_cast<float>(Time::RealNow()));
  m_waitTime.SetValue(m_interval + m_curTime.Value());
}

void ReactiveRealTimer::TimeUpdate() {
  m_curTime.SetValue(static_cast<float>(Time::RealNow()));
  if (m_curTime.Value() >= m_waitTime.Value()) m_waitTime.SetValue(m_waitTime.Value() + m_interval);
}

void ReactiveDeltaTimer::TimeInitSet(float time) {
  m_curTime.SetValue(0);
  m_waitTime.SetValue(time);
}

void ReactiveDeltaTimer::TimeUpdate() {
  m_curTime.SetValue(m_curTime.Value() + Time::Delta() * m_multiplier);
  if (m_curTime.Value() >= m_waitTime.Value()) m_curTime.SetValue(m_curTime.Value() - m_waitTime.Value());
}

}  // namespace quellin
