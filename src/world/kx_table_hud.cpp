/*
 * Binds a board to one room, fades it in and out, and turns taps on it into lobby panels or a seat
 * as observer. InitTableHUD stores the room and picks the content; Show relies on both, since for
 * a tournament it also opens the shared room socket and asks for that room. Relay lists that come
 * back set m_destroyRoom, which OnClickObserve reads before it tries to enter. While the object is
 * enabled, ShowBoard separately switches the drawn part off wherever the screen's canvases cover
 * it.
 */
#include "world/kx_table_hud.h"

#include <algorithm>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/scene/game_util.h"
#include "data/lang.h"
#include "engine/animation/fade.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/http/routes/tournament.h"
#include "net/http/web_executer.h"
#include "net/socket/packets/client.h"
#include "net/socket/packets/tournament.h"
#include "net/socket/socket_handlers.h"
#include "scenes/scene_manager.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"
#include "wallet/client_coin_manager.h"

namespace quellin {
namespace {

using State = GameData::InGamePlayerState;

constexpr int kRelayArea = 3;

Ref<MainMenu> Menu() { return GameMaster::Instance()->masterCanvas()->mainMenu; }

// Works for the lists of both relay packets. A room without users counts as absent: with entries A
// (0 users) and B (3 users), A gives false and B true. An empty list gives false.
template <class Entry>
bool Names(const std::vector<Entry>& list, const std::string& room) {
  return std::ranges::any_of(list, [&](const Entry& entry) { return entry.RoomName == room && entry.UserCount != 0; });
}

}  // namespace

REGISTER_COMPONENT(KX_TableHUD);

void KX_TableHUD::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_contents, m_valueText, m_roundText);
  OPTIONAL_FIELDS(m_board, m_loadingTimer, m_observeButton, m_valueIcon);
  fields.Action("OnClickHUD", &KX_TableHUD::OnClickHUD);
  fields.Action("OnClickObserve", &KX_TableHUD::OnClickObserve);
}

// Found or added on first use and then kept, so the object need not carry a CanvasGroup
// beforehand.
Ref<CanvasGroup> KX_TableHUD::MyCanvasGroup() {
  if (!m_myCanvasGroup) m_myCanvasGroup = Object()->GetOrAddComponent<CanvasGroup>();
  return m_myCanvasGroup;
}

void KX_TableHUD::SetTableHUDType(TableHUDType type) {
  m_tableHUDType = type;
  // The type is the index into m_contents: Holdem lights entry 0 and Tournament entry 1. None is
  // -1, which matches no index, so all contents go dark.
  for (int i = 0; i < std::ssize(m_contents); ++i) {
    GameUtil::SafeActive(m_contents[i], i == ToInt(type));
  }
  if (type == TableHUDType::None) DirectHide();
}

void KX_TableHUD::InitTableHUD(const std::optional<RoomInDoorInfo>& info) {
  if (!info) return SetTableHUDType(TableHUDType::None);
  GameUtil::SafeActive(m_observeButton, !info->IsTableGame());
  if (info->IsTableGame()) {
    // Without a rule for its SID a cash table has no buy-in to show, so the board is hidden
    // instead of bound.
    if (!GameData::Instance()->BetRuleScript.GET(info->SID)) return SetTableHUDType(TableHUDType::None);
    m_roomData = info;
    Start(BindCashTable(*info));
    return;
  }
  m_roomData = info;
  // Filled with just the sequence and the round, as a means to reach NormalizationRound, which
  // makes the text for the board.
  TournamentData tournament;
  tournament.seq = info->tournamentSeq;
  tournament.round = info->tournamentRound;
  m_roundText->SetText(tournament.NormalizationRound());
  SetTableHUDType(TableHUDType::Tournament);
}

// Takes the room by value: a coroutine's frame can outlive its caller, and a reference parameter
// could then dangle.
Task<> KX_TableHUD::BindCashTable(RoomInDoorInfo info) {
  const int coin = GameMaster::Instance()->GetWalletKind();
  if (m_valueIcon) m_valueIcon->SetSprite(MainMenuProfile::Instance()->GetWalletCoinIcon(coin, false));
  const auto rule = GameData::Instance()->BetRuleScript.GET(info.SID);
  m_valueText->SetText(rule ? ClientCoinManager::ConvertCoinToString(rule->min_buy_in) : "");
  SetTableHUDType(TableHUDType::Holdem);
  co_return;
}

