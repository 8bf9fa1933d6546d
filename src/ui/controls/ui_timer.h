#pragma once

#include <optional>
#include <string_view>

#include "core/time/time_manager.h"
#include "engine/base/date_time.h"
#include "ui/view_base.h"

namespace quellin {

// Counts a span down in whole seconds of real time. Disabling it freezes it until the next `StartTimer`.
class UI_Timer : public ViewBase {
 public:
  virtual void Init() {}

  void StartTimer(TimeSpan time);
  // Shows zero.
  void StopTimer();
  TimeSpan CurrentTime() const { return _currentTime; }
  void SetCurrentTime(TimeSpan time);
  bool IsPlaying() const { return _currentTime > TimeSpan(); }

 protected:
  // Shows the time that is left.
  virtual void UpdateTime(TimeSpan) {}

  void OnDisable() override { timeData.Stop(); }

 private:
  void OnLateUpdate() override;
  void OnTick(int seconds);

  // How late the first tick came, which does not count.
  std::optional<int> overTimeSec;
  ElapseTimeActionData timeData{1s, false};
  TimeSpan totalTime, _currentTime;
};

// Up to three units, each a number over its letter.
class UI_Timer_Type1 final : public UI_Timer {
 public:
  NAMED_ENUM(TimerUnitFormatEnum, D = 1, H = 2, M = 4, S = 8);
  NAMED_ENUM(Texts, T3, T2, T1);
  // A unit's value over its letter.
  static constexpr std::string_view TIMER_FORMAT = "{:02}\n<color=#888888><size=24>{}</size></color>";

  void Describe(Fields& fields) override { OPTIONAL_FIELDS(UnitFormat); }
  void Init() override;

  // Flags; by default days, hours and minutes.
  TimerUnitFormatEnum UnitFormat{7};

 private:
  void UpdateTime(TimeSpan time) override;
};

// The two largest units in one text: "02d 05h".
class UI_Timer_Type2 final : public UI_Timer {
 public:
  NAMED_ENUM(Texts, Text);
  // Each unit's value and letter.
  static constexpr std::string_view TIMER_FORMAT = "{:02}{} {:02}{}";

  void Init() override;

 private:
  void UpdateTime(TimeSpan time) override;
};

}  // namespace quellin
