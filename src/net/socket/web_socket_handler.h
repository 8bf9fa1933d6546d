#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "net/check_application_pause.h"
#include "net/socket/server_packet.h"

namespace quellin {

class NetworkConnectionChecker;
class WebSocket;

// One connection to a game server. It hands the server's packets to their handlers in order, one each frame.
//
//   socket->AddHandler(this, &Table::Receive_ADD);
//   socket->PlayAction.Add(this, &Table::Join);
//   socket->StartConnect();
class WebSocketHandler : public CheckApplicationPause {
 public:
  NAMED_ENUM(SocketState, None, Connent, Ready, Pause, Play, FastPlay, Disconnect, Destroy, Done);

  WebSocketHandler();
  ~WebSocketHandler() override;

  // Set while delayed commands pile up; table animations then play faster.
  static bool IsDelayJobOverCount();

  // Gzip and Base64, and back. The latter throws DataError.
  static std::string CompressStringToBase64(std::string_view text);
  static std::string DecompressBase64ToString(std::string_view packed);

  SocketState CurrentSocketState() const { return m_socketState; }
  bool IsPlayingSocketHandler() const;
  bool IsDisconnect() const { return m_socketState == SocketState::Disconnect; }

  // The method takes its packet as `const T&`, as `T&`, or as a `std::shared_ptr<T>` if it needs it after returning,
  // as the handler of a delayed command does. All handlers of a class get the same packet, in the order of adding.
  template <class Owner, class Class, class Result, class Parameter>
  void AddHandler(Owner* owner, Result (Class::*method)(Parameter)) {
    AddHandler<typename PacketOf<std::remove_cvref_t<Parameter>>::Type>(
        owner, [owner, method](Parameter packet) { return (owner->*method)(packet); });
  }

  template <std::derived_from<ICommand> T, class F>
    requires(!std::is_member_function_pointer_v<F>)
  void AddHandler(AnyRef owner, F action) {
    m_handlerList[typeid(T)].Add(owner, [action](const std::shared_ptr<ICommand>& command) {
      const auto packet = std::static_pointer_cast<T>(command);
      if constexpr (std::is_invocable_v<F, T&>) {
        return action(*packet);
      } else {
        return action(packet);
      }
    });
  }

  // Removes everybody's handlers of that class.
  template <class T>
  void RemoveHandler() {
    m_handlerList.erase(typeid(T));
  }
  // Removes that owner's handlers of every class.
  void RemoveHandlers(AnyRef owner) {
    for (auto& [type, handlers] : m_handlerList) handlers.RemoveAll(owner);
  }

  // These two drop the packet unless the connection is playing and the application is not paused.
  template <class T>
    requires requires(T packet, Fields& fields) { packet.Describe(fields); }
  void Send(const T& packet) {
    if (CanSend()) SendPlain(Msg::MSG(packet));
  }
  template <class T>
  void SendPack(const T& packet) {
    if (CanSend()) SendPacked(Msg::MSG(packet));
  }
  // Any text under T's name, in any state.
  template <class T>
  void Send(std::string data) {
    SendText({PacketKey(typeid(T)), std::move(data)});
  }

  // While it is active, a delayed command holds the queue until its `IsEnd` is set.
  void ActiveDelayJob() { m_isActiveDelayJob = true; }
  void DeactiveDelayJob();

  void SetChecker(Ref<NetworkConnectionChecker> checker) { m_connectionChecker = checker; }

  // Ends the connection without `CloseAction`.
  void Close();
  // Ends the connection as a lost one ends, so that what restores a lost connection takes over.
  void Drop();
  // Forgets `owner`, its packet handlers and what it listens to on the three actions below, then `Close`s.
  void ForgetAndClose(AnyRef owner);
  // Also stops the routine of the current delayed command.
  void ClearJobQueue();
  // Forgets handlers and queued packets. The socket stays open for whoever connects next.
  void ClearHandler();
  virtual void OnDestory();

  // Raises `CloseAction` and clears it.
  void NotifyClosed();

  Event<> OpenAction;   // too early for sending
  Event<> PlayAction;   // on every entry into `Play`, so also twice after a pause
  Event<> CloseAction;  // the connection is given up

 protected:
  void SetSocketState(SocketState state);

  virtual std::unique_ptr<WebSocket>& CurrentWebSocket() { return m_webSocket; }
  virtual std::string GetSocketIP() const = 0;
  virtual void InitConnent();
  virtual void CheckDisconnect();

  // Takes over the events of the current socket, and keeps it alive.
  void Listen(const std::string& url);
  void CloseSocket();

  void OnDisable() override;

 private:
  template <class T>
  struct PacketOf {
    using Type = T;
  };
  template <class T>
  struct PacketOf<std::shared_ptr<T>> {
    using Type = std::remove_const_t<T>;
  };

  void OnFixedUpdate() override { UpdateSocket(); }
  void OnLateUpdate() override;
  void OnQuit() override;

  void EnterPlay(SocketState before);
  void TryDisconnect();
  void GiveUp();

  void OnMessage(const std::string& text);
  void UpdateSocket();
  void AdvanceReplay();
  bool PacketAdd(const Msg& frame);
  void SendUpdate();
  void JobCheck();
  void DelayDo();
  void Do();
  ServerPacket TakeNext();
  void Deliver(const ServerPacket& packet);

  bool CanSend() const { return IsPlayingSocketHandler() && !ApplicationPause(); }
  void SendPlain(const Msg& frame);
  void SendPacked(const Msg& frame);
  void SendText(const Msg& frame);
  void Transmit(std::string text);
  void StartSendSync();
  void SendSync();

  SocketState m_socketState = SocketState::None;
  std::unique_ptr<WebSocket> m_webSocket;
  Ref<NetworkConnectionChecker> m_connectionChecker;

  std::deque<Msg> m_premessageQueue;
  std::deque<ServerPacket> m_messageQueue;
  std::map<std::type_index, Event<const std::shared_ptr<ICommand>&>> m_handlerList;

  int64_t m_updateTime = 0;  // the replay clock, in UTC ticks
  int m_cc = 0;              // steps of the current replay

  bool m_isActiveDelayJob = false;
  int m_delayJobCnt = 0;  // queued and not yet started
  std::shared_ptr<IDelayCommand> m_CurDelayJob;
  std::string m_beforeDelayCmd;  // its key, until its duration has been logged
  float m_CurrentJobMaxDelayTime = 0;
  float m_CurrentDelayTime = 0;
};

}  // namespace quellin
