#include "lobby/alarms/reserve_entry_alarm.h"

#include "app/game_data.h"
#include "app/game_master.h"
#include "app/tracking_manager.h"
#include "core/player_prefs.h"
#include "data/lang.h"
#include "engine/animation/tween.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/rooms/holdem_buy_in.h"
#include "lobby/side/side_panel.h"
#include "net/socket/packets/room.h"
#include "net/socket/packets/tournament.h"
#include "net/socket/socket_handlers.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/client_coin_manager.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

constexpr int kEnoughWaiting = 3;  // players waiting at a level before the server opens a table for them

GameData& JoinData() { return *GameData::Instance(); }
Ref<GameMaster> Master() { return GameMaster::Instance(); }

}  // namespace

REGISTER_COMPONENT(ReserveEntryAlarm);

void ReserveEntryAlarm::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_slide, m_buyinValue);
  OPTIONAL_FIELDS(m_buyinCoin);
  fields.Action("OnClickAlarm", &ReserveEntryAlarm::OnClickAlarm);
}

void ReserveEntryAlarm::OnCreate() {
  JoinData().ReserveEntryAction.Add(this, &ReserveEntryAlarm::InitRoomListUI);
  JoinData().CancelEntryAction.Add(this, &ReserveEntryAlarm::CancelReserve);
}

void ReserveEntryAlarm::InitRoomListUI() {
  const Ref<ReserveRoomSocketHandler> socket = Master()->ReserveRoomSocketHandler();
  if (JoinData().isReserveEntry) {
    ReserveSocketRemoveHandler();
    DeactiveAlarm();
  } else {
    socket->Close();
  }
  sid = JoinData().ReserveRoomBetRuleID;
  socket->OpenAction.RemoveAll(this);
  socket->PlayAction.RemoveAll(this);
  socket->OpenAction.Add(this, &ReserveEntryAlarm::OpenReserveSocket);
  socket->PlayAction.Add(this, &ReserveEntryAlarm::PlayRoomSocket);
  socket->InitConnenct(RoomSocketHandler::SOCKET_TYPE::RELAY);
  ListenToSidePanel(true);
  m_buyinValue->SetText(ClientCoinManager::ConvertCoinToString(JoinData().ReserveBuyIN));
  if (const Ref<MainMenuProfile> profile = MainMenuProfile::Instance(); m_buyinCoin && profile) {
    m_buyinCoin->SetSprite(profile->GetWalletCoinIcon(PayingCoin()));
  }
}

void ReserveEntryAlarm::ListenToSidePanel(bool listen) {
  const Ref<SidePanel> sidePanel = SidePanel::Instance();
  if (!sidePanel) return;
  sidePanel->HideWithLeft.Remove(this, &ReserveEntryAlarm::CloseAlarm);
  sidePanel->ShowWithLeft.Remove(this, &ReserveEntryAlarm::CheckReserveEntry);
  if (!listen) return;
  sidePanel->HideWithLeft.Add(this, &ReserveEntryAlarm::CloseAlarm);
  sidePanel->ShowWithLeft.Add(this, &ReserveEntryAlarm::CheckReserveEntry);
}

void ReserveEntryAlarm::OpenReserveSocket() { InitReserveSocketAddHandler(); }

void ReserveEntryAlarm::InitReserveSocketAddHandler() {
  const Ref<ReserveRoomSocketHandler> socket = Master()->ReserveRoomSocketHandler();
  socket->AddHandler(this, &ReserveEntryAlarm::Receive_RELAYROOM);
  socket->AddHandler(this, &ReserveEntryAlarm::Receive_RESERVATIONCOUNT);
  socket->AddHandler(this, &ReserveEntryAlarm::Receive_INFOADD);
}

void ReserveEntryAlarm::PlayRoomSocket() {
  Master()->ReserveRoomSocketHandler()->SendPack(
      INFOROOMADDCMD{{.houseSeq = JoinData().ReserveRoomCoinSeq,
                      .area = GameData::GetAreaNumberByGame(GAMETYPE::TEXASHOLDEM),
                      .GameType = GAMETYPE::TEXASHOLDEM,
                      .SID = sid}});
}

void ReserveEntryAlarm::Receive_RELAYROOM(const RELAYROOM& cmd) {
  if (cmd.IsEmpty) Ready(true);
}

void ReserveEntryAlarm::Receive_RESERVATIONCOUNT(const RESERVATIONCOUNT& cmd) {
  if (cmd.Count >= kEnoughWaiting) Ready(false);
}

