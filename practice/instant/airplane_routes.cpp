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

// Pays at the value asked, which may not lie above where the flight has climbed to, nor past its end.
ResponseAirplaneBettingCollect Collect(Call& call, const RequestAirplaneBettingCollect& request) {
  AirplaneRound& round = call.servers.Get<AirplaneRound>();
  AirplaneRound::Seat* seat = round.SeatOf(call.account.id);
  Require(round.State() == Airplane::eState::Play && seat && seat->info.collectValue.IsZero(), InstantError::kNoGame);
  Require(request.currentValue >= 1 && request.currentValue <= round.CurrentMultiplier(), InstantError::kBadPick);
  const Decimal reward = (seat->info.betMoney * request.currentValue).Truncate(2).Trimmed();
  seat->info.collectValue = request.currentValue;
  seat->info.rewardValue = reward;
  Instant::PayReward(call, reward, "airplane");
  return {.rewardValue = reward};
}

}  // namespace

PRACTICE_ROUTES(GameInfo, UserInfo, Betting, Collect);

}  // namespace quellin::practice
