#pragma once

#include <array>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/json.h"
#include "engine/transport/http_server.h"
#include "net/socket/packets/command.h"
#include "practice/frame/servers.h"

// In a source file: serves these functions' commands on a port, each `void Handle(Peer& peer, const Command& command)`.
#define PRACTICE_COMMANDS(port, ...) AT_START_UP(::quellin::practice::AddCommands(port, __VA_ARGS__))

namespace quellin::practice {

// A command whose data is not JSON has `static Command FromText(std::string_view)`.
template <class Command>
Command ReadCommand(std::string_view data) {
  if constexpr (requires { Command::FromText(data); }) {
    return Command::FromText(data);
  } else {
    return FromJson<Command>(data);
  }
}

// One client's socket. Hold it by `Ref`: it is destroyed after `Closed`.
class Peer final : public Tracked {
 public:
  Peer(Servers& servers, Port port, const HttpExchange& exchange);

  template <class Packet>
  void Send(const Packet& packet) {
    SendData(PacketKey(typeid(Packet)), ToJson(packet));
  }
  void SendData(const std::string& key, const std::string& data);
  // Any bytes at all. Sent during a command, they go out once its changes are kept, and not at all if it fails: a
  // client is never told of a seat, bet or payment that servers killed at that moment would not have kept.
  void SendFrame(std::string frame);

  // From now on this peer's commands of the method's kind go to the owner, in place of any function for the whole port:
  // `peer.On(this, &Table::OnBet)` with `void OnBet(Peer& peer, const BETTINGCMD& bet)`. It lasts as long as the owner.
  template <class Owner, class Command>
  void On(Owner* owner, void (Owner::*method)(Peer&, const Command&)) {
    m_handlers[PacketKey(typeid(Command))] = {
        owner, [this, owner, method](std::string_view data) { (owner->*method)(*this, ReadCommand<Command>(data)); }};
  }

  // Checks the login token of a join command, and remembers whose it is.
  [[nodiscard]] bool SignIn(std::string_view token);
  // Throws std::runtime_error before `SignIn` has succeeded.
  const Account& Player() const;

  // After what has been sent to it.
  void Close();
  // As a failing network would.
  void Cut() { m_socket.Cut(); }

  Servers& servers;
  const Port port;
  const std::string path;  // of the address that the client connected to
  Event<Peer&> Closed;

 private:
  void Receive(const std::string& frame);
  void Handle(const std::string& key, const std::string& data, std::optional<Fault> fault);
  void Reject(const std::string& reason);

  WebSocket m_socket;
  std::optional<Account> m_account;
  std::map<std::string, Callback<void(std::string_view)>> m_handlers;
  DateTime m_heldUntil;
  int m_heldCommands = 0;
};

// A command runs in a transaction: if it throws, nothing that it stored is kept, and the client is told.
void AddCommand(Port port, const std::type_info& command, std::function<void(Peer&, std::string_view data)> handle);

template <class... Command>
void AddCommands(Port port, void (*... handlers)(Peer&, const Command&)) {
  (AddCommand(port, typeid(Command),
              [handler = handlers](Peer& peer, std::string_view data) { handler(peer, ReadCommand<Command>(data)); }),
   ...);
}

// The web-socket ports.
class Sockets final : public Tracked {
 public:
  static constexpr std::array kPorts{Port::Tables, Port::Relay, Port::Rooms, Port::RelayRooms, Port::World};

  explicit Sockets(Servers& servers);

  // Oldest first.
  std::vector<Ref<Peer>> Peers(Port port);
  void Cut(Port port);
  // Stops listening, and lets every peer go with its `Closed`.
  void Shut();
  // Whenever a peer has signed in with a login token.
  Event<const Account&> SignedIn;

 private:
  friend class Peer;

  void Accept(Port port, const HttpExchange& exchange);
  void Remove(Peer& peer);

  Servers& m_servers;
  std::list<Peer> m_peers;
  std::list<HttpServer> m_listeners;
};

}  // namespace quellin::practice
