#pragma once

#include <string>

#include "core/singleton.h"
#include "net/models/game_kinds.h"
#include "net/socket/web_socket_handler.h"

// The connection to each kind of game server. What they need of the game comes through `SocketEvents`.
namespace quellin {

// To the table being played. All of these share one socket, so a table that starts while it is open goes on with it.
// After a pause it catches up at a hundred times the speed.
class InGameSocketHandler : public WebSocketHandler {
 public:
  void StartConnect() { SetSocketState(SocketState::Connent); }
  // Closes the socket that the tables share (`GameMaster::CloseSessionNetwork`), which ends the seat on the bar.
  static void CloseTableSocket();

 private:
  std::unique_ptr<WebSocket>& CurrentWebSocket() override;
  std::string GetSocketIP() const override;
  void InitConnent() override;

  void OnPause() override { OnPauseChanged(true); }
  void OnResume() override { OnPauseChanged(false); }
  void OnPauseChanged(bool paused);
};

// Survives the moves between the tables of a tournament.
class HoldemSocketHandler final : public InGameSocketHandler {
 public:
  // Asks for the player's seat back.
  void SetPacketAdd();

 private:
  friend class HoldemSocketHandlerMananger;

  void OnDisable() override;
  void CheckDisconnect() override;

  AnyRef m_holdemMultiHandler;
};

class HoldemSocketHandlerMananger final : public SingletonMono<HoldemSocketHandlerMananger> {
 public:
  // A lost connection is given up only while that table controller lives.
  Ref<HoldemSocketHandler> Init(AnyRef holdemMultiHandler);
  Ref<HoldemSocketHandler> HoldemSocket() const { return m_holdemSocket; }

 private:
  void OnDestroy() override;

  Ref<HoldemSocketHandler> m_holdemSocket;
};

// To a room list.
class RoomSocketHandler : public WebSocketHandler {
 public:
  NAMED_ENUM(SOCKET_TYPE, ROOM, RELAY);

  // Keeps a connection to the server of that type that is playing or being made; one to another server is closed, with
  // its queued packets, and made again to the right one.
  void InitConnenct(SOCKET_TYPE type);
  bool IsConnect() const { return IsPlayingSocketHandler(); }
  SOCKET_TYPE SocketType() const { return m_socketType; }

  void Send_RoomCMD(GAMETYPE type, int sid);
  // Also removes the handlers of the room list's packets.
  void Disconnect();

 private:
  std::string GetSocketIP() const override;
  void InitConnent() override;
  std::string ServerUrl() const;

  SOCKET_TYPE m_socketType = SOCKET_TYPE::ROOM;
  std::string m_serverUrl;  // of the last connection made
};

// A second one, for the seat alarms.
class ReserveRoomSocketHandler final : public RoomSocketHandler {};

class RoomSocketStarter final : public Component {
  void OnStart() override;
};

// To a channel of the world.
class MetaSocketHandler final : public WebSocketHandler {
 public:
  void SetSocketURL(std::string url) { m_socketUrl = std::move(url); }
  void StartConnect() { SetSocketState(SocketState::Connent); }
  // Ends the connection as a lost one ends: unless it connects again within the frame, `CloseAction` follows.
  void StopConnect() { Drop(); }

 private:
  std::string GetSocketIP() const override { return m_socketUrl; }

  std::string m_socketUrl;
};

}  // namespace quellin
