/*
 * Turns slot stakes into scores and answers two requests from them. One listener on the ledger
 * fills a map of scores by round; Info and Result work out standing, pot and phase from that map
 * and the clock at each request, so no timer closes a round. Scores live in memory, while the
 * rounds an account was paid for are stored with the account.
 */
#include <algorithm>

#include "practice/frame/routes.h"
#include "practice/slots/slot_tables.h"
#include "slots/rules/slot_routes.h"

// The draw of every ten minutes: for nine and a half minutes slot stakes count as score and a hundredth of each goes
// to the pot; then the best three share it, and for half a minute the result stands.
namespace quellin::practice {
namespace {

constexpr int64_t kRound = 10 * TimeSpan::kTicksPerMinute;
constexpr int64_t kPlay = kRound - 30 * TimeSpan::kTicksPerSecond;
constexpr Decimal kBasePot = 10000;
// They add up to the whole pot, but a share whose place nobody took is paid to nobody.
const Decimal kShares[3] = {Decimal(50) / 100, Decimal(30) / 100, Decimal(20) / 100};

struct ClaimedDraws {
  std::vector<int> rounds;
  RECORD_FIELDS(rounds)
};

class MinutesJackpot final : public Tracked {
 public:
  explicit MinutesJackpot(Servers& servers) { servers.ledger.Changed.Add(this, &MinutesJackpot::Count); }

  static int RoundAt(DateTime time) { return static_cast<int>(time.Ticks() / kRound); }
  static DateTime StartOf(int round) { return DateTime::FromTicks(int64_t{round} * kRound, TimeKind::Utc); }

  struct Standing {
    std::vector<std::pair<AccountId, Decimal>> ranks;  // best first
    Decimal pot = kBasePot;
  };

  // A round without scores has the base pot and no ranks. Stakes of 5000 and 3000 give 10000 + 50
  // + 30 = 10080. Equal scores keep the map's order, the lower account id first.
  Standing Of(int round) const {
    Standing standing;
    const auto found = m_scores.find(round);
    if (found == m_scores.end()) return standing;
    for (const auto& [account, score] : found->second) {
      standing.ranks.emplace_back(account, score);
      standing.pot += score / 100;
    }
    std::ranges::stable_sort(standing.ranks, std::greater{}, &std::pair<AccountId, Decimal>::second);
    return standing;
  }

 private:
  void Count(const Ledger::Entry& entry) {
    const DateTime now = DateTime::UtcNow();
    // The reason must match the text that the bet handler books. The coin is not looked at, so
    // stakes from split-screen bays count as well.
    if (entry.reason != "slot bet" || now.Ticks() % kRound >= kPlay) return;
    m_scores[RoundAt(now)][entry.account] += entry.amount.Abs();
    // The previous round must stay, because Result pays it while the next one plays: a stake in
    // round 500 drops 498 and older.
    std::erase_if(m_scores, [&](const auto& round) { return round.first < RoundAt(now) - 1; });
  }

  std::map<int, std::map<AccountId, Decimal>> m_scores;
};

MinutesJackpotTop Line(Call& call, const MinutesJackpot::Standing& standing, size_t at) {
  const std::optional<Account> account = call.servers.accounts.Find(standing.ranks[at].first);
  return {.rank = static_cast<int>(at) + 1,
          .score = standing.ranks[at].second,
          .nickname = account ? account->nickname : ""};
}

SlotMinutesJackpotData Info(Call& call, const ReqSlotMinutesJackpotData&) {
  MinutesJackpot& draws = call.servers.Get<MinutesJackpot>();
  const DateTime now = DateTime::UtcNow();
  const int round = MinutesJackpot::RoundAt(now);
  const bool playing = now.Ticks() % kRound < kPlay;
  const auto standing = draws.Of(round);
  // The time is the end of the current phase: a round begun at 12:00:00 gives 12:09:30 in play and
  // 12:10:00 after.
  SlotMinutesJackpotData data{
      .status = playing ? MinutesJackpotState::PLAY : MinutesJackpotState::RESULT,
      .time = DateTime::FromTicks(MinutesJackpot::StartOf(round).Ticks() + (playing ? kPlay : kRound), TimeKind::Utc),
      .total = standing.pot,
      .userCount = static_cast<int>(standing.ranks.size()),
      // While a result stands, the number is the coming draw's: a machine that has followed the draw sees a new one
      // and claims what the player won in it.
      .gameIdx = playing ? round : round + 1,
      .now = now};
  for (const Decimal share : kShares) data.payouts.push_back(standing.pot * share);
  for (size_t at = 0; at < std::min<size_t>(3, standing.ranks.size()); ++at)
    data.top3.push_back(Line(call, standing, at));
  const auto mine = std::ranges::find(standing.ranks, call.account.id, &std::pair<AccountId, Decimal>::first);
  if (mine != standing.ranks.end()) {
    const size_t at = mine - standing.ranks.begin();
    // One place either side of the player, cut off at both ends; the test for 0 keeps the unsigned
    // index from wrapping.
    for (size_t near = at > 0 ? at - 1 : 0; near <= std::min(at + 1, standing.ranks.size() - 1); ++near) {
      data.aroundMe.push_back(Line(call, standing, near));
    }
  }
  return data;
}

// The player's place in the latest finished draw, paid once.
SlotMinutesJackpotRewardData Result(Call& call, const ReqSlotMinutesJackpotRewardData&) {
  const DateTime now = DateTime::UtcNow();
  // In play the finished round is the one before; in the last half minute it is the current one,
  // whose scores no longer change.
  const int round = now.Ticks() % kRound < kPlay ? MinutesJackpot::RoundAt(now) - 1 : MinutesJackpot::RoundAt(now);
  const auto standing = call.servers.Get<MinutesJackpot>().Of(round);
  const auto mine = std::ranges::find(standing.ranks, call.account.id, &std::pair<AccountId, Decimal>::first);
  SlotMinutesJackpotRewardData reward;
  if (mine == standing.ranks.end()) return reward;
  const size_t at = mine - standing.ranks.begin();
  reward.ranking = static_cast<int>(at) + 1;
  if (at >= 3) return reward;
  // Filled in on repeated requests too; only the credit below depends on the claim.
  reward.rewardMoney = standing.pot * kShares[at];
  auto claimed = call.servers.accounts.Load<ClaimedDraws>(call.account.id);
  if (std::ranges::count(claimed.rounds, round) == 0) {
    claimed.rounds.push_back(round);
    call.servers.accounts.Store(call.account.id, claimed);
    call.servers.ledger.Credit(call.account.id, Houses::kSlotPoint, reward.rewardMoney, "slot minutes jackpot");
  }
  return reward;
}

}  // namespace

PRACTICE_FEATURE(MinutesJackpot);
PRACTICE_ROUTES(Info, Result);

}  // namespace quellin::practice
