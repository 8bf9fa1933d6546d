/*
 * Replaces a reel's symbols without scrolling: the old ones leave the window, the routine waits
 * until the stop strips are filled, and the result drops in from above the last cell. Both kinds
 * ask BeginSpin whether a spin may start and hand over to DoStop for the landing; they differ in
 * how the old symbols go. The status and the stop strips, kept in the base class, steer the
 * routines from outside.
 */
#include "slots/engine/reels/reel_cascade.h"

#include "core/debug.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_tween.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"

namespace quellin {

bool Reel_Cascade::BeginSpin(ReelSpinCallbacks& callbacks, bool* isHeld) {
  reelValue = GetReelSettingValue();
  *isHeld = false;
  switch (m_cur_status) {
    case eReelStatus::ready_nearmiss:
    case eReelStatus::spin_nearmiss:
      // A near-miss status goes on as it is: the snap flag and the summed acceleration keep their
      // values.
      return true;
    case eReelStatus::hold:
      m_cur_status = eReelStatus::stop;
      callbacks.onStop();
      *isHeld = true;
      return true;
    case eReelStatus::ready:
      _isSnap = false;
      AccumAccelerateSpeed = 0;
      m_cur_status = eReelStatus::spin;
      return true;
    default:
      Debug::LogWarning("Is Not Ready Status - {}", EnumName(m_cur_status));
      return false;
  }
}

Routine Reel_Cascade::DoSpin(ReelSpinCallbacks callbacks) {
  bool isHeld = false;
  if (!BeginSpin(callbacks, &isHeld)) co_return;
  if (isHeld) {
    // BeginSpin has reported the stop by now. A held reel lands nothing, so the wait gets an empty
    // callback instead of one that picks a first cell.
    if (callbacks.onWait) co_await callbacks.onWait(Callback<void(int)>());
    co_return;
  }
  const bool isNormal = m_machine->Main()->IsFast == eSlotFast::Normal;
  if (isNormal) co_await Delay(0.1f * static_cast<float>(rid));
  // Three cells 100 high give a fall of 300, which takes even the symbol on the last cell below
  // the first.
  const float fall = LastCell() ? LastCell()->CellSize().y * static_cast<float>(Cells().size()) : 0;
  auto pending = std::make_shared<int>(0);
  for (const Ref<SlotSymbol>& symbol : m_symbolManager->Symbols()) {
    if (!symbol) continue;
    symbol->SetActiveBlur(true);
    ++*pending;
    SetTweener(
        SlotTween::TweenLocalMove(symbol, symbol->Position() - Vec3(0, fall, 0), 0.4s).OnComplete(this, [pending] {
          --*pending;
        }));
  }
  co_await While([&] { return *pending > 0; });
  // Has to follow the wait, or symbols would be taken away in mid-fall.
  m_symbolManager->Clear();
  co_await DoStop(std::move(callbacks));
}

Routine Reel_Cascade::DoStop(ReelSpinCallbacks callbacks) {
  co_await While([&] { return !IsReciveStop(); });
  auto first = std::make_shared<int>(0);
  if (callbacks.onWait) {
    co_await callbacks.onWait({this, [first](int cid) { *first = cid; }});
  } else {
    co_await NextFrame();
  }
  // A copy, because the routine pauses below and the member can be cleared or refilled meanwhile.
  const SymbolStrip landing = m_stopStrips;
  co_await SetDynamicRow(static_cast<int>(landing.size()));
  // With 5 cells and a first cell of 2, entries 0 to 2 land on cells 2 to 4 and a fourth entry is
  // dropped.
  for (size_t i = 0; i + *first < Cells().size() && i < landing.size(); ++i) {
    const Ref<Cell> cell = Cells()[i + *first];
    // The start is one cell height above the last cell whichever cell the symbol is for;
    // RepositionSymbols later brings it down.
    const Vec3 start = LastCell()->Object()->LocalPosition() + Vec3(0, cell->CellSize().y, 0);
    const Ref<SlotSymbol> symbol =
        m_symbolManager->AddSymbols(this, MaxSymbolCount(), DynamicKey(landing[i]), start, Vec3(0));
    if (!symbol) {
      // The cell stays empty; the reel still lands and stops.
      Debug::LogError("Faild AddSymbol - Name:{}, Coord:{}", landing[i], cell->CoordString());
      LandingOnCell(cell, nullptr);
      continue;
    }
    callbacks.onSymbol(SpinSymbolInfo{false, cell->Coord(), symbol});
    symbol->SetActiveBlur(false);
    LandingOnCell(cell, symbol);
  }
  if (m_machine->Main()->IsFast == eSlotFast::Normal) co_await Delay(0.1f * static_cast<float>(rid));
  co_await RepositionSymbols({}, false);
  SetActiveBlurs(false);
  callbacks.onLanding(this);
  co_await Delay(0.5s);
  callbacks.onStop();
}

Routine Reel_CascadeRemove::DoSpin(ReelSpinCallbacks callbacks) {
  bool isHeld = false;
  if (!BeginSpin(callbacks, &isHeld)) co_return;
  if (isHeld) {
    if (callbacks.onWait) co_await callbacks.onWait(Callback<void(int)>());
    co_return;
  }
  m_symbolManager->Clear();
  co_await DoStop(std::move(callbacks));
}

REGISTER_COMPONENT(Reel_Cascade);
REGISTER_COMPONENT(Reel_CascadeRemove);

}  // namespace quellin
