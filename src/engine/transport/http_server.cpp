/*
 * Serves HTTP on a loopback port through the io_context that the transports share. The Listener
 * accepts sockets and gives each to a Connection, which reads a request, calls the handler, writes
 * the answer and reads again while the connection is kept. The right to answer lies in a Turn that
 * all copies of an HttpExchange share; answering moves the Connection out of it, so a request is
 * answered at most once. Pending operations hold a shared_ptr to their object, so connections and
 * the Listener can outlive the HttpServer.
 */
#include "engine/transport/http_server.h"

#include <boost/beast/websocket/rfc6455.hpp>
#include <fcntl.h>

#include "engine/base/log.h"
#include "engine/transport/internal/pump.h"
#include "engine/transport/internal/stream.h"
#include "engine/transport/url.h"

namespace quellin {

using namespace transport;

namespace {

// 33,554,432 bytes. A longer body fails the read, and the connection is cut without an answer.
constexpr size_t kBodySizeLimit = 32 << 20;

// Goes up in Connection::Handle and down in Release, in step with `m_holding`.
size_t g_requestsHeld = 0;

// A child process that inherited the socket would keep its port taken.
void KeepFromChildren(int socket) { fcntl(socket, F_SETFD, FD_CLOEXEC); }

// One client's connection, which carries one request at a time.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  using Handler = std::function<void(HttpExchange)>;

  Connection(tcp::socket socket, Handler handler) : m_stream(std::move(socket)), m_handler(std::move(handler)) {}
  ~Connection() { Release(); }

  // Not part of the constructor, since shared_from_this needs an owning shared_ptr. A failed
  // handshake lets go of the last reference, which closes the socket.
  void Start(std::optional<asio::ssl::context>& tls) {
    if (!tls) return ReadRequest();
    m_stream->StartTls(*tls).async_handshake(asio::ssl::stream_base::server,
                                             [self = shared_from_this()](ErrorCode error) {
                                               if (!error) self->ReadRequest();
                                             });
  }

  bool IsHolding() const { return m_holding; }

  void Respond(int status, std::string content, const std::string& contentType, const std::string& location = "") {
    // Has to precede the write: it cancels whatever is pending on the socket.
    Release();
    // A member, because the response must live until the write completes. Version and keep-alive
    // come from the parser, which therefore still holds this request.
    m_response = {static_cast<http::status>(status), m_parser->get().version(), std::move(content)};
    m_response.set(http::field::content_type, contentType);
    if (!location.empty()) m_response.set(http::field::location, location);
    m_response.keep_alive(m_parser->keep_alive());
    m_response.prepare_payload();
    m_writing = true;
    http::async_write(*m_stream, m_response, [self = shared_from_this()](ErrorCode error, size_t) {
      self->m_writing = false;
      // An empty handler means that Stop was called during the write; the answer is out, so the
      // connection can go.
      if (error || !self->m_handler || !self->m_response.keep_alive()) return self->Cut();
      self->ReadRequest();
    });
  }

  WebSocket Upgrade(WebSocket::Callbacks callbacks) {
    // Needs the stream, so it comes before the stream is given away. From then on `m_stream` is
    // empty and Cut leaves the web socket alone.
    Release();
    return AcceptWebSocket(*std::exchange(m_stream, std::nullopt), m_parser->get(), std::move(callbacks));
  }

  void Stop() {
    // Emptied even while an answer is being written; the write's completion sees it and cuts the
    // connection.
    m_handler = nullptr;
    if (!m_writing) Cut();
  }

  void Cut() {
    Release();
    if (m_stream) m_stream->Close();
  }

 private:
  void ReadRequest() {
    // A parser serves one message only, so each request gets a new one. `m_incoming` is kept, as
    // it may already hold the start of the next request.
    m_parser.emplace().body_limit(kBodySizeLimit);
    http::async_read(*m_stream, m_incoming, *m_parser, [self = shared_from_this()](ErrorCode error, size_t) {
      if (error || !self->m_handler) return self->Cut();
      self->Handle();
    });
  }

  // Defined further down, where HttpExchange::Turn is complete.
  void Handle();

  // A client says nothing while it waits for its answer, so anything to read means that it has gone.
  void WatchForHangUp() {
    m_stream->Socket().async_wait(tcp::socket::wait_read, [self = shared_from_this()](ErrorCode cancelled) {
      // The flag is checked as well, because a wait that had already finished can no longer be
      // cancelled.
      if (!cancelled && self->m_holding) self->Cut();
    });
  }

  void Release() {
    // Makes repeated calls harmless, so the count falls once per request. While the flag is set,
    // `m_stream` is present.
    if (!std::exchange(m_holding, false)) return;
    --g_requestsHeld;
    ErrorCode ignored;
    m_stream->Socket().cancel(ignored);
  }

  std::optional<Stream> m_stream;  // until it becomes a web socket
  Handler m_handler;
  beast::flat_buffer m_incoming;
  std::optional<http::request_parser<http::string_body>> m_parser;
  http::response<http::string_body> m_response;
  bool m_holding = false;
  bool m_writing = false;
};

}  // namespace

// The right to answer one request.
struct HttpExchange::Turn {
  explicit Turn(std::shared_ptr<Connection> connection) : connection(std::move(connection)) {}
  Turn(const Turn&) = delete;
  // Runs when the last copy of the exchange goes. An answer has emptied `connection`, so only an
  // unanswered request is cut off.
  ~Turn() {
    if (connection) connection->Cut();
  }

