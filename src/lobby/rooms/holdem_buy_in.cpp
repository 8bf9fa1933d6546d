/*
 * Steps for buying in at a hold'em table and for returning to a kept seat. Set sends the buy-in
 * and Remember stores its value. AskKeptSeat looks for a kept room, OfferKeptSeat asks the player,
 * and GoBackToKeptSeat selects the paying coin and moves to the table. There is no state here: it
 * lives in GameData, the profile and the preferences.
 */
#include "lobby/rooms/holdem_buy_in.h"

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/player_prefs.h"
#include "data/lang.h"
#include "engine/base/finally.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/room.h"
#include "net/http/web_executer.h"
#include "scenes/scene_manager.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"

namespace quellin::HoldemBuyIn {

Task<bool> Set(PlayerSetReBuyIn request) {
  UIGameWaitPacket::StartWaitPakcet();
  // Takes the wait overlay down on every way out, the early returns included.
  const Finally hide([] { UIGameWaitPacket::EndWaitPacket(); });
  // Counted before the wait: if it is 7 here and 8 after the reply, a scene load has begun and the
  // result is false, with no popup.
  const uint64_t loads = SceneManager::Instance()->LoadsBegun();
  const auto reply = co_await GameMaster::Instance()->webExecuter->Call(request);
  // A move begun meanwhile, such as a sign-out's or a return to the title, wins: the answer seats nobody, or its
  // table would take the place of the scene that the player was sent to.
  if (!reply || SceneManager::Instance()->LoadsBegun() != loads) co_return false;
  if (reply->IsDone()) co_return true;
  if (const auto popup = PopupManager::Instance()->ShowPopupErrorMsg()) {
    // The error number picks the text: 3 gives ERROR_BUYIN_SET_3.
    popup->SetMsgText(Lang::GET_UI(fmt::format("ERROR_BUYIN_SET_{}", reply->error)));
  }
  co_return false;
}

void Remember(int level, Decimal value) {
  const WalletKind kind = MainMenuProfile::Instance()->walletKind;
  // One value for each wallet kind and level: kind 1 at level 3 is kept under
  // HOLDEM_BUYIN_VALUE_1_3. Houses that the profile files under Club share theirs.
  PlayerPrefs::SetString(fmt::format("HOLDEM_BUYIN_VALUE_{}_{}", ToInt(kind), level), value.ToString());
  PlayerPrefs::SetInt(PlayerPrefs::Key::HoldemRebuyinAuto, 1);
}

bool IsSeatedAtATable() {
  // Someone who watches a table does not count as seated.
  return GameMaster::isTableGameScene() &&
         !GameData::Instance()->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Mode);
}

Task<std::optional<GameServerData::RoomInfo>> AskKeptSeat() {
  if (IsSeatedAtATable()) co_return std::nullopt;
  const auto reply = co_await GameMaster::Instance()->webExecuter->Call(MainMenu::KeptRoomsRequest(), {.wating = true});
  // Asked again because a seat may have been taken during the wait. An empty result from here
  // leaves replayRoomData as it was.
  if (!reply || !reply->IsDone() || IsSeatedAtATable()) co_return std::nullopt;
  std::optional<GameServerData::RoomInfo> kept;
  for (const GameServerData::RoomInfo& room : reply->replayRoomList) {
    // With several such rooms the last one wins; with none, the stored room is cleared below.
    if (room.isNicknameDummy) kept = room;
  }
  GameData::Instance()->replayRoomData = kept;
  co_return kept;
}

void OfferKeptSeat(AnyRef owner, const GameServerData::RoomInfo& room, int coin) {
  const std::optional<BetRule2ScriptData> rule = GameData::Instance()->BetRuleScript.GET(room.SID);
  // The room's own bet rule decides the coin; the caller's is the fallback when no rule is found.
  const int seatCoin = rule ? rule->type : coin;
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::MatchRoomContinueQ,
                                      {owner, [room, seatCoin] { GoBackToKeptSeat(room, seatCoin); }});
}

void GoBackToKeptSeat(const GameServerData::RoomInfo& room, int coin) {
  // Holds copies, as it may run after this call has returned, once the watched table has been
  // left.
  const auto join = [room, coin] {
    ShowPayingCoin(coin);
    if (GameData::Instance()->SetReplayGameData(room)) MoveToTable();
  };
  // A watched table is left first, as for any seat taken from it: opened straight from there, the table would be
  // watched too.
  if (!GameMaster::isTableGameScene() || IsSeatedAtATable()) return join();
  const Ref<GameMaster> master = GameMaster::Instance();
  master->Start(SidePanel::ReserveMoveFromTable({master.Get(), join}));
}

void ShowPayingCoin(int coin, bool isConnectSocket) {
  const Ref<MainMenuProfile> profile = MainMenuProfile::Instance();
  // Comes first and clears a pending switch of house; done later, it would put the old house back
  // over the coin chosen here.
  profile->RevertHouseKind(isConnectSocket);
  profile->ChangeWalletKind(WalletKind::None, coin, isConnectSocket);
}

void MoveToTable() {
  const Ref<GameMaster> master = GameMaster::Instance();
  master->masterCanvas()->mainMenu->goButton->CloseMenu();
  GameData::Instance()->SelectGameType = GAMETYPE::TEXASHOLDEM;
  master->SceneToGameHoldemMulti();
}

}  // namespace quellin::HoldemBuyIn
