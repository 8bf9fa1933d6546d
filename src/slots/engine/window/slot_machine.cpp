/*
 * Lays out the reels of a slot window and runs what is shown on it. BuildWindowAsync creates and
 * places the reels; InitMachine collects them in order of `rid` and wires up the overlay, effect
 * and win line managers, and SubInitMachine relies on the main object stored there. The managers
 * are optional, so a window without one skips the steps that need it. Cells and symbols are found
 * by coordinate across the reels, with overlays ahead of what lies beneath. The free spin and
 * symbol effect routines draw through the same managers, which ClearGame resets.
 */
#include "slots/engine/window/slot_machine.h"

#include <algorithm>

#include "core/debug.h"
#include "core/scene/game_util.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "slots/engine/effects/machine_fx_manager.h"
#include "slots/engine/effects/symbol_fx_manager.h"
#include "slots/engine/events/slot_event_action.h"
#include "slots/engine/lines/display_win_line_coins.h"
#include "slots/engine/lines/display_win_lines.h"
#include "slots/engine/lines/payline_widgets.h"
#include "slots/engine/lines/win_texts.h"
#include "slots/engine/reels/big_symbol_reel.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_scene_utils.h"
#include "slots/engine/root/slot_tween.h"
#include "slots/engine/symbols/slot_memory_pool.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_depth_manager.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/features/triggers/trigger_convert.h"
#include "slots/features/triggers/trigger_hold.h"
#include "slots/features/triggers/trigger_main.h"
#include "slots/features/triggers/trigger_move.h"
#include "slots/features/triggers/trigger_open_reel.h"
#include "slots/features/triggers/trigger_stack.h"
#include "slots/features/triggers/trigger_symbol_pattern.h"
#include "slots/features/widgets/ui_stack_progress.h"
#include "slots/features/widgets/ui_symbol_pattern.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/hud/hud_manager.h"
#include "slots/popups/win_popup_manager.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

void SlotMachineWindow::Describe(Fields& fields) {
  OPTIONAL_FIELDS(gameType, spinType, _machineSetting, m_trWindow, m_trReel, m_templateReel);
}

// Found by name on first use and kept; a miss is not remembered, so the next call searches again.
Ref<SceneObject> SlotMachineWindow::TrWindow() {
  if (!m_trWindow) m_trWindow = Object()->Find("ReelWindows");
  return m_trWindow;
}

Ref<SceneObject> SlotMachineWindow::TrReel() {
  if (!m_trReel && TrWindow()) m_trReel = TrWindow()->Find("reelMask");
  return m_trReel;
}

// Starts the build without waiting for it; code that needs the finished reels has to await
// BuildWindowAsync.
void SlotMachineWindow::BuildWindow() { Start(BuildWindowAsync()); }

Task<> SlotMachineWindow::BuildWindowAsync() {
  const Ref<VirtualServer> server = SlotSceneUtils::GetSceneRootObject<VirtualServer>(*this, false);
  if (!server) throw DataError("the window's scene has no result source");
  co_await BuildWindowAsync(server->GetWidth(), server->GetHeight());
}

