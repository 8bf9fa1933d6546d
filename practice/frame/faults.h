#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/enum.h"
#include "engine/base/random.h"
#include "net/http/web_events.h"

namespace quellin::practice {

// What goes wrong with one request or socket command.
struct Fault {
  // Delay: handled as usual, `delay` late; a socket's later commands wait behind it. Drop: neither handled nor ever
  // answered. Refuse: not handled; HTTP status 503, or the socket is cut. LoseReply: handled, and then the connection
  // is cut. Answer: not handled; `text` is sent as the body or the frame. A request meets any of the last three `delay`
  // late when that is set.
  NAMED_ENUM(Kind, Delay, Drop, Refuse, LoseReply, Answer);

  Kind kind = Kind::Delay;
  Seconds delay;
  std::string text;
};

// Bad weather over every service, from a seed: each request, socket command and bus message that no order claims
// meets a fault by these chances, and at a moment of each period some connections are cut or the broker goes down.
struct Storm {
  int64_t seed = 1;
  // Per arrival.
  double delay = 0;
  double drop = 0;
  double cut = 0;  // HTTP: refused, or handled with the connection cut before the reply; a socket is cut
  Seconds longestDelay = 2s;
  // Names that it never touches; a last "*" stands for any rest.
  std::vector<std::string> spared;
  // Zero for never. In each such period, at a seeded moment, every socket of one port is cut.
  Seconds socketCutEvery;
  // Zero for never. In each such period, at a seeded moment, the broker stops for `brokerDown`.
  Seconds brokerRestartEvery;
  Seconds brokerDown = 2s;
};

// How tests and journeys make the servers misbehave. A `name` is a route ("Player/Info"), the path of a page
// ("country") or a command ("ADDCMD"); a last "*" stands for any rest. Each order holds for its next `times` arrivals.
class Faults {
 public:
  static constexpr int kAlways = 1 << 30;

  void Delay(std::string name, Seconds delay, int times = 1);
  void Drop(std::string name, int times = 1);
  // These come `late` to a request; sockets meet them at once.
  void Refuse(std::string name, int times = 1, Seconds late = {});
  void LoseReply(std::string name, int times = 1, Seconds late = {});
  void Answer(std::string name, std::string text, int times = 1, Seconds late = {});
  // Answers with nothing but this `error`.
  void Fail(std::string name, int error, int times = 1, Seconds late = {});

  // The oldest order that fits, which it uses up; else what the storm brings.
  std::optional<Fault> Take(std::string_view name);
  // Whether the storm loses this message of the bus.
  bool LosesMessage(std::string_view topic);

  // Servers::Raise starts one, with the moments that need the other services.
  void Raise(Storm storm);
  void Calm() { m_storm.reset(); }
  const std::optional<Storm>& CurrentStorm() const { return m_storm; }
  // The storm's own chance, for its moments.
  Random& StormChance() { return m_stormChance; }

  // What the storm has done so far, by kind.
  struct Tally {
    int delayed = 0, dropped = 0, cut = 0, lostMessages = 0, cutSockets = 0, brokerRestarts = 0;
  } tally;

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

  bool Spares(std::string_view name) const;

  std::vector<Order> m_orders;
  std::optional<Storm> m_storm;
  Random m_stormChance;
};

}  // namespace quellin::practice
