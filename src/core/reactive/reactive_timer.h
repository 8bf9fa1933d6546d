#pragma once

#include <memory>

#include "core/reactive/observable.h"
#include "core/reactive/reactive_property.h"

namespace quellin {

// Publishes its target time, current time and progress from an update slot. Its action runs in every step, that is in
// every frame, and the slot ends one step after the repeat count.
class ReactiveTimer : public Tracked {
 public:
  using Listener = ReactiveProperty<float>::Listener;

  // With `isExecIntervalAction`, also calls the action at once.
  void SetTimer(float time = 1, int repeatCount = 0, Callback<> endAction = {}, bool isExecIntervalAction = false);
  // Does nothing while it runs, or without a time or an action.
  void TimeStart(AnyRef untilAliveObject = nullptr);
  void Dispose();
  // Also drops the listeners.
  void Clear();

  bool IsProgress() const { return isProgress; }
  float GetProgress() const { return progress.Value(); }
  void SetTimerMultiPlier(float value) { multiPlier = value; }

  void AddReactProgress(const Listener& listener) { progress.AddReact(listener); }
  void AddReactCurTime(const Listener& listener) { curTime.AddReact(listener); }
  void AddReactWaitTime(const Listener& listener) { waitTime.AddReact(listener); }

 protected:
  ReactiveProperty<float> waitTime;
  ReactiveProperty<float> curTime;
  float multiPlier = 1;

 private:
  virtual void TimeInitSet(float time) = 0;
  virtual void TimeUpdate() = 0;

  void Step();

  ReactiveProperty<float> progress;
  Callback<> timeEndAction;
  int repeatMaxCnt = 1;
  int repeatCurCnt = 0;
  bool isProgress = false;
  std::shared_ptr<Observable::UpdateSlotData> updateSlotData = std::make_shared<Observable::UpdateSlotData>();
};

// On the real clock, which the multiplier does not touch.
class ReactiveRealTimer final : public ReactiveTimer {
 private:
  void TimeInitSet(float time) override;
  void TimeUpdate() override;

  float timeInterval = 0;
};

// On scaled frame time, times the multiplier.
class ReactiveDeltaTimer final : public ReactiveTimer {
 private:
  void TimeInitSet(float time) override;
  void TimeUpdate() override;
};

}  // namespace quellin
