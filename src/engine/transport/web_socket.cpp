/*
 * Runs web sockets for clients and servers on one Asio context, which the frame polls. A WebSocket
 * is a thin handle on a shared channel. A client's channel resolves, connects, secures the line if
 * asked to and upgrades it; a server's only accepts. Each step's handler starts the next, and
 * every ending goes through Finish, which reports it once. A list of live channels lets two ends
 * inside this process find each other, so that lockstep can tell when their messages have arrived.
 * This state has no locks and belongs to the thread that polls.
 */
#include "engine/transport/web_socket.h"

#include <deque>
#include <stdexcept>

#include <boost/asio/connect.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/transport/internal/pump.h"
#include "engine/transport/internal/stream.h"
#include "engine/transport/internal/tls.h"
#include "engine/transport/url.h"

namespace quellin {

using namespace transport;
namespace websocket = beast::websocket;

namespace {

constexpr std::chrono::seconds kHandshakeLimit{20};
constexpr size_t kReadSize = 64 << 10;

std::vector<WebSocket::Channel*>& LiveChannels() {
  static auto* const channels = new std::vector<WebSocket::Channel*>;  // never freed, like the context
  return *channels;
}

}  // namespace

// The connection behind a WebSocket. Its pending operations keep it alive, so that it can finish closing alone.
class WebSocket::Channel : public std::enable_shared_from_this<Channel> {
 public:
  Channel(Stream stream, Callbacks callbacks) : callbacks(std::move(callbacks)), m_socket(std::move(stream)) {
    m_socket.binary(true);
    m_socket.auto_fragment(false);
    // Zero lifts Beast's own limit, which would fail the connection. OnRead enforces
    // kMessageSizeLimit instead and keeps the connection.
    m_socket.read_message_max(0);
    LiveChannels().push_back(this);
  }
  ~Channel() { Unlist(); }

  void Connect(const std::string& address) {
    const std::optional<Url> url = Url::Parse(address);
    if (!url || (url->scheme != "ws" && url->scheme != "wss")) return FailSoon("not a web-socket address");
    m_url = *url;
    LimitHandshake();
    // A port in the url wins; otherwise wss gives 443 and ws gives 80.
    const int port = m_url.port != 0 ? m_url.port : IsSecure() ? 443 : 80;
    // The lambdas capture a bare `this`, which stays valid because the continuation around them
    // holds a shared pointer to the channel.
    m_resolver.async_resolve(m_url.host, std::to_string(port), Then([this](const tcp::resolver::results_type& found) {
                               asio::async_connect(Socket(), found, Then([this](const tcp::endpoint&) { Secure(); }));
                             }));
  }

  void Accept(const Request& request) {
    LimitHandshake();
    m_socket.async_accept(request, Then([this] { Opened(); }));
  }

  void Send(std::string message) {
    if (state != State::Connecting && state != State::Open) return;
    m_outbox.push_back(std::move(message));
    ++m_sentCount;
    // A size of 1 means that no write was running. Otherwise the write under way goes on to this
    // message when it completes, so two writes never overlap. A deque keeps the front string in
    // place while others are added behind it.
    if (state == State::Open && m_outbox.size() == 1) WriteNext();
  }

  void Close(int code) {
    // Before the upgrade is done no close frame can be sent, so the attempt is abandoned and
    // `closed` gets 1006 instead of `code`.
    if (state == State::Connecting) return FailSoon({});
    if (state != State::Open) return;
    state = State::Closing;
    m_closeCode = code;
    // The closing gets 20 seconds as well, which must also suffice for the messages still waiting.
    LimitHandshake();
    // When messages are waiting, a write is already running, and its chain of WriteNext calls
    // sends the close frame after the last one.
    if (m_outbox.empty()) WriteNext();
  }

  // Like every ending, it is reported from the frame's network step and never from inside a call.
  void FailSoon(std::string reason) {
    if (state == State::Closed) return;
    state = State::Closing;
    // Closing the socket cancels its pending operations. Their handlers see this flag and return,
    // which leaves the report to the Finish posted below.
    m_abandoned = true;
    m_socket.next_layer().Close();
    asio::post(Context(), [self = shared_from_this(), reason] { self->Finish(kAbnormalClosure, reason); });
  }

