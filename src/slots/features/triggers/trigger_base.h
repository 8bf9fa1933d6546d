#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "slots/engine/reels/cell.h"
#include "slots/engine/reels/reel.h"

namespace quellin {

class SlotMachine;
struct InfoMoveSymbol;

// When a conversion shows: after the reels landed, while they spin, or as an expansion.
NAMED_ENUM(eActionType, End, Ing, Expand);

// A symbol and its size in cells: (reels, rows), 1x1 for a plain symbol.
struct TriggerSymbolSizeInfo {
  std::string symbolName;
  GridPos size{1, 1};

  bool IsBig() const { return size.x != 1 || size.y != 1; }

  RECORD_FIELDS(symbolName, size)
};

// A position a trigger converts, with the result symbol there. Two are equal when their positions are.
struct TriggerSymbolPosInfo {
  std::string symbolName;
  GridPos pos;

  friend bool operator==(const TriggerSymbolPosInfo& a, const TriggerSymbolPosInfo& b) { return a.pos == b.pos; }
};

// A named position; equal only when both name and position are.
struct TriggerSymbolNamePosInfo {
  std::string symbolName;
  GridPos pos;

  friend bool operator==(const TriggerSymbolNamePosInfo&, const TriggerSymbolNamePosInfo&) = default;
};

// What a conversion callback is told: the symbol to put in place, where, and the cell there.
struct TriggerConvertCallback {
  std::string symbolName;
  GridPos pos;
  Ref<Cell> cell;
};

// One rule of a converting trigger: which result symbols it hides behind which change symbols, and when it reveals
// them. `triggerItems` are the positions of the current spin.
struct TriggerConvertSetting {
  eActionType actionType = eActionType::End;
  bool isDelayScreenFX = true;
  std::vector<TriggerSymbolSizeInfo> oriSymbols;
  std::vector<std::string> chgSymbolNames;
  std::vector<std::string> removeSymbolNames;
  std::vector<TriggerSymbolPosInfo> triggerItems;

  RECORD_FIELDS(actionType, isDelayScreenFX, oriSymbols, chgSymbolNames, removeSymbolNames)
};

// x * 73856093 ^ y * 83492791 with 32-bit wrap-around, the hash of every set of cells.
struct GridPosHash {
  size_t operator()(GridPos pos) const;
};

// The shared machinery of the triggers that convert symbols: big symbols found in a grid of names, the positions a
// setting converts, the fake grid the reels land on, and the conversion effect that reveals the result. Grids are
// indexed [reel][row] like the window's `server_landing_strips`.
class TriggerBase : public Component {
 public:
  using OnConvert = Callback<void(const TriggerConvertCallback&)>;

  // Something to show.
  virtual bool IsCheck() const { return false; }
  // Prepares the trigger for the current result.
  virtual void Make(Ref<SlotMachine> machine) = 0;
  // The standing effect, over when the caller may go on.
  virtual Routine CreateEffect(Ref<SlotMachine> machine) = 0;
  // The visible action of the trigger.
  virtual Routine Action(Ref<SlotMachine> machine) = 0;
  // Forgets the spin.
  virtual void Clear() = 0;

  // The state that survives a switch of reel window, taken from this trigger; none when it carries nothing.
  template <class T>
  std::optional<std::vector<T>> ChangeInfo() {
    std::optional<std::vector<T>> infos;
    TakeInfo(infos);
    return infos;
  }
  // Takes over that state on the new window.
  template <class T>
  void SetPrevInfo(Ref<SlotMachine> machine, std::vector<T> infos) {
    GiveInfo(machine, std::move(infos));
  }

  virtual void MakeTriggerItems(Ref<SlotMachine> machine, TriggerConvertSetting& setting, SymbolStrips& fakeStrips);
  // Rewrites the big symbols of the grid into anchor and child forms; the cells it rewrote, anchors first.
  static std::vector<GridPos> MakeBigSymbol(const SlotMachine& machine, const std::vector<TriggerSymbolSizeInfo>& infos,
                                            SymbolStrips& bigSymbolStrips);
  // Puts change symbols, or random symbols of the reel, at the setting's positions.
  static void MakeFakeStrips(const SlotMachine& machine, const TriggerConvertSetting& setting,
                             SymbolStrips& fakeStrips);
  // Reveals the setting's positions; the callbacks put the symbols on the reels, and any may be empty.
  Routine EffectConvert(Ref<SlotMachine> machine, TriggerConvertSetting* setting, OnConvert onBigsymbol,
                        OnConvert onBigsymbolOverlay, OnConvert onBigsymbolChild, OnConvert onSymbol);
  void SetConvertDelay(bool isSymbol, bool isSymbolAfter) {
    _isConvertSymbolDelay = isSymbol;
    _isConvertSymbolAfterDelay = isSymbolAfter;
  }
  // The conversion effect of one symbol on one cell; converts at once without one.
  void CreateConvertSymbol(Ref<SlotMachine> machine, const std::string& symbolName, Ref<Cell> cell, OnConvert onSymbol,
                           Callback<> onRemove);

 protected:
  virtual void TakeInfo(std::optional<std::vector<CellInfo>>& /*infos*/) {}
  virtual void TakeInfo(std::optional<std::vector<InfoMoveSymbol>>& /*infos*/) {}
  virtual void GiveInfo(Ref<SlotMachine> /*machine*/, std::vector<CellInfo> /*infos*/) {}
  virtual void GiveInfo(Ref<SlotMachine> /*machine*/, std::vector<InfoMoveSymbol> /*infos*/) {}

  // `EffectConvert` with the callbacks that put the result straight on the cells: plain and anchor symbols
  // replaced, an overlay over a formed big symbol, each child cell told its anchor.
  Routine EffectConvertOnCells(Ref<SlotMachine> machine, TriggerConvertSetting* setting);
  using PendingSymbols = std::vector<std::pair<std::string, GridPos>>;
  using PendingChildren = std::vector<std::pair<Ref<Cell>, std::string>>;
  // `EffectConvert` while the reels spin: a formed big symbol stands as an overlay, and its cells wait in the lists
  // until `CommitBigsymbols`; `onSymbol` is the caller's.
  Routine EffectConvertSpinning(Ref<SlotMachine> machine, TriggerConvertSetting* setting, PendingSymbols* symbols,
                                PendingChildren* children, OnConvert onSymbol);
  // Writes the waiting big symbols into the cells, anchors and children first, then the children's anchors.
  static void CommitBigsymbols(Ref<SlotMachine> machine, PendingSymbols& symbols, PendingChildren& children);
  // Puts the symbol over the cell.
  OnConvert OverlayOnCell(Ref<SlotMachine> machine);

  // A big symbol's child cell learns its anchor, "{x,y}", and so does the symbol now on it.
  static void SetChildCoord(Ref<Cell> cell, const std::string& coord);

  // Appends the positions to the setting's items, with the names the grid holds there. Positions outside the grid
  // are left out.
  static void AppendItems(TriggerConvertSetting& setting, const std::vector<GridPos>& positions,
                          const SymbolStrips& strips);

  // A pause after each two-stage conversion, and a sound for every conversion effect.
  bool _isConvertSymbolDelay = true;
  // A pause after all plain conversions of a setting.
  bool _isConvertSymbolAfterDelay = true;
};

// Whether (x, y) indexes the grid.
bool IsInGrid(const SymbolStrips& strips, GridPos pos);

}  // namespace quellin
