/*
 * Shows the hold'em tables that can be watched, fed by live relay reports, and takes the player to
 * the one picked. InitRoomList records which tournament or bet level is wanted and opens the
 * shared room socket in relay mode; the socket's open event registers packet handlers, its play
 * event sends the subscription, and each report then rebuilds the rows. A pick writes the join
 * target and player state to GameData and closes the popup, whose close action gives the socket
 * back before it starts a move. A player seated at a table goes through ReserveObserveMove
 * instead, where the popup closes first and the move waits for the seat to be left. As joins use
 * the same socket, it is checked to be in relay mode before commands are sent or handlers added.
 */
#include "lobby/rooms/popup_observe_room_list.h"

#include <algorithm>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/scene/game_util.h"
#include "core/text/color_util.h"
#include "data/lang.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/text/text.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/rooms/holdem_buy_in.h"
#include "lobby/side/side_panel.h"
#include "net/socket/socket_handlers.h"
#include "social/friend_etc_info_data.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/client_coin_manager.h"

namespace quellin {
namespace {

constexpr Seconds kViewFade{0.5f};

// Tests that the friend data exists before reading it; until then nobody counts as a friend.
bool IsFriend(const std::string& nickname) {
  return FriendEtcInfoData::IsCreateInstance() && FriendEtcInfoData::Instance()->IsFriendByNickname(nickname);
}

void ShowCoinIcon(const Ref<Image>& image, const std::shared_ptr<Sprite>& icon) {
  if (image && icon) image->SetSprite(icon);
}

}  // namespace

REGISTER_COMPONENT(ObserveRoomItem);
REGISTER_COMPONENT(ObserveRoomScrollView);
REGISTER_COMPONENT(ObserveRoomDetailItem);
REGISTER_COMPONENT(ObserveRoomDetail);
REGISTER_COMPONENT(PopupObserveRoomList);

void ObserveRoomItem::Describe(Fields& fields) {
  // Required fields are dereferenced below without a test, while the optional ones go through
  // SafeActive or ShowCoinIcon. Moving a field from one list to the other means changing its uses
  // as well.
  REQUIRED_FIELDS(chipLeader, leaderChip, players, tableChip, m_entrytBtn, m_observeBtn);
  OPTIONAL_FIELDS(m_underLine, m_leaderChipIcon, m_tableChipIcon);
  fields.Action("OnClickEntry", &ObserveRoomItem::OnClickEntry);
  fields.Action("OnClickItem", &ObserveRoomItem::OnClickItem);
}

void ObserveRoomItem::UpdateContent(const RELAYROOMDATA& data) {
  m_info = data;
  chipLeader->SetText(data.ChipLeader);
  leaderChip->SetText(ClientCoinManager::ConvertCoinToString(data.ChipLeaderChip));
  tableChip->SetText(ClientCoinManager::ConvertCoinToString(data.TableTotalChip));
  ShowCoinIcon(m_leaderChipIcon, GetContext().CoinIcon);
  ShowCoinIcon(m_tableChipIcon, GetContext().CoinIcon);
  players->SetText(std::to_string(data.UserCount));
  // The last row has no line under it: with TotalCount 3, rows 0 and 1 show theirs, and row 2 does
  // not because 2 + 1 equals 3.
  GameUtil::SafeActive(m_underLine, Index() + 1 != GetContext().TotalCount);
  // The table that the join data already names is marked Observe, which hides its entry button and
  // makes OnClickEntry return at once.
  observeRoomItemType(GameData::Instance()->JoinGameChannel == data.RoomName ? ObserveRoomItemType::Observe
                                                                             : ObserveRoomItemType::Entry);
}

void ObserveRoomItem::observeRoomItemType(ObserveRoomItemType type) {
  m_observeRoomItemType = type;
  ChangeObserveRoomItemType();
}

// With None neither button shows.
void ObserveRoomItem::ChangeObserveRoomItemType() {
  m_entrytBtn->SetActive(m_observeRoomItemType == ObserveRoomItemType::Entry);
  m_observeBtn->SetActive(m_observeRoomItemType == ObserveRoomItemType::Observe);
}

void ObserveRoomItem::OnClickEntry() {
  if (m_observeRoomItemType == ObserveRoomItemType::Observe) return;
  const Ref<GameData> join = GameData::Instance();
  // Only a watcher switches tables in place. One who sits at a table leaves the seat first, as any leave goes: the
  // join context stays that of the seat until then.
  if (HoldemBuyIn::IsSeatedAtATable()) {
    // The row hands its table to the popup that holds it and leaves GameData untouched.
    if (const Ref<PopupObserveRoomList> list = GetComponentInParent<PopupObserveRoomList>())
      list->ReserveObserveMove(m_info);
    return;
  }
  // The target and the state are written before the popup closes, because the close action reads
  // the player state to decide whether to move.
  join->SetJoinGameType(GAMETYPE::TEXASHOLDEM, m_info.RoomName, 0, m_info.RoomLevel);
  join->SetInGamePlayerState(GameData::InGamePlayerState::Observer_Start);
  // Goes out before the close, which shuts the relay connection.
  PopupObserveRoomList::StopRoomReports();
  // Closes whichever popup is current, so it relies on the list being the topmost one.
  if (const Ref<PopupBase> top = PopupManager::Instance()->GetCurrentPopup()) top->OnClick_Close();
}

void ObserveRoomItem::OnClickItem() {
  if (GetContext().OnClickRoomDetail) GetContext().OnClickRoomDetail(m_info.RoomName);
}

void ObserveRoomScrollView::Describe(Fields& fields) {
  VirtualList::Describe(fields);
  OPTIONAL_FIELDS(cellSize, m_emptyList, m_bottomGuide);
}

// The empty notice and the bottom guide exclude each other.
void ObserveRoomScrollView::IsEmptyList(bool isEmpty) {
  GameUtil::SafeActive(m_emptyList, isEmpty);
  GameUtil::SafeActive(m_bottomGuide, !isEmpty);
}

void ObserveRoomScrollView::UpdateData(std::vector<RELAYROOMDATA> items,
                                       Callback<void(const std::string&)> onClickRoomDetail) {
  IsEmptyList(items.empty());
  // The context is filled before UpdateContents because rows read the count and the callback from
  // it, and the size has to be taken before `items` is moved away.
  GetContext().TotalCount = static_cast<int>(items.size());
  GetContext().OnClickRoomDetail = std::move(onClickRoomDetail);
  UpdateContents(std::move(items));
}

void ObserveRoomDetailItem::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_rank, m_nickname, chip);
  OPTIONAL_FIELDS(underline, m_chipIcon);
}

