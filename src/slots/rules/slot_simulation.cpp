/*
 * Plays a run of bets through the local rules and folds each reply into one running tally. The
 * tally only adds to what it is given, so it can also be fed replies one at a time, with the stake
 * supplied by the caller.
 */
#include "slots/rules/slot_simulation.h"

#include <set>

namespace quellin {

void Tally(SlotSimulation& simulation, const SlotBetData& reply, Decimal stake) {
  ++simulation.bets;
  simulation.staked += stake;
  simulation.won += reply.totalPrize;
  simulation.hits += reply.totalPrize > 0;
  simulation.longestChain = std::max(simulation.longestChain, reply.turn.size());
  // A set, so a feature shown by several turns of one bet still counts once for that bet.
  std::set<std::string> seen;
  for (const SpinResult& turn : reply.turn) {
    if (turn.reelIdx >= kFreeSpinWindow && turn.reelIdx < kRespinWindow) seen.insert("free spins");
    if (turn.reelIdx >= kRespinWindow) seen.insert("respins");
    if (turn.miniGame) seen.insert("minigame");
    if (!turn.convert.empty()) seen.insert("conversions");
    if (turn.multiplier > 0) seen.insert("multipliers");
    // The first turn is told apart by its address, so the loop must go over references, not
    // copies.
    if (turn.rowCnt && &turn != &reply.turn.front() && !turn.hitlines.empty()) seen.insert("cascade wins");
    if (turn.isFiveOfKind) seen.insert("five of a kind");
    if (turn.winType != eWinType::Normal) seen.insert("big wins");
    if (turn.symbolPatternIdx >= 0 && !turn.convert.empty()) seen.insert("patterns");
  }
  for (const std::string& feature : seen) ++simulation.features[feature];
}

SlotSimulation Simulate(ClientLogic& rules, int64_t bets, int betLevel) {
  SlotSimulation simulation;
  rules.Context().betLevel = betLevel;
  const Decimal stake = rules.BetMoney();
  for (int64_t bet = 0; bet < bets; ++bet) Tally(simulation, rules.MakeSlotBetData(), stake);
  return simulation;
}

}  // namespace quellin