// Showing and hiding

void KX_TableHUD::OnEnable() { Engine::On(Phase::Layout).Add(this, &KX_TableHUD::ShowBoard); }

// Must mirror OnEnable, or the layout phase would go on calling a disabled board.
void KX_TableHUD::OnDisable() { Engine::On(Phase::Layout).Remove(this, &KX_TableHUD::ShowBoard); }

void KX_TableHUD::ShowBoard() {
  const auto rect = Object()->Rectangle();
  if (!m_board || !rect) return;
  // Asked every frame: a drag turns the view fast enough to carry the board under the top bar between two checks.
  const Rect box = Pointer::ScreenRect(*rect);
  // A box without height has nothing to cover, and the rectangle's own height is the divisor in
  // the corner's scale below.
  if (box.size.y <= 0 || rect->Size().y <= 0) return;
  // What is drawn is asked, with no room round it: the names under the round buttons take the pointer as the buttons
  // do. The panel's corners are rounded off, so it is asked as a cross of two boxes, each short of the corners one way:
  // beside a table, on coming back from it, the board stands just under the top row, a name's box reaching into a
  // corner where nothing of the board is drawn.
  const auto panel = m_board->GetComponent<Image>();
  // A board without an Image has square corners, so both boxes of the cross then equal the whole
  // box.
  const Vec4 radii = panel ? panel->Radii() : Vec4(0);
  // Brings the largest radius from layout units to screen units by the ratio of the heights. A
  // radius of 20 on a rectangle 100 high, drawn 200 by 50, gives 20 * 50 / 100 = 10. The cap, here
  // 50 / 2 = 25, keeps the trimmed boxes from getting a negative size.
  const float corner = std::min(std::max({radii.x, radii.y, radii.z, radii.w}) * box.size.y / rect->Size().y,
                                std::min(box.size.x, box.size.y) / 2);
  const std::vector<const Canvas*> screens = Canvas::OnScreen();
  // With the box of 200 by 50 and a corner of 10, the two tests cover 180 by 50 and 200 by 30.
  // Something lying over either one is enough to hide the board.
  const bool isCovered = Canvas::IsAnyOver(screens, Rect{box.min + Vec2(corner, 0), box.size - Vec2(2 * corner, 0)}) ||
                         Canvas::IsAnyOver(screens, Rect{box.min + Vec2(0, corner), box.size - Vec2(0, 2 * corner)});
  // Equal flags mean the board is in the wrong state, so SetActive is called just on a change. It
  // is m_board that is switched and not this object, whose OnDisable would end the very check that
  // has to bring the board back.
  if (m_board->IsActive() == isCovered) m_board->SetActive(!isCovered);
}

// A board without m_board has no part that can be covered, so its own activity decides.
bool KX_TableHUD::IsBoardShown() const { return Object()->IsActiveInHierarchy() && (!m_board || m_board->IsActive()); }

void KX_TableHUD::Show() {
  // A fade-out still under way would otherwise switch the object off after it has been shown
  // again.
  m_coFade.Stop();
  Object()->SetActive(true);
  MyCanvasGroup()->SetInteractable(true);
  Restart(m_coFade, Fade(true));
  if (m_tableHUDType == TableHUDType::Tournament) ConnectRoomSocket();
}

// The socket is released as the fade begins, not at its end. Until the fade is over the object
// stays active and keeps taking taps.
void KX_TableHUD::Hide() {
  m_coFade.Stop();
  if (!Object()->IsActiveInHierarchy()) return;
  Restart(m_coFade, Fade(false));
  ReleaseRoomSocket();
}

void KX_TableHUD::DirectHide() {
  m_coFade.Stop();
  // Asks for the object's own flag, unlike Hide: a board under an inactive parent is still put
  // away, so it does not reappear with the parent.
  if (!Object()->IsActive()) return;
  MyCanvasGroup()->SetAlpha(0);
  MyCanvasGroup()->SetInteractable(false);
  Object()->SetActive(false);
  ReleaseRoomSocket();
}

// Going from 0 to 1 at kFadeSpeed takes a third of a second. Fading in ends there; fading out then
// also blocks input and deactivates the object, which must wait until the alpha has run down.
Routine KX_TableHUD::Fade(bool in) {
  const Ref<CanvasGroup> group = MyCanvasGroup();
  co_await FadeAlphaTo(group, in ? 1 : 0, kFadeSpeed);
  if (in) co_return;
  group->SetInteractable(false);
  Object()->SetActive(false);
}

