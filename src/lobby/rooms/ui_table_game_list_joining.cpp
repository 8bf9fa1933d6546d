/*
 * Takes a player from a press to a table scene. Row clicks, new-table, any-seat and single-play
 * presses and friends' invitations each become a join record, which `SetGameData` must accept
 * before the scene changes. A hold'em join confirmed from the list settles its buy-in first, and a
 * row that is neither fake nor any-seat then goes to the room socket, as a confirmed row of
 * another game does at once. The answer arrives in `Receive_ROOMADD`, which reads the choice back
 * from `m_pending`. `m_isClickedYes` is the lock between these steps: it is set when the player
 * confirms and must be released on each way out.
 */
#include "app/game_master.h"
#include "data/csv/bet_rule_scripts.h"
#include "engine/base/finally.h"
#include "engine/base/random.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/rooms/holdem_buy_in.h"
#include "lobby/rooms/ui_table_game_list.h"
#include "net/http/routes/player.h"
#include "net/socket/packets/client.h"
#include "net/socket/packets/room.h"
#include "net/socket/socket_handlers.h"
#include "tables/common/popups/popup_buy_in.h"
#include "tables/common/seats/dealer_setting.h"
#include "ui/parameters.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

using PlayerState = GameData::InGamePlayerState;

GameData& JoinData() { return *GameData::Instance(); }
Ref<RoomSocketHandler> RoomSocket() { return GameMaster::Instance()->RoomSocketHandler(); }

// The table that a friend invites the player to.
GameData::Join InvitedJoin(const NatsRecords::FriendInvite& invite, Decimal buyIn, int roomType) {
  const NatsRecords::FriendInviteGameData& room = invite.GameData;
  // The caller supplies the buy-in and room type because they differ by game: baccarat and
  // blackjack take the invitation's buy-in with type 0, hold'em the buy-in just set with the
  // invitation's type. The room's name serves as the channel.
  return {.roomNumber = room.RoomNumber,
          .roomBetRule = room.RoomBetRule,
          .roomFake = false,
          .roomEntry = room.RoomEntry,
          .roomDealer = room.RoomDealer,
          .gameType = invite.GameType,
          .channel = room.RoomName,
          .buyIN = buyIn,
          .isFriendRoom = room.RoomForFriends,
          .roomType = roomType,
          .isReplay = false};
}

}  // namespace

// `isEntry` and `isReplay` keep their default of false here; `PlayingGameContinue` sets the replay
// flag itself afterwards.
UI_TableGameList_NEW::Choice UI_TableGameList_NEW::Select(const RoomData& data) {
  m_selectRoomChannel = data.roomName;
  return {.roomNumber = data.roomNumber,
          .gameType = data.gameType,
          .isFake = data.isFake,
          .isFriendRoom = m_isFriendRoom,
          .dealer = data.dealerIndex,
          .channel = data.roomName,
          .roomType = m_selectedRoomType};
}

void UI_TableGameList_NEW::OnClickRoom(const RoomData& data) {
  // An observer skips the pub, replay, bet rule and seat checks below, so a full table can still
  // be opened for watching.
  const bool isWatching = JoinData().IsInGamePlayerState(PlayerState::Observer_Mode);
  if (!isWatching) {
    if (GameMaster::IsIndoorHoldemPub()) return;
    if (data.isDummyPlay) {
      // The row is captured by value, because the popup is answered later, when the list may have
      // been refreshed.
      PopupManager::Instance()->ShowPopup(POPUP_TYPE::ReplayGame, {this, [this, data] { PlayingGameContinue(data); }});
      return;
    }
    if (!CheckRule(data.gameType)) return;
    if (!CheckEmptySeats(data.seats)) {
      PopupManager::Instance()->ShowPopup(POPUP_TYPE::RoomAlreadyFull);
      OnClickRefresh();
      return;
    }
  }
  const Choice choice = Select(data);
  _questionJoinRoom = PopupManager::Instance()->ShowPopup(POPUP_TYPE::RoomJoinQuestion,
                                                          {this, [this, choice] { ConfirmJoin(choice); }});
}

