/*
 * Builds the strips that the reels land on in place of the real result, then plays the conversions
 * on the standing cells. `Make` leads one working copy of the server strips through every setting
 * in order and publishes it at the end, while each setting keeps its own `triggerItems`. `Action`
 * later plays those items setting by setting, so `Make` has to come before it.
 */
#include "slots/features/triggers/trigger_symbol_pattern.h"

#include <algorithm>

#include "slots/engine/effects/machine_fx_manager.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

void TriggerSymbolPattern::Describe(Fields& fields) { OPTIONAL_FIELDS(_settings); }

void TriggerSymbolPattern::Make(Ref<SlotMachine> machine) {
  // Comes before the early return, so a turn without conversions leaves no items of an earlier
  // turn for `Action` to play.
  Clear();
  const SpinResult* turn = machine->Main()->GetTurn();
  if (!turn || turn->convert.empty()) {
    machine->fake_landing_strips = machine->server_landing_strips;
    return;
  }
  SymbolStrips grid = machine->server_landing_strips;
  for (TriggerConvertSetting& setting : _settings) {
    // The items are taken from the grid before `MakeFakeStrips` gets to work on it. The next
    // setting receives the grid as this one left it.
    MakeTriggerItems(machine, setting, grid);
    MakeFakeStrips(*machine, setting, grid);
  }
  machine->fake_landing_strips = std::move(grid);
}

void TriggerSymbolPattern::MakeTriggerItems(Ref<SlotMachine> machine, TriggerConvertSetting& setting,
                                            SymbolStrips& fakeStrips) {
  // Big symbols come first. The pattern's cells are added only if not yet listed, so a cell inside
  // a big symbol or named by two entries is not added again. Without a turn the big symbols alone
  // remain.
  std::vector<GridPos> positions = MakeBigSymbol(*machine, setting.oriSymbols, fakeStrips);
  if (const SpinResult* turn = machine->Main()->GetTurn()) {
    for (const ConvertInfo& info : turn->convert) {
      if (info.type != eConvertType::Normal) continue;
      for (const GridPos& pos : SlotUtils::BitToPosSymbol(info.convertPos)) {
        if (std::ranges::find(positions, pos) == positions.end()) positions.push_back(pos);
      }
    }
  }
  // A mask that names cells outside the grid gives no items there.
  AppendItems(setting, positions, fakeStrips);
}

Routine TriggerSymbolPattern::CreateEffect(Ref<SlotMachine>) { co_await NextFrame(); }

Routine TriggerSymbolPattern::Action(Ref<SlotMachine> machine) {
  const Ref<ScreenFXManager> screen = machine->Main()->Resource()->screenFXManager();
  // stays valid: the settings come from the content and are never resized; the trigger goes with its machine
  for (TriggerConvertSetting& setting : _settings) {
    // Skipping here also saves the screen effect, which would otherwise announce a setting with
    // nothing to convert.
    if (setting.triggerItems.empty()) continue;
    // Awaited, so the cells convert only after the screen effect has finished. Without a screen
    // manager they convert straight away.
    if (screen) co_await Start(screen->DoEvent(eFXType::GameEvent, true, {}, {}, {}));
    co_await EffectConvertOnCells(machine, &setting);
  }
}

void TriggerSymbolPattern::Clear() {
  for (TriggerConvertSetting& setting : _settings) setting.triggerItems.clear();
}

REGISTER_COMPONENT(TriggerSymbolPattern);

}  // namespace quellin
