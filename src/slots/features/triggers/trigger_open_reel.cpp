/*
 * Swaps the closed tile in and out on the two sides of `_reelCount`. With 5 reels and a count of
 * 3, opening works on reels 0 to 2 and closing on reels 3 and 4. Opening converts each cell from
 * an effect's callback and takes time, while closing converts at once.
 */
#include "slots/features/triggers/trigger_open_reel.h"

#include "slots/engine/effects/symbol_fx_manager.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/window/slot_machine.h"

namespace quellin {

void TriggerOpenReel::Describe(Fields& fields) { OPTIONAL_FIELDS(_reelCount, _isOpen); }

Routine TriggerOpenReel::ShowOpenReel(Ref<SlotMachine> machine) {
  // The flag gates opening only; `HideOpenReel` does not look at it.
  if (!_isOpen) co_return;
  const Ref<SlotMain> main = machine->Main();
  const Ref<SymbolFXManager> effects = machine->SymbolFX();
  const std::string key(_ufxKey);
  bool opened = false;
  for (int rid = 0; rid < _reelCount; ++rid) {
    const Ref<Reel> reel = machine->getReel(rid);
    if (!reel) continue;
    // The cells as they stand: a change of the reel's rows meanwhile builds its list anew.
    const std::vector<Ref<Cell>> cells = reel->Cells();
    for (const Ref<Cell>& cell : cells) {
      if (!cell || !cell->ChildSymbol() || cell->ChildSymbol()->m_symbol_name != kClosed) continue;
      opened = true;
      // When the reel offers no symbol, the name falls back to the closed tile.
      const std::string name = reel->RandomSymbol({std::string(kClosed)}).value_or(std::string(kClosed));
      const bool normal = main->IsFast == eSlotFast::Normal;
      // Outside normal speed the cells open without a pause between them, so the sound is
      // requested only while it is not already playing.
      const bool isSound = normal || !main->Resource()->IsPlayingSound(key);
      // Without the effect the cell stays closed.
      if (effects) {
        effects->CreateObject(key, cell, nullptr, true, isSound, false,
                              {this, [machine, cell, name] { machine->convertSymbol(cell->Coord(), name, ""); }});
      }
      // At normal speed six closed cells take 0.6 seconds here, before the closing second below.
      // The speed is read anew for each cell, so a change midway takes effect at the next one.
      if (normal) co_await Delay(0.1s);
    }
  }
  // Skipped when no closed cell was found, so a window that is already open causes no pause.
  if (opened) co_await Delay(1s);
}

void TriggerOpenReel::HideOpenReel(Ref<SlotMachine> machine) {
  for (int rid = _reelCount; rid < machine->ReelCount(); ++rid) {
    const Ref<Reel> reel = machine->getReel(rid);
    if (!reel) continue;
    for (const Ref<Cell>& cell : reel->Cells()) {
      if (cell->ChildSymbol() && cell->ChildSymbol()->m_symbol_name != kClosed) {
        machine->convertSymbol(cell->Coord(), std::string(kClosed), "");
      }
    }
  }
}

REGISTER_COMPONENT(TriggerOpenReel);

}  // namespace quellin