void UI_TableGameList_NEW::ConfirmJoin(Choice choice) {
  // `std::exchange` sets the flag and returns its old value, so a second press before the answer
  // finds true and is dropped instead of sending a second join.
  if (std::exchange(m_isClickedYes, true)) return;
  if (choice.gameType == GAMETYPE::TEXASHOLDEM) return Start(JoinHoldemProcess(std::move(choice)));
  Start(CoJoinRoomProcess(std::move(choice)));
}

void UI_TableGameList_NEW::PlayingGameContinue(const RoomData& data) {
  Choice choice = Select(data);
  choice.isReplay = data.isDummyPlay;
  if (choice.gameType != GAMETYPE::TEXASHOLDEM) {
    Start(CoJoinRoomProcess(std::move(choice)));
    return;
  }
  // A running hold'em game is entered straight away, with neither a new buy-in request nor a
  // question to the room server.
  if (!SetGameData(choice)) return;
  HideGameMenu();
  Move(GAMETYPE::TEXASHOLDEM);
}

Routine UI_TableGameList_NEW::CoJoinRoomProcess(Choice choice) {
  const Ref<GameMaster> master = GameMaster::Instance();
  // Stored before the packet goes out, since the answer handler has only `m_pending` to tell it
  // which table was asked for.
  m_pending = choice;
  const Ref<RoomSocketHandler> socket = RoomSocket();
  socket->SendPack(ROOMADDCMD{.uid = master->GetMyUserInfo().uid,
                              .houseSeq = master->GetWalletKind(),
                              .area = GameData::GetAreaNumberByGame(choice.gameType),
                              .GameType = choice.gameType,
                              .Number = choice.roomNumber,
                              .SID = m_selectedBetRuleID});
  // Without a connection no answer would come to release the lock, so it is released here and the
  // player can try again.
  if (!socket->IsConnect()) {
    PopupManager::Instance()->ShowPopup(POPUP_TYPE::RoomNotReadyJoin);
    m_isClickedYes = false;
  }
  // This is the function's one `co_await`, which is what makes it a coroutine.
  co_await NextFrame();
}

void UI_TableGameList_NEW::Receive_ROOMADD(const ROOMADD& packet) {
  // Runs on each return below, including a result the switch does not handle, so the list accepts
  // joins again.
  const Finally clear([this] { m_isClickedYes = false; });
  // Only the answer to this window's own request moves the player.
  if (!m_isClickedYes) return;
  // A refusal means the list is out of date or the table is closed to this player, so the question
  // is closed, the reason shown and the list refreshed.
  const auto refuse = [this](POPUP_TYPE popup) {
    PopupManager::Instance()->ClosePopup(_questionJoinRoom);
    PopupManager::Instance()->ShowPopup(popup);
    OnClickRefresh();
  };
  switch (packet.Result) {
    case ERROR::OK:
      if (!SetGameData(m_pending)) return;
      HideGameMenu();
      return Move(m_pending.gameType);
    case ERROR::FULL:
      return refuse(POPUP_TYPE::RoomAlreadyFull);
    case ERROR::NOROOM:
      return refuse(POPUP_TYPE::RoomNotExist);
    case ERROR::HOUSE_ADMIN:
      return refuse(POPUP_TYPE::DisableJoinHouseAdmin);
    default:
      return;
  }
}

