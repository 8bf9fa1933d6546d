/*
 * Carries out the toggle, focus and hold commands. Each tests its precondition first and reports
 * FAILED without acting when it does not hold.
 */
#include "ui/keys/key_command.h"

#include "core/debug.h"

namespace quellin {

ACTION_RESULT ToggleCommand::Execute() {
  if (!CanToggle()) return ACTION_RESULT::FAILED;
  IsOn() ? Off() : On();
  return ACTION_RESULT::SUCCESS;
}

UIFocusCommand::UIFocusCommand(FocusType direction, std::function<FocusInfo()> focus,
                               std::function<ACTION_RESULT(int)> moveTo, ActionCommand::Condition when)
    : type(direction), info(std::move(focus)), GetResult(std::move(moveTo)), m_when(std::move(when)) {}

ACTION_RESULT UIFocusCommand::Execute() {
  // Must come before `info()`, which may have no focus to return while the condition is false.
  if (m_when && !m_when()) return ACTION_RESULT::FAILED;
  const FocusInfo focus = info();
  // With Max at 4, index 3 moves to 4, and index 4 fails.
  if (type == FocusType::Next) return focus.Index < focus.Max ? GetResult(focus.Index + 1) : ACTION_RESULT::FAILED;
  return focus.Index > focus.Min ? GetResult(focus.Index - 1) : ACTION_RESULT::FAILED;
}

HoldKeyCommand::HoldKeyCommand(Ref<Component> owner, HoldCommandIntervalSO so, std::unique_ptr<KeyCommand> step)
    : m_owner(owner), intervals(std::move(so.intervals)), m_step(std::move(step)) {}

ACTION_RESULT HoldKeyCommand::Execute() {
  if (m_holding.IsRunning()) return ACTION_RESULT::FAILED;
  // The repeats start even if the first step fails, and run until `Cancel` or destruction.
  m_holding = m_owner->Start(Repeat());
  return m_step->Execute();
}

ACTION_RESULT HoldKeyCommand::Cancel() {
  m_holding.Stop();
  return ACTION_RESULT::SUCCESS;
}

Routine HoldKeyCommand::Repeat() {
  // Intervals of 0.4, 0.2 and 0.1 repeat at 0.4, 0.6, 0.7 and 0.8 seconds. An empty list never
  // repeats.
  for (size_t index = 0; index < intervals.size(); index = std::min(index + 1, intervals.size() - 1)) {
    co_await Delay(intervals[index]);
    if (m_step->Execute() == ACTION_RESULT::FAILED) Logger("InputHandler").Warning("Key Event Failed : key pressing");
  }
}

}  // namespace quellin