  // With 3 messages sent and 2 received by the peer, one is still between them. A peer outside
  // this process is never paired, so an open connection to it counts as quiet. Once a paired peer
  // has ended, this end stays in flight until it has ended too.
  bool InFlight() const {
    return state != State::Open || m_peerEnded || (m_peer && m_peer->m_receivedCount < m_sentCount);
  }

  Callbacks callbacks;
  State state = State::Connecting;

 private:
  // A completion handler that goes on with `next` unless the step failed or the channel has ended meanwhile.
  template <class Next>
  struct Continuation {
    void operator()(ErrorCode error, const auto&... results) {
      if (self->state == State::Closed || self->m_abandoned) return;
      // The peer closed the connection, so its code is passed on. A close frame without a code
      // gives 0, which Finish turns into 1005.
      if (error == websocket::error::closed) return self->Finish(self->m_socket.reason().code, {});
      // Our own close may abort the pending read; the handler of async_close reports that ending.
      if (error == asio::error::operation_aborted && self->m_closeSent) return;
      if (error) return self->Finish(kAbnormalClosure, error.message());
      next(results...);
    }

    std::shared_ptr<Channel> self;
    Next next;
  };

  template <class Next>
  Continuation<Next> Then(Next next) {
    return {shared_from_this(), std::move(next)};
  }

  // Takes the callback by value: it may replace itself while it runs.
  template <class Callback, class... Args>
  static void Notify(Callback callback, Args&&... args) {
    if (callback) Guarded("web socket", [&] { callback(std::forward<Args>(args)...); });
  }

  tcp::socket& Socket() { return m_socket.next_layer().Socket(); }
  bool IsSecure() const { return m_url.scheme == "wss"; }

  void LimitHandshake() {
    // A new expiry cancels the wait before it, whose handler then receives an error and does
    // nothing.
    m_timer.expires_after(kHandshakeLimit);
    m_timer.async_wait([self = shared_from_this()](ErrorCode cancelled) {
      // The handler may already be queued when Opened cancels the timer. The test of the state
      // keeps it from ending a connection that has just opened.
      if (!cancelled && self->state != State::Open) self->Finish(kAbnormalClosure, "the peer does not answer");
    });
  }

  void Secure() {
    ErrorCode error;
    Socket().set_option(tcp::no_delay(true), error);
    if (!IsSecure()) return Upgrade();
    try {
      // Opening the library here turns a failure into an ordinary ending. Left to the context's
      // constructor below, it would throw out of this handler.
      Tls();
    } catch (const std::runtime_error& failure) {
      return Finish(kAbnormalClosure, fmt::format("secure connections cannot be made: {}", failure.what()));
    }

    asio::ssl::context context(asio::ssl::context::tls_client);  // the connection keeps what it needs of this
    SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
    context.set_verify_mode(asio::ssl::verify_peer);
    if (TrustedAuthorities().empty()) {
      context.add_verify_path(X509_get_default_cert_dir(), error);
    } else {
      context.load_verify_file(TrustedAuthorities().string(), error);
    }
    auto& tls = m_socket.next_layer().StartTls(context);
    if (error || SSL_set1_host(tls.native_handle(), m_url.host.c_str()) != 1) {
      return Finish(kAbnormalClosure, "the server's certificate cannot be checked");
    }
    asio::ip::make_address(m_url.host, error);
    // Server name indication carries DNS names only, so a numeric address is not sent. The address
    // is parsed just to tell the two apart.
    if (const bool isName = error.failed(); isName) SSL_set_tlsext_host_name(tls.native_handle(), m_url.host.c_str());
    tls.async_handshake(asio::ssl::stream_base::client, Then([this] { Upgrade(); }));
  }

  void Upgrade() {
    // Builds the Host header: "::1" with port 8080 becomes "[::1]:8080". A port that the url does
    // not name is left out.
    std::string host = !Contains(m_url.host, ":") ? m_url.host : "[" + m_url.host + "]";
    if (m_url.port != 0) host += fmt::format(":{}", m_url.port);
    m_socket.async_handshake(host, m_url.target, Then([this] { Opened(); }));
  }