  std::shared_ptr<Connection> connection;  // until it is used
};

void Connection::Handle() {
  Request& request = m_parser->get();
  HttpExchange exchange(std::make_shared<HttpExchange::Turn>(shared_from_this()));
  exchange.method = request.method_string();
  exchange.target = request.target();
  for (const auto& field : request) exchange.headers.emplace_back(field.name_string(), field.value());
  // Moved to spare a copy. The head stays in the parser, where Respond and Upgrade still read it.
  exchange.body = std::move(request.body());
  exchange.wantsWebSocket = beast::websocket::is_upgrade(request);

  // Set before the handler runs, or IsWaiting would be false and an answer given at once would be
  // ignored.
  m_holding = true;
  ++g_requestsHeld;
  const Handler handler = m_handler;  // it may destroy the server
  Guarded("HTTP request", [&] { handler(std::move(exchange)); });
  // Still holding means that the handler kept a copy for later. An immediate answer or a dropped
  // exchange has cleared the flag.
  if (m_holding) WatchForHangUp();
}

// Cut at the `?` before unescaping, so an escaped `%3F` stays in the path: `/a%3Fb?x=1` gives
// `/a?b`.
std::string HttpExchange::Path() const { return UnescapeUrl(std::string_view(target).substr(0, target.find('?'))); }

bool HttpExchange::IsWaiting() const { return m_turn->connection && m_turn->connection->IsHolding(); }

void HttpExchange::Respond(int status, std::string content, std::string contentType) const {
  // Taking the connection out also keeps the Turn's destructor from cutting it while the answer is
  // being written.
  if (IsWaiting()) std::exchange(m_turn->connection, {})->Respond(status, std::move(content), contentType);
}

void HttpExchange::Redirect(const std::string& location) const {
  if (IsWaiting()) std::exchange(m_turn->connection, {})->Respond(303, "", "text/plain; charset=utf-8", location);
}

WebSocket HttpExchange::AcceptWebSocket(WebSocket::Callbacks callbacks) const {
  // Throws where Respond stays silent, since there is no socket to return.
  if (!IsWaiting()) throw std::logic_error("the request is no longer waiting for an answer");
  return std::exchange(m_turn->connection, {})->Upgrade(std::move(callbacks));
}

class HttpServer::Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(const Options& options, Connection::Handler handler) : m_handler(std::move(handler)) {
    // make_address reads numeric addresses only, hence the replacement for the name.
    const auto address = asio::ip::make_address(options.address == "localhost" ? "127.0.0.1" : options.address);
    // Opens, binds and listens in one step; a failure throws system_error, which HttpServer's
    // constructor rewords.
    m_acceptor = tcp::acceptor(Context(), {address, static_cast<uint16_t>(options.port)});
    KeepFromChildren(m_acceptor.native_handle());
    if (options.certificate.empty()) return;
    m_tls.emplace(asio::ssl::context::tls_server);
    m_tls->use_certificate_chain_file(options.certificate.string());
    m_tls->use_private_key_file(options.certificate.string(), asio::ssl::context::pem);
  }

  // Asks the socket, so a requested port 0 yields the one the system chose.
  int Port() const { return m_acceptor.local_endpoint().port(); }

  // Rearms itself after each client, and after a failed accept too. It ends once Stop has closed
  // the acceptor.
  void AcceptNext() {
    m_acceptor.async_accept([self = shared_from_this()](ErrorCode error, tcp::socket socket) {
      if (!self->m_acceptor.is_open()) return;
      if (!error) self->Serve(std::move(socket));
      self->AcceptNext();
    });
  }

  void Stop() {
    ErrorCode ignored;
    m_acceptor.close(ignored);
    m_handler = nullptr;
    // Upgraded connections have no stream left, so stopping them does not touch their web sockets.
    for (const auto& known : m_connections) {
      if (const auto connection = known.lock()) connection->Stop();
    }
  }

 private:
  void Serve(tcp::socket socket) {
    ErrorCode ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    KeepFromChildren(socket.native_handle());
    const auto connection = std::make_shared<Connection>(std::move(socket), m_handler);
    // Drops the entries of finished connections, which would otherwise pile up.
    std::erase_if(m_connections, [](const auto& known) { return known.expired(); });
    m_connections.push_back(connection);
    connection->Start(m_tls);
  }

  Connection::Handler m_handler;
  tcp::acceptor m_acceptor{Context()};
  std::optional<asio::ssl::context> m_tls;
  std::vector<std::weak_ptr<Connection>> m_connections;
};

HttpServer::HttpServer(const Options& options, std::function<void(HttpExchange)> handler) {
  const std::string failure = fmt::format("cannot listen on {}:{}: ", options.address, options.port);
  if (!IsLoopback(options.address)) throw std::runtime_error(failure + "not a loopback address");
  try {
    m_listener = std::make_shared<Listener>(options, std::move(handler));
  } catch (const boost::system::system_error& error) {
    throw std::runtime_error(failure + error.code().message());
  }
  StartPumping();
  m_listener->AcceptNext();
}

// Releasing the pointer would not be enough, as the pending accept holds the Listener too.
HttpServer::~HttpServer() { m_listener->Stop(); }

int HttpServer::Port() const { return m_listener->Port(); }

size_t transport::HttpRequestsHeld() { return g_requestsHeld; }

}  // namespace quellin
