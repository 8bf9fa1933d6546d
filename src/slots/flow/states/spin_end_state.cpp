/*
 * Takes a landed turn from its triggers to the next state. `Enter` starts `CoGameEnd`, which lets
 * the triggers act and then takes the win or the lose path by whether the turn has hit lines. In a
 * plain game both paths meet in `AfterCheck`, which chooses the minigame or `Idle`; a cascade goes
 * off into its own steps and comes back until the lose path closes it. Methods fetch the turn
 * through the cursor, so it must not move before a step is done with its turn. The sets of lit
 * cells are shared by the display of all lines and the line-by-line one.
 */
#include "slots/flow/states/spin_end_state.h"

#include <algorithm>

#include "app/game_maintenance.h"
#include "core/debug.h"
#include "slots/engine/effects/machine_fx_manager.h"
#include "slots/engine/effects/symbol_fx_manager.h"
#include "slots/engine/reels/cell.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/triggers/trigger_convert.h"
#include "slots/features/triggers/trigger_main.h"
#include "slots/features/triggers/trigger_stack.h"
#include "slots/features/triggers/trigger_symbol_pattern.h"
#include "slots/features/widgets/ui_jackpot.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/hud/hud_manager.h"
#include "slots/popups/win_popup_manager.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

// Leaves the key out of the comparison, so two boxes on the same cell are equal to a set: a big
// symbol with four winning cells is inserted four times and kept once. A null cell counts as the
// default coordinate.
bool WinboxBig::operator<(const WinboxBig& other) const {
  const auto coord = [](const Ref<Cell>& cell) { return cell ? cell->Coord() : CellCoord{}; };
  const CellCoord a = coord(cell), b = coord(other.cell);
  return std::tie(a.x, a.y) < std::tie(b.x, b.y);
}

void SpinEndState::Enter() { m_machine->StartRoutineGameEnd(CoGameEnd()); }

void SpinEndState::Update(float) {
  if (GameMaintenance::IsCreateInstance() && GameMaintenance::Instance()->IsMaintenance()) {
    // Only the state changes here. `ErrorState::Enter` stops the routines, by calling `Stop` on
    // the spin-end state it follows.
    m_machine->ChangeState(eState::Error);
  }
}

void SpinEndState::Exit() {
  // A derived state with another id skips the experience update but still moves the cursor.
  if (ID() == eState::SpinEnd) {
    if (const Ref<HudManager> hud = m_machine->Main()->Hud()) hud->UpdateProfileExp();
  }
  ++m_machine->Main()->TurnIndex;
}

// Also the way back in for each cascade step, so whatever is done here is done once per turn and
// not once per spin. The triggers finish before `DoSpinEnd`, and the turn is fetched only after
// the waits.
Routine SpinEndState::CoGameEnd() {
  co_await FirstCheck();
  co_await CheckFake();
  m_machine->DoSpinEnd();
  co_await BeforeCheck();
  const SpinResult* turn = m_machine->Main()->GetTurn();
  if (!turn || turn->hitlines.empty()) {
    m_machine->Main()->IsPayline = false;
    LoseGameEnd();
  } else {
    WinGameEnd();
  }
}

Routine SpinEndState::FirstCheck() { co_await NextFrame(); }

Routine SpinEndState::CheckFake() {
  const Ref<TriggerMain> triggers = m_machine->Trigger();
  // Awaited to its end, so that the pattern acts on symbols already converted.
  if (triggers->Convert) co_await m_machine->Start(triggers->Convert->Action(m_machine));
  if (triggers->SymbolPattern) co_await triggers->SymbolPattern->Action(m_machine);
}

Routine SpinEndState::BeforeCheck() {
  if (const Ref<TriggerStack> stack = m_machine->Trigger()->Stack) co_await stack->UpdateLandingStackFX(m_machine);
  co_await NextFrame();
}

// The callback pays this turn's prize and moves on, which suits a plain game only. A cascade is
// paid once, from the HUD's total, in `LoseGameEnd`.
void SpinEndState::WinGameEnd() {
  PresentWins({this, [this] {
                 UpdateUserInfo();
                 AfterCheck();
               }});
}

// The cascade kinds drop `onEnd`; their steps go on through `CoGameEnd` instead.
void SpinEndState::PresentWins(Callback<> onEnd) {
  m_machine->SetSymbolColor(false);
  switch (m_machine->gameType) {
    case eGameType::Normal:
      m_machine->StartRoutineGameEnd(CoActionGameEnd(std::move(onEnd)));
      break;
    case eGameType::Cascade:
      m_machine->StartRoutineGameEnd(CoActionCascadeGameEnd());
      break;
    case eGameType::Cascade_Reverse:
      m_machine->StartRoutineGameEnd(CoActionCascadeReverseGameEnd());
      break;
    case eGameType::Cascade_Remain:
      m_machine->StartRoutineGameEnd(CoActionCascadeRemainGameEnd());
      break;
  }
}