Task<> SlotMachineWindow::BuildWindowAsync(int width, int height) {
  if (!m_templateReel) {
    // Indexed by the number of `spinType`, so the entries must stay in the order of that enum, and
    // a new spin type needs an entry at its own place. A template that is already set is kept.
    static constexpr eSlotResourceType kReels[] = {eSlotResourceType::Reel_Normal, eSlotResourceType::Reel_Cascade,
                                                   eSlotResourceType::Reel_Cascade_Remove,
                                                   eSlotResourceType::Reel_OneByOne, eSlotResourceType::Reel_InOut};
    m_templateReel = co_await SlotResourceData_Table::LoadOriginalResources(kReels[ToInt(spinType)]);
  }
  if (!objectEditMot) objectEditMot = Object()->GetOrAddComponent<ObjeckEditMode<Reel>>();
  // One by one, a single cell is a reel of its own: a grid of 5 by 3 builds 15 reels instead of 5.
  const bool oneByOne = spinType == eReelSpinType::OneByOne;
  const int count = oneByOne ? width * height : width;
  objectEditMot->Build(TrReel(), m_templateReel, count, {this, [](Ref<Reel> reel) {
                                                           if (reel) reel->Object()->DestroyNow();
                                                         }});
  const std::vector<Ref<Reel>> built = objectEditMot->objs();
  const int n = static_cast<int>(built.size());
  const Vec2 area = TrWindow()->Rectangle()->Size();
  // Fractions are cut off, so 1000 over 3 columns gives 333 for a reel.
  const int w = static_cast<int>(area.x / static_cast<float>(width));
  const int h = static_cast<int>(oneByOne ? area.y / static_cast<float>(height) : area.y);
  const int columns = oneByOne ? n / height : n;
  // With whole reels this centres the row on zero: five reels 100 wide stand at -200 to 200, while
  // four are shifted by 50 and stand at -150 to 150.
  const int offset = n % 2 == 1 ? 0 : w / 2;
  std::vector<Task<bool>> building;
  for (int i = 0; i < n; ++i) {
    const Ref<Reel> reel = built[i];
    reel->Rectangle()->SetSizeDelta({static_cast<float>(w), static_cast<float>(h)});
    reel->rid = i;
    std::string name = reel->Object()->Name();
    // A copy named Reel(Clone) becomes Reel(3) at index 3; a name without that word stays as it
    // is.
    if (const size_t clone = name.find("Clone"); clone != std::string::npos) name.replace(clone, 5, std::to_string(i));
    reel->Object()->SetName(name);
    // One by one, the index runs through a column before it moves to the next. In a grid of 5 by
    // 3, index 7 is column 2, row 1, and lands in the middle at 0, 0.
    const int column = oneByOne ? i / height : i;
    const int y = oneByOne ? (n % 2 == 1 ? 0 : h / 2) + (i % height - height / 2) * h : 0;
    reel->Object()->SetLocalPosition(
        {static_cast<float>(offset + (column - columns / 2) * w), static_cast<float>(y), 0});
    if (oneByOne) reel->SetOneByOne(reel->rid % height, reel->rid / height);
    reel->SetCellCount({1, oneByOne ? 1 : height});
    building.push_back(reel->BuildWindow());
  }
  for (const Task<bool>& each : building) co_await each;
  if (!IsAlive()) co_return;  // left while its reels were built
  const int add = _machineSetting.addReelCount;
  if (oneByOne && _machineSetting.typeOne != TypeOne::Normal) {
    const bool bottom = _machineSetting.typeOne == TypeOne::BottomHorizontal;
    std::vector<Ref<Reel>> order = built;
    std::ranges::stable_sort(order, {}, [&](const Ref<Reel>& reel) {
      const int row = reel->rid % height;
      return reel->rid / width + height * (bottom ? row : std::abs(height - 1 - row));
    });
    // The place in the sorted order sets both the sibling order and the length of the spin: with
    // an `add` of 2, the third reel gets 4 more.
    for (int k = 0; k < std::ssize(order); ++k) {
      order[k]->Object()->SetAsLastSibling();
      order[k]->SetMaxSpinCount(order[k]->MaxSpinCount() + k * add);
    }
    // Leaves here, since the loop below would add to the spin counts a second time.
    co_return;
  }
  for (const Ref<Reel>& reel : built) {
    // Moving the reels to the first place in turn reverses them: the one with the highest `rid`
    // ends as first sibling, behind the others.
    if (!oneByOne && _machineSetting.isReverse) reel->Object()->SetAsFirstSibling();
    reel->SetMaxSpinCount(reel->MaxSpinCount() + reel->rid * add);
  }
}

