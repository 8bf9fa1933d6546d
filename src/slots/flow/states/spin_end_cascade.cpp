/*
 * Plays one step of a cascade chain: shows the wins, dissolves and removes cells, refills the
 * reels from the next turn, lets them settle and runs `CoGameEnd` again on that turn. All of it
 * stays within one state, so the turn cursor is moved here, after the old turn's win is shown and
 * before the new cells are asked for. A map from reel id to the number of cells removed carries
 * the work from removal to refill. A turn without hit lines ends the chain, and so does the stop
 * flag in a reverse cascade; both lead to `LoseGameEnd`.
 */
#include <algorithm>

#include "engine/render/canvas.h"
#include "slots/engine/effects/symbol_fx_manager.h"
#include "slots/engine/reels/cell.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_scene_utils.h"
#include "slots/engine/root/slot_tween.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/triggers/trigger_main.h"
#include "slots/features/triggers/trigger_stack.h"
#include "slots/features/triggers/trigger_symbol_pattern.h"
#include "slots/flow/states/spin_end_state.h"
#include "slots/hud/hud_manager.h"
#include "slots/popups/win_popup_manager.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

Routine SpinEndState::CoActionCascadeGameEnd() {
  // The turn is read without a null check, so one must be there; `CoGameEnd` tests for it before
  // it calls `WinGameEnd`.
  std::set<GridPos> positions = SlotUtils::BitToPosSymbol(m_machine->Main()->GetTurn()->hitlines);
  co_await WinCascade(positions);
  ShowChainOnHud();
  m_machine->IsRespin = true;
  m_machine->RespinCount = 1;
  // This routine ends here while the respin runs on as one of its own. Its callback starts
  // `CoGameEnd` for the turn the cursor has reached by then.
  m_machine->Start(DoRespinGame(std::move(positions), {this, [this] { m_machine->StartRoutineGameEnd(CoGameEnd()); }}));
}

Routine SpinEndState::CoActionCascadeRemainGameEnd() { co_await CoActionCascadeGameEnd(); }

Routine SpinEndState::CoActionCascadeReverseGameEnd() {
  const SpinResult* turn = m_machine->Main()->GetTurn();
  const std::set<GridPos> positions = SlotUtils::BitToPosSymbol(turn->hitlines);
  std::set<GridPos> removes = RemoveCascadeReverse(positions);
  // Copied before the wait, so that nothing below reads `turn` after it.
  const bool isStop = turn->isStop;
  co_await WinCascade(positions);
  // The flag ends the chain even though this turn has won.
  if (isStop) {
    co_await DoCascadeReverseEnd();
    co_return;
  }
  ShowChainOnHud();
  m_machine->IsRespin = true;
  m_machine->RespinCount = 1;
  m_machine->Start(DoRespinGame(std::move(removes), {this, [this] { m_machine->StartRoutineGameEnd(CoGameEnd()); }}));
}

void SpinEndState::ShowChainOnHud() {
  if (const Ref<HudManager> hud = m_machine->Main()->Hud()) hud->SetUI(eHudState::Respin, false);
}

// Strip rows below the margin lie outside the grid, so the margin is taken off: with a margin of 1
// and 3 rows, strip entries 1 to 3 become rows 0 to 2. Without a reel the whole strip counts, from
// row 0.
std::set<GridPos> SpinEndState::RemoveCascadeReverse(const std::set<GridPos>& wins) const {
  std::set<GridPos> removes;
  const SymbolStrips& landed = m_machine->server_landing_strips;
  for (int x = 0; x < std::ssize(landed); ++x) {
    const Ref<Reel> reel = m_machine->getReel(x);
    const int margin = reel ? reel->m_margin_bottom : 0;
    const int rows = reel ? reel->RowCount() : static_cast<int>(landed[x].size());
    for (int y = margin; y < std::ssize(landed[x]) && y - margin < rows; ++y) {
      const std::string& name = landed[x][y];
      const GridPos position{x, y - margin};
      if (Contains(name, "J") || Contains(name, "S") || wins.contains(position)) continue;
      removes.insert(position);
    }
  }
  return removes;
}

Routine SpinEndState::DoCascadeReverseEnd() {
  // Goes first because it puts this last win on the HUD, whose total `LoseGameEnd` pays into the
  // balance.
  co_await CoUpdateWinPopup(0);
  if (const Ref<SymbolFXManager> effects = m_machine->SymbolFX()) effects->ClearAll();
  m_machine->HideBlackWinPanel();
  m_machine->DoSpinEnd();
  co_await Delay(1s);
  LoseGameEnd();
}

