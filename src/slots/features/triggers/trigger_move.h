#pragma once

#include <optional>
#include <string>
#include <vector>

#include "slots/features/triggers/trigger_base.h"
#include "slots/rules/client_logic_move.h"

namespace quellin {

// Symbols that landed in one spin step one cell their way when the next spin starts, and vanish off the grid. What
// walks is handed to the next window when the game switches windows.
class TriggerMove final : public TriggerBase {
 public:
  void Describe(Fields& fields) override;

  bool IsCheck() const override { return _moveSymbols && !_moveSymbols->empty(); }
  void Make(Ref<SlotMachine> machine) override;
  Routine CreateEffect(Ref<SlotMachine> machine) override;
  // Starts the moves and ends at once; they play as tweens.
  Routine Action(Ref<SlotMachine> machine) override;
  void Clear() override {}

  const std::optional<std::vector<InfoMoveSymbol>>& MoveSymbols() const { return _moveSymbols; }

 protected:
  void TakeInfo(std::optional<std::vector<InfoMoveSymbol>>& infos) override;
  void GiveInfo(Ref<SlotMachine> machine, std::vector<InfoMoveSymbol> infos) override;

 private:
  std::vector<InfoMoveSymbol> _moveInfos;
  std::optional<std::vector<InfoMoveSymbol>> _moveSymbols;
};

}  // namespace quellin