// Tapping

void KX_TableHUD::OnClickHUD() {
  // Taps can arrive before InitTableHUD has stored a room. With the type None neither panel opens.
  if (!m_roomData) return;
  const int coin = GameMaster::Instance()->GetWalletKind();
  if (m_tableHUDType == TableHUDType::Tournament) Menu()->ShowTournamentPanel({coin, m_roomData->tournamentSeq});
  if (m_tableHUDType == TableHUDType::Holdem) Menu()->ShowHoldemPanel({coin, false, m_roomData->SID});
}

void KX_TableHUD::OnClickObserve() {
  if (!m_roomData) return;
  const Ref<GameMaster> master = GameMaster::Instance();
  const SceneType scene = SceneManager::Instance()->CurrentSceneType();
  // The last relay list did not name the room, or the server has reported its tournament closed.
  // The player is told so and the join state in GameData stays untouched.
  if (m_destroyRoom) {
    PopupManager::Instance()->ShowPopup(POPUP_TYPE::RoomNotExist);
    master->GetAllPlayTableGameList(scene);
    master->GetAllPlayTableGameList(scene);
    return;
  }
  const Ref<GameData> join = GameData::Instance();
  join->SetJoinGameType(GAMETYPE::TEXASHOLDEM, m_roomData->roomName, 0, m_roomData->roomLevel);
  // Set before the outcome is known. For a tournament, the failure callback and the early exits of
  // Receive_TournamentGetInfo each have to take it back.
  join->SetInGamePlayerState(State::Observer_Start);
  if (m_tableHUDType == TableHUDType::Tournament) {
    // Paired with EndWaitPacket, which both the reply and the failure callback call; a new way out
    // of this request needs it too.
    UIGameWaitPacket::StartWaitPakcet();
    master->webExecuter->Request(
        TournamentGetInfo{.seq = m_roomData->tournamentSeq}, {this, &KX_TableHUD::Receive_TournamentGetInfo},
        {.wating = true, .failed = {this, [] {
                                      UIGameWaitPacket::EndWaitPacket();
                                      GameData::Instance()->RemoveInGamePlayerState(State::Observer_Start);
                                    }}});
    return;
  }
  if (m_tableHUDType == TableHUDType::Holdem) {
    join->SetInGamePlayerState(State::Observer_Start);
    master->SceneToGameHoldemMulti();
  }
}

void KX_TableHUD::Receive_TournamentGetInfo(const TournamentGetInfoResponse& response) {
  // Comes before any check, so that no early return leaves the waiting overlay up.
  UIGameWaitPacket::EndWaitPacket();
  const Ref<GameData> join = GameData::Instance();
  // Only a move to the table keeps the player an observer.
  const auto stopObserving = [&] { join->RemoveInGamePlayerState(State::Observer_Start); };
  // The board was put away while the request ran: the player has moved on, so there is neither a
  // popup nor a change of scene.
  if (!IsActiveInHierarchy()) return stopObserving();
  const Ref<GameMaster> master = GameMaster::Instance();
  if (!response.IsDone()) {
    stopObserving();
    if (const auto popup = PopupManager::Instance()->ShowPopupErrorMsg())
      popup->SetMsgText(Lang::GET_UI("ERROR_REQUEST"));
    return;
  }
  const TournamentData& tournament = response.t;
  if (tournament.CurState() == TournamentData::State::Close) {
    stopObserving();
    PopupManager::Instance()->ShowPopup(POPUP_TYPE::RoomNotExist);
    master->GetAllPlayTableGameList(SceneManager::Instance()->CurrentSceneType());
    // Remembered, so that the next tap shows the popup at once without another request.
    m_destroyRoom = true;
    return;
  }
  // The tournament is handed to the master and to GameData before the scene change is asked for.
  master->SetTournamentInfo(tournament.GetMainPrizeSeq(), false, tournament);
  join->tournamentData = tournament;
  master->SceneToGameHoldemTournament({}, GameData::EntranceTournamentSceneByLevel(join->LastRoomLevel));
}

// The relay server