void ObserveRoomDetailItem::UpdateContent(const RELAYUSERINFO& info, bool isActiveUnderline,
                                          const std::shared_ptr<Sprite>& chipIcon) {
  m_rank->SetText(std::to_string(info.Rank));
  m_nickname->SetText(info.Nickname);
  m_nickname->SetColor(info.IsFriend ? ColorUtil::KX_GREEN : ColorUtil::KX_WHITE);
  chip->SetText(ClientCoinManager::ConvertCoinToString(info.Chips));
  ShowCoinIcon(m_chipIcon, chipIcon);
  GameUtil::SafeActive(underline, isActiveUnderline);
  // Undoes an earlier HideContent, as the same row objects serve every table and every report.
  Object()->SetActive(true);
}

void ObserveRoomDetailItem::HideContent() { Object()->SetActive(false); }

void ObserveRoomDetail::Describe(Fields& fields) { REQUIRED_FIELDS(m_detailItems); }

void ObserveRoomDetail::InitRoomDetail(const std::vector<RELAYUSERINFO>& players) {
  for (size_t row = 0; row < m_detailItems.size(); ++row) {
    if (row < players.size()) {
      // The underline is dropped after the last player, not after the last row: 3 players
      // underline rows 0 and 1 only, whereas a table with more players than rows keeps the line
      // under its last visible row. The coin mark is read here, so a new one appears with the next
      // call.
      m_detailItems[row]->UpdateContent(players[row], row + 1 != players.size(), m_coinIcon);
    } else {
      m_detailItems[row]->HideContent();
    }
  }
}