Task<> UI_TableGameList_NEW::JoinHoldemProcess(Choice choice) {
  const Ref<GameMaster> master = GameMaster::Instance();
  // The buy-in is capped by the balance: with 500 chosen and 300 in the chosen coin, 300 is
  // requested, and on success 300 is also what is remembered and sent on with the join.
  const PlayerSetReBuyIn request{.houseSeq = master->GetWalletKind(), .value = std::min(m_buyINValue, JoinBalance())};
  // Read before the wait, so the amount is remembered under the level it was requested for even if
  // another level is selected meanwhile.
  const int level = m_selectedRoomLevel;
  // Every outcome, a lost answer too, gives the list back, unless the room's answer is still to come.
  bool isAskingRoom = false;
  // `isAskingRoom` must be declared before `release`: locals are destroyed in reverse order, and
  // the closure reads the flag by reference when the coroutine ends.
  const Finally release([this, &isAskingRoom] { m_isClickedYes = isAskingRoom; });
  if (!co_await HoldemBuyIn::Set(request) || !IsAlive()) co_return;
  HoldemBuyIn::Remember(level, request.value);
  m_buyINValue = request.value;
  GetBuyIn();
  // A new table or any-seat join has room number -1, so there is no listed room to ask about; a
  // fake row is treated the same way.
  if (choice.isEntry || choice.isFake) {
    if (!SetGameData(choice)) co_return;
    HideGameMenu();
    Move(GAMETYPE::TEXASHOLDEM);
  } else {
    isAskingRoom = true;
    Start(CoJoinRoomProcess(choice));
  }
}

void UI_TableGameList_NEW::PlayTableGameDirectly(const NatsRecords::FriendInvite& invite) {
  switch (invite.GameType) {
    case GAMETYPE::BACCARA_MULTI:
    case GAMETYPE::BLACKJACK_MULTI:
      // The inviter is added only once the join data is accepted, so a refused invitation leaves
      // no friend recorded.
      if (!JoinData().SetGameData(InvitedJoin(invite, invite.GameData.RoomBuyin, 0))) return;
      JoinData().AddInviteFriend(invite.sender);
      m_cmdGameType = invite.GameType;
      return Move(invite.GameType);
    case GAMETYPE::TEXASHOLDEM:
      m_cmdGameType = GAMETYPE::TEXASHOLDEM;
      return JoinHoldemProcessDirectly(invite);
    default:
      return;
  }
}

void UI_TableGameList_NEW::JoinHoldemProcessDirectly(NatsRecords::FriendInvite invite) {
  const auto rule = JoinData().BetRuleScript.GET(invite.GameData.RoomBetRule);
  if (!rule) return;
  // A copy, because the popup's callback and the task it starts use the rule after this function
  // has returned.
  const BetRule2ScriptData row = *rule;
  const auto chosen = [this, invite, row](const Parameters& parameters) {
    m_buyINValue = ParameterAt<Decimal>(parameters, 0).value_or(m_buyINValue);
    // The popup's amount goes into `m_buyINValue` first, then the stored buy-in replaces it. With
    // nothing stored, no join starts.
    const auto value = StoredBuyIn(row);
    if (!value) return;
    m_buyINValue = *value;
    Start(JoinInvitedHoldem(invite, row));
  };
  m_buyinPopup = PopupManager::Instance()->ShowPopup<PopupBuyIn>(POPUP_TYPE::BuyIn, {this, chosen});
  if (m_buyinPopup) m_buyinPopup->InitBetRule(row, false, PopupBuyIn::BUTTON_TYPE::EntryRoom);
}

// With the coin of the friend's table, as its buy-in popup asks, not the bar's, which then shows that coin.
Task<> UI_TableGameList_NEW::JoinInvitedHoldem(NatsRecords::FriendInvite invite, BetRule2ScriptData row) {
  const Finally release([this] { m_isClickedYes = false; });
  const PlayerSetReBuyIn request{.houseSeq = GameMaster::Instance()->PayingCoin(row.type), .value = m_buyINValue};
  if (!co_await HoldemBuyIn::Set(request) || !IsAlive()) co_return;
  HoldemBuyIn::Remember(row.level, request.value);
  m_buyINValue = request.value;
  if (!JoinData().SetGameData(InvitedJoin(invite, m_buyINValue, invite.GameData.RoomType))) co_return;
  JoinData().AddInviteFriend(invite.sender);
  // Shown only after the buy-in and the join data are both accepted, so a failed invitation leaves
  // the bar's coin as it was.
  HoldemBuyIn::ShowPayingCoin(request.houseSeq);
  HideGameMenu();
  Move(GAMETYPE::TEXASHOLDEM);
}

