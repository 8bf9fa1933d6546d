#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "net/http/web_events.h"

namespace quellin::practice {

// What goes wrong with one request or socket command.
struct Fault {
  enum class Kind {
    Delay,      // handled as usual, `delay` late; a socket's later commands wait behind it
    Drop,       // neither handled nor ever answered
    Refuse,     // not handled: HTTP status 503, or the socket is cut
    LoseReply,  // handled, and then the connection is cut
    Answer,     // not handled: `text` is sent as the body or the frame
  };

  Kind kind = Kind::Delay;
  Seconds delay;
  std::string text;
};

// How tests and journeys make the servers misbehave. A `name` is a route ("Player/Info"), the path of a page
// ("country") or a command ("ADDCMD"); a last "*" stands for any rest. Each order holds for its next `times` arrivals.
class Faults {
 public:
  static constexpr int kAlways = 1 << 30;

  void Delay(std::string name, Seconds delay, int times = 1);
  void Drop(std::string name, int times = 1);
  void Refuse(std::string name, int times = 1);
  void LoseReply(std::string name, int times = 1);
  void Answer(std::string name, std::string text, int times = 1);
  // Answers with nothing but this `error`.
  void Fail(std::string name, int error, int times = 1);

  // The oldest order that fits, which it uses up.
  std::optional<Fault> Take(std::string_view name);

  // While set, every route answers with it.
  std::optional<ServerStateResponse> maintenance;
  // New sockets on these ports are turned away.
  std::set<int> closedPorts;

 private:
  struct Order {
    std::string name;
    Fault fault;
    int times;
  };

  std::vector<Order> m_orders;
};

}  // namespace quellin::practice
