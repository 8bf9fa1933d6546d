/*
 * Runs a timer from an update slot. SetTimer stops a running cycle, loads the times through the
 * subclass and stores the action; TimeStart needs both before it subscribes Step to the slot. A
 * step lets the subclass move its clock, publishes the progress and then runs the action. The real
 * clock variant pushes its target time forward, while the delta variant winds its current time
 * back.
 */
#include "core/reactive/reactive_timer.h"

#include <algorithm>

namespace quellin {

void ReactiveTimer::SetTimer(float time, int repeatCount, Callback<> endAction, bool isExecIntervalAction) {
  Dispose();
  TimeInitSet(time);
  timeEndAction = std::move(endAction);
  repeatMaxCnt = std::max(repeatCount, 1);
  if (isExecIntervalAction) timeEndAction();
}

void ReactiveTimer::TimeStart(AnyRef untilAliveObject) {
  if (isProgress || waitTime.Value() <= 0 || !timeEndAction) return;
  repeatCurCnt = 0;
  isProgress = true;
  updateSlotData->SetDelete(false);
  updateSlotData->Subscribe({this, &ReactiveTimer::Step});
  if (untilAliveObject) updateSlotData->UntilAlive(untilAliveObject);
  ObservableManager::Instance()->AddUpdate(updateSlotData);
}

void ReactiveTimer::Dispose() {
  if (!std::exchange(isProgress, false)) return;
  updateSlotData->Dispose();
  progress.SetValue(0);
}

void ReactiveTimer::Clear() {
  Dispose();
  progress.Clear();
  curTime.Clear();
  waitTime.Clear();
}

void ReactiveTimer::Step() {
  // The action may destroy this timer. The reference is then null, and the test after the call
  // stops before a member is touched.
  const Ref<ReactiveTimer> self = this;
  TimeUpdate();
  progress.SetValue(curTime.Value() / waitTime.Value());
  timeEndAction();
  if (self && ++repeatCurCnt > repeatMaxCnt) updateSlotData->Dispose();
}

void ReactiveRealTimer::TimeInitSet(float time) {
  timeInterval = time;
  curTime.SetValue(static_cast<float>(Time::RealNow()));
  waitTime.SetValue(timeInterval + curTime.Value());
}

void ReactiveRealTimer::TimeUpdate() {
  curTime.SetValue(static_cast<float>(Time::RealNow()));
  if (curTime.Value() >= waitTime.Value()) waitTime.SetValue(waitTime.Value() + timeInterval);
}

void ReactiveDeltaTimer::TimeInitSet(float time) {
  curTime.SetValue(0);
  waitTime.SetValue(time);
}

void ReactiveDeltaTimer::TimeUpdate() {
  curTime.SetValue(curTime.Value() + Time::Delta() * multiPlier);
  // Subtracts instead of setting zero, so the overshoot counts towards the next round: with a
  // target of 1, 1.03 becomes 0.03.
  if (curTime.Value() >= waitTime.Value()) curTime.SetValue(curTime.Value() - waitTime.Value());
}

}  // namespace quellin