void UI_TableGameList_NEW::OpenTable(bool isCreate) {
  // The kept press calls this function again once a level is chosen, so the checks below run
  // against that level's rule.
  if (WaitForLevel([this, isCreate] { OpenTable(isCreate); })) return;
  if (!CheckRule(m_cmdGameType)) return;
  if (isCreate) m_isFriendRoom = m_roomType == RoomType::CUSTOM;
  m_selectedRoomType = m_isSpeedCheck ? 2 : 1;
  // `isFake` and `isEntry` are opposites here: creating gives true and false, any seat gives false
  // and true. The speed option makes the room type 2 instead of 1.
  const Choice choice{.roomNumber = -1,
                      .gameType = m_cmdGameType,
                      .isFake = isCreate,
                      .isEntry = !isCreate,
                      .isFriendRoom = m_isFriendRoom,
                      .dealer = m_roomListPanel->RandomDealerIndex(m_cmdGameType),
                      .channel = m_selectRoomChannel,
                      .roomType = m_selectedRoomType};
  if (m_cmdGameType == GAMETYPE::TEXASHOLDEM) return Start(JoinHoldemProcess(choice));
  if (!SetGameData(choice)) return;
  HideGameMenu();
  Move(m_cmdGameType);
}

void UI_TableGameList_NEW::OnClickEntryForSingle() {
  if (WaitForLevel([this] { OnClickEntryForSingle(); })) return;
  if (!CheckRule(m_cmdGameType)) return;
  HideGameMenu();
  m_selectedRoomType = m_isSpeedCheck ? 2 : 1;
  // Both `isFake` and `isEntry` stay false with room number -1, which sets single play apart from
  // a new table and an any-seat join.
  const Choice choice{.roomNumber = -1,
                      .gameType = m_cmdGameType,
                      .isFriendRoom = m_isFriendRoom,
                      .dealer = Random::Shared().Pick(DealerSetting::torvenDealer),
                      .channel = m_selectRoomChannel,
                      .roomType = m_selectedRoomType};
  if (!SetGameData(choice)) return;
  if (m_cmdGameType == GAMETYPE::BACCARA_MULTI) GameMaster::Instance()->SceneToGameBaccara();
}

// The bet rule and buy-in come from the window, not from `choice`, so `m_buyINValue` must be final
// before this call. On false, callers must not change scene.
bool UI_TableGameList_NEW::SetGameData(const Choice& choice) {
  return JoinData().SetGameData({.roomNumber = choice.roomNumber,
                                 .roomBetRule = m_selectedBetRuleID,
                                 .roomFake = choice.isFake,
                                 .roomEntry = choice.isEntry,
                                 .roomDealer = choice.dealer,
                                 .gameType = choice.gameType,
                                 .channel = choice.channel,
                                 .buyIN = m_buyINValue,
                                 .isFriendRoom = choice.isFriendRoom,
                                 .roomType = choice.roomType,
                                 .isReplay = choice.isReplay});
}

void UI_TableGameList_NEW::HideGameMenu() { GameMaster::Instance()->masterCanvas()->mainMenu->goButton->CloseMenu(); }

void UI_TableGameList_NEW::Move(GAMETYPE type) {
  const Ref<GameMaster> master = GameMaster::Instance();
  // Set before the scene call, so the game type is already in place when the table scene starts
  // loading.
  JoinData().SelectGameType = type;
  switch (type) {
    case GAMETYPE::TEXASHOLDEM:
      return master->SceneToGameHoldemMulti();
    case GAMETYPE::BACCARA_MULTI:
      return master->SceneToGameBaccaraMulti();
    case GAMETYPE::BLACKJACK_MULTI:
      return master->SceneToBlackjackMulti();
    default:
      return;
  }
}

}  // namespace quellin
