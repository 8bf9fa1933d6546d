#include "instant/airplane/airplane_rules.h"
#include "instant/common/instant_errors.h"
#include "practice/instant/airplane_round.h"
#include "practice/instant/instant_play.h"

namespace quellin::practice {
namespace {

ResponseAirplaneGameInfo GameInfo(Call& call, const RequestAirplaneGameInfo&) {
  AirplaneRound& round = call.servers.Get<AirplaneRound>();
  return {.state = round.State(),
          .betList = Airplane::BetSteps(),
          .autoCollectList = Airplane::AutoCollectSteps(),
          .timeInfo = round.Schedule(),
          .serverTime = round.Now(),
          .rewardValue = round.FinalMultiplier(),
          .pastValues = round.PastValues()};
}

ResponseAirplaneUserInfo UserInfo(Call& call, const RequestAirplaneUserInfo&) {
  return {.userInfo = call.servers.Get<AirplaneRound>().Players(call.account.id)};
}

// One bet a round, taken only while the betting window is open.
ResponseAirplaneBettingAccept Betting(Call& call, const RequestAirplaneBettingAccept& request) {
  AirplaneRound& round = call.servers.Get<AirplaneRound>();
  Require(round.State() == Airplane::eState::Betting && !round.SeatOf(call.account.id), InstantError::kNoGame);
  Instant::TakeStake(call, request.betMoney, Airplane::BetSteps(), "airplane");
  round.Sit(call.account.id, call.account.nickname, request.betMoney);
  return {};
}

// Pays during the flight at the value asked, or at the value reached when that is lower: the flight climbs on this
// clock, and a client whose clock runs ahead asks for a little more than it has. The seat counts as collected once the
// payment is kept, so a cash-out whose booking failed may be asked again.
ResponseAirplaneBettingCollect Collect(Call& call, const RequestAirplaneBettingCollect& request) {
  AirplaneRound& round = call.servers.Get<AirplaneRound>();
  const AirplaneRound::Seat* seat = round.SeatOf(call.account.id);
  Require(round.State() == Airplane::eState::Play && seat && seat->info.collectValue.IsZero(), InstantError::kNoGame);
  Require(request.currentValue >= 1, InstantError::kBadPick);
  const Decimal at = std::min(request.currentValue, round.CurrentMultiplier());
  const Decimal reward = (seat->info.betMoney * at).Truncate(2).Trimmed();
  Instant::PayReward(call, reward, "airplane");
  call.servers.database.AfterCommit([&round, account = call.account.id, at, reward] {
    AirplaneRound::Seat* const paid = round.SeatOf(account);
    if (!paid) return;
    paid->info.collectValue = at;
    paid->info.rewardValue = reward;
  });
  return {.rewardValue = reward};
}

}  // namespace

PRACTICE_ROUTES(GameInfo, UserInfo, Betting, Collect);

}  // namespace quellin::practice
