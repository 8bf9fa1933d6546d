/*
 * Turns a list of conversions into trigger items and plays them, either on standing reels or
 * during the spin. Both ways go through the three-argument `Make`, which decodes the masks, groups
 * big symbols and fills `_setting` for the effect routines. `Action` then plays on the cells.
 * `ActionIng` also rewrites the server strips and hands them to the reels, and collects big
 * symbols in `_ingBigsymbols` and `_ingBigsymbolChild`, so `ActionIngEnd` has to follow it to
 * commit them.
 */
#include "slots/features/triggers/trigger_real_convert.h"

#include <algorithm>

#include "slots/engine/root/slot_main.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

namespace {

// The positions of an entry, reels in order and the higher rows first within a reel.
std::vector<GridPos> PositionsOf(const ConvertInfo& info) {
  // Each element of `convertPos` is one reel's bit mask, with bit y for row y. A mask of 5 for
  // reel 0 has bits 0 and 2 set and gives {0, 2}, then {0, 0}.
  std::vector<GridPos> positions;
  for (int x = 0; x < std::ssize(info.convertPos); ++x) {
    for (int y = 31; y >= 0; --y) {
      if (info.convertPos[x] & (1u << y)) positions.push_back({x, y});
    }
  }
  return positions;
}

}  // namespace

void TriggerRealConvert::Describe(Fields& fields) { OPTIONAL_FIELDS(_bigsymbolInfos, _setting); }

void TriggerRealConvert::Make(Ref<SlotMachine>) {}

void TriggerRealConvert::Make(Ref<SlotMachine> machine, std::optional<std::vector<ConvertInfo>> infos,
                              eActionType type) {
  // Has to come first: it makes sure `_setting` exists before it is dereferenced below, and it
  // drops the old items even when no list was passed.
  Clear();
  _infos = std::move(infos);
  if (!_infos) return;
  _setting->oriSymbols = _bigsymbolInfos;
  _setting->actionType = type;
  // A copy, so that the converted names reach the items without touching the server strips.
  SymbolStrips landing = machine->server_landing_strips;
  // Has the shape of the landing strips but starts blank. A name stands only where something was
  // converted, and a blank means that the cell keeps its landing symbol.
  SymbolStrips names(landing.size());
  for (size_t x = 0; x < landing.size(); ++x) names[x].resize(landing[x].size());
  std::vector<GridPos> positions;
  for (const ConvertInfo& info : *_infos) {
    for (const GridPos& p : PositionsOf(info)) {
      // A mask may name cells the window has not.
      if (!IsInGrid(names, p)) continue;
      const Ref<Reel> reel = machine->getReel(p.x);
      names[p.x][p.y] = reel ? reel->DynamicKey(info.symbolName) : info.symbolName;
      positions.push_back(p);
    }
  }
  // The positions from the big symbols lead the list and the remaining cells follow. The search
  // keeps a cell from entering twice, whether a big symbol already listed it or two entries name
  // it.
  std::vector<GridPos> items = MakeBigSymbol(*machine, _setting->oriSymbols, names);
  for (const GridPos& p : positions) {
    if (std::ranges::find(items, p) == items.end()) items.push_back(p);
  }
  for (size_t x = 0; x < names.size(); ++x) {
    for (size_t y = 0; y < names[x].size(); ++y) {
      if (!names[x][y].empty()) landing[x][y] = names[x][y];
    }
  }
  AppendItems(*_setting, items, landing);
  // Takes the server strips, not the merged `landing`, so the fake strips show the result before
  // the conversion.
  machine->fake_landing_strips = machine->server_landing_strips;
}

Routine TriggerRealConvert::CreateEffect(Ref<SlotMachine>) { co_await NextFrame(); }

Routine TriggerRealConvert::Action(Ref<SlotMachine> machine) {
  std::vector<ConvertInfo> infos;
  if (const SpinResult* turn = machine->Main()->GetTurn()) {
    for (const ConvertInfo& info : turn->convert) {
      // The comparison takes in `RandomGem` and every type with a higher value. The list handed on
      // is set even when it stays empty, so `Make` does not return early.
      if (info.type >= eConvertType::RandomGem && !info.convertPos.empty()) infos.push_back(info);
    }
  }
  co_await Action(machine, std::move(infos), eActionType::End);
}

Routine TriggerRealConvert::Action(Ref<SlotMachine> machine, std::optional<std::vector<ConvertInfo>> infos,
                                   eActionType type) {
  Make(machine, std::move(infos), type);
  if (_infos) co_await EffectConvertOnCells(machine, &*_setting);
}

Routine TriggerRealConvert::ActionIng(Ref<SlotMachine> machine, std::optional<std::vector<ConvertInfo>> infos) {
  // Runs before the server strips are rewritten below, so the fake strips it copies still hold the
  // unconverted names.
  Make(machine, std::move(infos), eActionType::Ing);
  if (!_infos) co_return;
  SymbolStrips& strips = machine->server_landing_strips;
  for (const ConvertInfo& info : *_infos) {
    for (const GridPos& p : PositionsOf(info)) {
      // Where two entries name the same cell, the later one wins.
      if (IsInGrid(strips, p)) strips[p.x][p.y] = info.symbolName;
    }
  }
  for (int rid = 0; rid < std::ssize(strips); ++rid) {
    if (const Ref<Reel> reel = machine->getReel(rid)) reel->SetConvertStopStrips(strips[rid]);
  }
  // The reel lands on the converted name: the overlay only stands in until then.
  co_await EffectConvertSpinning(machine, &*_setting, &_ingBigsymbols, &_ingBigsymbolChild,
                                 {this, [machine](const TriggerConvertCallback& at) {
                                    const Ref<OverlayManager> overlays = machine->Overlays();
                                    if (overlays && at.cell && !overlays->FindOverlaySymbol(at.pos)) {
                                      overlays->AddOverlaySymbol(at.symbolName, at.cell, false);
                                    }
                                  }});
}

void TriggerRealConvert::ActionIngEnd(Ref<SlotMachine> machine) {
  CommitBigsymbols(machine, _ingBigsymbols, _ingBigsymbolChild);
}

void TriggerRealConvert::Clear() {
  // `Setting` dereferences this value unchecked, so unless the content supplied one, `Clear` or
  // the longer `Make` must run before it is read. An existing setting is kept and loses only its
  // items.
  if (!_setting) _setting.emplace();
  _setting->triggerItems.clear();
}

REGISTER_COMPONENT(TriggerRealConvert);

}  // namespace quellin
