#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "slots/features/widgets/ui_stack_progress.h"

namespace quellin {

class SlotMachine;

// Mirrors on its reel window the stack count that every turn reports, plays the landing effect of the symbols that
// count, feeds the window's stack widget and tells the machine when the required count is reached.
class TriggerStack final : public Component {
 public:
  void Describe(Fields& fields) override;

  eStackType StackType() const { return _stackType; }
  int Count() const { return _count; }
  int StackCount() const { return _stackCount; }
  void SetStackCount(int count) { _stackCount = count; }
  bool IsMatchStack() const { return _stackCount >= _count; }

  bool CheckStack(const std::string& symbolName) const;
  // Takes the turn's count when `type` is this stack's kind or `None`, and waits `delay` when there is any.
  Routine UpdateStack(Ref<SlotMachine> machine, eStackType type, float delay);
  void ClearStack(Ref<SlotMachine> machine, eStackType type);
  void ClearStack(Ref<SlotMachine> machine);
  // A landing stack's effect on every stack symbol of the result, then the count, waited for as long as the
  // longest effect.
  Routine UpdateLandingStackFX(Ref<SlotMachine> machine);

 private:
  static constexpr std::string_view _ufxKey = "ufx_stack";

  eStackType _stackType = eStackType::None;
  int _count = 0;
  std::vector<std::string> _symbolNames;
  int _stackCount = 0;
};

}  // namespace quellin