void SpinEndState::UpdateUserInfo() {
  const Ref<SlotMain> main = m_machine->Main();
  const SpinResult* turn = main->GetTurn();
  // Without the reply or a turn the balance is left as it is.
  if (!main->slotBetData || !turn) return;
  main->UpdateUserInfo(main->slotBetData->lastBalance, turn->prize, false);
}

// Not only for lost spins: a cascade chain ends here too, whatever its earlier steps have won.
void SpinEndState::LoseGameEnd() {
  const Ref<SlotMain> main = m_machine->Main();
  const Ref<TriggerMain> triggers = m_machine->Trigger();
  const Ref<HudManager> hud = main->Hud();
  if (triggers->Stack) triggers->Stack->ClearStack(m_machine, eStackType::Accum);
  if (m_machine->gameType == eGameType::Normal) {
    if (hud) hud->CheckStartMinutesJackpot(0);
  } else {
    // The end of a cascade chain: what all of its steps won, which the HUD has summed, goes into the balance.
    m_machine->foreachCells([](Cell& cell) { cell.info.DissolveCount = 0; });
    if (m_machine->Overlays()) m_machine->Overlays()->ClearAll();
    if (triggers->SymbolPattern) triggers->SymbolPattern->Clear();
    if (hud) {
      // Read before `SetUI` takes the HUD out of the chain's display, under which the steps were
      // summed. Steps that won 20, 30 and 0 give 50, paid in one go.
      const Decimal total = hud->GetFeatureTotalWin(eHudState::None);
      if (total.Sign() > 0 && main->slotBetData) {
        main->UpdateUserInfo(main->slotBetData->lastBalance, total, false);
      } else {
        hud->CheckStartMinutesJackpot(0);
      }
      hud->SetUI(eHudState::Normal, false);
    }
    m_machine->IsRespin = false;
  }
  AfterCheck();
}

void SpinEndState::AfterCheck() {
  const Ref<SlotMain> main = m_machine->Main();
  const SpinResult* turn = main->GetTurn();
  // The landing stack carries over from spin to spin and is cleared only when this turn brings a
  // feature or a minigame.
  if (const Ref<TriggerStack> stack = m_machine->Trigger()->Stack;
      stack && turn && (turn->featureCount > 0 || (turn->miniGame && !turn->miniGame->empty()))) {
    stack->ClearStack(m_machine, eStackType::Landing);
  }
  // An empty list of minigames is no minigame.
  if (turn && turn->miniGame && !turn->miniGame->empty()) return m_machine->ChangeState(eState::MinigameStart);
  // The cursor stays on this turn until `Exit`, so the one after it is asked for with 1. With
  // another turn to come, or in a cascade, the lines are not replayed.
  if (m_machine->gameType == eGameType::Normal && !main->IsNextTurn(1)) m_machine->StartRoutinePayline(DelayPayline());
  m_machine->ChangeState(eState::Idle);
}

Routine SpinEndState::CoActionGameEnd(Callback<> onComplete) {
  m_machine->StartRoutineAllPayline(DelayAllPayline());
  // `DelayAllPayline` lowers this flag when it begins and raises it once the longest win effect is
  // over, so the popups do not cover the symbols' animation.
  co_await While([&] { return !isShowAllPayline; });
  co_await CoUpdateWinPopup(0);
  if (const Ref<MachineFXManager> fx = m_machine->MachineFX()) fx->ActionWinMachine(false);
  onComplete();
  co_await NextFrame();
}

Routine SpinEndState::DelayAllPayline() {
  if (const Ref<SymbolFXManager> effects = m_machine->SymbolFX()) effects->ClearAll();
  isShowAllPayline = false;
  std::set<GridPos> positions;
  if (const SpinResult* turn = m_machine->Main()->GetTurn()) {
    for (const HitLines& line : turn->hitlines) {
      // Merging into one set lights a shared cell once: lines over (0,1), (1,1) and (1,1), (2,1)
      // give three positions, not four.
      positions.merge(SlotUtils::BitToPosSymbol(line.hitPos));
      m_machine->ShowLine(line.lineIdx, false, true, true);
    }
  }
  if (const Ref<MachineFXManager> fx = m_machine->MachineFX()) fx->ActionWinMachine(true);
  // Unlike a cascade step, this has no least time: with no effect reported there is no wait.
  float longest = 0;
  ActionWinbox(positions, {this, [&longest](float time) { longest = std::max(longest, time); }});
  if (longest > 0) co_await Delay(longest);
  isShowAllPayline = true;
  co_await NextFrame();
}

