#pragma once

#include <memory>
#include <string>
#include <vector>

#include "slots/features/triggers/trigger_base.h"

namespace quellin {

// Finds blocks of the machine's big symbols in the result and lets the reels land on each as one big symbol: an
// anchor cell and child cells. It also answers the size of a symbol for the spin-strip triggers.
class TriggerBigsymbol final : public TriggerBase {
 public:
  void Describe(Fields& fields) override;

  // (0, 0) for a symbol it does not know.
  GridPos GetSize(const std::string& symbolName) const;
  void Make(Ref<SlotMachine> machine) override;
  Routine CreateEffect(Ref<SlotMachine> machine) override;
  Routine Action(Ref<SlotMachine> machine) override;
  void Clear() override {}
  // A block anchored at its lower-left cell (x, y), or at its upper-left one.
  void AddBigsymbolTop(int x, int y, SymbolStrips& strips, std::vector<std::vector<bool>>& isChange) const;
  void AddBigsymbolBottom(int x, int y, SymbolStrips& strips, std::vector<std::vector<bool>>& isVisit) const;

 private:
  void AddBigsymbol(int x, int y, bool isTop, SymbolStrips& strips, std::vector<std::vector<bool>>& marks) const;

  std::vector<TriggerSymbolSizeInfo> _bigsymbols;
  GridPos startPos;
};

// The strip sets the reels of a window scroll through while they spin, one set for each pass of a reel's cells,
// built on the first spin and kept.
class TriggerSpinStrips : public Component {
 public:
  using StripSets = std::vector<SymbolStrips>;

  void Describe(Fields& fields) override;
  virtual std::shared_ptr<const StripSets> MakeStrips(Ref<SlotMachine> machine) = 0;

 protected:
  std::shared_ptr<StripSets> _result;
  int _repeatCount = 1;
};

// Big symbols spin by: once one is drawn it fills the rest of its reel's stretch.
class TriggerSpinStripsBigsymbol final : public TriggerSpinStrips {
 public:
  std::shared_ptr<const StripSets> MakeStrips(Ref<SlotMachine> machine) override;
  // Rows [s, e) of every reel.
  void Make(Ref<SlotMachine> machine, int s, int e, SymbolStrips& strips);
};

// One big symbol runs across the colossal reels.
class TriggerSpinStripsColossal final : public TriggerSpinStrips {
 public:
  void Describe(Fields& fields) override;
  std::shared_ptr<const StripSets> MakeStrips(Ref<SlotMachine> machine) override;
  // Rows [s, e) of every reel; the colossal symbol it ended with.
  std::string Make(Ref<SlotMachine> machine, const std::string& remove, int s, int e, SymbolStrips& strips);

 private:
  std::vector<bool> _isColossalReel;
};

// The convert trigger's fake symbols spin in place of the symbols they will reveal.
class TriggerSpinStripsConvert final : public TriggerSpinStrips {
 public:
  std::shared_ptr<const StripSets> MakeStrips(Ref<SlotMachine> machine) override;
};

// Strips for a colossal middle block, and the spin counts of its reels.
class TriggerColossalReel final : public Component {
 public:
  void Describe(Fields& fields) override;

  void MakeStrips(Ref<SlotMachine> machine, std::vector<SymbolStrip>& colossalStrips);
  void Action(Ref<SlotMachine> machine);

 private:
  std::vector<int> reelSpinCount;
};

}  // namespace quellin
