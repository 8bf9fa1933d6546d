#include "tables/holdem/holdem_receiver.h"

#include "tables/common/betting/betting_slider.h"
#include "tables/common/betting/table_game_bet.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/hud/table_game_top_ui.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tournament/ingame/tournament_ingame_ui.h"
#include "ui/popups/popup_manager.h"

namespace quellin {

bool HoldemReceiver::IsBarReady(bool onTurn) const {
  if (!m_table || !bettingUI || !bettingUI->IsShowBettingUI || bettingUI->IsShowdownView ||
      !bettingUI->Object()->IsActiveInHierarchy()) {
    return false;
  }
  // An all-in's close-up puts the bar behind the black with its buttons as they were: a key then would arm a reserve
  // or play a turn that the player cannot see, as no click can.
  const Ref<HoldemCanvas> canvas = m_table->holdemCanvas();
  if (!canvas || !canvas->IsBettingBarOnScreen()) return false;
  // The turn is the player's from the packet that names them, while their cards may still be dealt: the keys wait,
  // as clicks do, until the turn's buttons are open.
  return !onTurn || (m_table->IsMyTurn() && !bettingUI->IsBlockedUI());
}

ACTION_RESULT HoldemReceiver::Reserve(User::BETSTATE action) { return SuccessIf(bettingUI->ClickReserve(action)); }

bool HoldemReceiver::IsTurnButtonOpen(User::BETSTATE action) const {
  return IsBarReady(true) && bettingUI->IsTurnButtonOpen(action);
}

// The turn is the player's from the packet that names them, while the seat before is still seen acting and the
// reserve buttons stand until the turn opens: a key pressed then arms what its reserve button arms, as a click on that
// button does, and the turn plays it. Where neither is up, the key does nothing.
ACTION_RESULT HoldemReceiver::Fold() {
  if (!IsBarReady(false)) return ACTION_RESULT::FAILED;
  if (!IsTurnButtonOpen(User::BETSTATE::DIE)) return Reserve(User::BETSTATE::DIE);
  m_table->holdemCanvas()->OnClickDie(false);
  return ACTION_RESULT::SUCCESS;
}

ACTION_RESULT HoldemReceiver::Call() {
  if (!IsBarReady(false)) return ACTION_RESULT::FAILED;
  if (!IsTurnButtonOpen(User::BETSTATE::CALL)) return Reserve(User::BETSTATE::CALL);
  const Ref<HoldemCanvas> canvas = m_table->holdemCanvas();
  if (FacesBet()) {
    canvas->OnClickCall(false);
  } else {
    canvas->OnClickCheck(false);
  }
  return ACTION_RESULT::SUCCESS;
}

// As the bet button does: the amount that the chip panel shows.
ACTION_RESULT HoldemReceiver::Bet() {
  if (!IsBarReady(false)) return ACTION_RESULT::FAILED;
  if (!IsTurnButtonOpen(User::BETSTATE::BET)) return Reserve(User::BETSTATE::BET);
  bettingUI->BetAction(false);
  return ACTION_RESULT::SUCCESS;
}

ACTION_RESULT HoldemReceiver::Raise() {
  if (!IsBarReady(false)) return ACTION_RESULT::FAILED;
  if (!IsTurnButtonOpen(User::BETSTATE::RAISE)) return Reserve(User::BETSTATE::RAISE);
  return Bet();
}

ACTION_RESULT HoldemReceiver::AllIn() {
  if (!IsBarReady(true) || PopupManager::Instance()->IsPopupVisible() || !bet) return ACTION_RESULT::FAILED;
  bet->OnClickMax();
  return ACTION_RESULT::SUCCESS;
}

// One step of the slider's minimum: step `index` is `index` + 1 minimums. A step past either end leaves the slider
// there and is refused. The keys move the slider wherever a drag would, so before the turn too, for the bet that a
// reserved bet or raise will play.
ACTION_RESULT HoldemReceiver::BetAdjust(int index) {
  if (!IsBarReady(false)) return ACTION_RESULT::FAILED;
  const Ref<BettingSlider> slider = bet ? bet->GetBettingSlider() : nullptr;
  if (!slider || !bet->IsBettingSliderOpen() || slider->GetMinBetValue() <= 0) return ACTION_RESULT::FAILED;
  const Decimal amount = slider->GetMinBetValue() * (index + 1);
  slider->UpdateSlider(amount);
  return SuccessIf(amount >= slider->GetMinBetValue() && amount <= slider->GetMaxBetValue());
}

ACTION_RESULT HoldemReceiver::Squeeze() {
  if (!IsBarReady(false)) return ACTION_RESULT::FAILED;
  m_table->holdemCanvas()->OnClickSqueeze();
  return ACTION_RESULT::SUCCESS;
}

// The view before the one asked for, then a press of the top bar's camera button, which moves on to it. Where the
// button is refused, while a close-up shows or the seats' boxes are all hidden, the table keeps the view it shows.
ACTION_RESULT HoldemReceiver::SwitchCamera(int id) {
  if (!m_table || !bettingUI || bettingUI->IsShowdownView) return ACTION_RESULT::FAILED;
  if (id != ToInt(HUD_CAMERA_STATE::SURROUND_VIEW) && id != ToInt(HUD_CAMERA_STATE::TOP_VIEW)) {
    return ACTION_RESULT::FAILED;
  }
  const Ref<HoldemCanvas> canvas = m_table->holdemCanvas();
  const Ref<TableGameTopUI> top = canvas ? canvas->tableGameTopUI() : nullptr;
  if (!top) return ACTION_RESULT::FAILED;
  const int shown = ToInt(m_table->CurrentCameraIndex());
  const int before = id == ToInt(HUD_CAMERA_STATE::SURROUND_VIEW) ? ToInt(HUD_CAMERA_STATE::TOP_VIEW)
                                                                  : ToInt(HUD_CAMERA_STATE::SURROUND_VIEW);
  m_table->SetCameraIndex(before);
  top->NotifyChangeCameraAction();
  if (ToInt(m_table->CurrentCameraIndex()) != id) m_table->SetCameraIndex(shown);
  return ACTION_RESULT::SUCCESS;
}

bool HoldemReceiver::FacesBet() const {
  const Ref<HoldemCanvas> canvas = m_table ? m_table->holdemCanvas() : nullptr;
  return canvas && canvas->betting.callBettingChips > 0;
}

ACTION_RESULT TournamentReceiver::ShowGameInfo() {
  if (!m_tournamentInfoUI) return ACTION_RESULT::FAILED;
  m_tournamentInfoUI->OnClickBox();
  return ACTION_RESULT::SUCCESS;
}

}  // namespace quellin