void PopupObserveRoomList::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(m_title, m_observeRoomScrollView, m_observeRoomDetailView, m_roomListPanel, m_roomDetailPanel,
                  m_loadingTimer);
  OPTIONAL_FIELDS(m_animator);
  fields.Action("OnClickClose", &PopupObserveRoomList::OnClickClose);
}

// Empty once the game master has gone.
Ref<RoomSocketHandler> PopupObserveRoomList::m_roomSocketHandler() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  return master ? master->RoomSocketHandler() : nullptr;
}

void PopupObserveRoomList::Init(const UIPopupData& property) {
  PopupBase::Init(property);
  if (m_animator) m_animator->Play("Show");
  // Drops whatever connection the shared socket had; InitRoomListUI opens it again for the relay
  // server.
  if (const Ref<RoomSocketHandler> socket = m_roomSocketHandler()) socket->Close();
}

void PopupObserveRoomList::InitRoomList(const TournamentData& tournamentData) {
  m_tournamentData = tournamentData;
  // For a tournament this number only chooses the coin mark; the wallet coin is not switched by
  // it.
  m_houseSeq = tournamentData.GetMainPrizeSeq();
  m_observeGameType = GAMETYPE::TEXASHOLDEM_TOURNAMENT;
  InitRoomListUI();
}

void PopupObserveRoomList::InitRoomList(const HoldemMatchRoomInfo& tableGameRoomInfo) {
  m_tableGameRoomData = tableGameRoomInfo;
  // For a bet level this number chooses the coin mark, goes into the relay request and decides
  // which wallet coin the move switches to.
  m_houseSeq = tableGameRoomInfo.betData.type;
  m_observeGameType = GAMETYPE::TEXASHOLDEM;
  InitRoomListUI();
}

void PopupObserveRoomList::InitRoomListUI() {
  // A callback left from an earlier close would close the popup again at the first change of view.
  m_changeObserveRoomView = {};
  // Both panels stay off behind the loading timer until a report or a refused subscription picks a
  // view.
  m_roomListPanel->SetActive(false);
  m_roomDetailPanel->SetActive(false);
  m_loadingTimer->SetActive(true);
  // A tournament's tables play for its chips, a bet level's for the money of its rule.
  if (const Ref<MainMenuProfile> profile = MainMenuProfile::Instance()) {
    const bool tournament = m_observeGameType == GAMETYPE::TEXASHOLDEM_TOURNAMENT;
    std::shared_ptr<Sprite> icon = profile->GetWalletCoinIcon(m_houseSeq, tournament);
    m_observeRoomScrollView->CoinIcon(icon);
    m_observeRoomDetailView->CoinIcon(std::move(icon));
  }
  // Set before the socket is looked up, so the close action is in place even when there is no
  // socket to use.
  CancelFunc = {this, &PopupObserveRoomList::CloseAction};
  const Ref<RoomSocketHandler> socket = m_roomSocketHandler();
  if (!socket) return;
  // Removing first keeps a second call from registering twice, which would send the subscription
  // twice.
  socket->OpenAction.RemoveAll(this);
  socket->PlayAction.RemoveAll(this);
  socket->OpenAction.Add(this, &PopupObserveRoomList::OpenRoomSocket);
  socket->PlayAction.Add(this, &PopupObserveRoomList::PlayRoomSocket);
  // From here on the popup owes the socket a release; RoomSocketRemoveHandler does nothing while
  // this is false.
  m_isSocketInUse = true;
  socket->InitConnenct(RoomSocketHandler::SOCKET_TYPE::RELAY);
}

// The room socket is shared: a join begun meanwhile, while the list closes with a seat reserved, takes it to the room
// server, where the list has nothing to ask.
bool PopupObserveRoomList::IsSocketOurs(const Ref<RoomSocketHandler>& socket) {
  return socket && socket->SocketType() == RoomSocketHandler::SOCKET_TYPE::RELAY;
}

void PopupObserveRoomList::StopRoomReports() {
  const Ref<RoomSocketHandler> socket = m_roomSocketHandler();
  if (IsSocketOurs(socket)) socket->SendPack(INFOREMOVECMD{});
}