void SlotMachine::Describe(Fields& fields) {
  SlotMachineWindow::Describe(fields);
  OPTIONAL_FIELDS(windowObjects, paylines, uiStack, uiSymbolPattern, sid);
}

Task<> SlotMachine::InitMachine(Ref<SlotMain> main) {
  // Without a window object the reels are searched below the machine itself.
  const Ref<SceneObject> area = TrWindow() ? TrWindow() : Object();
  reels = area->GetComponentsInChildren<Reel>(Inactive::Include);
  // Siblings may stand in reverse, so the scene order is not relied on. ChangeMachine later reads
  // the row counts in this sorted order.
  std::ranges::stable_sort(reels, {}, [](const Ref<Reel>& reel) { return reel->rid; });
  std::vector<Task<>> building;
  // The reels are set up before `m_slotMain` is assigned below, so InitReel must not expect to
  // reach the main object through this machine.
  for (const Ref<Reel>& reel : reels) building.push_back(reel->InitReel(this));
  co_await WhenAll(building);
  m_slotMain = main;
  m_overlayManager = GetComponentInChildren<OverlayManager>(Inactive::Include);
  if (m_overlayManager) m_overlayManager->Initialized(this);
  m_symbolFX = GetComponentInChildren<SymbolFXManager>(Inactive::Include);
  if (m_symbolFX) m_symbolFX->Init(this);
  m_symbolDepth = GetComponentInChildren<SymbolDepthManager>(Inactive::Include);
  m_displayWinLines = GetComponentInChildren<DisplayWinLines>(Inactive::Include);
  if (m_displayWinLines) {
    m_displayWinLines->Init(this, main);
    // Lines that are already there are kept; only an empty display builds them, after Init has
    // given it the machine.
    if (m_displayWinLines->LineCount() == 0) co_await m_displayWinLines->BuildLines();
  }
  m_displayWinLineCoins = GetComponentInChildren<DisplayWinLineCoins>(Inactive::Include);
  if (m_displayWinLineCoins) m_displayWinLineCoins->Init(this);
  m_uiWinText = GetComponentInChildren<SlotUI_WinText>(Inactive::Include);
  // A window without a win text of its own uses the one in the slot UI.
  if (!m_uiWinText && main->SlotUI())
    m_uiWinText = main->SlotUI()->GetComponentInChildren<SlotUI_WinText>(Inactive::Include);
  if (m_uiWinText) m_uiWinText->Init(this);
  _machineFX = GetComponentInChildren<MachineFXManager>(Inactive::Include);
  if (_machineFX) _machineFX->Init(this);
  _prevReelIdx = sid;
  // Machines with a higher `sid` do not answer idle symbol events.
  if (sid <= 9) {
    SlotEventAction::Instance()->AddEventAction<SlotEventAction_IdleSymbol>(
        {this, &SlotMachine::OnSlotEventActionIdleSymbol});
  }
  // Enough effects for every cell at once, made now, so that no spin has to make more.
  int cells = 0;
  // Five reels of 4 cells reserve 20 copies of each effect. Cells outside the result rows are
  // counted too.
  for (const Ref<Reel>& reel : reels) cells += static_cast<int>(reel->Cells().size());
  for (const char* effect : {"ufx_winbox", "ufx_dissolve"}) {
    if (const Ref<SceneObject> original = main->Resource()->FindTemplateObject(effect))
      Pool()->CreatePool(original, cells);
  }
}

void SlotMachine::OnDestroy() {
  // Asks for an existing instance first; without one there is nothing to unregister.
  if (SlotEventAction::IsCreateInstance()) {
    SlotEventAction::Instance()->RemoveEventAction<SlotEventAction_IdleSymbol>(
        {this, &SlotMachine::OnSlotEventActionIdleSymbol});
  }
}