void SpinEndState::CutCascadeBigsymbol() {
  if (m_machine->Overlays()) m_machine->Overlays()->ClearAll();
  // Names are gathered in one pass and converted in a second, so the walk over the cells never
  // meets a symbol already converted.
  std::vector<std::pair<CellCoord, std::string>> bigs;
  m_machine->foreachCells([&](Cell& cell) {
    const Ref<SlotSymbol> symbol = cell.ChildSymbol();
    if (symbol && Contains(symbol->m_symbol_name, "x")) bigs.emplace_back(cell.Coord(), symbol->m_symbol_name);
  });
  for (const auto& [coord, name] : bigs) {
    m_machine->convertSymbol(coord, SlotUtils::CommandToSymbolNameKey(name), "");
    m_machine->foreachChildCells(coord, [](Cell& child) {
      // The cell no longer belongs to the big symbol, so from here it can be removed by itself.
      child.info.m_parent_coord.clear();
      if (const Ref<SlotSymbol> symbol = child.ChildSymbol()) symbol->SetActivePivotMain(true);
    });
  }
}

Routine SpinEndState::WinCascade(std::set<GridPos> wins) {
  WinCascadeShowLine();
  // Starts at 1, so the lines stay up for a second even when no effect reports a time. Effects of
  // 0.8 and 1.6 seconds give a wait of 1.6, and one of 0.8 alone still gives 1.
  float longest = 1;
  ActionWinbox(wins, {this, [&longest](float time) { longest = std::max(longest, time); }});
  co_await Delay(longest);
  m_machine->HideLineAll();
}

void SpinEndState::WinCascadeShowLine() {
  const SpinResult* turn = m_machine->Main()->GetTurn();
  if (!turn) return;
  for (const HitLines& line : turn->hitlines) {
    // A line without a prize gets neither a line nor coins, though it stays in the list from which
    // the winning positions are taken.
    if (line.linePrize.Sign() <= 0) continue;
    m_machine->ShowLine(line.lineIdx, false, true, true);
    m_machine->ShowLineCoin(line, turn->multiplier);
  }
}

// The order of the steps matters. Big symbols are cut before the dissolve, so that each position
// has a cell to itself. The win popup reads the current turn and must come before `TurnIndex`
// moves; `AddCascadeCell` reads the next one and must come after.
Routine SpinEndState::DoRespinGame(std::set<GridPos> wins, Callback<> onComplete) {
  for (const Ref<Reel>& reel : m_machine->Reels()) reel->SetReelStatus(Reel::eReelStatus::respin);
  if (const Ref<SymbolFXManager> effects = m_machine->SymbolFX()) effects->ClearAll();
  m_machine->SetSymbolColor(true);
  m_machine->HideBlackWinPanel();
  std::map<int, int> removes;
  CutCascadeBigsymbol();
  if (const Ref<TriggerStack> stack = m_machine->Trigger()->Stack) {
    co_await stack->UpdateStack(m_machine, eStackType::Win, 0);
  } else {
    co_await NextFrame();
  }
  // `removes` lives in this routine and is lent to the callback by reference, which holds because
  // the dissolve is awaited.
  co_await CreateFxDissolve(wins, {this, [this, &removes](GridPos coord) { RemoveCascadeCell(coord, removes); }});
  co_await CoUpdateWinPopup(0);
  UpdateCascadeCell(removes);
  // With this set the remaining symbols settle before any new ones are added; otherwise old and
  // new settle together further down.
  if (_isCascadeReposition) {
    co_await Reposition();
    co_await Delay(_waitAddcascadeReposition);
  }
  SlotSceneUtils::OnClickSkipEffect(false, m_machine->Main());
  // `Exit` moves the cursor once, for the chain's last turn, so the steps before it move it here:
  // a chain of three turns moves it twice here and once on exit.
  ++m_machine->Main()->TurnIndex;
  m_machine->ChangeMachineStrip();
  co_await AddCascadeCell(removes);
  co_await Reposition();
  co_await While([&] { return !m_machine->IsStopToMachine(); });
  co_await m_machine->MakeServerStrips(false);
  // Made for the new turn before `onComplete`, because `CoGameEnd` then runs the pattern's action
  // in `CheckFake`.
  if (const Ref<TriggerSymbolPattern> pattern = m_machine->Trigger()->SymbolPattern) pattern->Make(m_machine);
  co_await Delay(0.5s);
  onComplete();
}

