/*
 * Takes a window's spin from its first counts to its last cells. The spin counts set how long each
 * reel runs, and `DoSpin` starts one routine per active reel, whose callbacks report to one shared
 * counter. `RecvSpinData` gives the reels the stops of the current turn, then has the server
 * strips made and after them the fake ones, which replace them as what the reels land on.
 * `DoSpinEnd` closes the spin by recording the visible cells in `end_strips` and running the hold
 * and move triggers.
 */
#include <algorithm>

#include "core/debug.h"
#include "engine/text/text.h"
#include "slots/engine/effects/machine_fx_manager.h"
#include "slots/engine/effects/symbol_fx_manager.h"
#include "slots/engine/lines/display_win_line_coins.h"
#include "slots/engine/lines/display_win_lines.h"
#include "slots/engine/lines/win_texts.h"
#include "slots/engine/reels/big_symbol_reel.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/triggers/trigger_bigsymbol.h"
#include "slots/features/triggers/trigger_convert.h"
#include "slots/features/triggers/trigger_hold.h"
#include "slots/features/triggers/trigger_main.h"
#include "slots/features/triggers/trigger_move.h"
#include "slots/features/triggers/trigger_open_reel.h"
#include "slots/features/triggers/trigger_stack.h"
#include "slots/features/triggers/trigger_symbol_pattern.h"
#include "slots/features/widgets/ui_symbol_pattern.h"
#include "slots/rules/slot_utils.h"

// A spin of the window: how long each reel runs, the holes and near misses, the reply's strips and the spin's end.

