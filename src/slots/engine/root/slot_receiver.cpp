#include "slots/engine/root/slot_receiver.h"

#include "engine/base/not_yet.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"

namespace quellin {

ACTION_RESULT SlotReceiver::Spin() {
  if (!IsIdle() && !CanStopSpin()) return ACTION_RESULT::FAILED;
  if (IsIdle()) {
    m_main->SetUISpin(false);
  } else {
    m_main->SetUIStop(true);
  }
  return ACTION_RESULT::SUCCESS;
}

ACTION_RESULT SlotReceiver::AutoSpinUI() {
  NotYet("HudAutoPanel::Open", Unbuilt::Screen);
  return ACTION_RESULT::FAILED;
}

ACTION_RESULT SlotReceiver::AutoSpinUI_Focus(int) { return ACTION_RESULT::FAILED; }

ACTION_RESULT SlotReceiver::AutoSpinUI_Select(int) { return ACTION_RESULT::FAILED; }

ACTION_RESULT SlotReceiver::MaxBet() {
  NotYet("HudBet::OnClickMaxBet");
  return ACTION_RESULT::FAILED;
}

ACTION_RESULT SlotReceiver::RollerUI() {
  NotYet("HudSelectBet::Open", Unbuilt::Screen);
  return ACTION_RESULT::FAILED;
}

ACTION_RESULT SlotReceiver::RollerUI_Focus(int) { return ACTION_RESULT::FAILED; }

ACTION_RESULT SlotReceiver::FastSpin() {
  m_main->IsFast = m_main->IsFast == eSlotFast::Normal ? eSlotFast::Quick : eSlotFast::Normal;
  return ACTION_RESULT::SUCCESS;
}

ACTION_RESULT SlotReceiver::Zoom() {
  NotYet("SlotDivisionManager::Zoom");
  return ACTION_RESULT::FAILED;
}

ACTION_RESULT SlotReceiver::InfoUI() {
  m_main->SetUIPaytable();
  return ACTION_RESULT::SUCCESS;
}

bool SlotReceiver::IsIdle() const {
  return m_main->curMachine && !m_main->curMachine->IsStopped() && m_main->curMachine->GetCurrState() == eState::Idle;
}

bool SlotReceiver::CanStopSpin() const {
  if (!m_main->curMachine || IsIdle()) return false;
  const Ref<Reel> first = m_main->curMachine->getReel(0);
  return m_main->IsStop || (first && first->IsReciveStop() && !m_main->IsSkipStop);
}

}  // namespace quellin