Routine SpinEndState::CreateFxDissolve(std::set<GridPos> wins, Callback<void(GridPos)> onRemove) {
  const Ref<SlotMain> main = m_machine->Main();
  float effectTime = 0;
  // A copy of the list, since the loop below waits between cells.
  const std::vector<Ref<Reel>> reels = m_machine->Reels();
  for (const Ref<Reel>& reel : reels) {
    for (const GridPos& coord : wins) {
      if (coord.x != reel->rid) continue;
      const Ref<Cell> cell = reel->FindCell(coord);
      // A position without a cell is not passed to `onRemove`, so it adds nothing to the number of
      // cells to refill.
      if (!cell) continue;
      const std::string key = reel->DynamicKey("ufx_dissolve");
      if (const Ref<SceneObject> effect =
              main->Resource()->IsContain(key) ? main->Resource()->Instantiate(m_machine->Pool(), key, 8) : nullptr) {
        effect->SetParent(cell->Object(), Keep::Local);
        effect->SetLocalPosition(Vec3(0));
        effect->SetLocalScale(0.7f);
        SlotTween::TweenScale(effect, 1.3f, 0.4s);
        if (const Ref<CanvasGroup> fade = effect->GetComponent<CanvasGroup>()) {
          fade->SetAlpha(1);
          SlotTween::SetTweenProtectedID(FadeTo(fade, 0, 0.4s).SetEase(Ease::InQuad));
        }
        effectTime = 0.4f;
        // The effect and the pool go in as parameters, which are kept in the coroutine's frame.
        // Captures would be lost with the temporary lambda while the routine is still waiting.
        m_machine->Start([](Ref<SceneObject> done, Ref<SlotMemoryPool> pool) -> Routine {
          co_await Delay(0.4s);
          SlotResources::Destroy(done, pool);
        }(effect, m_machine->Pool()));
      }
      // At full speed every dissolve is heard; in fast play they come together, and one sound does for them.
      const bool paced = main->IsFast == eSlotFast::Normal && _isDissolveDelay;
      if (paced || !main->Resource()->IsPlayingSound("ufx_dissolve")) main->Resource()->PlaySound("ufx_dissolve");
      // Adds up over the whole chain; `LoseGameEnd` sets it back to 0.
      ++cell->info.DissolveCount;
      onRemove(coord);
      // The speed is read again at each cell, so a switch to fast play drops the waits that are
      // left. At normal speed ten cells take about a second.
      if (main->IsFast == eSlotFast::Normal && _isDissolveDelay) co_await Delay(0.1s);
    }
  }
  // Lets the last effect fade out; with no effect made, this is 0.
  co_await Delay(effectTime);
}

void SpinEndState::RemoveCascadeCell(GridPos coord, std::map<int, int>& dicRemoves) {
  const Ref<Reel> reel = m_machine->getReel(coord.x);
  if (!reel) return;
  reel->RemoveOnCell(coord, 0);
  ++dicRemoves[coord.x];
}

void SpinEndState::UpdateCascadeCell(const std::map<int, int>& dicRemoves) {
  for (const auto& [rid, count] : dicRemoves) {
    if (const Ref<Reel> reel = m_machine->getReel(rid)) {
      for (int i = 0; i < count; ++i) reel->UpdateOnCells();
    }
  }
}

Routine SpinEndState::AddCascadeCell(std::map<int, int> dicRemoves) {
  const SpinResult* turn = m_machine->Main()->GetTurn();
  for (const auto& [rid, count] : dicRemoves) {
    const Ref<Reel> reel = m_machine->getReel(rid);
    if (!reel || !reel->LastCell()) continue;
    // Falls back to stop 0 when there is no turn or its list ends before this reel.
    const int stop = turn && rid < std::ssize(turn->stopIdx) ? turn->stopIdx[rid] : 0;
    const SymbolStrip names = reel->AddCascadeStopStrips(stop, count);
    const float height = reel->LastCell()->CellSize().y;
    // Counting from 1 keeps each new symbol clear of the cell it is placed from: with cells 100
    // high, three names get offsets of 100, 200 and 300.
    for (int i = 1; i <= std::ssize(names); ++i) {
      reel->AddOnCell(reel->LastCell()->Coord(), reel->DynamicKey(names[i - 1]), height * static_cast<float>(i));
      reel->UpdateOnCells();
    }
    reel->SetStopStrips();
  }
  co_await NextFrame();
}

Routine SpinEndState::Reposition() {
  // Both counters are shared with the callbacks, so they stay valid for as long as a callback
  // holds them.
  auto done = std::make_shared<int>(0);
  auto landing = std::make_shared<int>(0);
  const Ref<SymbolFXManager> effects = m_machine->SymbolFX();
  for (const Ref<Reel>& reel : m_machine->Reels()) {
    m_machine->Start(
        reel->RepositionSymbols({this,
                                 [done, landing, effects](Ref<Reel> settled, std::vector<Ref<Cell>> moved) {
                                   // Whatever big symbol covered the fallen cells is gone.
                                   const auto& cells = settled->Cells();
                                   for (int y = 0; y < settled->RowCount() && y < std::ssize(cells); ++y) {
                                     cells[y]->info.m_parent_coord.clear();
                                   }
                                   for (const Ref<Cell>& cell : moved) {
                                     if (!effects) break;
                                     effects->CreateLandingSymbol(cell, {effects, [landing] { ++*landing; }},
                                                                  {effects, [landing] { --*landing; }});
                                   }
                                   // Comes last, so that a reel counts as done only once its
                                   // landing effects have been asked for.
                                   ++*done;
                                 }},
                                true));
  }
  co_await While([&] { return *done < m_machine->ReelCount() || *landing > 0; });
}

}  // namespace quellin