void PopupObserveRoomList::InitRoomSocketAddHandler() {
  const Ref<RoomSocketHandler> socket = m_roomSocketHandler();
  if (!IsSocketOurs(socket)) return;
  // A tournament is reported as RELAYINFO, which carries the players of each table; a bet level as
  // RELAYROOM, from which only rows are made. The answers to the subscription are handled alike
  // for both.
  if (m_observeGameType == GAMETYPE::TEXASHOLDEM_TOURNAMENT) {
    socket->AddHandler(this, &PopupObserveRoomList::Receive_RELAYINFO);
  } else {
    socket->AddHandler(this, &PopupObserveRoomList::Receive_RELAYROOM);
  }
  socket->AddHandler(this, &PopupObserveRoomList::Receive_INFOADD);
  socket->AddHandler(this, &PopupObserveRoomList::Receive_INFOREMOVE);
}

void PopupObserveRoomList::PlayRoomSocket() {
  const Ref<RoomSocketHandler> socket = m_roomSocketHandler();
  if (!IsSocketOurs(socket)) return;
  // Has to branch on the same test as InitRoomSocketAddHandler, or the reports asked for would not
  // be the ones a handler was registered for.
  if (m_observeGameType == GAMETYPE::TEXASHOLDEM_TOURNAMENT) {
    socket->SendPack(INFOADDCMD{.TournamentSeq = m_tournamentData.seq});
  } else {
    socket->SendPack(INFOROOMADDCMD{{.houseSeq = m_houseSeq,
                                     .area = GameData::GetAreaNumberByGame(GAMETYPE::TEXASHOLDEM),
                                     .GameType = GAMETYPE::TEXASHOLDEM,
                                     .SID = m_tableGameRoomData.betData.id}});
  }
}

void PopupObserveRoomList::Receive_RELAYINFO(const RELAYINFO& cmd) {
  m_loadingTimer->SetActive(false);
  // Each report replaces the previous one whole, so a table missing from it disappears from the
  // details too.
  m_roomDetailInfos.clear();
  // The packet is const and arranging changes it, hence the copy. The loop below reads each
  // optional user without testing it, which relies on the arranged report holding no empty ones.
  RELAYINFO report = cmd;
  report.Arrange([](const std::string& nickname) { return IsFriend(nickname); });
  std::vector<RELAYROOMDATA> rooms;
  for (const RELAYINFOROOM& room : report.RoomList) {
    // The lookup creates the entry even for a table without players, so such a table can still be
    // opened and shows an empty detail.
    std::vector<RELAYUSERINFO>& users = m_roomDetailInfos[room.RoomName];
    for (const std::optional<RELAYUSERINFO>& user : room.Users) users.push_back(*user);
    rooms.push_back(room);
  }
  m_observeRoomScrollView->UpdateData(std::move(rooms), {this, &PopupObserveRoomList::OnClickRoomDetail});
  // An open detail is refreshed in place by each report. When its table is gone, or no detail is
  // open and the name is empty, the view goes to the list.
  if (const auto detail = m_roomDetailInfos.find(m_currentDetailRoomName); detail != m_roomDetailInfos.end()) {
    m_observeRoomDetailView->InitRoomDetail(detail->second);
  } else {
    observeRoomListType(ObserveRoomListType::List);
  }
}

void PopupObserveRoomList::Receive_RELAYROOM(const RELAYROOM& cmd) {
  m_loadingTimer->SetActive(false);
  m_roomDetailInfos.clear();
  std::vector<RELAYROOMDATA> rooms = cmd.RoomList;
  // Tables without players are left out, so the empty notice can appear although the server did
  // report tables.
  std::erase_if(rooms, [](const RELAYROOMDATA& room) { return room.UserCount == 0; });
  // Stable, so tables that compare equal keep the server's order and do not swap places between
  // reports.
  std::ranges::stable_sort(rooms, [](const auto& a, const auto& b) { return a.CompareTo(b) < 0; });
  // The empty callback makes a click on a row do nothing, as there are no player details to open
  // for a bet level.
  m_observeRoomScrollView->UpdateData(std::move(rooms), {});
  observeRoomListType(ObserveRoomListType::List);
}

