/*
 * Finds symbols that have to walk, holds an effect on them and then tweens them by one cell. The
 * list `_moveSymbols` links the steps: `Make` fills it from the window's end strips, and
 * `CreateEffect` and `Action` read it without changing it. `TakeInfo` empties it into the caller's
 * variable and `GiveInfo` sets it from outside, which is how it passes from one window's trigger
 * to another's.
 */
#include "slots/features/triggers/trigger_move.h"

#include "slots/engine/effects/symbol_fx_manager.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_tween.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

namespace {

// Rows count upward, so `Up` adds one to y: from {2, 1}, `Left` gives {1, 1} and `Up` gives {2,
// 2}. The result is not checked against the grid; `Action` does that with `IsOnGrid`.
GridPos Step(const InfoMoveSymbol& info) {
  switch (info.type) {
    case eMoveType::Left:
      return {info.pos.x - 1, info.pos.y};
    case eMoveType::Right:
      return {info.pos.x + 1, info.pos.y};
    case eMoveType::Up:
      return {info.pos.x, info.pos.y + 1};
    case eMoveType::Down:
      return {info.pos.x, info.pos.y - 1};
    case eMoveType::None:
      break;
  }
  return {0, 0};
}

// The bottom margin rows count as on the grid, the top ones do not.
bool IsOnGrid(const SlotMachine& machine, GridPos target) {
  if (target.x < 0 || target.x >= machine.ReelCount()) return false;
  const Ref<Reel> reel = machine.getReel(target.x);
  // With a bottom margin of 1 and 3 rows, y from -1 to 2 passes and 3 does not.
  return reel && target.y >= -reel->m_margin_bottom && target.y < reel->RowCount();
}

}  // namespace

void TriggerMove::Describe(Fields& fields) { OPTIONAL_FIELDS(_moveInfos); }

void TriggerMove::Make(Ref<SlotMachine> machine) {
  std::vector<InfoMoveSymbol> found;
  const SymbolStrips& strips = machine->end_strips;
  for (const InfoMoveSymbol& info : _moveInfos) {
    for (int x = 0; x < std::ssize(strips); ++x) {
      for (int y = 0; y < std::ssize(strips[x]); ++y) {
        const std::string& name = strips[x][y];
        if (!Contains(name, info.symbolName)) continue;
        const std::string anchor = SlotUtils::CommandToCoord(name);
        // Keeps the full name from the strip, not the configured one, because `Action` hands it to
        // `AddOverlaySymbol`. A name that carries an anchor coordinate is recorded at that anchor;
        // otherwise the scanned cell is its position.
        found.push_back({info.type, name, anchor.empty() ? GridPos{x, y} : SlotUtils::StringToCoords(anchor)});
      }
    }
  }
  // The list is replaced as a whole. When nothing matched it is set but empty, and `IsCheck` is
  // false for that just as for an unset one.
  _moveSymbols = std::move(found);
}

Routine TriggerMove::CreateEffect(Ref<SlotMachine> machine) {
  if (!IsCheck()) co_return;
  const Ref<SymbolFXManager> effects = machine->SymbolFX();
  float last = 0;
  for (const InfoMoveSymbol& info : *_moveSymbols) {
    // The effects all start in this loop before the single wait below, so they run side by side.
    // Without an effect manager the wait is zero.
    if (effects) last = effects->CreateEffectHold(machine->getParentCell(info.pos), machine->getSymbol(info.pos), {});
  }
  co_await Delay(last);
}

Routine TriggerMove::Action(Ref<SlotMachine> machine) {
  if (!IsCheck()) co_return;
  // At normal speed a move is over after 0.2 + 0.5 = 0.7 seconds, at the other speeds after 0.1 +
  // 0.2 = 0.3 seconds.
  const bool normal = machine->Main()->IsFast == eSlotFast::Normal;
  const Seconds delay = normal ? 0.2s : 0.1s;
  const Seconds duration = normal ? 0.5s : 0.2s;
  const Ref<OverlayManager> overlays = machine->Overlays();
  for (const InfoMoveSymbol& info : *_moveSymbols) {
    const GridPos target = Step(info);
    Ref<SlotSymbol> symbol = machine->getSymbol(info.pos);
    const Ref<Cell> cell = machine->getParentCell(info.pos);
    if (!symbol || !cell) continue;
    if (IsOnGrid(*machine, target)) {
      // A symbol of the reel stays; a copy over it walks.
      if (symbol->IsUndefineOverlayCoord() && overlays)
        symbol = overlays->AddOverlaySymbol(info.symbolName, cell, true);
      const Ref<Cell> to = machine->getCell(target);
      if (!symbol || !to) continue;
      // The routine ends without waiting for the tween, so the completion callback captures by
      // value; references to these locals would dangle by then.
      SlotTween::TweenMove(symbol->Object(), to->GetWorldPosition(), duration)
          .SetDelay(delay)
          .SetEase(Ease::InOutBack)
          .OnComplete(this, [symbol, to, target] {
            // The symbol's coordinates change only on arrival. While the tween runs it still
            // carries the old ones.
            symbol->m_overlay_coord = symbol->m_child_coord = target;
            symbol->Object()->SetPosition(to->GetWorldPosition());
          });
      continue;
    }
    // Off the grid there is no cell to aim at, so this branch moves the symbol by a local offset
    // built from the size of the cell it leaves.
    const Vec2 size = cell->CellSize();
    const Vec3 offset{target.x != info.pos.x ? size.x * static_cast<float>(target.x) : static_cast<float>(target.x),
                      target.y != info.pos.y ? size.y * static_cast<float>(target.y) : static_cast<float>(target.y), 0};
    SlotTween::TweenLocalMove(symbol->Object(), symbol->Object()->LocalPosition() + offset, duration)
        .SetDelay(delay)
        .SetEase(Ease::InOutBack)
        .OnComplete(this, [overlays, symbol] {
          // The qualified call picks the `SymbolManager` version of `DestroySymbol` explicitly,
          // with no virtual dispatch to a derived one.
          if (overlays) overlays->SymbolManager::DestroySymbol(symbol);
        });
  }
}

// The caller gets an empty list, not an unset one, when nothing is held. The reset then makes
// `IsCheck` false here, so the same symbols cannot be walked by both windows.
void TriggerMove::TakeInfo(std::optional<std::vector<InfoMoveSymbol>>& infos) {
  infos = _moveSymbols.value_or(std::vector<InfoMoveSymbol>{});
  _moveSymbols.reset();
}

void TriggerMove::GiveInfo(Ref<SlotMachine>, std::vector<InfoMoveSymbol> infos) { _moveSymbols = std::move(infos); }

REGISTER_COMPONENT(TriggerMove);

}  // namespace quellin