Task<> SlotMachine::OnSlotEventActionIdleSymbol(SlotEventAction_IdleSymbol event, CancelToken token) {
  // Idle effects belong to a resting machine: a payline display or a state other than these two
  // ends the event at once.
  const eState state = GetCurrState();
  if (!m_slotMain || m_slotMain->IsPayline || !m_symbolFX ||
      (state != eState::Idle && state != eState::Event_MinutesJackpot)) {
    co_return;
  }
  // Shared with the callbacks, as an effect may report its end after this coroutine is gone.
  auto playing = std::make_shared<int>(0);
  foreachCells(
      [&](Cell& cell) {
        const Ref<SlotSymbol> symbol = cell.ChildSymbol();
        if (!symbol || !Contains(symbol->m_symbol_name, event.symbolName)) return;
        const Ref<SceneObject> effect =
            m_symbolFX->CreateObject(symbol->m_symbol_name + "_win", Ref<Cell>(&cell), symbol, true, true, false, {},
                                     {this, [playing] { --*playing; }});
        // Counted after the call, so an effect that ends within it takes the count to -1 and this
        // brings it back to 0; the wait below still ends.
        if (effect) ++*playing;
      },
      true);
  // Cancelling ends the wait as well, and effects that are still playing are then cleared.
  co_await Until([playing, token] { return *playing <= 0 || token.IsCancelled(); }, DestroyToken());
  if (token.IsCancelled() && m_symbolFX) m_symbolFX->ClearAll();
}

// InitMachine has to run first, because `m_slotMain` is used unchecked once there is both a stack
// trigger and its display.
void SlotMachine::SubInitMachine() {
  if (const Ref<TriggerStack> stack = Trigger()->Stack; stack && uiStack) {
    const VirtualServer& server = *m_slotMain->virtualServer();
    uiStack->SetActiveStackUI(static_cast<int>(server.GetBetList().size()), server.Configuration().GetStackList(),
                              stack->StackType(), stack->Count());
  }
  SetReelSpinCount(true, true);
}

Ref<Reel> SlotMachine::getReel(int rid) const {
  for (const Ref<Reel>& reel : reels) {
    if (reel && reel->rid == rid) return reel;
  }
  return nullptr;
}

Ref<Cell> SlotMachine::getCell(CellCoord coord) const {
  for (const Ref<Reel>& reel : reels) {
    if (const Ref<Cell> cell = reel->FindCell(coord)) return cell;
  }
  return nullptr;
}

// Overlays win over reel symbols. A cell that belongs to a big symbol gives the symbol at its
// parent coordinate, first from the overlays and then from all reels, since the anchor may stand
// on another reel. Only after that does the cell's own symbol count. Inactive reels are passed
// over, so with none active not even an overlay is found.
Ref<SlotSymbol> SlotMachine::getSymbol(CellCoord coord) const {
  for (const Ref<Reel>& reel : reels) {
    if (!reel->IsActiveInHierarchy()) continue;
    if (m_overlayManager) {
      if (const Ref<SlotSymbol> overlay = m_overlayManager->FindOverlaySymbol(coord)) return overlay;
    }
    const Ref<Cell> cell = reel->FindCell(coord);
    if (cell && cell->IsParentCoord()) {
      const CellCoord parent = cell->GetParentCoord();
      if (m_overlayManager) {
        if (const Ref<SlotSymbol> overlay = m_overlayManager->FindOverlaySymbol(parent)) return overlay;
      }
      for (const Ref<Reel>& other : reels) {
        if (const Ref<SlotSymbol> anchor = other->FindSymbol(parent)) return anchor;
      }
    }
    if (cell && cell->ChildSymbol()) return cell->ChildSymbol();
  }
  return nullptr;
}

// Goes by the symbol shown at the coordinate, so a cell covered by a big symbol leads to the cell
// that symbol is anchored in. Null where no symbol is found.
Ref<Cell> SlotMachine::getParentCell(CellCoord coord) const {
  const Ref<SlotSymbol> symbol = getSymbol(coord);
  return symbol ? getCell(symbol->m_child_coord) : nullptr;
}