void PopupObserveRoomList::Receive_INFOADD(const INFOADD& cmd) {
  // An accepted subscription changes nothing on screen; the timer runs until the first report. A
  // refusal shows the empty list in place of endless loading.
  if (cmd.OK) return;
  m_loadingTimer->SetActive(false);
  m_observeRoomScrollView->UpdateData({}, {this, &PopupObserveRoomList::OnClickRoomDetail});
  observeRoomListType(ObserveRoomListType::List);
}

void PopupObserveRoomList::observeRoomListType(ObserveRoomListType value) {
  // None is let through even when it is already the current value. If the player closes the popup
  // before the first report, the view is still None, and returning here would skip the callback
  // that does the closing.
  if (value != ObserveRoomListType::None && value == m_observeRoomListType) return;
  // Comes before the new value is stored, because the panel to hide is found from the old one.
  ChangeObserveRoomView(value, m_changeObserveRoomView);
  m_observeRoomListType = value;
  if (value == ObserveRoomListType::None) return;
  // Without this the next report would still find the table and refresh its hidden detail.
  if (value == ObserveRoomListType::List) m_currentDetailRoomName.clear();
  // The text key is built from the view's name: Detail gives UI_OBSERVE_ROOM_DETAIL_TITLE.
  m_title->SetText(Lang::GET_UI(FormatText(UI_OBSERVE_TITLE_FORMAT, ToUpper(EnumName(value)))));
}

Ref<CanvasGroup> PopupObserveRoomList::PanelOf(ObserveRoomListType type) const {
  if (type == ObserveRoomListType::List) return m_roomListPanel;
  if (type == ObserveRoomListType::Detail) return m_roomDetailPanel;
  return nullptr;
}

void PopupObserveRoomList::ChangeObserveRoomView(ObserveRoomListType changeValue, const Callback<>& callback) {
  if (const Ref<CanvasGroup> shown = PanelOf(changeValue)) {
    shown->SetActive(true);
    FadeTo(shown, 1, kViewFade);
  }
  // From None there is no panel to hide, as on the first report.
  if (const Ref<CanvasGroup> hidden = PanelOf(m_observeRoomListType); hidden && m_observeRoomListType != changeValue) {
    hidden->SetActive(false);
    FadeTo(hidden, 0, kViewFade);
  }
  // Runs at once, not when the fade ends. Only OnClickClose sets a callback here.
  if (callback) callback();
}

void PopupObserveRoomList::OnClickRoomDetail(const std::string& roomName) {
  const auto detail = m_roomDetailInfos.find(roomName);
  // A click can name a table that the latest report no longer has; it is ignored.
  if (detail == m_roomDetailInfos.end()) return;
  // Kept so that later reports can refresh the open detail.
  m_currentDetailRoomName = roomName;
  m_observeRoomDetailView->InitRoomDetail(detail->second);
  observeRoomListType(ObserveRoomListType::Detail);
}

void PopupObserveRoomList::OnClickClose() {
  // From a table's detail the close button only steps back to the list, and the reports go on.
  if (m_observeRoomListType == ObserveRoomListType::Detail) return observeRoomListType(ObserveRoomListType::List);
  StopRoomReports();
  if (m_animator) m_animator->Play("Close");
  // Has to be set before the view turns to None, since that change is what calls it.
  m_changeObserveRoomView = {this, [this] { OnClick_Close(); }};
  observeRoomListType(ObserveRoomListType::None);
}

void PopupObserveRoomList::CloseAction() {
  // The socket is released first, so that no relay report reaches the popup once the move has
  // begun.
  RoomSocketRemoveHandler();
  if (GameData::Instance()->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Player_Add)) MoveObserveRoom();
}

void PopupObserveRoomList::RoomSocketRemoveHandler() {
  // Both the close action and OnDestroy come here. The exchange lets only the first through; a
  // second run could close a connection that a join has opened in the meantime.
  if (!std::exchange(m_isSocketInUse, false)) return;
  // A reserved seat's alarm goes on using the socket.
  const Ref<RoomSocketHandler> socket = m_roomSocketHandler();
  if (!socket || GameData::Instance()->isReserveEntry) return;
  socket->ForgetAndClose(this);
}

