#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/animation/animation_base.h"
#include "core/debug.h"
#include "engine/base/not_yet.h"
#include "lobby/master_canvas.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/socket/packets/client.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "ui/popups/popup_manager.h"
#include "wallet/limits/player_gold_status_info.h"

namespace quellin {

void HoldemMultiHandler::ReserveExit(SceneType type) {
  SetMoveSceneType(type);
  if (m_blockExitButton) return;
  if (IsObserverPlayer()) return Send_ObserverPlayer(false);
  const User* mine = GetMyUser();
  const int occupied = static_cast<int>(
      std::ranges::count_if(m_info->userList, [](const std::optional<User>& user) { return user.has_value(); }));
  if (mine && mine->state == User::STATE::GAME && mine->betState != User::BETSTATE::DIE && occupied != 1) {
    GameData::Instance()->ReserveExitGame = true;
    return;
  }
  LeaveGame();
}

void HoldemMultiHandler::LeaveGame() {
  m_blockExitButton = true;
  if (tournamentData() && PosIndex < 0) {
    NotYet("HoldemMultiHandler::LeaveGame for a tournament");
  } else {
    const Ref<GameData> data = GameData::Instance();
    const int houseSeq = GameMaster::IsCreateInstance() ? GameMaster::Instance()->GetWalletKind() : 0;
    Send(REMOVECMD{.houseSeq = houseSeq, .area = data->areaNumber(), .Channel = _channel});
  }
  socketHandler->DeactiveDelayJob();
}

void HoldemMultiHandler::Send_ObserverPlayer(bool addplayer) {
  if (addplayer) return NotYet("HoldemMultiHandler::Send_ObserverPlayer");
  Send(RELAYREMOVECMD{});
}

void HoldemMultiHandler::Receive_Remove(const REMOVE& cmd) { Start(CoRemoveProcess(cmd)); }

// A departure never cuts the result short.
Routine HoldemMultiHandler::CoRemoveProcess(REMOVE cmd) {
  co_await Until([this] { return !m_isResultProcess; });
  const int index = GetRotate(cmd.index);
  if (!GetUser(index)) co_return;
  Debug::Log("Exit TableGame IsMine : {}", IsMyPosIndex(index));
  if (IsMyPosIndex(index)) {
    co_await CoMyExitGame();
  } else {
    GameData::Instance()->RemoveInviteFriend(
        GetUser(index) && GetUser(index)->userInfo ? GetUser(index)->userInfo->nickname : "");
    removeUser(index);
    std::erase(sitAniPosList, index);
  }
}

// The player's own seat: the avatar takes its leave, then the screen goes where the player asked.
Routine HoldemMultiHandler::CoMyExitGame() {
  const Ref<GameData> data = GameData::Instance();
  if (const User* mine = GetMyUser(); mine && mine->betState != User::BETSTATE::NO) {
    if (GameMaster::IsCreateInstance()) gameMaster()->playerGoldStatusInfo->UpdateGoldStatus(mine->totalBet.GetCoin());
    isRemove = true;
  }
  if (!tournamentData()) data->UpdateEnteredRoom(_channel);
  if (const Ref<HoldemPlayer> mine = GetMyPlayer(); mine && mine->_Player()) {
    const double start = Time::Now();
    while (mine->_Player() && !mine->IsAnimation(AnimationBase::kDefaultState) && Time::Now() - start < 5) {
      Debug::Log("Blending...MY");
      co_await NextFrame();
    }
    User* user = GetMyUser();
    const int exit = user && user->userInfo && user->userInfo->emotion
                         ? std::max(0, user->userInfo->emotion->GetEmotion(EmotionScriptData::Kind::Exit, -1,
                                                                           static_cast<float>(user->GetRandomSeed())))
                         : 0;
    mine->PlayerStartAction(GamePlayerAnimType::Exit, exit, true);
    co_await mine->IsFinishedLastAnimation(0);
  }
  if (data->ReserveMoveGameAction) {
    const Callback<> reserved = std::exchange(data->ReserveMoveGameAction, {});
    reserved();
    co_return;
  }
  // The screen takes the player to `moveSceneType` and runs `removeAction` there.
  if (m_holdemCanvas) m_holdemCanvas->OnClickExit(std::exchange(removeAction, {}));
}

void HoldemMultiHandler::ChangeObserveChannel() { NotYet("HoldemMultiHandler::ChangeObserveChannel"); }

// Only the player's own seat decides what is shown after leaving.
void HoldemMultiHandler::Receive_Empty(EMPTY& cmd) {
  cmd.index = GetRotate(cmd.index);
  User* user = GetUser(cmd.index);
  if (!user) return;
  user->IsEmpty = cmd.IsEmpty;
  if (!IsMyPosIndex(cmd.index)) return;
  if (!cmd.IsEmpty) {
    removeAction = PopupAfterExit(POPUP_TYPE::ReturnIndoorNomoney);
    return;
  }
  const Ref<MainMenuProfile> profile = GameMaster::IsCreateInstance() && gameMaster()->IsCreateMasterCanvas()
                                           ? gameMaster()->masterCanvas()->profile
                                           : nullptr;
  if (!profile || profile->IsChargeCoin()) {
    removeAction = PopupAfterExit(POPUP_TYPE::ReturnIndoorNomoney);
    LeaveGame();
  } else {
    // On a break: the popup follows when the server takes the seat.
    removeAction = PopupAfterExit(POPUP_TYPE::MoveTimeout);
  }
}

void HoldemMultiHandler::CheckFreeCount(const HOLDEM_BETTING& cmd, int freecount) {
  if (!IsMyPosIndex(cmd.index) || PosIndex < 0) return;
  if (cmd.userBetState != User::BETSTATE::NO && cmd.userBetState != User::BETSTATE::DIE) return;
  Debug::Log("FreeGameCount {} left", freecount);
  if (freecount >= 0 || tournamentData()) return;
  removeAction = PopupAfterExit(POPUP_TYPE::MoveTimeout);
  LeaveGame();
}

// The join context outlives the table, so the action is its.
Callback<> HoldemMultiHandler::PopupAfterExit(POPUP_TYPE type) {
  return {GameData::Instance(), [type] { PopupManager::Instance()->ShowPopup(type); }};
}

}  // namespace quellin