void ReserveEntryAlarm::Ready(bool isUnableCreateRoom) {
  m_isUnableCreateRoom = isUnableCreateRoom;
  OpenAlarm();
  m_isReadyEntry = true;
}

// The banner goes away with the icons at the left, and the server's reports, which come again and again, leave it away
// until they are back.
void ReserveEntryAlarm::OpenAlarm() {
  if (m_alarmAnim.IsAlive()) return;
  const Ref<GameUISequence> top = GameUIManager::Instance()->GetCurrentUISequence();
  if (top && top->MyGameUIMode == GAME_UI_MODE::UI_MatchHoldem_KX) return;
  if (const Ref<SidePanel> side = SidePanel::Instance(); side && !side->IsLeftIconShown()) return;
  m_alarmAnim = Sequence(this)
                    .Append(SlideXTo(m_slide, m_slide->Size().x, DURATION_TIME))
                    .SetId(std::string(MainMenuProfile::MAIN_MENU_EXCLUDE_KEY));
}

// The banner stands over every scene, so its slides are the menu's, which a scene move lets play on: stopped there,
// they would leave it halfway at the window's edge.
void ReserveEntryAlarm::CloseAlarm() {
  m_alarmAnim.Kill();
  m_alarmAnim = {};
  SlideXTo(m_slide, 0, DURATION_TIME).SetId(std::string(MainMenuProfile::MAIN_MENU_EXCLUDE_KEY));
}

void ReserveEntryAlarm::CheckReserveEntry() {
  if (m_isReadyEntry) OpenAlarm();
}

void ReserveEntryAlarm::DeactiveAlarm() {
  m_isReadyEntry = false;
  JoinData().isReserveEntry = false;
  ListenToSidePanel(false);
  CloseAlarm();
}

void ReserveEntryAlarm::OnClickAlarm() {
  // While it slides away, and after the reservation has ended under an open question, the banner offers nothing.
  if (!m_isReadyEntry) return;
  const auto yes = [this] {
    if (m_isReadyEntry) JoinRoom();
  };
  const auto no = [this] {
    m_isReserveEntryAfterThisGame = false;
    ReserveSocketRemoveHandler();
    DeactiveAlarm();
  };
  const auto popup = PopupManager::Instance()->ShowPopup<PopupMsg>(POPUP_TYPE::PopupBaseYesNo, {this, yes}, {this, no});
  if (!popup) return;
  popup->SetMsgText(Lang::GET_UI("POPUP_RESERVE_ENTRY_QUESTION"));
  popup->SetYesText(Lang::GET_UI("POPUP_RESERVE_ENTRY_OK"));
  popup->SetNoText(Lang::GET_UI("POPUP_RESERVE_ENTRY_NO"));
}

void ReserveEntryAlarm::JoinRoom() {
  const Ref<GameMaster> master = Master();
  m_roomInfo = {.uid = master->GetMyUserInfo().uid,
                .houseSeq = master->GetWalletKind(),
                .area = GameData::GetAreaNumberByGame(GAMETYPE::TEXASHOLDEM),
                .GameType = GAMETYPE::TEXASHOLDEM,
                .Number = -1,
                .SID = JoinData().ReserveRoomBetRuleID,
                .RoomType = JoinData().ReserveRoomType};
  if (!GameMaster::isTableGameScene()) {
    if (m_isUnableCreateRoom) return InitRoomSocketConnect();
    DeactiveAlarm();
    Start(JoinHoldemProcess());
    ReserveSocketRemoveHandler();
    return;
  }
  if (!JoinData().ReserveMoveGameAction) m_isReserveEntryAfterThisGame = false;
  JoinData().ReserveMoveGameAction = {this, [this] {
                                        m_isReserveEntryAfterThisGame = false;
                                        DeactiveAlarm();
                                        Start(JoinHoldemProcess());
                                        ReserveSocketRemoveHandler();
                                      }};
  if (std::exchange(m_isReserveEntryAfterThisGame, true)) return;
  if (!JoinData().ReserveExitGame) SidePanel::Instance()->OnClickSideMenu(SidePanelType::Exit);
}