void SpinEndState::ActionWinbox(const std::set<GridPos>& winCoord, Callback<void(float)> onEffect) {
  const Ref<SlotResources> resources = m_machine->Main()->Resource();
  const Ref<SymbolFXManager> effects = m_machine->SymbolFX();
  // The sets still hold the last display here, and they tell which sounds to stop, so this must
  // come before they are cleared.
  if (!boxs.empty()) resources->StopSound("ufx_winbox");
  for (const WinboxBig& big : bigBoxs) resources->StopSound(big.key);
  symbols.clear();
  boxs.clear();
  bigBoxs.clear();
  for (const GridPos& coord : winCoord) {
    const Ref<Cell> cell = m_machine->getCell(coord);
    const Ref<Cell> parent = m_machine->getParentCell(coord);
    const std::string key =
        parent && parent->ChildSymbol() ? SlotUtils::CommandToBigsymbolKey(parent->ChildSymbol()->m_symbol_name) : "";
    // A big box needs both a key from the parent's symbol and a resource under that name. Failing
    // either, each winning cell gets a plain box of its own.
    if (!key.empty() && resources->IsContain("ufx_winbox_" + key)) {
      bigBoxs.insert({parent, "ufx_winbox_" + key});
    } else if (cell) {
      boxs.insert(cell);
    }
    // The parent goes in, not the cell, so a big symbol plays its animation once however many of
    // its cells have won.
    if (parent) symbols.insert(parent);
  }
  // Nothing is drawn and `onEffect` is not called, so the caller's longest time keeps its starting
  // value.
  if (!effects) return;
  for (const Ref<Cell>& cell : boxs) {
    const Ref<Reel> reel = cell->GetComponentInParent<Reel>(Inactive::Include);
    effects->CreateWinBox(cell, reel ? reel->DynamicKey("ufx_winbox") : "ufx_winbox");
  }
  for (const WinboxBig& big : bigBoxs) effects->CreateWinBox(big.cell, big.key);
  // Only these animations report a time; the boxes above do not lengthen the wait.
  for (const Ref<Cell>& cell : symbols) effects->CreateWinSymbol(cell, onEffect, false);
}

Routine SpinEndState::CoUpdateWinPopup(float stackDelay) {
  if (const Ref<TriggerStack> stack = m_machine->Trigger()->Stack) {
    co_await stack->UpdateStack(m_machine, eStackType::Accum, stackDelay);
  } else {
    co_await NextFrame();
  }
  const SpinResult* current = m_machine->Main()->GetTurn();
  // A turn without a prize updates the stack and shows nothing more.
  if (!current || current->prize.Sign() <= 0) co_return;
  // A copy: the popups take long, and the routines below own what they are given.
  const SpinResult turn = *current;
  co_await ShowWinFiveOfKind(turn);
  std::vector<HitLines> jackpot;
  std::ranges::copy_if(turn.hitlines, std::back_inserter(jackpot),
                       [](const HitLines& line) { return line.jackpotType != eJackpotType::Normal; });
  co_await ShowHudUpdate(turn);
  // A jackpot takes the place of the big-win popup, even when the turn has a win type as well.
  if (!jackpot.empty()) {
    co_await ShowJackpotPopup(turn, std::move(jackpot));
  } else if (turn.winType != eWinType::Normal) {
    co_await ShowWinPopup(turn);
  } else {
    co_await ShowWinText();
  }
}

Routine SpinEndState::ShowJackpotPopup(SpinResult result, std::vector<HitLines> jackpot) {
  const Ref<SlotMain> main = m_machine->Main();
  eJackpotType tier = eJackpotType::Normal;
  Decimal won;
  for (const HitLines& line : jackpot) {
    // Tiers are compared by their enum values, so the order of that enum decides which popup
    // opens.
    tier = std::max(tier, line.jackpotType);
    won += line.linePrize;
  }
  if (const Ref<UIJackpot> panel = main->Jackpot()) panel->UpdateJackpot();
  // Set once the popup's window has the amount; a popup that did not open leaves the total-win text to say it.
  auto shown = std::make_shared<bool>(false);
  if (const Ref<WinPopupManager> popups = main->WinPopup()) {
    popups->OpenPopup<WinPopupWindow>(main->GetJackpotPopupType(tier), true, 1,
                                      {this, [shown, won](Ref<WinPopupWindow> window) {
                                         if (!window) return;
                                         *shown = true;
                                         window->SetValue(WinPopupEventValue(won, 1));
                                       }});
    co_await While([&] { return popups->IsOpenPopup; });
  }
  // Jackpot lines of 500 and 100 make the popup say 600. For a prize of 600 that is all; for a
  // prize of 650 the text follows with the full amount.
  if (won == result.prize && *shown) co_return;
  co_await ShowWinText();
}

