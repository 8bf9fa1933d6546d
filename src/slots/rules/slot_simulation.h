#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "slots/rules/client_logic.h"

namespace quellin {

// What many bets of a machine come to: its return, how often it pays, its longest bet and how often each feature
// turns up.
struct SlotSimulation {
  int64_t bets = 0;
  Decimal staked;
  Decimal won;
  int64_t hits = 0;
  size_t longestChain = 0;
  std::map<std::string, int64_t> features;  // bets in which it turned up

  double Return() const { return staked > 0 ? (won / staked).ToDouble() : 0; }
  double HitRate() const { return bets > 0 ? static_cast<double>(hits) / static_cast<double>(bets) : 0; }
};

// Plays the bets at one bet level. Each adds the features of its turns to the tally.
SlotSimulation Simulate(ClientLogic& rules, int64_t bets, int betLevel = 0);
void Tally(SlotSimulation& simulation, const SlotBetData& reply, Decimal stake);

}  // namespace quellin
