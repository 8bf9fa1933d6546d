/*
 * Reveals the symbols behind the fakes a window landed on, at spin end or while the reels still
 * turn. `Make` runs the settings in order over one working copy of the server's landing strips,
 * leaves trigger items in the settings and hands the finished copy to the machine. `Action` plays
 * the `End` settings itself and, for others with items, calls `ActionIngEnd`. That call writes out
 * what `ActionIng` gathered in the pending lists during the spin, so `ActionIng` has to come
 * before it.
 */
#include "slots/features/triggers/trigger_convert.h"

#include <algorithm>

#include "slots/engine/effects/machine_fx_manager.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

namespace {

// `seen` covers one source list only, so a name that `to` already holds from elsewhere is still
// appended.
void AppendOnce(std::vector<std::string>& to, std::vector<std::string>& seen, const std::string& name) {
  if (std::ranges::find(seen, name) != seen.end()) return;
  seen.push_back(name);
  to.push_back(name);
}

}  // namespace

void TriggerConvert::Describe(Fields& fields) { OPTIONAL_FIELDS(_settings); }

// Adds both the original and the changed names to the names to remove, with duplicates dropped
// within each list but not between them: originals A, A, B and changed B, C append A, B, B, C.
void TriggerConvert::OnStart() {
  for (TriggerConvertSetting& setting : _settings) {
    std::vector<std::string> seen;
    for (const TriggerSymbolSizeInfo& info : setting.oriSymbols)
      AppendOnce(setting.removeSymbolNames, seen, info.symbolName);
    seen.clear();
    for (const std::string& name : setting.chgSymbolNames) AppendOnce(setting.removeSymbolNames, seen, name);
  }
}

void TriggerConvert::Make(Ref<SlotMachine> machine) {
  // Items are appended to the settings, so those of the previous spin must go first or they would
  // be revealed again.
  Clear();
  SymbolStrips fake = machine->server_landing_strips;
  // The settings share `fake`, so their order matters: a later one works on strips that earlier
  // ones may have altered.
  for (TriggerConvertSetting& setting : _settings) {
    MakeTriggerItems(machine, setting, fake);
    MakeFakeStrips(*machine, setting, fake);
  }
  machine->fake_landing_strips = std::move(fake);
}

Routine TriggerConvert::CreateEffect(Ref<SlotMachine>) { co_await NextFrame(); }

// The effect type is 100 plus the setting's index, so the third setting plays type 102; reordering
// the settings changes their effects. Without `isDelayScreenFX` the routine returns while the
// event is still playing.
Routine TriggerConvert::ScreenEvent(Ref<SlotMachine> machine, int index) {
  const Ref<ScreenFXManager> screen = machine->Main()->Resource()->screenFXManager();
  if (!screen) co_return;
  const TriggerConvertSetting& setting = _settings[index];
  const Routine event = Start(screen->DoEvent(static_cast<eFXType>(100 + index), true, {}, {}, {}));
  if (setting.isDelayScreenFX) co_await event;
}

Routine TriggerConvert::Action(Ref<SlotMachine> machine) {
  if (machine->spinType == eReelSpinType::OneByOne) {
    machine->fake_landing_strips = machine->Main()->ReOneByOneStrips(machine->fake_landing_strips);
  }
  for (int i = 0; i < std::ssize(_settings); ++i) {
    // stays valid: the settings come from the content and are never resized; the trigger goes with its machine
    TriggerConvertSetting& setting = _settings[i];
    if (setting.triggerItems.empty()) continue;
    // These were shown during the spin, so only the pending symbols are left to write. Several
    // such settings may call this in one pass; the first call already takes all of `_ingSymbols`.
    if (setting.actionType != eActionType::End) {
      ActionIngEnd(machine);
      continue;
    }
    co_await ScreenEvent(machine, i);
    co_await EffectConvertOnCells(machine, &setting);
  }
}

Routine TriggerConvert::ActionIng(Ref<SlotMachine> machine, bool isScreenFX) {
  if (machine->spinType == eReelSpinType::OneByOne) {
    machine->fake_landing_strips = machine->Main()->ReOneByOneStrips(machine->fake_landing_strips);
  }
  for (int i = 0; i < std::ssize(_settings); ++i) {
    // stays valid: the settings come from the content and are never resized; the trigger goes with its machine
    TriggerConvertSetting& setting = _settings[i];
    if (setting.actionType != eActionType::Ing || setting.triggerItems.empty()) continue;
    if (isScreenFX) co_await ScreenEvent(machine, i);
    co_await EffectConvertSpinning(machine, &setting, &_ingBigsymbols, &_ingBigsymbolChild,
                                   {this, [this, machine](const TriggerConvertCallback& at) {
                                      // The cell itself keeps its symbol for now; the name and
                                      // position wait here for `ActionIngEnd`.
                                      _ingSymbols.emplace_back(at.symbolName, at.pos);
                                      const Ref<OverlayManager> overlays = machine->Overlays();
                                      // An overlay already at this position is left as it is, so a
                                      // cell revealed twice does not get a second one.
                                      if (overlays && at.cell && !overlays->FindOverlaySymbol(at.pos)) {
                                        overlays->AddOverlaySymbol(at.symbolName, at.cell, true);
                                      }
                                    }});
  }
}

void TriggerConvert::ActionIngEnd(Ref<SlotMachine> machine) {
  CommitBigsymbols(machine, _ingBigsymbols, _ingBigsymbolChild);
  // The list is moved out before the loop, so it is already empty while the symbols are written
  // and a repeated call writes none of them again.
  for (const auto& [name, pos] : std::exchange(_ingSymbols, {})) machine->convertSymbol(pos, name, "");
}

// Drops only the trigger items. Symbols waiting in the pending lists stay until `ActionIngEnd`.
void TriggerConvert::Clear() {
  for (TriggerConvertSetting& setting : _settings) setting.triggerItems.clear();
}

// `TriggerConvert::Make` calls this for each setting. The setting's own symbols are not consulted,
// so each setting receives the turn's full list; without a turn it gets no items and nothing is
// revealed.
void TriggerMysteryConvert::MakeTriggerItems(Ref<SlotMachine> machine, TriggerConvertSetting& setting,
                                             SymbolStrips& fakeStrips) {
  const SpinResult* turn = machine->Main()->GetTurn();
  if (!turn) return;
  for (const ConvertInfo& info : turn->convert) {
    for (const GridPos& pos : SlotUtils::BitToPosSymbol(info.convertPos)) {
      // A mask may name rows or reels the window has not.
      if (IsInGrid(fakeStrips, pos)) setting.triggerItems.push_back({info.symbolName, pos});
    }
  }
}

REGISTER_COMPONENT(TriggerConvert);
REGISTER_COMPONENT(TriggerMysteryConvert);

}  // namespace quellin
