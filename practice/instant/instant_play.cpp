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

void TakeStake(Call& call, Decimal bet, const std::vector<Decimal>& betList, const std::string& game) {
  Require(std::ranges::find(betList, bet) != betList.end(), InstantError::kBadStake);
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
