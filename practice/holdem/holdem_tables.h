#pragma once

#include <map>
#include <memory>
#include <string>

#include "practice/holdem/holdem_table.h"

namespace quellin::practice {

// The dealers of all hold'em rooms: `servers.Get<HoldemTables>()`. A room gets its dealer when the first player comes.
class HoldemTables final : public Tracked {
 public:
  explicit HoldemTables(Servers& servers);

  // Finds the room that the join asks for, or the fullest with a free seat, or opens one.
  void Join(Peer& peer, const ADDCMD& join);
  void Watch(Peer& peer, const RELAYADDCMD& watch);

  // Null for a room that is not hold'em.
  HoldemTable* TableOf(const std::string& room);
  // A dealer for a room whose rule is not one of the lists', as a tournament's.
  HoldemTable& Open(Room& room, const BetRule2ScriptData& rule);

 private:
  void Rejoin(Peer& peer, const ADDCMD& join);
  Room* TableAgain(const std::string& channel, int rule, bool isPrivate);

  Servers& m_servers;
  std::map<std::string, std::unique_ptr<HoldemTable>> m_tables;
};

}  // namespace quellin::practice
