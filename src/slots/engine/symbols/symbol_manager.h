#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "slots/engine/reels/cell.h"
#include "slots/engine/symbols/slot_memory_pool.h"

namespace quellin {

class Reel;
class SlotMachine;
class SlotSymbol;

// The live symbols of one reel, oldest first, and the only way they are made and removed.
class SymbolManager : public MemoryPoolObject {
 public:
  void Initialized(Ref<SlotMachine> machine) { m_machine = machine; }

  int GetSymbolCount() const { return static_cast<int>(m_symbols.size()); }
  // May be empty: a symbol that could not be made keeps its place.
  Ref<SlotSymbol> GetSymbol(int i) const { return m_symbols.at(i); }
  const std::vector<Ref<SlotSymbol>>& Symbols() const { return m_symbols; }

  // Not listed. None for an empty name or a name whose template the machine lacks, which is logged.
  Ref<SlotSymbol> CreateSymbolObject(Ref<Reel> reel, std::string_view symbol_name, Vec3 position, Vec3 angles,
                                     bool bLocal);
  Ref<SlotSymbol> CreateSymbolObject(Ref<Reel> reel, std::string_view symbol_name, Ref<SceneObject> target,
                                     bool bLocal);
  // Has the next ready step paint the named symbols, sharp and blurred, as they show on this reel, before a spin lands
  // them: a symbol that the reels do not show at rest, as a wild, was painted in the frames of the first spin that
  // brought it.
  void ReadyToDrawWhatLands(const std::vector<std::string>& symbol_names);
  // Listed, even when none, and behind the others; past `max` symbols the oldest goes.
  Ref<SlotSymbol> AddSymbols(Ref<Reel> reel, int max, std::string_view symbol_name, Vec3 position, Vec3 angles);
  bool ReplaceSymbol(Ref<SlotSymbol> sour, Ref<SlotSymbol> dest);
  bool DestroySymbol(int idx);
  bool DestroySymbol(Ref<SlotSymbol> symbol);
  void Clear();

 protected:
  Ref<SlotMachine> m_machine;
  std::vector<Ref<SlotSymbol>> m_symbols;

 private:
  // The template that copies of the symbol come from, without "prefab_"; none where the machine has none.
  std::optional<std::string> TemplateOf(const std::string& name) const;

  // The symbol of each copy handed out so far, so that a reused copy is not searched again.
  std::unordered_map<uint64_t, Ref<SlotSymbol>> _cacheSymbol;
};

// The symbols of a reel window that are drawn over cells rather than in them.
class OverlayManager final : public SymbolManager {
 public:
  Ref<SlotSymbol> AddOverlaySymbol(std::string_view symbol_name, Ref<Cell> cell, bool isUpdateInfo);
  Ref<SlotSymbol> FindOverlaySymbol(CellCoord coord) const;
  std::vector<Ref<SlotSymbol>> GetReelSymbols(int rid) const;
  bool IsFullReel(int rid, int maxCount) const;
  bool IsBigReel(int rid, int maxCount) const;
  void DestroySymbol(CellCoord coord);
  // Shows the symbols underneath again.
  void ClearAll();
};

}  // namespace quellin