  void Opened() {
    state = State::Open;
    m_timer.cancel();
    FindPeer();
    // Must come before `opened` is called. A Send from that callback then finds the queue occupied
    // and only appends; the other way round, both would start a write.
    if (!m_outbox.empty()) WriteNext();
    ReadNext();
    Notify(callbacks.opened);
  }

  // Pairs the two ends of a connection inside this process, which can then tell what is still between them.
  void FindPeer() {
    ErrorCode ignored;
    m_local = Socket().local_endpoint(ignored);
    m_remote = Socket().remote_endpoint(ignored);
    // The end that opens first finds no match, because the other has not stored its addresses yet.
    // The second to open links both.
    for (Channel* other : LiveChannels()) {
      if (other == this || other->m_local != m_remote || other->m_remote != m_local) continue;
      m_peer = other;
      other->m_peer = this;
    }
  }

  void ReadNext() {
    m_socket.async_read_some(m_incoming, kReadSize, Then([this](size_t) { OnRead(); }));
  }

  void OnRead() {
    // The flag outlasts the cleared buffer: once a 5 MiB message has passed 4 MiB, its remaining
    // pieces are discarded as they come, up to its end. A message of exactly 4 MiB is accepted.
    m_oversize = m_oversize || m_incoming.size() > kMessageSizeLimit;
    if (m_oversize) m_incoming.clear();
    if (!m_socket.is_message_done()) return ReadNext();

    // Counted even if the message is then dropped, or the sender's count would never be matched
    // and lockstep would wait for its deadline.
    ++m_receivedCount;
    std::string message = beast::buffers_to_string(m_incoming.data());
    m_incoming.clear();
    if (std::exchange(m_oversize, false)) {
      Notify(callbacks.failed, "dropped a message that is too large");
    } else if (state == State::Open) {
      Notify(callbacks.received, std::move(message));
    }
    // The callback may have cut the connection. After a mere Close the reading goes on, but later
    // messages are counted without being delivered.
    if (!m_abandoned) ReadNext();
  }

  void WriteNext() {
    if (!m_outbox.empty()) {
      m_socket.async_write(asio::buffer(m_outbox.front()), Then([this](size_t) {
                             m_outbox.pop_front();
                             WriteNext();
                           }));
    } else if (state == State::Closing) {
      m_closeSent = true;
      m_socket.async_close(static_cast<uint16_t>(m_closeCode),
                           [self = shared_from_this()](ErrorCode) { self->Finish(self->m_closeCode, {}); });
    }
  }

  void Finish(int code, const std::string& failure) {
    // Several handlers may report the end of the same connection; only the first gets past this
    // line.
    if (std::exchange(state, State::Closed) == State::Closed) return;
    Unlist();
    m_timer.cancel();
    m_resolver.cancel();
    m_socket.next_layer().Close();
    if (!failure.empty()) Notify(callbacks.failed, failure);
    constexpr int kNoStatus = 1005;
    // The callbacks are moved out first, which also releases whatever they captured. If `failed`
    // destroyed the socket, they are empty by now and nothing is called.
    Notify(std::exchange(callbacks, {}).closed, code != 0 ? code : kNoStatus);
  }

  void Unlist() {
    std::erase(LiveChannels(), this);
    if (Channel* peer = std::exchange(m_peer, nullptr)) {
      peer->m_peer = nullptr;
      peer->m_peerEnded = true;
    }
  }

  // `false` leaves out Beast's support for compressed messages.
  websocket::stream<Stream, false> m_socket;
  tcp::resolver m_resolver{Context()};
  asio::steady_timer m_timer{Context()};
  Url m_url;
  beast::flat_buffer m_incoming;
  std::deque<std::string> m_outbox;  // the front one is being written
  int m_closeCode = kNormalClosure;
  bool m_closeSent = false;
  bool m_abandoned = false;
  bool m_oversize = false;

