/*
 * Swaps a reel's symbols in place: the old ones fade out one after another, the manager is
 * cleared, and once the stop strips are filled the new ones are put on their cells hidden and
 * faded in. Cells under an overlay skip both fades. One shared counter tracks the running fades;
 * it is back at 0 before the second round begins, so it serves both.
 */
#include "slots/engine/reels/reel_in_out.h"

#include <set>

#include "core/debug.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"

namespace quellin {

Routine Reel_InOut::DoSpin(ReelSpinCallbacks callbacks) {
  reelValue = GetReelSettingValue();
  switch (m_cur_status) {
    case eReelStatus::ready_nearmiss:
    case eReelStatus::spin_nearmiss:
      break;
    case eReelStatus::hold:
      m_cur_status = eReelStatus::stop;
      callbacks.onStop();
      if (callbacks.onWait) co_await callbacks.onWait(Callback<void(int)>());
      co_return;
    case eReelStatus::ready:
      _isSnap = false;
      AccumAccelerateSpeed = 0;
      m_cur_status = eReelStatus::spin;
      break;
    default:
      Debug::LogWarning("Is Not Ready Status - {}", EnumName(m_cur_status));
      co_return;
  }
  const Ref<OverlayManager> overlays = m_machine->Overlays();
  const auto isOverlaid = [&](CellCoord coord) { return overlays && overlays->FindOverlaySymbol(coord); };
  // Remembers which symbols were passed over, since the overlays may have changed by the time the
  // fades are over.
  std::set<CellCoord> overlaid;
  auto pending = std::make_shared<int>(0);
  // The copy keeps the list steady across the delays, and the same symbols are gone through again
  // after the fades.
  const std::vector<Ref<SlotSymbol>> old = m_symbolManager->Symbols();
  for (const Ref<SlotSymbol>& symbol : old) {
    if (!symbol) continue;
    if (isOverlaid(symbol->m_child_coord)) {
      overlaid.insert(symbol->m_child_coord);
    } else {
      ++*pending;
      symbol->DoInOut(false, {this, [pending] { --*pending; }});
    }
    // The pause also follows a symbol under an overlay, so the rhythm stays even: the symbols take
    // their turns at 0, 0.05 and 0.1 seconds.
    co_await Delay(0.05s);
  }
  co_await While([&] { return *pending > 0; });
  // Resets just the symbols that were faded, and does so while the manager still holds them.
  for (const Ref<SlotSymbol>& symbol : old) {
    if (symbol && !overlaid.contains(symbol->m_child_coord)) symbol->ClearInOut(false);
  }
  m_symbolManager->Clear();
  co_await While([&] { return !IsReciveStop(); });
  // Copied so that a change to the stop strips during the fades cannot touch this landing.
  const SymbolStrip landing = m_stopStrips;
  std::vector<Ref<SlotSymbol>> landed;
  for (size_t i = 0; i < Cells().size() && i < landing.size(); ++i) {
    const Ref<Cell> cell = Cells()[i];
    const Ref<SlotSymbol> symbol = m_symbolManager->AddSymbols(this, MaxSymbolCount(), DynamicKey(landing[i]),
                                                               cell->Object()->LocalPosition(), Vec3(0));
    if (!symbol) {
      // The cell stays empty; the reel still stops.
      Debug::LogError("Faild AddSymbol - Name:{}, Coord:{}", landing[i], cell->CoordString());
      LandingOnCell(cell, nullptr);
      continue;
    }
    callbacks.onSymbol(SpinSymbolInfo{false, cell->Coord(), symbol});
    LandingOnCell(cell, symbol);
    // Hidden until its turn in the loop below; otherwise the whole result would show before the
    // fade-in starts.
    symbol->SetActivePivotMain(false);
    landed.push_back(symbol);
  }
  int faded = 0;
  // Runs from the last cell to the first: with three cells, cell 2 starts at once and cell 0 after
  // 0.1 seconds. The overlays are asked again here, so the present ones count.
  for (auto symbol = landed.rbegin(); symbol != landed.rend(); ++symbol) {
    // A symbol under an overlay stays hidden.
    if (!isOverlaid((*symbol)->m_child_coord)) {
      ++faded;
      ++*pending;
      (*symbol)->SetActivePivotMain(true);
      (*symbol)->DoInOut(true, {this, [pending] { --*pending; }});
    }
    co_await Delay(0.05s);
  }
  co_await While([&] { return *pending > 0; });
  const Ref<SlotResources> resources = m_machine->Main()->Resource();
  // One sound serves every in-out reel that lands in the same frame.
  if (faded > 0 && !resources->IsPlayingSound("reel_stop")) resources->PlaySound("reel_stop");
  co_await Delay(0.5s);
  callbacks.onStop();
}

REGISTER_COMPONENT(Reel_InOut);

}  // namespace quellin
