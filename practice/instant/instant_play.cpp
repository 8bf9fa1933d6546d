#include "practice/instant/instant_play.h"

#include "data/csv/coin_script.h"
#include "instant/common/instant_errors.h"
#include "practice/player/wallets.h"

namespace quellin::practice::Instant {
namespace {

constexpr int kCoin = Houses::kDefault;

}  // namespace

const std::vector<Decimal>& BetList() {
  static const std::vector<Decimal> list{10, 20, 50, 100, 200, 500};
  return list;
}

bool IsTakenStake(Decimal bet, const std::vector<Decimal>& betList) {
  // The bet panel lets a player type any stake between the list's ends, cut to one decimal place, and an automatic
  // run's raise makes such stakes too; a stake on the list is only the common case.
  if (betList.empty() || bet <= 0) return false;
  return bet >= betList.front() && bet <= betList.back() && bet.Truncate(1) == bet;
}

void TakeStake(Call& call, Decimal bet, const std::vector<Decimal>& betList, const std::string& game) {
  Require(IsTakenStake(bet, betList), InstantError::kBadStake);
  Require(call.servers.ledger.Debit(call.account.id, kCoin, bet, "instant " + game + " bet"), InstantError::kNoMoney);
  TellWallet(call.servers, call.account.id);
}

void PayReward(Call& call, Decimal reward, const std::string& game) {
  if (reward <= 0) return;
  call.servers.ledger.Credit(call.account.id, kCoin, reward, "instant " + game + " win");
  TellWallet(call.servers, call.account.id);
}

void Settle(Call& call, Decimal reward, const std::string& game) {
  if (reward <= 0) return;
  call.servers.ledger.Credit(call.account.id, kCoin, reward, "instant " + game + " settled");
  TellWallet(call.servers, call.account.id);
}

}  // namespace quellin::practice::Instant
