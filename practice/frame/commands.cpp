#include "practice/frame/commands.h"

#include "engine/base/log.h"
#include "engine/crypto/archive.h"
#include "engine/crypto/encoding.h"

namespace quellin::practice {
namespace {

struct Rejection {
  std::string reason;
  RECORD_FIELDS(reason)
};

Msg Unpack(const std::string& text) {
  const auto frame = FromJson<Msg>(text);
  if (frame.Key != "PCMD") return frame;
  return FromJson<Msg>(Gunzip(DecodeBase64(FromJson<PCMD>(frame.Data).bin), WebSocket::kMessageSizeLimit));
}

using Handler = std::function<void(Peer&, std::string_view)>;

std::map<std::pair<Port, std::string>, Handler>& AllCommands() {
  static std::map<std::pair<Port, std::string>, Handler> commands;
  return commands;
}

}  // namespace

void AddCommand(Port port, const std::type_info& command, Handler handle) {
  if (!AllCommands().emplace(std::pair(port, PacketKey(command)), std::move(handle)).second) {
    throw std::logic_error("two functions serve " + PacketKey(command));
  }
}

Peer::Peer(Servers& servers, Port port, const HttpExchange& exchange)
    : servers(servers),
      port(port),
      path(exchange.Path()),
      m_socket(exchange.AcceptWebSocket(
          {.received = [this](const std::string& frame) { Receive(frame); },
           .failed = [](const std::string& why) { Log::Info("Practice servers: a socket: {}", why); },
           .closed = [this](int) { this->servers.Get<Sockets>().Remove(*this); }})) {}

void Peer::SendData(const std::string& key, const std::string& data) {
  SendFrame(ToJson(Msg{key, data, DateTime::UtcNow().Ticks()}));
}

void Peer::SendFrame(std::string frame) {
  servers.database.AfterCommit([peer = Ref<Peer>(this), frame = std::move(frame)]() mutable {
    if (peer) peer->m_socket.Send(std::move(frame));
  });
}

void Peer::Close() {
  servers.database.AfterCommit([peer = Ref<Peer>(this)] {
    if (peer) peer->m_socket.Close();
  });
}

bool Peer::SignIn(std::string_view token) {
  m_account = servers.tokens.Verify(TokenKind::Login, token);
  if (m_account) servers.Get<Sockets>().SignedIn(*m_account);
  return m_account.has_value();
}

const Account& Peer::Player() const {
  if (!m_account) throw std::runtime_error("the client has not signed in");
  return *m_account;
}

void Peer::Receive(const std::string& text) {
  Msg frame;
  try {
    frame = Unpack(text);
  } catch (const DataError&) {
    return Reject("unreadable frame");
  }
  servers.Received(frame.Key, frame.Data);

  const std::optional<Fault> fault = servers.faults.Take(frame.Key);
  if (fault && fault->kind == Fault::Kind::Delay) {
    m_heldUntil = std::max(m_heldUntil, DateTime::UtcNow().AddSeconds(fault->delay.value));
  } else if (m_heldCommands == 0) {
    return Handle(frame.Key, frame.Data, fault);
  }
  ++m_heldCommands;
  servers.timers.At(this, m_heldUntil, [this, frame, fault] {
    --m_heldCommands;
    Handle(frame.Key, frame.Data, fault);
  });
}

void Peer::Handle(const std::string& key, const std::string& data, std::optional<Fault> fault) {
  const auto is = [&](Fault::Kind kind) { return fault && fault->kind == kind; };
  if (is(Fault::Kind::Answer)) return SendFrame(fault->text);
  if (is(Fault::Kind::Refuse) || is(Fault::Kind::LoseReply)) Cut();
  if (is(Fault::Kind::Refuse) || is(Fault::Kind::Drop) || key == "SYNCCMD") return;

  const auto own = m_handlers.find(key);
  const bool hasOwn = own != m_handlers.end() && own->second;
  const auto shared = AllCommands().find({port, key});
  if (!hasOwn && shared == AllCommands().end()) return Reject(fmt::format("no such command: {:?}", key));
  try {
    servers.database.Transaction([&] { hasOwn ? own->second(data) : shared->second(*this, data); });
  } catch (const std::exception& failure) {
    Reject(fmt::format("{} failed: {}", key, failure.what()));
  }
}

// The client knows no such packet, so it logs an error too.
void Peer::Reject(const std::string& reason) {
  Log::Error("Practice servers, port {}: {}", ToInt(port), reason);
  SendData("ERROR", ToJson(Rejection{reason}));
}

Sockets::Sockets(Servers& servers) : m_servers(servers) {
  for (const Port port : kPorts) {
    m_listeners.emplace_back(HttpServer::Options{servers.settings.Address(), ToInt(port)},
                             [this, port](const HttpExchange& exchange) { Accept(port, exchange); });
  }
}

std::vector<Ref<Peer>> Sockets::Peers(Port port) {
  std::vector<Ref<Peer>> peers;
  for (Peer& peer : m_peers) {
    if (peer.port == port) peers.push_back(&peer);
  }
  return peers;
}

void Sockets::Cut(Port port) {
  for (const Ref<Peer> peer : Peers(port)) peer->Cut();
}

void Sockets::Shut() {
  m_listeners.clear();
  while (!m_peers.empty()) Remove(m_peers.front());
}

void Sockets::Accept(Port port, const HttpExchange& exchange) {
  if (!exchange.wantsWebSocket) return exchange.Respond(426, "This port takes web sockets");
  if (m_servers.faults.closedPorts.contains(ToInt(port))) return exchange.Respond(503, "Refused");
  m_peers.emplace_back(m_servers, port, exchange);
}

void Sockets::Remove(Peer& peer) {
  Guarded("A listener for a closed socket", [&] { peer.Closed(peer); });
  m_peers.remove_if([&](const Peer& each) { return &each == &peer; });
}

}  // namespace quellin::practice