// Reels are tried in order, and the first one that replaces its symbol ends the search; false when
// none does.
bool SlotMachine::convertSymbol(CellCoord coord, const std::string& symbolName, const std::string& txt) {
  return std::ranges::any_of(reels, [&](const Ref<Reel>& reel) { return reel->ReplaceOnCell(coord, symbolName, txt); });
}

// Skips inactive reels, and without `bFindAll` also the cells outside the result rows. The
// callback must not add or remove reels, as the list is being walked.
void SlotMachine::foreachCells(FunctionRef<void(Cell&)> callback, bool bFindAll) const {
  for (const Ref<Reel>& reel : reels) {
    if (!reel->IsActiveInHierarchy()) continue;
    for (const Ref<Cell>& cell : reel->Cells()) {
      if (!bFindAll || cell->IsResultRow()) callback(*cell);
    }
  }
}

void SlotMachine::foreachChildCells(CellCoord coord, FunctionRef<void(Cell&)> callback) const {
  foreachCells([&](Cell& cell) {
    if (cell.IsParentCoord() && cell.GetParentCoord() == coord) callback(cell);
  });
}

// Returns a count, matched by substring: W also counts a symbol named W_2. Cells without a symbol
// are left out.
int SlotMachine::HasSymbol(const Reel& reel, std::string_view symbolName) const {
  return static_cast<int>(std::ranges::count_if(reel.Cells(), [&](const Ref<Cell>& cell) {
    return cell->IsResultRow() && cell->ChildSymbol() && Contains(cell->ChildSymbol()->m_symbol_name, symbolName);
  }));
}

// Reads the strips in `end_strips` and not the cells, so it counts matching names in them whether
// or not their symbols are on show.
int SlotMachine::CheckSymbolCount(std::string_view symbolName) const {
  int count = 0;
  for (const SymbolStrip& strip : end_strips) {
    count += static_cast<int>(
        std::ranges::count_if(strip, [&](const std::string& name) { return Contains(name, symbolName); }));
  }
  return count;
}

void SlotMachine::ClearGame(bool isClearOverlay) {
  HideDisplayWinText();
  HideDisplayLineWinText();
  HideBlackWinPanel();
  if (m_symbolFX) m_symbolFX->ClearAll();
  if (_machineFX) _machineFX->ClearAll();
  // The routines are stopped before the colours and lines are put back, so that a later step of
  // theirs cannot change them again.
  coAllPayline.Stop();
  coPayline.Stop();
  coGameEnd.Stop();
  SetSymbolColor(true);
  HideLineAll();
  HideLineCoin();
  if (isClearOverlay && m_overlayManager) m_overlayManager->ClearAll();
}

// Passes on what the text returns; zero where the window has no total win text.
float SlotMachine::ShowDisplayWinText(Decimal win, int multiplier) {
  const Ref<SlotUI_TotalWinText> text = m_uiWinText ? m_uiWinText->TotalWinText() : nullptr;
  return text ? text->ShowDisplayWinText(win, multiplier) : 0;
}

void SlotMachine::HideDisplayWinText() {
  if (const Ref<SlotUI_TotalWinText> text = m_uiWinText ? m_uiWinText->TotalWinText() : nullptr) {
    text->HideDisplayWinText();
  }
}

void SlotMachine::ShowDisplayLineWinText(int line, Decimal win) {
  if (const Ref<SlotUI_LineWinText> text = m_uiWinText ? m_uiWinText->LineWinText() : nullptr) {
    text->ShowDisplayLineWinText(line, win);
  }
}

void SlotMachine::HideDisplayLineWinText() {
  if (const Ref<SlotUI_LineWinText> text = m_uiWinText ? m_uiWinText->LineWinText() : nullptr) {
    text->HideDisplayLineWinText();
  }
}