namespace quellin {

void SlotMachine::InitSpinCount(bool isRid) {
  // The counts are read from the reels once and kept, as `SetReelSpinCount` can write shifted
  // counts back into the reels as their new maximums. Only a change of `isRid`, which changes the
  // order of the places, has them read again.
  if (!_spinCount.empty() && isRid == _isRid) return;
  _isRid = isRid;
  _spinCount.assign(reels.size(), 0);
  _fastSpinCount.assign(reels.size(), 0);
  for (size_t p = 0; p < reels.size(); ++p) {
    const Ref<Reel> reel = isRid ? getReel(static_cast<int>(p)) : reels[p];
    // A place without a reel keeps 0, so that the index of a count still matches its place.
    if (!reel) continue;
    _spinCount[p] = reel->MaxSpinCount();
    _fastSpinCount[p] = reel->FastMaxSpinCount();
  }
}

void SlotMachine::SetReelSpinCount(bool isNow, bool isRid) {
  InitSpinCount(isRid);
  const bool fast = m_slotMain && m_slotMain->IsFast != eSlotFast::Normal;
  size_t i = 0;
  for (size_t p = 0; p < reels.size(); ++p) {
    const Ref<Reel> reel = isRid ? getReel(static_cast<int>(p)) : reels[p];
    if (!reel) continue;
    // A reel that its held cells fill stands still, and the reels after it take the counts of the earlier places,
    // so that the stops come one after another without a gap.
    if (const Ref<TriggerHold> hold = Trigger()->Hold; hold && hold->CheckReel(*reel, *this)) {
      DoHole(reel->rid);
      continue;
    }
    // With counts 10, 12, 14 and the second reel held, the first takes 10 and the third takes 12.
    // `i` never runs ahead of `p`, so it stays in range as long as the number of reels is the one
    // that `InitSpinCount` saw.
    const int count = fast ? _fastSpinCount[i] : _spinCount[i];
    ++i;
    if (isNow) {
      reel->SetSpinCount(count);
    } else if (fast) {
      reel->SetFastMaxSpinCount(count);
    } else {
      reel->SetMaxSpinCount(count);
    }
  }
}

// Changes the current counts, not the maximums. A reel that an overlay fills snaps at once and
// uses up no count, so the reels after it move up as they do past a held reel.
void SlotMachine::SetReelSpinCountOverlay() {
  InitSpinCount(true);
  const bool fast = m_slotMain && m_slotMain->IsFast != eSlotFast::Normal;
  size_t i = 0;
  for (int rid = 0; rid < ReelCount(); ++rid) {
    const Ref<Reel> reel = getReel(rid);
    if (!reel) continue;
    if (m_overlayManager &&
        (m_overlayManager->IsFullReel(rid, reel->RowCount()) || m_overlayManager->IsBigReel(rid, reel->RowCount()))) {
      reel->DoSnap();
    } else if (i < _spinCount.size()) {
      reel->SetSpinCount(fast ? _fastSpinCount[i] : _spinCount[i]);
      ++i;
    }
  }
}

// Matches by `rid`, not by place in `reels`, so every active reel that carries this id is held.
void SlotMachine::DoHole(int rid) {
  for (const Ref<Reel>& reel : reels) {
    if (reel->rid == rid && reel->IsActiveInHierarchy()) reel->DoHold();
  }
}

void SlotMachine::DoSpin(Callback<Routine(Ref<Reel>, Callback<void(int)>)> onWaitReel,
                         Callback<void(const SpinSymbolInfo&)> onSymbol, Callback<void(Ref<Reel>)> onLandingReel,
                         Callback<> onStopedAll, int reelCount) {
  if (_machineFX) _machineFX->ActionSpinMachine(true, IsFreespin || IsRespin);
  // Shared by the callbacks of this spin alone: a late report from an earlier spin lowers its own
  // counter and not this one.
  auto count = std::make_shared<SpinCount>();
  for (const Ref<Reel>& reel : reels) {
    // The same test as in the loop below. If the two differed, the counters would reach their last
    // report too early or not at all.
    if (reel->IsActiveInHierarchy() && reel->rid < reelCount) ++count->landing;
  }
  count->stop = count->landing;
  const Ref<TriggerSpinStrips> spinStrips = Trigger()->SpinStrips;
  // Made once per spin, so that all its reels read the same sets.
  const std::shared_ptr<const std::vector<SymbolStrips>> sets = spinStrips ? spinStrips->MakeStrips(this) : nullptr;
  for (const Ref<Reel>& reel : reels) {
    if (!reel->IsActiveInHierarchy() || reel->rid >= reelCount) continue;
    ReelSpinCallbacks callbacks;
    callbacks.onWait = {this, [onWaitReel, reel](Callback<void(int)> onResult) { return onWaitReel(reel, onResult); }};
    callbacks.onSymbol = onSymbol;
    callbacks.spinStrips = sets;
    callbacks.onLanding = {this, [this, count, onLandingReel](Ref<Reel> landed) {
                             onLandingReel(landed);
                             // The value before the decrement decides: with five reels it is 5, 4,
                             // 3, 2 and then 1 for the last. `onLandingReel` has already run for
                             // this reel by then.
                             const bool isLast = count->landing-- == 1;
                             const bool plainReels =
                                 spinType == eReelSpinType::Normal || spinType == eReelSpinType::OneByOne;
                             if (isLast && plainReels && !landed->IsReelStartDelay() &&
                                 (m_slotMain->IsFast != eSlotFast::Normal || m_slotMain->IsSkipStop)) {
                               m_slotMain->Resource()->PlaySound("reel_stop");
                             }
                           }};
    callbacks.onStop = {this, [this, count, onStopedAll] {
                          // Only the last reel to stop gets past here. A spin in which no reel was
                          // started has no such report, and so no `onStopedAll`.
                          if (count->stop-- != 1) return;
                          if (_machineFX) _machineFX->ActionSpinMachine(false, false);
                          onStopedAll();
                          m_slotMain->Resource()->StopSound("reel_start");
                        }};
    callbacks.onDelay = {this, [this, count, reelCount] {
                           // Several reels may report a delay, but the first report alone
                           // lengthens the spin, once for each of the first `reelCount` places.
                           if (std::exchange(count->delayed, true)) return;
                           for (int i = 0; i < reelCount && i < ReelCount(); ++i) reels[i]->AddSpinCount();
                         }};
    Start(reel->DoSpin(std::move(callbacks)));
  }
}

void SlotMachine::DoSnap() {
  for (const Ref<Reel>& reel : reels) {
    if (reel->IsActiveInHierarchy()) reel->DoSnap();
  }
}

// Readies the reels after the landed one and starts the near miss on the first that accepts.
// Unforced, it begins at the next reel with `IsCheckScatter`: with five reels, place 1 landed and
// the check at 3, places 3 and 4 are readied and 3 starts. Without such a reel nothing is readied.
void SlotMachine::DoStartNearMiss(Ref<Reel> reel, bool isForce, bool isRid) {
  if (m_slotMain->IsFast != eSlotFast::Normal) return;
  const int count = ReelCount();
  const auto at = [&](int position) { return isRid ? getReel(position) : reels[position]; };
  const int landed = isRid ? reel->rid : static_cast<int>(std::ranges::find(reels, reel) - reels.begin());
  const int a = landed + 1;
  int s = a;
  if (!isForce) {
    int e = a;
    while (e < count && !(at(e) && at(e)->IsCheckScatter)) ++e;
    bool putBack = false;
    for (int p = a; p < e; ++p) {
      if (at(p) && at(p)->ReelStatus() == Reel::eReelStatus::ready_nearmiss) {
        at(p)->SetReelStatus(Reel::eReelStatus::spin);
        putBack = true;
      }
    }
    // A reel before the next scatter check was waiting for its near miss and now spins on, so no
    // new one starts on this landing.
    if (putBack) return;
    s = e;
  }
  bool started = false;
  for (int p = s; p < count; ++p) {
    const Ref<Reel> next = at(p);
    if (!next) continue;
    const auto status = next->ReelStatus();
    if (status != Reel::eReelStatus::spin && status != Reel::eReelStatus::ready_nearmiss) continue;
    // `DoReadyNearMiss` stands first in the condition so that it still runs for the reels after
    // the one that started.
    if (next->DoReadyNearMiss() && !started) {
      next->DoStartNearMiss(isForce, 0);
      started = true;
    }
  }
}

// Inactive reels count as stopped, so a window without an active reel answers true.
bool SlotMachine::IsStopToMachine() const {
  return std::ranges::all_of(reels, [](const Ref<Reel>& reel) {
    return !reel->IsActiveInHierarchy() || reel->ReelStatus() == Reel::eReelStatus::stop;
  });
}

// Measured against `ready`, not `stop`: between the last stop and `DoSpinEnd`, both this and
// `IsStopToMachine` are true.
bool SlotMachine::IsPlayToMachine() const {
  return std::ranges::any_of(reels, [](const Ref<Reel>& reel) {
    return reel->IsActiveInHierarchy() && reel->ReelStatus() != Reel::eReelStatus::ready;
  });
}

Task<> SlotMachine::RecvSpinData() {
  const SpinResult* turn = m_slotMain->GetTurn();
  if (!turn) co_return;
  const int height = m_slotMain->virtualServer()->GetHeight();
  for (int rid = 0; rid < ReelCount(); ++rid) {
    const Ref<Reel> reel = getReel(rid);
    if (!reel) continue;
    const bool oneByOne = spinType == eReelSpinType::OneByOne;
    // With one reel per cell, the reply still gives one stop per column. At height 3, reel 7
    // belongs to column 2 and adds the row of its first cell to that stop. The lower bound of 1
    // keeps a height of 0 from dividing.
    const size_t column = oneByOne ? static_cast<size_t>(rid / std::max(height, 1)) : static_cast<size_t>(rid);
    int stop = column < turn->stopIdx.size() ? turn->stopIdx[column] : 0;
    if (oneByOne && !reel->Cells().empty()) stop += reel->Cells().front()->Coord().y;
    const int rows =
        turn->rowCnt && rid < std::ssize(*turn->rowCnt) ? (*turn->rowCnt)[rid] : reel->DefaultRowCellCount();
    reel->SetStopStrips(std::max(stop, 0), rows);
  }
  // Taken now: the reply may be done with, and cleared, by the time the strips are made.
  const auto pattern = turn->symbolPatternIdx;
  // Waited for before the fake strips are made, since whichever strips are handed out last are the
  // ones the reels land on.
  co_await MakeServerStrips(true);
  MakeFakeStrips();
  if (uiSymbolPattern) {
    if (const auto* patterns = m_slotMain->virtualServer()->Configuration().GetSymbolPattern()) {
      uiSymbolPattern->InitPattern(*patterns);
    }
    uiSymbolPattern->SetPattern(pattern);
  }
}

Task<> SlotMachine::MakeServerStrips(bool isNormal) {
  server_landing_strips.clear();
  int margin = 0;
  for (int rid = 0; rid < ReelCount(); ++rid) {
    const Ref<Reel> reel = getReel(rid);
    if (!reel) continue;
    // Ends up as the margin of the last reel found, and shifts the converted cells of every column
    // below.
    margin = reel->m_margin_bottom;
    if (isNormal) {
      co_await reel->SetDynamicRow(static_cast<int>(reel->GetStopStrips().size()));
      server_landing_strips.push_back(reel->GetStopStrips());
      continue;
    }
    SymbolStrip visible;
    // Without `isNormal` the strips come from the symbols now on the visible rows. Empty cells are
    // left out, so the strip and the row count set from it can be shorter than the reel.
    for (int i = reel->m_margin_bottom; i < reel->m_margin_bottom + reel->RowCount(); ++i) {
      if (i < std::ssize(reel->Cells()) && reel->Cells()[i]->ChildSymbol()) {
        visible.push_back(reel->Cells()[i]->ChildSymbol()->m_symbol_name);
      }
    }
    co_await reel->SetDynamicRow(static_cast<int>(visible.size()));
    server_landing_strips.push_back(std::move(visible));
  }
  const bool oneByOne = spinType == eReelSpinType::OneByOne;
  const auto handOut = [&] {
    const SymbolStrips perReel = oneByOne ? m_slotMain->OneByOneStrips(server_landing_strips) : server_landing_strips;
    for (int rid = 0; rid < ReelCount() && rid < std::ssize(perReel); ++rid) {
      if (const Ref<Reel> reel = getReel(rid)) reel->SetConvertStopStrips(perReel[rid]);
    }
  };
  // Margin strips are per reel, so they are made and handed out before one-by-one strips are
  // joined into columns.
  if (std::ranges::any_of(reels, [](const Ref<Reel>& reel) { return reel->IsMargin(); })) {
    server_landing_strips = m_slotMain->MakeMarginStrips(*this, server_landing_strips, nullptr);
    for (int rid = 0; rid < ReelCount() && rid < std::ssize(server_landing_strips); ++rid) {
      if (const Ref<Reel> reel = getReel(rid)) reel->SetConvertStopStrips(server_landing_strips[rid]);
    }
  }
  if (oneByOne) server_landing_strips = m_slotMain->ReOneByOneStrips(server_landing_strips);
  // Asked for only now, after the waits above, during which the turn may have been cleared; then
  // the strips stay unconverted.
  const SpinResult* turn = m_slotMain->GetTurn();
  if (turn && !turn->convert.empty()) {
    for (const ConvertInfo& info : turn->convert) {
      if (info.type != eConvertType::Normal) continue;
      for (const GridPos& cell : SlotUtils::BitToPosSymbol(info.convertPos)) {
        // Converted positions count from the first visible row: with a margin of 1, cell (2, 1) is
        // entry 2 of strip 2. Positions outside the strips are passed over.
        if (cell.x < std::ssize(server_landing_strips) && cell.y + margin < std::ssize(server_landing_strips[cell.x])) {
          server_landing_strips[cell.x][cell.y + margin] = info.symbolName;
        }
      }
    }
    // Handed out again only when the turn converts something, as the reels otherwise already hold
    // the right strips.
    handOut();
  }
}

void SlotMachine::MakeFakeStrips() {
  fake_landing_strips.clear();
  const Ref<TriggerMain> triggers = Trigger();
  // With none of these triggers the fake strips stay empty and the reels land on the server's.
  if (!triggers->Bigsymbol && !triggers->Convert && !triggers->SymbolPattern) return;
  if (triggers->Bigsymbol) triggers->Bigsymbol->Make(this);
  if (triggers->Convert) triggers->Convert->Make(this);
  if (triggers->SymbolPattern) triggers->SymbolPattern->Make(this);
  // The reels land on the fake symbols; the triggers reveal the result once they have stopped.
  const SymbolStrips perReel =
      spinType == eReelSpinType::OneByOne ? m_slotMain->OneByOneStrips(fake_landing_strips) : fake_landing_strips;
  for (int rid = 0; rid < ReelCount() && rid < std::ssize(perReel); ++rid) {
    if (const Ref<Reel> reel = getReel(rid)) reel->SetConvertStopStrips(perReel[rid]);
  }
}

void SlotMachine::DoSpinEnd() {
  m_slotMain->IsStop = true;
  for (const Ref<Reel>& reel : reels) {
    reel->ClearStopStrips();
    // From here on `IsPlayToMachine` answers false.
    reel->SetReelStatus(Reel::eReelStatus::ready);
  }
  end_strips.clear();
  for (int rid = 0; rid < ReelCount(); ++rid) {
    const Ref<Reel> reel = getReel(rid);
    if (!reel) continue;
    SymbolStrip shown;
    for (int i = reel->m_margin_bottom; i < reel->m_margin_bottom + reel->RowCount(); ++i) {
      const Ref<Cell> cell = i < std::ssize(reel->Cells()) ? reel->Cells()[i] : nullptr;
      const Ref<SlotSymbol> symbol = cell ? cell->ChildSymbol() : nullptr;
      if (!symbol) {
        // An empty name holds the row, so that an index into the strip remains the row on the
        // reel.
        shown.emplace_back();
      } else if (cell->IsParentCoord()) {
        // A cell with a parent coordinate carries it after a colon, which tells it from a cell
        // that stands alone.
        shown.push_back(symbol->m_symbol_name + ":" + cell->info.m_parent_coord);
      } else {
        shown.push_back(symbol->m_symbol_name);
      }
    }
    end_strips.push_back(std::move(shown));
  }
  if (spinType == eReelSpinType::OneByOne) end_strips = m_slotMain->ReOneByOneStrips(end_strips);
  // The triggers come last, once `end_strips` is complete and grouped by column, hold before move.
  if (const Ref<TriggerHold> hold = Trigger()->Hold) hold->Make(this);
  if (const Ref<TriggerMove> move = Trigger()->Move) move->Make(this);
}

void SlotMachine::ChangeMachineStrip() {
  // `GetTurn` is read below without a check of its own and relies on this one.
  if (!m_slotMain->slotBetData || !m_slotMain->IsNextTurn(0)) return;
  const int id = m_slotMain->GetTurn()->reelIdx;
  if (id == _prevReelIdx) return;
  Debug::Log("Change Machine Strips : {} ->> {}", _prevReelIdx, id);
  const SymbolStrips& strips = m_slotMain->virtualServer()->GetSpinStrips(id);
  for (const Ref<Reel>& reel : reels) {
    if (reel->rid >= 0 && reel->rid < std::ssize(strips)) reel->UpdateReelStrips(strips[reel->rid]);
  }
  // Remembered so that the reels are given new strips only when the turn names another set.
  _prevReelIdx = id;
}

}  // namespace quellin
