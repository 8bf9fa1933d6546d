#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quellin {

// A connection to a NATS server. It can be used at once: subscriptions and messages wait while it connects, and
// subscriptions carry over a reconnection. Messages arrive in the order the server sent them, a client's own among
// them. Destroying it disconnects, and no callback is called from then on.
class BusClient {
 public:
  struct Options {
    std::string url;
    std::string token;
    bool verbose = false;
    std::chrono::milliseconds connectTimeout{5000};
    int reconnectAttempts = 10;                     // after a loss; the first connect is tried once
    std::chrono::milliseconds reconnectWait{2000};  // on the engine's unscaled clock
  };

  // Each may be empty, and each may destroy the client.
  struct Callbacks {
    std::function<void()> connected;                        // also after each reconnection
    std::function<void(const std::string& reason)> gaveUp;  // the client is closed for good
  };

  enum class State { Connecting, Connected, Closed };

  using SubscriptionId = uint64_t;

  explicit BusClient(Options options, Callbacks callbacks = {});
  ~BusClient();
  BusClient(const BusClient&) = delete;
  BusClient& operator=(const BusClient&) = delete;

  State GetState() const;

  // Not empty, without blanks or control characters, which would end the protocol's line, and without wildcards.
  static bool IsValidSubject(std::string_view subject);

  // These two throw DataError for an invalid subject.
  SubscriptionId Subscribe(const std::string& subject, std::function<void(std::string payload)> received);
  void Publish(const std::string& subject, std::string payload);

  // Messages that have arrived for it and were not yet handed over are dropped.
  void Unsubscribe(SubscriptionId id);

  class Session;

 private:
  std::shared_ptr<Session> m_session;
};

}  // namespace quellin
