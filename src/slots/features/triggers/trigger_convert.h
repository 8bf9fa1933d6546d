#pragma once

#include <utility>

#include "slots/features/triggers/trigger_base.h"

namespace quellin {

// Lets a reel window land on fake symbols and turns them into the result's with an effect: after the reels stopped
// (`End`), while they still spin (`Ing`, revealed by the machine's own states), or as an expansion, by its settings in
// order.
class TriggerConvert : public TriggerBase {
 public:
  void Describe(Fields& fields) override;

  const std::vector<TriggerConvertSetting>& Settings() const { return _settings; }
  void Make(Ref<SlotMachine> machine) override;
  Routine CreateEffect(Ref<SlotMachine> machine) override;
  Routine Action(Ref<SlotMachine> machine) override;
  // The `Ing` settings' reveal while the reels spin; the symbols reach the cells with `ActionIngEnd`.
  Routine ActionIng(Ref<SlotMachine> machine, bool isScreenFX);
  void ActionIngEnd(Ref<SlotMachine> machine);
  void Clear() override;

  // Cells of big symbols shown during the spin and not yet written to the cells.
  PendingSymbols _ingBigsymbols;

 protected:
  void OnStart() override;

  std::vector<TriggerConvertSetting> _settings;

 private:
  // The setting's full-screen effect, waited for when the setting says so.
  Routine ScreenEvent(Ref<SlotMachine> machine, int index);

  PendingChildren _ingBigsymbolChild;
  std::vector<std::pair<std::string, GridPos>> _ingSymbols;
};

// A convert trigger whose positions are the turn's convert list, whatever the reels landed on.
class TriggerMysteryConvert final : public TriggerConvert {
 public:
  void MakeTriggerItems(Ref<SlotMachine> machine, TriggerConvertSetting& setting, SymbolStrips& fakeStrips) override;
};

}  // namespace quellin
