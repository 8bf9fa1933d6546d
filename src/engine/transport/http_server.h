#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/transport/http_message.h"
#include "engine/transport/web_socket.h"

namespace quellin {

// One request that a server has received, to be answered now or later. Copies stand for the same request; when the last
// one goes unanswered, the connection is cut.
class HttpExchange {
 public:
  std::string method;
  std::string target;  // the path and query
  HttpHeaders headers;
  std::string body;
  bool wantsWebSocket = false;

  // Unescaped, without the query.
  std::string Path() const;

  // Does nothing when the request is answered already or the client has gone.
  void Respond(int status, std::string content, std::string contentType = "text/plain; charset=utf-8") const;
  // Sends the client on to another address, to be fetched with GET.
  void Redirect(const std::string& location) const;

  // Answers by turning the connection into a web socket.
  WebSocket AcceptWebSocket(WebSocket::Callbacks callbacks) const;

  // False once it is answered or the client has gone.
  bool IsWaiting() const;

  struct Turn;
  explicit HttpExchange(std::shared_ptr<Turn> turn) : m_turn(std::move(turn)) {}

 private:
  std::shared_ptr<Turn> m_turn;
};

// Listens for HTTP requests and web sockets on a loopback address. Destroying it closes the port and its HTTP
// connections, after any answer that is on its way out. Accepted web sockets live on with their owners.
class HttpServer {
 public:
  struct Options {
    std::string address = "127.0.0.1";
    int port = 0;                       // 0 takes any free one
    std::filesystem::path certificate;  // a PEM file with the chain and its key switches TLS on
  };

  // Throws std::runtime_error when the address is not a loopback address, the port cannot be had or, with a
  // certificate, the TLS library cannot be used.
  HttpServer(const Options& options, std::function<void(HttpExchange)> handler);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  int Port() const;

  class Listener;

 private:
  std::shared_ptr<Listener> m_listener;
};

}  // namespace quellin
