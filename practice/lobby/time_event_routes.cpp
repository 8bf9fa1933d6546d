// The reward that fills while time passes, claimed from the side panel.
#include <algorithm>

#include "net/http/routes/daily_reward.h"
#include "practice/frame/routes.h"

namespace quellin::practice {
namespace {

constexpr int64_t kDaySeconds = 86'400;
constexpr double kCoinsPerSecond = 3.5;
constexpr int64_t kMostCoins = 300'000;
constexpr int kRewardCoin = 10;  // points

struct LastTimeReward {
  int64_t at = 0;  // Unix seconds; 0 before the first claim, which counts from the account's first question
  RECORD_FIELDS(at)
};

int64_t SecondsSince(Call& call) {
  auto last = call.servers.accounts.Load<LastTimeReward>(call.account.id);
  const int64_t now = DateTime::UtcNow().UnixSeconds();
  if (last.at == 0) {
    last.at = now;
    call.servers.accounts.Store(call.account.id, last);
  }
  return std::clamp<int64_t>(now - last.at, 0, kDaySeconds);
}

TimeEventInfoResponse Info(Call& call, const TimeEventInfo&) { return {.seconds = SecondsSince(call)}; }

TimeEventRewardResponse Reward(Call& call, const TimeEventReward&) {
  const int64_t seconds = SecondsSince(call);
  const int64_t reward = std::min(static_cast<int64_t>(seconds * kCoinsPerSecond), kMostCoins);
  Require(reward > 0, TimeEventRewardResponse::ERROR_CANT_RECEIVE);
  call.servers.ledger.Credit(call.account.id, kRewardCoin, Decimal(reward), "time event");
  call.servers.accounts.Store(call.account.id, LastTimeReward{DateTime::UtcNow().UnixSeconds()});
  return {.rewardHouseSeq = kRewardCoin, .reward = reward};
}

}  // namespace

PRACTICE_ROUTES(Info, Reward);

}  // namespace quellin::practice
