#pragma once

#include <string>
#include <vector>

#include "engine/base/decimal.h"
#include "practice/frame/routes.h"

// What the instant games' routes share: they play out of the player's default coin, refuse stakes that the bet panel
// could not have sent, and tell the client's wallet of every change at once.
namespace quellin::practice::Instant {

// The stakes that Dice, Mines and Tower offer.
const std::vector<Decimal>& BetList();
// A stake from the list's first to its last entry, at one decimal place at most: what the bet panel can send.
bool IsTakenStake(Decimal bet, const std::vector<Decimal>& betList);
// Refuses with kBadStake when the bet is not one the list takes, and with kNoMoney when the wallet does not cover it.
void TakeStake(Call& call, Decimal bet, const std::vector<Decimal>& betList, const std::string& game);
void PayReward(Call& call, Decimal reward, const std::string& game);
// A game that the player left open is settled as `reward` when a newer one starts.
void Settle(Call& call, Decimal reward, const std::string& game);

// The newest `kKept` games of a player's history of one game.
inline constexpr size_t kKept = 50;
template <class Past>
void Remember(std::vector<Past>& history, Past game) {
  history.push_back(std::move(game));
  if (history.size() > kKept) history.erase(history.begin());
}

}  // namespace quellin::practice::Instant
