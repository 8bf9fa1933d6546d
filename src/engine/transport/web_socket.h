#pragma once

#include <functional>
#include <memory>
#include <string>

namespace quellin {

// One end of a web socket: a client's, or the one that `HttpExchange::AcceptWebSocket` gives a server.
// Destroying it closes the connection politely, and no callback is called from then on.
class WebSocket {
 public:
  enum class State { Connecting, Open, Closing, Closed };

  static constexpr int kNormalClosure = 1000;
  static constexpr int kAbnormalClosure = 1006;  // lost or never opened: no close frame came

  // A larger message is reported to `failed` and dropped; the connection stays.
  static constexpr size_t kMessageSizeLimit = 4 << 20;

  // Each may be empty, and each may destroy the socket.
  struct Callbacks {
    std::function<void()> opened;
    std::function<void(std::string message)> received;
    std::function<void(const std::string& reason)> failed;
    std::function<void(int code)> closed;  // always the last, also when connecting fails
  };

  // Starts connecting to a ws or wss address. Certificates and host names are always verified.
  WebSocket(const std::string& url, Callbacks callbacks);
  ~WebSocket();
  WebSocket(WebSocket&&) noexcept;
  WebSocket& operator=(WebSocket&&) noexcept;

  void SetCallbacks(Callbacks callbacks);
  State GetState() const;

  // Messages go out in order, as binary ones. They wait while connecting, and are dropped once closing.
  void Send(std::string message);

  // Sends what is waiting, then closes.
  void Close(int code = kNormalClosure);

  // Drops the connection without a word, as a failing network does.
  void Cut();

  class Channel;
  explicit WebSocket(std::shared_ptr<Channel> channel);

 private:
  std::shared_ptr<Channel> m_channel;
};

// "Normal", "Abnormal", "TooBig"...; the number for a code that has no name.
std::string CloseCodeName(int code);

}  // namespace quellin