Routine SpinEndState::ShowWinPopup(SpinResult result) {
  const Ref<WinPopupManager> popups = m_machine->Main()->WinPopup();
  if (!popups) co_return;
  // Win types 1, 2 and 3 are the big, mega and ultra win; any other opens nothing.
  const int big = ToInt(result.winType);
  // The popup types lie three above the win types, so win type 2 opens popup type 5.
  const eWinPopupType type = big >= 1 && big <= 3 ? static_cast<eWinPopupType>(big + 3) : eWinPopupType::None;
  co_await popups->ShowPopup(type, 3, WinPopupEventValue(result.prize, 1));
}

Routine SpinEndState::ShowHudUpdate(SpinResult result) {
  if (const Ref<HudManager> hud = m_machine->Main()->Hud()) {
    hud->UpdateWin(result.prize, eHudState::None);
  }
  co_await NextFrame();
}

Routine SpinEndState::ShowWinFiveOfKind(SpinResult result) {
  if (!result.isFiveOfKind) co_return;
  if (const Ref<WinPopupManager> popups = m_machine->Main()->WinPopup()) {
    co_await popups->ShowPopup(eWinPopupType::Kind5, 0, std::nullopt);
  }
}

Routine SpinEndState::ShowWinText() {
  const SpinResult* turn = m_machine->Main()->GetTurn();
  if (!turn) co_return;
  const Decimal prize = turn->prize;
  m_machine->Main()->WinShown(prize);
  // A multiplier below 1 is shown as 1, and the call's result sets how long to wait.
  co_await Delay(m_machine->ShowDisplayWinText(prize, std::max(turn->multiplier, 1)));
}

Routine SpinEndState::DelayPayline() {
  const Ref<SlotMain> main = m_machine->Main();
  if (m_machine->IsFreespin || m_machine->IsRespin || !main->GetTurn()) co_return;
  // A copy, because this loop goes on into `Idle`, where `IdleState::Enter` drops the reply.
  const std::vector<HitLines> lines = main->GetTurn()->hitlines;
  // Auto spin holds the replay back; it begins only once auto spin is off.
  co_await While([&] { return m_machine->IsAutoSpin; });
  const Ref<SymbolFXManager> effects = m_machine->SymbolFX();
  const Ref<MachineFXManager> fx = m_machine->MachineFX();
  const ePayType payType = main->virtualServer()->GetPayType(m_machine->sid);
  // This pay type gets no replay: the win display is cleared and the symbols get their colour
  // back.
  if (payType == ePayType::Allways) {
    m_machine->HideBlackWinPanel();
    if (effects) effects->ClearAll();
    m_machine->SetSymbolColor(true);
    co_return;
  }
  main->IsPayline = true;
  m_machine->HideLineAll();
  if (fx && !lines.empty()) fx->ActionWinMachine(true);
  const bool boxed = payType == ePayType::Left || payType == ePayType::Count || payType == ePayType::LeftRight;
  // Goes round the lines until the window plays again. The same test inside the round lets a new
  // spin end it at the next line.
  while (!m_machine->IsPlayToMachine() && !lines.empty()) {
    for (const HitLines& line : lines) {
      if (m_machine->IsPlayToMachine()) break;
      if (effects) effects->ClearAll();
      // Lines are counted from 0 but shown from 1.
      m_machine->ShowDisplayLineWinText(line.lineIdx + 1, line.linePrize);
      m_machine->ShowLine(line.lineIdx, false, false, true);
      float longest = 0;
      if (boxed) {
        ActionWinbox(SlotUtils::BitToPosSymbol(line.hitPos),
                     {this, [&longest](float time) { longest = std::max(longest, time); }});
      }
      // An effect of 1.2 seconds holds its line for 1.7; with none reported, the line stays for
      // one second.
      co_await Delay(longest > 0 ? longest + 0.5f : 1.f);
      // A single line is left on show between rounds, so it does not blink.
      if (lines.size() > 1) {
        m_machine->HideDisplayLineWinText();
        m_machine->HideLine(line.lineIdx);
      }
    }
    co_await NextFrame();
  }
  if (fx) fx->ActionWinMachine(false);
  main->IsPayline = false;
}

}  // namespace quellin
