#include "app/client.h"
#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/scene/game_util.h"
#include "data/lang.h"
#include "fx/sound_manager.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "net/nats/nats_executer.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/hud/table_game_top_ui.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"

namespace quellin {

// Auto-fold, at tournament tables only: after three time-outs in a row every turn folds itself after two seconds,
// and the others are told, until the player acts again.
void HoldemCanvas::SetHoldemState(HoldemState state, User::BETSTATE betState) {
  if (!m_tableGameBettingUI) return;
  if (state == HoldemState::MyTurn && betting.freeGameCount < 1 && GameData::Instance()->PlayTournament()) {
    SendAutoFold(true);
    if (!isAutoFoldState) {
      isAutoFoldState = true;
      SetMyAutoFoldState();
    }
    Restart(m_autoFoldCrt, CoAutoFold());
  }
  // A showdown puts the bar away; a new hand always brings it back.
  if (state == HoldemState::Start) SetActiveBettingBar(true);
  if (state == HoldemState::MyTurn) ChooseFirstCameraNow();
  m_tableGameBettingUI->SetHoldemState(state, betState);
}

// The fold is the table's, not the player's: the time-outs stay used up, so that the next turn folds itself too.
Routine HoldemCanvas::CoAutoFold() {
  co_await Delay(2s);
  BettingGroupHide(false);
  const int timeOuts = betting.freeGameCount;
  SendDie(false);
  betting.freeGameCount = timeOuts;
}

void HoldemCanvas::CheckAutoFoldState() {
  betting.freeGameCount = HoldemBetting::SET_FREEGAME_COUNT;
  if (!isAutoFoldState) return;
  isAutoFoldState = false;
  m_autoFoldCrt.Stop();
  SendAutoFold(false);
  DisableMyAutoFoldState();
}

void HoldemCanvas::SetMyAutoFoldState() {
  if (m_publicCardPanel) m_publicCardPanel->SetAutoFold(true);
}

void HoldemCanvas::DisableMyAutoFoldState() {
  if (m_publicCardPanel) m_publicCardPanel->SetAutoFold(false);
}

void HoldemCanvas::SendAutoFold(bool onAutoFoldState) {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master || !master->natsExecuter || !master->currentTableGameInfo) return;
  master->natsExecuter->SendAutoFoldState(onAutoFoldState, master->currentTableGameInfo->GetReverseRotate());
}

// Leaving

void HoldemCanvas::OnClickExit(Callback<> afterAction) {
  SoundManager::Instance()->StopAllFx();
  const Ref<GameData> data = GameData::Instance();
  // Watching ends with the table: a table that the player goes to next, as a reserved move does, asks for a seat.
  data->RemoveInGamePlayerState(GameData::InGamePlayerState::Observer_Start);
  if (data->ReserveMoveGameAction) {
    const Callback<> reserved = std::exchange(data->ReserveMoveGameAction, {});
    reserved();
    return;
  }
  data->RemoveAllInviteFriend();
  const SceneType destination = CurrentInGameHandler->moveSceneType();
  const Ref<GameMaster> master = GameMaster::Instance();
  master->GetAllPlayTableGameList(destination);
  const Ref<MainMenu> menu = MainMenu::Instance();
  if (menu && menu->goButton) {
    menu->goButton->MoveScene(destination, {data, [afterAction, data] {
                                              if (afterAction) afterAction();
                                              data->ReserveExitGame = false;
                                              HoldemMultiHandler::ShowReservedExit(false);
                                              // Asked for on the way out, once this leave had begun.
                                              if (data->ReserveMoveGameAction) {
                                                std::exchange(data->ReserveMoveGameAction, {})();
                                              }
                                            }});
  } else {
    master->SceneToHome(true, afterAction, false);
  }
  if (const Ref<MainMenuProfile> profile = MainMenuProfile::Instance()) profile->HideHoldemBuyIN();
  if (destination != SceneType::Game_Holdem_Tournament_WIN &&
      !data->IsInGamePlayerState(GameData::InGamePlayerState::LevelUP)) {
    data->tournamentData.reset();
  }
}

// The loss limit is reached: home, where the reason is shown. A tournament is played out.
void HoldemCanvas::LeaveGameToGoldStatusLimit() {
  if (GameData::Instance()->PlayTournament() || m_isLeavingAtLimit) return;
  if (Config::BRINDLE_BUILD()) {
    m_isLeavingAtLimit = true;
    LeaveGameToGoldStatusLimitToBrindle();
    return;
  }
  // Home would leave the seat playing on, its chips held: the table is told first, and its answer comes back here.
  if (CurrentInGameHandler && CurrentInGameHandler->GiveUpSeatAtLossLimit()) return;
  GoHomeAtLossLimit();
}

void HoldemCanvas::GoHomeAtLossLimit() {
  if (m_isLeavingAtLimit) return;
  m_isLeavingAtLimit = true;
  const auto explain = [] {
    if (const auto popup = PopupManager::Instance()->ShowPopupErrorMsg())
      popup->SetMsgText(Lang::GET_UI("GOLD_LIMIT_LEAVE_GAME"));
  };
  // The seat's chips are the wallet's again, which the bar shows at home as after any other leave.
  if (const Ref<MainMenuProfile> profile = MainMenuProfile::Instance()) profile->HideHoldemBuyIN();
  GameMaster::Instance()->SceneToHome(true, {GameData::Instance(), explain}, false);
}

// The Brindle edition does not leave the table for another scene: it says why and, whatever the answer, ends.
void HoldemCanvas::LeaveGameToGoldStatusLimitToBrindle() {
  const PopupManager::Delegate quit(this, [](const Parameters&) { QuitClient(); });
  if (const auto popup = PopupManager::Instance()->ShowPopupErrorMsg(quit, quit, quit))
    popup->SetMsgText(Lang::GET_UI("GOLD_LIMIT_LEAVE_GAME"));
}

// To the indoor world after half a second, or home where that world cannot take the player.
Routine HoldemCanvas::coClose(Callback<> action) {
  co_await RealDelay(0.5s);
  const Ref<GameMaster> master = GameMaster::Instance();
  if (master->IsSpawnWorld(EnumName(SceneType::Indoor_Main))) {
    master->SceneToIndoor(action);
  } else {
    master->SceneToHome(true, {}, false);
  }
}

// Recording: only the table and the top bar's own buttons; the lobby's bars step aside.
void HoldemCanvas::RECMode(bool isREC) {
  if (const Ref<TableGameTopUI> top = tableGameTopUI()) top->ActiveButton(isREC);
  const Ref<MasterCanvas> lobby = MasterCanvas::Instance();
  if (!lobby) return;
  GameUtil::SafeActive(lobby->profile, !isREC);
  if (const Ref<MainMenu> menu = lobby->mainMenu) {
    GameUtil::SafeActive(menu->sidePanel, !isREC);
    GameUtil::SafeActive(menu->goButton, !isREC);
  }
}

}  // namespace quellin
