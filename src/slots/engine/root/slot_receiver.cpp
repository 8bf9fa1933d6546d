/*
 * Turns key presses in a machine into calls on the HUD parts that the player could click, and
 * tells the key code what can be done at the moment. Apart from the pay table key, an action looks
 * up the layout through `Shown` and then the part it needs; `Spin` and `FastSpin` fall back to
 * `SlotMain` when that part is missing, the others answer FAILED. Opening the auto-spin panel or
 * the bet list and betting the maximum work only while `IsIdle` holds. The two focus queries
 * report the marked row and its range while a list is open, and the matching focus actions move
 * that mark.
 */
#include "slots/engine/root/slot_receiver.h"

#include "data/json/slot_data_table.h"
#include "engine/widgets/toggle.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/hud/hud_manager.h"

namespace quellin {
namespace {

// The parts of the layout on screen; the keys work what the player sees.
Ref<HudManagerUI> Shown(const Ref<SlotMain>& main) {
  // Falls back to the first layout while the HUD has no current one; null without a HUD or with an
  // empty list, so callers test the result.
  const Ref<HudManager> hud = main->Hud();
  if (!hud) return nullptr;
  if (const Ref<HudManagerUI> current = hud->GetCurrHud()) return current;
  return hud->Layouts().empty() ? nullptr : hud->Layouts().front();
}

}  // namespace

ACTION_RESULT SlotReceiver::Spin() {
  // A key press between the two states, with the machine neither idle nor ready to stop, is
  // refused before it reaches a button.
  if (!IsIdle() && !CanStopSpin()) return ACTION_RESULT::FAILED;
  const Ref<HudManagerUI> layout = Shown(m_main);
  if (const Ref<HudSpin> spin = layout ? layout->hudSpin() : nullptr) {
    if (spin->CanStopSpin()) {
      spin->OnClickStop(true);
    } else {
      spin->OnClickSpin();
    }
    return ACTION_RESULT::SUCCESS;
  }
  // Without a spin button the machine is driven directly, and being idle decides between a start
  // and a stop.
  if (IsIdle()) {
    m_main->SetUISpin(false);
  } else {
    m_main->SetUIStop(true);
  }
  return ACTION_RESULT::SUCCESS;
}

ACTION_RESULT SlotReceiver::AutoSpinUI() {
  const Ref<HudManagerUI> layout = Shown(m_main);
  const Ref<HudSpin> spin = layout ? layout->hudSpin() : nullptr;
  if (!spin || !IsIdle()) return ACTION_RESULT::FAILED;
  // The click comes first, because the mark below is set only if the panel is open after it.
  spin->OnClickAutoPanel();
  // Opened with the keys, the panel marks the count that Return takes, where Up and Down start from.
  if (const Ref<HudAutoPanel> panel = layout->hudAutoPanel(); panel && spin->IsAutoSpinPanel()) {
    panel->Index = 0;
    panel->UpdateItems();
  }
  return ACTION_RESULT::SUCCESS;
}

ACTION_RESULT SlotReceiver::AutoSpinUI_Focus(int index) {
  const Ref<HudManagerUI> layout = Shown(m_main);
  const Ref<HudAutoPanel> panel = layout ? layout->hudAutoPanel() : nullptr;
  if (!panel) return ACTION_RESULT::FAILED;
  panel->Index = index;
  panel->UpdateItems();
  return ACTION_RESULT::SUCCESS;
}

// Turns the row into its count through `kCounts`. The row is tested before the lookup, so -1 or a
// row equal to the table's size fails and starts nothing.
ACTION_RESULT SlotReceiver::AutoSpinUI_Select(int index) {
  const Ref<HudManagerUI> layout = Shown(m_main);
  const Ref<HudSpin> spin = layout ? layout->hudSpin() : nullptr;
  if (!spin || index < 0 || index >= std::ssize(HudAutoPanel::kCounts)) return ACTION_RESULT::FAILED;
  spin->OnClickAutoPanel(HudAutoPanel::kCounts[index]);
  return ACTION_RESULT::SUCCESS;
}

ACTION_RESULT SlotReceiver::MaxBet() {
  const Ref<HudManagerUI> layout = Shown(m_main);
  const Ref<HudBet> bet = layout ? layout->hudBet() : nullptr;
  if (!bet || !IsIdle()) return ACTION_RESULT::FAILED;
  bet->OnClickBetMax();
  return ACTION_RESULT::SUCCESS;
}

ACTION_RESULT SlotReceiver::RollerUI() {
  const Ref<HudManagerUI> layout = Shown(m_main);
  const Ref<HudBet> bet = layout ? layout->hudBet() : nullptr;
  if (!bet || !IsIdle()) return ACTION_RESULT::FAILED;
  bet->OnClickSelectList();
  return ACTION_RESULT::SUCCESS;
}

ACTION_RESULT SlotReceiver::RollerUI_Focus(int index) {
  const Ref<HudManagerUI> layout = Shown(m_main);
  const Ref<HudBet> bet = layout ? layout->hudBet() : nullptr;
  const Ref<HudSelectBet> list = bet ? bet->GetHudSelect() : nullptr;
  if (!list) return ACTION_RESULT::FAILED;
  // Read before `UpdateBetLevel` is given the new row: a negative `Index` is the only sign here
  // that a ticket was chosen.
  const bool fromTicket = list->Index < 0;
  list->UpdateBetLevel(index);
  list->UpdateSelectItem(true);
  if (!fromTicket) {
    bet->UpdateBet(0, false);
    return ACTION_RESULT::SUCCESS;
  }
  // Stepping from a chosen ticket onto a bet chooses that bet, as a click on its row does: the ticket is no longer in
  // use, so the next spin bets what the list and the stake show.
  if (SlotData_Property* row = m_main->slotDataProperty()) row->ticketIndex.SetValue(-1);
  bet->UpdateSelectBet(false);
  return ACTION_RESULT::SUCCESS;
}

// Does not ask for an idle machine, so the speed can change during a spin. Without the bet part
// the flag is switched here: Normal becomes Quick, and any other value goes back to Normal.
ACTION_RESULT SlotReceiver::FastSpin() {
  const Ref<HudManagerUI> layout = Shown(m_main);
  if (const Ref<HudBet> bet = layout ? layout->hudBet() : nullptr) {
    bet->OnClickFast();
    return ACTION_RESULT::SUCCESS;
  }
  m_main->IsFast = m_main->IsFast == eSlotFast::Normal ? eSlotFast::Quick : eSlotFast::Normal;
  return ACTION_RESULT::SUCCESS;
}

ACTION_RESULT SlotReceiver::Zoom() {
  const Ref<HudManagerUI> layout = Shown(m_main);
  const Ref<Toggle> toggle = layout ? layout->miniSlotToggle() : nullptr;
  // A toggle that is hidden on this layout counts as missing, so the key cannot switch what the
  // player does not see.
  if (!toggle || !toggle->Object()->IsActive()) return ACTION_RESULT::FAILED;
  toggle->SetOn(!toggle->IsOn());
  return ACTION_RESULT::SUCCESS;
}

ACTION_RESULT SlotReceiver::InfoUI() {
  m_main->SetUIPaytable();
  return ACTION_RESULT::SUCCESS;
}

// No machine, or a stopped one, counts as not idle, which also blocks the actions that wait for
// idle.
bool SlotReceiver::IsIdle() const {
  return m_main->curMachine && !m_main->curMachine->IsStopped() && m_main->curMachine->GetCurrState() == eState::Idle;
}

bool SlotReceiver::CanStopSpin() const {
  if (!m_main->curMachine || IsIdle()) return false;
  const Ref<Reel> first = m_main->curMachine->getReel(0);
  // Either a stop is already allowed by `IsStop`, or the first reel has its stop and the stop has
  // not been skipped yet.
  return m_main->IsStop || (first && first->IsReciveStop() && !m_main->IsSkipStop);
}

std::optional<FocusInfo> SlotReceiver::AutoSpinFocus() const {
  const Ref<HudManagerUI> layout = Shown(m_main);
  const Ref<HudSpin> spin = layout ? layout->hudSpin() : nullptr;
  const Ref<HudAutoPanel> panel = layout ? layout->hudAutoPanel() : nullptr;
  if (!spin || !panel || !spin->IsAutoSpinPanel()) return std::nullopt;
  return FocusInfo{.Index = std::max(panel->Index, 0), .Min = 0, .Max = 5};
}

std::optional<FocusInfo> SlotReceiver::BetListFocus() const {
  const Ref<HudManagerUI> layout = Shown(m_main);
  const Ref<HudBet> bet = layout ? layout->hudBet() : nullptr;
  const Ref<HudSelectBet> list = bet ? bet->GetHudSelect() : nullptr;
  if (!list || !list->IsShow) return std::nullopt;
  // A list of 8 levels gives rows 0 to 7; an empty one gives 0 to 0 rather than a maximum of -1.
  // Only the report is raised to 0: `list->Index` stays negative for a ticket, which
  // `RollerUI_Focus` relies on.
  return FocusInfo{.Index = std::max(list->Index, 0), .Min = 0, .Max = std::max(list->BetLevelCount() - 1, 0)};
}

}  // namespace quellin
