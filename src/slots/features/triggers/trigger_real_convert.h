#pragma once

#include <optional>
#include <utility>

#include "slots/features/triggers/trigger_base.h"

namespace quellin {

// Shows the conversions that a turn reports: the reels land on the result, and the listed cells turn into the
// converted symbol, grouped into big symbols where the configured sizes fit. Machines call it from their own states,
// after the reels stopped or while they still spin.
class TriggerRealConvert final : public TriggerBase {
 public:
  void Describe(Fields& fields) override;

  // The engine's fake-strip step never needs it.
  void Make(Ref<SlotMachine> machine) override;
  void Make(Ref<SlotMachine> machine, std::optional<std::vector<ConvertInfo>> infos, eActionType type);
  Routine CreateEffect(Ref<SlotMachine> machine) override;
  // The current turn's conversions from `RandomGem` on.
  Routine Action(Ref<SlotMachine> machine) override;
  Routine Action(Ref<SlotMachine> machine, std::optional<std::vector<ConvertInfo>> infos, eActionType type);
  // The reels land on the converted symbols; only big symbols wait for `ActionIngEnd`.
  Routine ActionIng(Ref<SlotMachine> machine, std::optional<std::vector<ConvertInfo>> infos);
  void ActionIngEnd(Ref<SlotMachine> machine);
  void Clear() override;

  const TriggerConvertSetting& Setting() const { return *_setting; }

  PendingSymbols _ingBigsymbols;

 private:
  std::vector<TriggerSymbolSizeInfo> _bigsymbolInfos;
  std::optional<TriggerConvertSetting> _setting;
  std::optional<std::vector<ConvertInfo>> _infos;
  PendingChildren _ingBigsymbolChild;
};

}  // namespace quellin