bool SlotMachine::ShowLine(int line, bool reverse, bool isAll, bool isShowBlack) {
  return m_displayWinLines && m_displayWinLines->ShowLine(line, true, reverse, isAll, isShowBlack);
}

void SlotMachine::HideLine(int line) {
  if (m_displayWinLines) m_displayWinLines->ShowLine(line, false, true, false, true);
}

void SlotMachine::HideLineAll() {
  if (m_displayWinLines) m_displayWinLines->HideLineAll();
}

void SlotMachine::ShowLineCoin(const HitLines& hitline, int multiplier, Callback<> onDestroy) {
  if (m_displayWinLineCoins) m_displayWinLineCoins->Show(hitline, multiplier, std::move(onDestroy));
}

void SlotMachine::HideLineCoin() {
  if (m_displayWinLineCoins) m_displayWinLineCoins->Hide();
}

Ref<BigSymbolReel> SlotMachine::BigSymbols() { return Object()->GetOrAddComponent<BigSymbolReel>(); }

// Created on first use. `m_trigger` is set before Discover runs, so a call to Trigger() from
// within it gets the same object and does not start over.
Ref<TriggerMain> SlotMachine::Trigger() {
  if (!m_trigger) {
    m_trigger = Object()->GetOrAddComponent<TriggerMain>();
    m_trigger->Discover();
  }
  return m_trigger;
}

void SlotMachine::ShowBlackWinPanel() {
  if (m_displayWinLines) m_displayWinLines->ShowBlackPanel(true);
}

void SlotMachine::HideBlackWinPanel() {
  if (m_displayWinLines) m_displayWinLines->ShowBlackPanel(false);
}

void SlotMachine::SetSymbolColor(bool isActive) {
  // A mask over the lines dims the reels by itself.
  if (m_displayWinLines && m_displayWinLines->IsMask()) return;
  // Closed reels keep their look.
  const Ref<TriggerOpenReel> open = Trigger()->OpenReel;
  for (const Ref<Reel>& reel : reels) {
    // With 3 reels open, `rid` 0 to 2 are changed and the rest skipped. Overlay symbols are in
    // another list and are not touched here.
    if (!reel->IsActiveInHierarchy() || (open && reel->rid >= open->ReelCount())) continue;
    for (const Ref<SlotSymbol>& symbol : reel->Symbols()->Symbols()) {
      if (symbol) symbol->SetSymbolColor(isActive);
    }
  }
}

void SlotMachine::DestroySymbolObject(Ref<SlotMemoryPool> pool, Ref<SlotSymbol> symbol) {
  if (!symbol) return;
  // Children come off before the object is given up, so that they do not go to the pool with it.
  symbol->DetachChildObject();
  SlotResources::Destroy(symbol->Object(), pool);
}

void SlotMachine::ActiveWindowObjects(bool isActive) { GameUtil::SafeActive(windowObjects, isActive); }

void SlotMachine::ChangeMachine(bool isActive, bool isPayline) {
  ActiveWindowObjects(isActive);
  Object()->SetActive(isActive);
  // The payline text depends on the row counts, so it is written anew whenever the window is
  // switched on with `isPayline`.
  if (!isActive || !isPayline || !paylines) return;
  std::vector<int> rows;
  for (const Ref<Reel>& reel : reels) rows.push_back(reel->RowCount());
  SetPaylineText(m_slotMain->virtualServer()->Configuration().GetPaylinesInfo(sid, rows));
}

void SlotMachine::SetPaylineText(const std::string& txt) {
  if (paylines) paylines->SetText(txt);
}