  tcp::endpoint m_local;
  tcp::endpoint m_remote;
  // Not owned. Whichever end is unlisted first clears the pointer in the other, so it never
  // dangles.
  Channel* m_peer = nullptr;
  bool m_peerEnded = false;
  size_t m_sentCount = 0;
  size_t m_receivedCount = 0;
};

WebSocket::WebSocket(const std::string& url, Callbacks callbacks)
    : m_channel(std::make_shared<Channel>(Stream(tcp::socket(Context())), std::move(callbacks))) {
  StartPumping();
  m_channel->Connect(url);
}

WebSocket::WebSocket(std::shared_ptr<Channel> channel) : m_channel(std::move(channel)) {}
WebSocket::WebSocket(WebSocket&&) noexcept = default;

WebSocket& WebSocket::operator=(WebSocket&& other) noexcept {
  // Takes the old channel, so that its destructor closes that connection when this function
  // returns.
  const WebSocket replaced(std::exchange(m_channel, std::move(other.m_channel)));
  return *this;
}

WebSocket::~WebSocket() {
  // A socket that was moved from has no channel.
  if (!m_channel) return;
  SetCallbacks({});
  Close();
}

void WebSocket::SetCallbacks(Callbacks callbacks) { m_channel->callbacks = std::move(callbacks); }
WebSocket::State WebSocket::GetState() const { return m_channel->state; }
void WebSocket::Send(std::string message) { m_channel->Send(std::move(message)); }
void WebSocket::Close(int code) { m_channel->Close(code); }
// The empty reason means that `failed` is not called, only `closed` with 1006.
void WebSocket::Cut() { m_channel->FailSoon({}); }

std::string CloseCodeName(int code) {
  constexpr std::array kNames{"Normal",          "Away",     "ProtocolError",      "UnsupportedData",
                              "Undefined",       "NoStatus", "Abnormal",           "InvalidData",
                              "PolicyViolation", "TooBig",   "MandatoryExtension", "ServerError"};
  // The names cover 1000 to 1011: 1006 gives index 6, "Abnormal", while 1012 gives 12, past the
  // end, and comes back as "1012".
  const int index = code - WebSocket::kNormalClosure;
  return index >= 0 && index < std::ssize(kNames) ? kNames.at(index) : std::to_string(code);
}

namespace transport {

asio::io_context& Context() {
  static auto* const context = new asio::io_context(1);  // never freed: a socket may belong to a static object
  return *context;
}

void Stream::Close() {
  ErrorCode ignored;
  Socket().shutdown(tcp::socket::shutdown_send, ignored);  // reaches the peer even if a child process holds a copy
  Socket().close(ignored);
}

void Stream::Read(asio::mutable_buffer buffer, Done done) {
  if (m_parts->tls) return m_parts->tls->async_read_some(buffer, std::move(done));
  Socket().async_read_some(buffer, std::move(done));
}

// Sends from the bytes already placed in `outgoing` and may take only some of them; `done` learns
// how many.
void Stream::Write(Done done) {
  const asio::const_buffer buffer = asio::buffer(m_parts->outgoing);
  if (m_parts->tls) return m_parts->tls->async_write_some(buffer, std::move(done));
  Socket().async_write_some(buffer, std::move(done));
}

WebSocket AcceptWebSocket(Stream stream, const Request& request, WebSocket::Callbacks callbacks) {
  const auto channel = std::make_shared<WebSocket::Channel>(std::move(stream), std::move(callbacks));
  // Asio never runs a handler inside the call that starts the operation, so no callback comes
  // before the caller has its socket.
  channel->Accept(request);
  return WebSocket(channel);
}

bool MoveSockets() {
  // Bounded, so that a peer that never pauses cannot hold the frame.
  constexpr int kMostSteps = 512;
  // A poll that runs out of work leaves the context stopped, and without a restart the next poll
  // would return 0 at once.
  Context().restart();
  int steps = 0;
  while (steps < kMostSteps && Context().poll_one() > 0) ++steps;
  return steps > 0;
}

bool WebSocketsInFlight() { return std::ranges::any_of(LiveChannels(), &WebSocket::Channel::InFlight); }

}  // namespace transport
}  // namespace quellin
