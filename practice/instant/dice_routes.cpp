/*
 * Plays a whole dice bet in one request: it checks the target, takes the stake, rolls from the
 * server's and the client's hash, pays a win and adds the game to the account's history. No game
 * stays open between requests, so the history is all that is stored here.
 */
#include "instant/common/instant_errors.h"
#include "instant/common/provably_fair.h"
#include "instant/dice/dice_protocol.h"
#include "instant/dice/dice_rules.h"
#include "practice/instant/instant_play.h"

namespace quellin::practice {
namespace {

struct DiceHistory {
  std::vector<Dice::PastInfo> games;
  RECORD_FIELDS(games)
};

// The direction picks the range, and both ends of it are allowed.
bool IsAllowedTarget(int target, bool isRollUp) {
  return isRollUp ? target >= Dice::kUpMin && target <= Dice::kUpMax
                  : target >= Dice::kDownMin && target <= Dice::kDownMax;
}

ResponseDiceGameInfo GameInfo(Call&, const RequestDiceGameInfo&) { return {.betList = Instant::BetList()}; }

ResponseDiceBetting Betting(Call& call, const RequestDiceBetting& request) {
  Require(IsAllowedTarget(request.selectValue, request.isRollUp), InstantError::kBadStake);
  Instant::TakeStake(call, request.betMoney, Instant::BetList(), "dice");
  // The hash belongs to this one bet, so the reply can tell it at once: the roll it decides is
  // already over.
  ResponseDiceBetting reply{.serverHash = ProvablyFair::MakeServerHash(call.servers.random)};
  reply.value = Dice::Roll(reply.serverHash, request.clientHash);
  const Decimal multiplier = Dice::Multiplier(Dice::WinChance(request.selectValue, request.isRollUp));
  if (Dice::IsWin(reply.value, request.selectValue, request.isRollUp))
    reply.rewardValue = request.betMoney * multiplier;
  // Wins and losses share this call, as PayReward books nothing for a reward of zero or less.
  Instant::PayReward(call, reply.rewardValue, "dice");
  auto history = call.servers.accounts.Load<DiceHistory>(call.account.id);
  // The multiplier is noted as offered, on a loss too, so a lost bet still shows what it would
  // have paid.
  Instant::Remember(history.games, {.betMoney = request.betMoney,
                                    .rewardValue = reply.rewardValue,
                                    .multiplier = multiplier.ToFloat(),
                                    .selectValue = request.selectValue,
                                    .isRollUp = request.isRollUp,
                                    .clientHash = request.clientHash,
                                    .serverHash = reply.serverHash,
                                    .value = reply.value});
  call.servers.accounts.Store(call.account.id, history);
  return reply;
}

ResponseDicePastInfo PastMineGames(Call& call, const RequestDicePastInfo&) {
  return {.pastInfo = call.servers.accounts.Load<DiceHistory>(call.account.id).games};
}

}  // namespace

PRACTICE_ROUTES(GameInfo, Betting, PastMineGames);

}  // namespace quellin::practice
