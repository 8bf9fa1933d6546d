#pragma once

#include "slots/features/triggers/trigger_base.h"

namespace quellin {

// Hides the cells of the turn's symbol pattern (its `Normal` conversions) while the reels land, then reveals the
// pattern with the screen's event effect and a conversion on each cell.
class TriggerSymbolPattern final : public TriggerBase {
 public:
  void Describe(Fields& fields) override;

  void Make(Ref<SlotMachine> machine) override;
  void MakeTriggerItems(Ref<SlotMachine> machine, TriggerConvertSetting& setting, SymbolStrips& fakeStrips) override;
  Routine CreateEffect(Ref<SlotMachine> machine) override;
  Routine Action(Ref<SlotMachine> machine) override;
  void Clear() override;

  const std::vector<TriggerConvertSetting>& Settings() const { return _settings; }

 private:
  std::vector<TriggerConvertSetting> _settings;
};

}  // namespace quellin