void KX_TableHUD::ConnectRoomSocket() {
  const Ref<RoomSocketHandler> socket = GameMaster::Instance()->RoomSocketHandler();
  if (!socket) return;
  // The room socket belongs to GameMaster and is shared, so whatever connection it still holds is
  // closed before it is set up for the relay.
  socket->Close();
  GameUtil::SafeActive(m_loadingTimer, true);
  // Marks this board as the one that opened the connection; ReleaseRoomSocket does nothing without
  // it.
  m_ownsSocket = true;
  socket->InitConnenct(RoomSocketHandler::SOCKET_TYPE::RELAY);
  // With a reserved entry, handlers and request go in at once and the socket's actions are left
  // alone. Otherwise they wait for OpenAction and PlayAction.
  if (GameData::Instance()->isReserveEntry) {
    RegisterHandlers();
    return SendRelayRequest();
  }
  // Clears all receivers and not just this board's, so showing boards repeatedly does not pile up
  // registrations.
  socket->OpenAction.Clear();
  socket->PlayAction.Clear();
  socket->OpenAction.Add(this, &KX_TableHUD::RegisterHandlers);
  socket->PlayAction.Add(this, &KX_TableHUD::SendRelayRequest);
}

void KX_TableHUD::RegisterHandlers() {
  const Ref<RoomSocketHandler> socket = GameMaster::Instance()->RoomSocketHandler();
  // A tournament is followed through RELAYINFO, another table through RELAYROOM. Both feed
  // MarkRoom, and the choice has to agree with the request that SendRelayRequest makes for the
  // same type.
  if (m_tableHUDType == TableHUDType::Tournament) {
    socket->AddHandler(this, &KX_TableHUD::Receive_RELAYINFO);
  } else {
    socket->AddHandler(this, &KX_TableHUD::Receive_RELAYROOM);
  }
  socket->AddHandler(this, &KX_TableHUD::Receive_INFOADD);
  socket->AddHandler(this, &KX_TableHUD::Receive_INFOREMOVE);
}

void KX_TableHUD::SendRelayRequest() {
  if (!m_roomData) return;
  const Ref<RoomSocketHandler> socket = GameMaster::Instance()->RoomSocketHandler();
  if (m_tableHUDType == TableHUDType::Tournament)
    return socket->Send(INFOADDCMD{.TournamentSeq = m_roomData->tournamentSeq});
  INFOROOMADDCMD request;
  request.houseSeq = GameMaster::Instance()->GetWalletKind();
  request.area = kRelayArea;
  request.GameType = GAMETYPE::TEXASHOLDEM;
  request.SID = m_roomData->SID;
  socket->Send(request);
}

void KX_TableHUD::ReleaseRoomSocket() {
  // OnDestroy comes through here as well, possibly while the application quits, when there may be
  // no GameMaster left.
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!m_ownsSocket || !master) return;
  const Ref<RoomSocketHandler> socket = master->RoomSocketHandler();
  if (!socket) return;
  m_ownsSocket = false;
  // The counterpart of ConnectRoomSocket: under a reserved entry this board added nothing to the
  // actions, so it clears nothing there.
  if (!GameData::Instance()->isReserveEntry) {
    socket->OpenAction.Clear();
    socket->PlayAction.Clear();
    socket->CloseAction.Clear();
  }
  if (m_tableHUDType != TableHUDType::Tournament) return;
  socket->RemoveHandler<RELAYINFO>();
  socket->RemoveHandler<RELAYROOM>();
  socket->RemoveHandler<INFOADD>();
  socket->RemoveHandler<INFOREMOVE>();
  socket->Close();
}

void KX_TableHUD::Receive_INFOADD(const INFOADD& packet) {
  // A refused request leaves the loading sign on.
  if (packet.OK && m_loadingTimer) m_loadingTimer->SetActive(false);
}

void KX_TableHUD::Receive_RELAYINFO(const RELAYINFO& packet) {
  MarkRoom(m_roomData && Names(packet.RoomList, m_roomData->roomName));
}

void KX_TableHUD::Receive_RELAYROOM(const RELAYROOM& packet) {
  MarkRoom(m_roomData && Names(packet.RoomList, m_roomData->roomName));
}

// Each list decides afresh, so a room that was missing and is named again can be entered again.
void KX_TableHUD::MarkRoom(bool isListed) { m_destroyRoom = !isListed; }

}  // namespace quellin
