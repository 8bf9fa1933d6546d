/*
 * Picks the server address for each kind of connection and decides when a socket is kept, replaced
 * or closed. Table handlers share one socket and its address through a service, while each room
 * list handler remembers its own address. Both compare the remembered address with the one the
 * current join context gives before they go on with a connection. The context is asked for again
 * at each use, so a change of game or screen counts from the next call.
 */
#include "net/socket/socket_handlers.h"

#include "core/config.h"
#include "core/crypto.h"
#include "core/debug.h"
#include "core/text/conversions.h"
#include "engine/transport/web_socket.h"
#include "net/http/web_executer.h"
#include "net/socket/packets/client.h"
#include "net/socket/packets/room.h"
#include "net/socket/socket_events.h"

namespace quellin {
namespace {

constexpr int kRoomListArea = 3;

// CloseTableSocket empties `socket` but leaves `url`, so the address says something about a
// connection only while `socket` is set.
struct TableSocket {
  std::unique_ptr<WebSocket> socket;
  std::string url;
};

std::string_view StateName(const WebSocket* socket) {
  // Indexed by the enum's value, so the names must stay in the order of WebSocket::State.
  static constexpr std::string_view kNames[] = {"Connecting", "Open", "Closing", "Closed"};
  return socket ? kNames[ToInt(socket->GetState())] : "";
}

// The order of the tests is the priority: someone who observes a tournament goes to the relay
// server, and a club's own server is used only outside both cases. The game type counts when none
// of the three applies.
std::string TableUrl(const SocketEvents::Join& join) {
  if (join.isObserver) return Config::RELAY_SERVER_URL();
  if (join.isTournament) return Config::TOURNAMENT_SERVER_URL();
  if (!join.houseRoomServerUrl.empty()) return join.houseRoomServerUrl;
  switch (join.SelectGameType) {
    case GAMETYPE::BACCARA:
    case GAMETYPE::BACCARA_MULTI:
      return Config::BACCARA_SERVER_URL();
    case GAMETYPE::BLACKJACK:
    case GAMETYPE::BLACKJACK_MULTI:
      return Config::BLACKJACK_SERVER_URL();
    default:
      return Config::HOLDEM_SERVER_URL();
  }
}

}  // namespace

REGISTER_COMPONENT(InGameSocketHandler);
REGISTER_COMPONENT(HoldemSocketHandler);
REGISTER_COMPONENT(HoldemSocketHandlerMananger);
REGISTER_COMPONENT(RoomSocketHandler);
REGISTER_COMPONENT(ReserveRoomSocketHandler);
REGISTER_COMPONENT(RoomSocketStarter);
REGISTER_COMPONENT(MetaSocketHandler);

SocketEvents& SocketEvents::Get() { return Service<SocketEvents>(); }

// Hands out the shared slot itself, so a socket stored through one table handler is the one that
// the others see.
std::unique_ptr<WebSocket>& InGameSocketHandler::CurrentWebSocket() { return Service<TableSocket>().socket; }

std::string InGameSocketHandler::GetSocketIP() const {
  const SocketEvents::Join join = SocketEvents::Get().CurrentJoin();
  Debug::Log("Connect GameType : {}", EnumName(join.SelectGameType));
  // Stores the address as well as returning it, so that InitConnent can later tell which server
  // the open socket belongs to.
  return Service<TableSocket>().url = TableUrl(join);
}

void InGameSocketHandler::CloseTableSocket() {
  // Moving the socket out empties the shared slot before Close and the event run. Code they reach
  // finds no table socket, and a second call does nothing.
  if (const std::unique_ptr<WebSocket> socket = std::move(Service<TableSocket>().socket)) {
    socket->Close(WebSocket::kNormalClosure);
    // The seat's chips leave the bar with the connection, as when a table's own handler ends it.
    SocketEvents::Get().HoldemSocketEnded();
  }
}

void InGameSocketHandler::InitConnent() {
  const TableSocket& shared = Service<TableSocket>();
  Debug::Log("InGameSocketHandler:InitConnent1:{}", StateName(shared.socket.get()));
  // A socket left open on another server, such as the spectators' one of a watched table, would refuse this table.
  const bool reusable = shared.socket && shared.socket->GetState() == WebSocket::State::Open &&
                        shared.url == TableUrl(SocketEvents::Get().CurrentJoin());
  // A missing socket, one that is not open, or one on another server takes the base class's way of
  // connecting. Otherwise the open socket is listened to and the state goes straight to Ready.
  if (!reusable) return WebSocketHandler::InitConnent();
  Listen(shared.url);
  SetSocketState(SocketState::Ready);
}

void InGameSocketHandler::OnPauseChanged(bool paused) {
  // A handler that is not playing keeps its state; otherwise a resume would force it into Play.
  if (!IsPlayingSocketHandler()) return;
  SetSocketState(paused ? SocketState::Pause : SocketState::Play);
  Debug::Log("OnApplicationPause {}true", paused ? "True" : "False");
}

void HoldemSocketHandler::SetPacketAdd() {
  const SocketEvents::Join join = SocketEvents::Get().CurrentJoin();
  // The field has two meanings: the tournament's house number in a tournament, the wallet kind
  // elsewhere.
  SendPack(ADDCMD{.houseSeq = join.isTournament ? join.tournamentHouseSeq : join.walletKind,
                  .area = join.holdemArea,
                  .userInfo = SocketEvents::Get().MyUserInfo(),
                  .Channel = join.JoinGameChannel,
                  .GameType = GAMETYPE::TEXASHOLDEM,
                  .IsUnableCreateRoom = join.IsUnableCreateRoom,
                  .SID = join.JoinRoomBetRuleID,
                  .publicKey = Crypto::PublicKey(),
                  .Replay = true,
                  .Token = WebExecuter::token().GetToken(),
                  .deviceID = GameUtil::GetUniqueDeviceID()});
}

void HoldemSocketHandler::OnDisable() {
  // Returning before the base class's step is what keeps the connection while a tournament's
  // tables are swapped.
  if (SocketEvents::Get().IsTournamentScene()) return;
  WebSocketHandler::OnDisable();
  if (!HoldemSocketHandlerMananger::IsCreateInstance()) return;
  // The manager's OnDestroy raises this event too, so one ending can be heard twice and listeners
  // must bear that.
  SocketEvents::Get().HoldemSocketEnded();
  HoldemSocketHandlerMananger::Instance()->DestroyObject();
}

void HoldemSocketHandler::CheckDisconnect() {
  // Init sets this reference. Before that, or once the controller is gone, the base class's check
  // is skipped.
  if (m_holdemMultiHandler) WebSocketHandler::CheckDisconnect();
}

Ref<HoldemSocketHandler> HoldemSocketHandlerMananger::Init(AnyRef holdemMultiHandler) {
  m_holdemSocket = GetComponent<HoldemSocketHandler>();
  // An existing handler is reused, so a second Init keeps its connection and only exchanges the
  // table controller.
  if (!m_holdemSocket) m_holdemSocket = Object()->AddComponent<HoldemSocketHandler>();
  m_holdemSocket->m_holdemMultiHandler = holdemMultiHandler;
  return m_holdemSocket;
}

void HoldemSocketHandlerMananger::OnDestroy() {
  SocketEvents::Get().HoldemSocketEnded();
  // Null if Init was never called, and the handler may also be gone before its manager.
  if (m_holdemSocket) m_holdemSocket->Close();
}

void RoomSocketHandler::InitConnenct(SOCKET_TYPE type) {
  // Set first, because ServerUrl() below depends on it.
  m_socketType = type;
  const SocketState state = CurrentSocketState();
  Debug::Log("InitConnenct:{}", EnumName(state));
  const bool underway = state == SocketState::Connent || IsPlayingSocketHandler();
  // The address can differ though the type is the same: with a hold'em list open, choosing
  // BACCARA_MULTI gives another ServerUrl(), so the connection is closed and the state set to
  // Connent below.
  if (underway && m_serverUrl != ServerUrl()) {
    // The other server would refuse every request of the new type, and its answers are for nobody now.
    Close();
  } else if (state == SocketState::Play || state == SocketState::FastPlay) {
    // On the right server, only Play and FastPlay end here; any other state, Connent included, is
    // set to Connent again.
    return;
  }
  Debug::Log("InitConnenct1");
  SetSocketState(SocketState::Connent);
}

void RoomSocketHandler::Send_RoomCMD(GAMETYPE type, int sid) {
  const int walletKind = SocketEvents::Get().CurrentJoin().walletKind;
  SendPack(ROOMCMD{.houseSeq = walletKind, .area = kRoomListArea, .GameType = type, .SID = sid});
}

void RoomSocketHandler::Disconnect() {
  // The handlers go before Close(), so none of these four is registered while the connection ends.
  // Whoever connects again has to add them anew.
  RemoveHandler<ROOM>();
  RemoveHandler<RECORD>();
  RemoveHandler<ROOMADD>();
  RemoveHandler<ROOMINDOOR>();
  Close();
}

std::string RoomSocketHandler::GetSocketIP() const {
  Debug::Log("Connect GameType : {}", EnumName(SocketEvents::Get().CurrentJoin().SelectGameType));
  return ServerUrl();
}

void RoomSocketHandler::InitConnent() {
  // Recorded at the moment of connecting, since InitConnenct compares it with the address wanted
  // later.
  m_serverUrl = ServerUrl();
  WebSocketHandler::InitConnent();
}

// RELAY wins over the tournament screen, which wins over the game. Of the games, the two MULTI
// kinds have their own list server and the rest use the hold'em one.
std::string RoomSocketHandler::ServerUrl() const {
  const GAMETYPE game = SocketEvents::Get().CurrentJoin().SelectGameType;
  if (m_socketType == SOCKET_TYPE::RELAY) return Config::RELAY_ROOM_SERVER_URL();
  if (SocketEvents::Get().IsTournamentScreen()) return Config::TOURNAMENT_ROOM_SERVER_URL();
  if (game == GAMETYPE::BACCARA_MULTI) return Config::BACCARA_ROOM_SERVER_URL();
  if (game == GAMETYPE::BLACKJACK_MULTI) return Config::BLACKJACK_ROOM_SERVER_URL();
  return Config::HOLDEM_ROOM_SERVER_URL();
}

void RoomSocketStarter::OnStart() { Debug::Log("RoomSocketStarter"); }

}  // namespace quellin
