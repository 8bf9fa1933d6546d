#pragma once

#include <string>
#include <vector>

#include "slots/features/triggers/trigger_base.h"

namespace quellin {

class HoldCellFX;

// Keeps cells of a reel window from one spin to the next: reels whose held cells fill them stand still, held cells
// show a copy of their symbol with the hold effect, and each carries how often it was held (`CellInfo.HoldCount`).
// The base holds nothing by itself; it only takes over the cells carried from another window. Its kinds decide at
// spin end what to hold.
class TriggerHold : public TriggerBase {
 public:
  NAMED_ENUM(eHoldType, Reel, Symbol, Cell);
  NAMED_ENUM(eHoldWinSymbolType, Default, N, H, W);

  void Describe(Fields& fields) override;

  const std::vector<Ref<Cell>>& GetHoldCells() const { return _holdCells; }
  bool IsCheck() const override { return !_holdCells.empty(); }
  void Make(Ref<SlotMachine> machine) override;
  Routine CreateEffect(Ref<SlotMachine> machine) override;
  // Puts the reels of held cells on hold, for the `Reel` kind of hold.
  Routine Action(Ref<SlotMachine> machine) override;
  void Clear() override;
  // The reel is held and must not spin.
  virtual bool CheckReel(const Reel& reel, const SlotMachine& machine) const;
  // Stops holding the cell there; its count stays.
  void Remove(GridPos coord);

 protected:
  void TakeInfo(std::optional<std::vector<CellInfo>>& infos) override;
  void GiveInfo(Ref<SlotMachine> machine, std::vector<CellInfo> infos) override;

  // Holds the cell, once.
  void Add(Ref<Cell> cell);
  bool IsHeld(const Cell& cell) const;
  bool IsFirstCellHeld(const Reel& reel) const;
  int HeldOnReel(int rid) const;
  static std::string ClassText(eHoldWinSymbolType type);

  eHoldType _holdType = eHoldType::Reel;
  std::vector<Ref<Cell>> _holdCells;
};

// Holds the cells of winning lines that show a symbol class, and optionally a wild; big symbols whole.
class TriggerHoldWin final : public TriggerHold {
 public:
  void Describe(Fields& fields) override;
  void Make(Ref<SlotMachine> machine) override;

 private:
  eHoldWinSymbolType _holdSymbolType = eHoldWinSymbolType::Default;
  std::vector<std::string> _checkWildSymbols;
  bool _isSameClear = true;
};

// After a spin without wins, holds the cells of a symbol class when enough of them show.
class TriggerHoldLose final : public TriggerHold {
 public:
  void Describe(Fields& fields) override;
  void Make(Ref<SlotMachine> machine) override;

 private:
  eHoldWinSymbolType _holdSymbolType = eHoldWinSymbolType::Default;
  int _checkCount = 0;
};

// Holds the cells of each winning line that has a wild, but the wilds.
class TriggerHoldClassicWinWild final : public TriggerHold {
 public:
  void Make(Ref<SlotMachine> machine) override;
};

// Holds the cells of its hold symbols, optionally only once a key symbol landed often enough.
class TriggerHoldSymbol final : public TriggerHold {
 public:
  struct HoldCheckKey {
    std::string key;
    int count = 0;
    std::vector<int> rid;  // the reels to count on; none for every reel

    RECORD_FIELDS(key, count, rid)
  };

  void Describe(Fields& fields) override;
  void Make(Ref<SlotMachine> machine) override;
  bool CheckReel(const Reel& reel, const SlotMachine& machine) const override;

 private:
  HoldCheckKey _holdCheckKey;
  std::vector<std::string> _holdSymbols;
  Ref<SlotMachine> _machine;
};

// One held cell of a bet level, with how often a hold symbol landed there and its counter on screen.
struct HoldCellInfo {
  int count = 1;
  GridPos coord;
  Ref<HoldCellFX> fx;
};

// Per bet level, the cells where a hold symbol landed, each with a counter that rises on every repeat landing; its
// clear action turns them all into one symbol.
class TriggerHoldCell final : public TriggerHold {
 public:
  void Describe(Fields& fields) override;
  void Make(Ref<SlotMachine> machine) override;
  Routine Action(Ref<SlotMachine> machine) override;
  Routine ActionClear(Ref<SlotMachine> machine);
  // The counters of the bet level now chosen.
  void ChangeBet(Ref<SlotMachine> machine);
  void Clear() override;

  const std::vector<HoldCellInfo>* LevelCells() const;

 private:
  std::vector<HoldCellInfo>* Level();

  std::vector<std::string> _holdSymbols;
  std::string _convertSymbol;
  std::optional<std::vector<std::vector<HoldCellInfo>>> _levelCells;
  int _actionClearBetLevel = -1;
  Ref<SlotMachine> _machine;
};

}  // namespace quellin