// The back key and a scene load close the popup without its close action: the socket is still given back.
void PopupObserveRoomList::OnDestroy() { RoomSocketRemoveHandler(); }

void PopupObserveRoomList::MoveObserveRoom() {
  const Ref<GameMaster> master = GameMaster::Instance();
  // The coin is switched before either way of moving, in place or by a scene load. A tournament's
  // tables play for its chips, so the wallet stays as it is.
  if (m_observeGameType == GAMETYPE::TEXASHOLDEM) PlayWithTheTablesCoin(m_houseSeq);
  if (master->SendObserveRoomMoveAction) {
    // The watched table changes in place: the match lobby that the list was opened from would cover the new one.
    const Ref<GameUIManager> screens = GameUIManager::Instance();
    if (screens->IsHaveGameSequence(GAME_UI_MODE::UI_MatchHoldem_KX)) screens->PopSequence(GAME_UI_MODE::UI_Main);
    return master->SendObserveRoomMoveAction();
  }
  if (m_observeGameType == GAMETYPE::TEXASHOLDEM_TOURNAMENT) return MoveObserveTournament();
  MoveObserveTexasHoldem();
}

void PopupObserveRoomList::MoveObserveTournament() { MoveObserveTournament(m_tournamentData); }

// Static and given its tournament, so that a reserved move can run it after the popup has gone.
void PopupObserveRoomList::MoveObserveTournament(const TournamentData& tournament) {
  const Ref<GameData> join = GameData::Instance();
  join->tournamentData = tournament;
  GameMaster::Instance()->SceneToGameHoldemTournament({},
                                                      GameData::EntranceTournamentSceneByLevel(join->LastRoomLevel));
}

void PopupObserveRoomList::ReserveObserveMove(const RELAYROOMDATA& room) {
  StopRoomReports();
  std::optional<TournamentData> tournament;
  if (m_observeGameType == GAMETYPE::TEXASHOLDEM_TOURNAMENT) tournament = m_tournamentData;
  const Ref<GameMaster> master = GameMaster::Instance();
  // The move runs after this popup and its rows are closed, so it is bound to the game master and
  // captures copies; `room` itself refers to data inside the clicked row. The join target is
  // written only when the move runs, which leaves the seat's own join data intact until then.
  Callback<> move = {master.Get(), [channel = room.RoomName, level = room.RoomLevel, tournament, house = m_houseSeq] {
                       const Ref<GameData> join = GameData::Instance();
                       join->SetJoinGameType(GAMETYPE::TEXASHOLDEM, channel, 0, level);
                       join->SetInGamePlayerState(GameData::InGamePlayerState::Observer_Start);
                       if (tournament) return MoveObserveTournament(*tournament);
                       PlayWithTheTablesCoin(house);
                       MoveObserveTexasHoldem();
                     }};
  // Nothing is picked yet for the close, which therefore moves nowhere.
  OnClick_Close();
  // Started on the game master because the task has to outlive the popup closed just above.
  master->Start(SidePanel::ReserveMoveFromTable(std::move(move)));
}

// A level's tables may be of another coin than the one chosen on the bar, as a level of home's panel is; the table's
// bets, pot and worth are shown in the chosen coin, so it becomes the tables' own as a join makes it.
void PopupObserveRoomList::PlayWithTheTablesCoin(int houseSeq) {
  const Ref<MainMenuProfile> profile = MainMenuProfile::Instance();
  // An id of 0 or less names no coin, and a coin already chosen needs no switch; either way the
  // bar stays untouched.
  if (!profile || houseSeq <= 0 || profile->houseKind == houseSeq) return;
  profile->RevertHouseKind();
  profile->ChangeWalletKind(MainMenuProfile::WalletKind::None, houseSeq, true);
}

void PopupObserveRoomList::MoveObserveTexasHoldem() { GameMaster::Instance()->SceneToGameHoldemMulti({}); }

}  // namespace quellin
