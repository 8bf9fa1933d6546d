#pragma once

// Slow to compile: for web_socket.cpp and http_server.cpp only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "engine/transport/web_socket.h"

namespace quellin::transport {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;
using ErrorCode = boost::system::error_code;
using Request = http::request<http::string_body>;

// Run from the main thread only.
asio::io_context& Context();

// A TCP connection, with or without TLS. The protocols above are compiled once for both, and the transfers below once
// for all their callers. At most one read and one write may be under way.
class Stream {
 public:
  using executor_type = tcp::socket::executor_type;
  using Done = std::function<void(ErrorCode, size_t)>;

  explicit Stream(tcp::socket socket) : m_parts(std::make_unique<Parts>(std::move(socket))) {}

  tcp::socket& Socket() { return m_parts->socket; }
  asio::ssl::stream<tcp::socket&>& StartTls(asio::ssl::context& context) {
    return m_parts->tls.emplace(Socket(), context);
  }
  void Close();

  executor_type get_executor() { return Socket().get_executor(); }

  template <class Buffers, class Handler>
  void async_read_some(const Buffers& buffers, Handler&& handler) {
    for (const asio::mutable_buffer buffer : beast::buffers_range_ref(buffers)) {
      if (buffer.size() > 0) return Read(buffer, Erase(std::forward<Handler>(handler)));
    }
    Read({}, Erase(std::forward<Handler>(handler)));
  }

  // Gathered, so that a head and its body share a packet.
  template <class Buffers, class Handler>
  void async_write_some(const Buffers& buffers, Handler&& handler) {
    m_parts->outgoing.resize(std::min(asio::buffer_size(buffers), kLargestWrite));
    asio::buffer_copy(asio::buffer(m_parts->outgoing), buffers);
    Write(Erase(std::forward<Handler>(handler)));
  }

 private:
  static constexpr size_t kLargestWrite = 128 << 10;

  struct Parts {
    tcp::socket socket;
    std::optional<asio::ssl::stream<tcp::socket&>> tls;
    std::string outgoing;
  };

  template <class Handler>
  static Done Erase(Handler&& handler) {
    return [held = std::make_shared<std::decay_t<Handler>>(std::forward<Handler>(handler))](
               ErrorCode error, size_t size) { std::move (*held)(error, size); };
  }

  void Read(asio::mutable_buffer buffer, Done done);
  void Write(Done done);

  std::unique_ptr<Parts> m_parts;
};

// The web-socket library finds these two by name.
inline void beast_close_socket(Stream& stream) { stream.Close(); }

template <class Handler>
void async_teardown(beast::role_type, Stream& stream, Handler&& handler) {
  stream.Close();
  asio::post(stream.get_executor(), beast::bind_front_handler(std::forward<Handler>(handler), ErrorCode()));
}

WebSocket AcceptWebSocket(Stream stream, const Request& request, WebSocket::Callbacks callbacks);

}  // namespace quellin::transport
