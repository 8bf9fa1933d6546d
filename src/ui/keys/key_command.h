#pragma once

#include <functional>
#include <vector>

#include "core/command.h"
#include "engine/scene/component.h"

// The kinds of command that a key can run. FAILED means that its precondition did not hold, and nothing was done.
namespace quellin {

constexpr ACTION_RESULT SuccessIf(bool done) { return done ? ACTION_RESULT::SUCCESS : ACTION_RESULT::FAILED; }

// `Execute` answers the key going down, `Cancel` its coming up.
class KeyCommand {
 public:
  virtual ~KeyCommand() = default;
  virtual ACTION_RESULT Execute() = 0;
  virtual ACTION_RESULT Cancel() { return ACTION_RESULT::SUCCESS; }
  // Whether it also answers while a popup stands over the screen: a key that opens and closes popups, panels or
  // screens does, a key that plays does not.
  virtual bool AnswersOverPopups() const { return false; }
};

// Runs one operation, while its condition, if it has one, holds.
class ActionCommand final : public KeyCommand {
 public:
  using Condition = std::function<bool()>;

  explicit ActionCommand(std::function<ACTION_RESULT()> action, Condition when = {})
      : m_action(std::move(action)), m_when(std::move(when)) {}
  ACTION_RESULT Execute() override { return !m_when || m_when() ? m_action() : ACTION_RESULT::FAILED; }

 private:
  std::function<ACTION_RESULT()> m_action;
  Condition m_when;
};

// Switches something that the pointer can switch too, so it asks for the state each time.
class ToggleCommand : public KeyCommand {
 public:
  ACTION_RESULT Execute() override;

 private:
  virtual bool CanToggle() const { return true; }
  virtual bool IsOn() const = 0;
  virtual void On() = 0;
  virtual void Off() = 0;
};

enum class FocusType { Next, Prev };

// Where the focus of a list stands.
struct FocusInfo {
  int Index = 0, Min = 0, Max = 0;
};

// Moves a list's focus by one, without wrapping.
class UIFocusCommand final : public KeyCommand {
 public:
  UIFocusCommand(FocusType direction, std::function<FocusInfo()> focus, std::function<ACTION_RESULT(int)> moveTo,
                 ActionCommand::Condition when = {});
  ACTION_RESULT Execute() override;

 private:
  FocusType type;
  std::function<FocusInfo()> info;
  std::function<ACTION_RESULT(int)> GetResult;
  ActionCommand::Condition m_when;
};

// Acts on the entry of a list that `getIndex` names at the press.
class UISelectCommand final : public KeyCommand {
 public:
  UISelectCommand(std::function<int()> getIndex, std::function<ACTION_RESULT(int)> select,
                  ActionCommand::Condition when = {})
      : getIndex(std::move(getIndex)), GetResult(std::move(select)), m_when(std::move(when)) {}
  ACTION_RESULT Execute() override { return !m_when || m_when() ? GetResult(getIndex()) : ACTION_RESULT::FAILED; }

 private:
  std::function<int()> getIndex;
  std::function<ACTION_RESULT(int)> GetResult;
  ActionCommand::Condition m_when;
};

// The seconds between the repeats of a held key. The last goes on for as long as the key is held.
struct HoldCommandIntervalSO {
  std::vector<float> intervals{0.4f, 0.2f, 0.2f, 0.1f, 0.1f, 0.05f};

  RECORD_FIELDS(intervals)
};

// Repeats another command while the key is held.
class HoldKeyCommand final : public KeyCommand {
 public:
  // The repeats are a routine of `owner`.
  HoldKeyCommand(Ref<Component> owner, HoldCommandIntervalSO so, std::unique_ptr<KeyCommand> step);
  ~HoldKeyCommand() override { m_holding.Stop(); }

  ACTION_RESULT Execute() override;
  ACTION_RESULT Cancel() override;

 private:
  Routine Repeat();

  Ref<Component> m_owner;
  std::vector<float> intervals;
  std::unique_ptr<KeyCommand> m_step;
  Routine m_holding;
};

}  // namespace quellin