void ReserveEntryAlarm::InitRoomSocketConnect() {
  // The room server of hold'em, whatever list was open last.
  JoinData().SelectGameType = GAMETYPE::TEXASHOLDEM;
  const Ref<RoomSocketHandler> socket = Master()->RoomSocketHandler();
  socket->OpenAction.RemoveAll(this);
  socket->PlayAction.RemoveAll(this);
  socket->OpenAction.Add(this, &ReserveEntryAlarm::OpenRoomSocket);
  socket->PlayAction.Add(this, &ReserveEntryAlarm::PlayRoomAction);
  socket->InitConnenct(RoomSocketHandler::SOCKET_TYPE::ROOM);
  if (socket->IsConnect()) {
    InitRoomSocketAddHandler();
    EntryRoom();
  }
}

void ReserveEntryAlarm::OpenRoomSocket() { InitRoomSocketAddHandler(); }

void ReserveEntryAlarm::InitRoomSocketAddHandler() {
  Master()->RoomSocketHandler()->AddHandler(this, &ReserveEntryAlarm::Receive_ROOMADD);
}

// The room socket is shared: the list of watched tables, opened while the entry waits for it, takes it to the
// spectators' server, which gives no rooms.
void ReserveEntryAlarm::PlayRoomAction() {
  if (Master()->RoomSocketHandler()->SocketType() == RoomSocketHandler::SOCKET_TYPE::ROOM) EntryRoom();
}

void ReserveEntryAlarm::EntryRoom() { Master()->RoomSocketHandler()->SendPack(m_roomInfo); }

void ReserveEntryAlarm::Receive_ROOMADD(const ROOMADD& cmd) {
  if (cmd.Result == ERROR::OK) {
    DeactiveAlarm();
    Start(JoinHoldemProcess());
    ReserveSocketRemoveHandler();
    RoomSocketRemoveHandler();
    return;
  }
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::PopupReserveEntryDisableEnter);
  DeactiveAlarm();
  RoomSocketRemoveHandler();
}

// The reserved level's own coin, so that another chosen meanwhile does not pay for it; a club's level has a coin of its
// own that the wallet does not hold, and is paid, as its "Sit down" is, in the coin chosen on the bar.
int ReserveEntryAlarm::PayingCoin() {
  const int level = JoinData().ReserveRoomCoinSeq;
  const Ref<GameMaster> master = Master();
  return master ? master->PayingCoin(level) : level;
}

Task<> ReserveEntryAlarm::JoinHoldemProcess() {
  const Ref<GameMaster> master = Master();
  const Ref<GameData> join = GameData::Instance();
  // The amount that the server was told, in the coin that pays for the level, as far as the wallet still holds it. A
  // club's level is bought with the coin alone, as its own buy-in counts it, so its sub coin would pay nothing there.
  const auto rule = join->BetRuleScript.GET(join->ReserveRoomBetRuleID);
  const bool isClubLevel = rule && rule->type == ToInt(WalletKind::Club);
  PlayerSetReBuyIn request{.houseSeq = PayingCoin(),
                           .value = join->ReserveBuyIN,
                           .refill = PlayerPrefs::GetInt(PlayerPrefs::Key::AutoReBuyIn, 1)};
  request.value = std::min(request.value, master->wallet->GetWalletCoin(request.houseSeq, !isClubLevel));
  const bool isUnableCreateRoom = m_isUnableCreateRoom;
  if (!co_await HoldemBuyIn::Set(request)) co_return;
  // A return to the title meanwhile has cleared the lobby that asked.
  if (!join || !master) co_return;

  if (rule) HoldemBuyIn::Remember(rule->level, request.value);
  join->ReserveBuyIN = request.value;
  if (!join->SetGameDataFromReserveData()) co_return;
  join->IsUnableCreateRoom = isUnableCreateRoom;
  HoldemBuyIn::ShowPayingCoin(request.houseSeq);
  HoldemBuyIn::MoveToTable();
  if (rule) {
    const auto kind =
        ParseEnum<TrackingManager::EventKind>(fmt::format("room_usdt_{}_enter", rule->min_buy_in.ToString()));
    if (kind) TrackingManager::Instance()->SendEvent(*kind).Done();
  }
}

void ReserveEntryAlarm::ReserveSocketRemoveHandler() { Master()->ReserveRoomSocketHandler()->ForgetAndClose(this); }

void ReserveEntryAlarm::RoomSocketRemoveHandler() { Master()->RoomSocketHandler()->ForgetAndClose(this); }

void ReserveEntryAlarm::CancelReserve() {
  ReserveSocketRemoveHandler();
  DeactiveAlarm();
}

void ReserveEntryAlarm::CancelReserveAtOnce() {
  CancelReserve();
  Tweens::Kill(m_slide);
  m_slide->SetAnchoredPosition({0, m_slide->AnchoredPosition().y});
}

}  // namespace quellin