// `info` is taken by value because the coroutine can run on after its caller has returned. Both
// ways out call OnEnd, but OnStart runs only when spins are added.
Routine SlotMachine::AddFreespin(AddFreespinInfo info) {
  const SpinResult* turn = m_slotMain->GetTurn();
  // A count on a free spin whose next turn plays on another window, a respin window within the free spins, is that
  // window's: it adds no free spins.
  const SpinResult* next = m_slotMain->NextTurn();
  const int added = turn && !(next && next->reelIdx != sid) ? turn->featureCount : 0;
  if (!info.isUpdate || added < 1) {
    info.OnEnd();
    co_return;
  }
  Debug::Log("#### FREESPIN ADD");
  info.OnStart();
  if (info.isSymbolEffect) co_await ShowChangeFeatureSymbolEffect(info.symbolName, info.symbolCount, true);
  if (const Ref<WinPopupManager> popups = info.isPopup ? m_slotMain->WinPopup() : nullptr) {
    co_await popups->ShowPopup(eWinPopupType::FreespinAdd, 0, WinPopupEventValue(Decimal(added)));
  }
  // Raised only after the effect and the popup are done, so the counter changes behind them: 3
  // left of 10 with 5 added becomes 8 of 15.
  FreespinCount += added;
  FreespinCountMax += added;
  if (const Ref<HudManager> hud = m_slotMain->Hud()) hud->UpdateRemainFreespinCount(FreespinCount, FreespinCountMax);
  info.OnEnd();
}

// Dims the symbols that do not match and plays the win effect on those that do, provided there are
// at least `symbolCheckCount` of them. Matches outside the result rows are dimmed as well. The
// black panel is still up on return; ClearGame and SymbolEffect take it down.
Routine SlotMachine::ShowChangeFeatureSymbolEffect(std::string symbolName, int symbolCheckCount, bool symbolWinbox) {
  if (symbolCheckCount <= 0) co_return;
  ShowBlackWinPanel();
  std::vector<Ref<Cell>> kept;
  foreachCells([&](Cell& cell) {
    const Ref<SlotSymbol> symbol = cell.ChildSymbol();
    if (!symbol) return;
    if (cell.IsResultRow() && Contains(symbol->m_symbol_name, symbolName)) {
      kept.emplace_back(&cell);
    } else {
      symbol->SetSymbolColor(false);
    }
  });
  if (std::ssize(kept) < symbolCheckCount) co_return;
  float longest = 0;
  for (const Ref<Cell>& cell : kept) {
    if (!m_symbolFX) break;
    if (symbolWinbox) {
      const Ref<Reel> reel = cell->GetComponentInParent<Reel>(Inactive::Include);
      m_symbolFX->CreateWinBox(cell, reel ? reel->DynamicKey("ufx_winbox") : "ufx_winbox");
    }
    m_symbolFX->CreateWinSymbol(cell, {this, [&longest](float time) { longest = std::max(longest, time); }}, false);
  }
  // Waits for the longest time reported, at least 1, plus 0.5: a reported 2.4 waits 2.9, and
  // without a report it is 1.5.
  co_await Delay(std::max(longest, 1.f) + 0.5f);
}

// Starts from a cleared window, then plays hold before move, one after the other. The closing
// NextFrame makes the routine last into another frame even when neither trigger is there.
Routine SlotMachine::SymbolEffect() {
  HideLineAll();
  HideBlackWinPanel();
  if (m_symbolFX) m_symbolFX->ClearAll();
  if (m_overlayManager) m_overlayManager->ClearAll();
  SetSymbolColor(true);
  if (const Ref<TriggerHold> hold = Trigger()->Hold) co_await hold->CreateEffect(this);
  if (const Ref<TriggerMove> move = Trigger()->Move) co_await move->CreateEffect(this);
  co_await NextFrame();
}

// The pool sits on the Effects child where there is one, otherwise on the machine. Later calls get
// the same component, so the effect copies made in InitMachine are there when a spin asks for
// them.
Ref<SlotMemoryPool> SlotMachine::Pool() {
  const Ref<SceneObject> holder = Object()->Find("Effects");
  return (holder ? holder : Object())->GetOrAddComponent<SlotMemoryPool>();
}

REGISTER_COMPONENT(SlotMachine);

}  // namespace quellin
