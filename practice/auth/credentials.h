#pragma once

#include <string>

#include "practice/frame/servers.h"

namespace quellin::practice {

// Stored with an account. While `pending`, "Player/Info" turns its player away.
struct AccountDeletion {
  bool pending = false;
  RECORD_FIELDS(pending)
};

// The agent whose member the player has asked to become.
struct AgentReservation {
  std::string agentNickname;
  RECORD_FIELDS(agentNickname)
};

// The `role` of an account that players may name as their agent.
inline constexpr std::string_view kAgentRole = "agent";

// A password that meets the rules, to be mailed.
std::string MakePassword();
// A nickname that nobody has, for an account whose player has not chosen one.
std::string FreeNickname(Servers& servers);

}  // namespace quellin::practice
