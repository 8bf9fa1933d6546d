/*
 * Counts a span down and writes what is left into bound texts. StartTimer shows the whole span and
 * restarts timeData, OnLateUpdate drives it, and OnTick works out the rest anew from totalTime, so
 * no error builds up from tick to tick. UpdateTime reads the texts that Init binds, so Init has to
 * come first.
 */
#include "ui/controls/ui_timer.h"

#include "engine/text/text.h"

namespace quellin {

REGISTER_COMPONENT(UI_Timer_Type1);
REGISTER_COMPONENT(UI_Timer_Type2);

void UI_Timer::StartTimer(TimeSpan time) {
  overTimeSec.reset();
  SetCurrentTime(totalTime = time);
  timeData.Clear();
  timeData.Add({this, &UI_Timer::OnTick});
  timeData.Restart();
}

void UI_Timer::StopTimer() {
  timeData.Clear();
  SetCurrentTime({});
}

void UI_Timer::SetCurrentTime(TimeSpan time) {
  _currentTime = time;
  if (IsAlive()) UpdateTime(time);
}

void UI_Timer::OnLateUpdate() {
  if (timeData.CanUpdate()) timeData.UpdateTime();
}

void UI_Timer::OnTick(int seconds) {
  // If the first tick reports 3, overTimeSec becomes 2, so a span of 10 s shows 9, and the tick at
  // 4 shows 8.
  if (!overTimeSec) overTimeSec = std::max(seconds - 1, 0);
  const TimeSpan left = totalTime - TimeSpan::FromSeconds(seconds - *overTimeSec);
  left > TimeSpan() ? SetCurrentTime(left) : StopTimer();
}

void UI_Timer_Type1::Init() {
  Bind<Text, Texts>();
  isBindingInit = true;
}

void UI_Timer_Type1::UpdateTime(TimeSpan time) {
  const std::pair<int, char> units[] = {
      {time.Days(), 'D'}, {time.Hours(), 'H'}, {time.Minutes(), 'M'}, {time.Seconds(), 'S'}};
  int filled = 0;
  for (int flag = 1; const auto& [value, letter] : units) {
    // The flag doubles even for a unit that is left out. With 14, hours, minutes and seconds fill
    // T3, T2 and T1.
    if (ToInt(UnitFormat) & std::exchange(flag, flag * 2) && filled <= ToInt(Texts::T1)) {
      Get<Text>(filled++)->SetText(fmt::format(TIMER_FORMAT, value, letter));
    }
  }
}

void UI_Timer_Type2::Init() {
  Bind<Text, Texts>();
  isBindingInit = true;
}

void UI_Timer_Type2::UpdateTime(TimeSpan time) {
  Get<Text>(Texts::Text)
      ->SetText(time.Days() >= 1    ? fmt::format(TIMER_FORMAT, time.Days(), 'd', time.Hours(), 'h')
                : time.Hours() >= 1 ? fmt::format(TIMER_FORMAT, time.Hours(), 'h', time.Minutes(), 'm')
                                    : fmt::format(TIMER_FORMAT, time.Minutes(), 'm', time.Seconds(), 's'));
}

}  // namespace quellin
