/*
 * Derives a tournament's type, fee, tags, state, order and prize pools from its record. Type, fee,
 * tags and the overprize values are worked out on first use and then kept, so later changes to the
 * record do not reach them by themselves. Prizes are read from the `data` text and expanded for
 * the current field through PrizeDatas(), which FindPrize and the pool methods go through. That
 * refresh happens at most once a second.
 */
#include "net/models/tournament_data.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <tuple>

#include "engine/base/json.h"

namespace quellin {

void TournamentData::Describe(Fields& fields) {
  OPTIONAL_FIELDS(seq, round, name, houseSeq, roomLevel, rake, guaranteeRake, seed, ticketType, ticketCost, buyin,
                  joinCost, refRound, refRoundValue, minPlayer, maxPlayer, joinPlayer, playingUserCount, blindType,
                  blindStartLevel, levelUpInterval, levelUpInterval2, startTime, enterTime, closeTime, data, buyCount,
                  entercount, createTime, state, createType, buyinType, kind, isPrivate, TournamentPlayers, playerCount,
                  isAcitveGuide);
}

TournamentData::TOURNAMENT_TYPE TournamentData::Type() const {
  if (!_tournamentType) _tournamentType = GetTournamentType();
  return *_tournamentType;
}

TournamentData::TOURNAMENT_TYPE TournamentData::GetTournamentType() const {
  switch (ticketType) {
    case 1:
      return TOURNAMENT_TYPE::Special;
    case 2:
      return TOURNAMENT_TYPE::KXWT;
    case 3:
      return TOURNAMENT_TYPE::Royal;
    default:
      // All other numbers below 1000, zero and negative ones included, are Free: 5 is Free, 1000
      // is Agent.
      return ticketType < 1000 ? TOURNAMENT_TYPE::Free : TOURNAMENT_TYPE::Agent;
  }
}

TournamentData::TOURNAMENT_FEE TournamentData::Fee() const {
  if (!_tournamentFee) _tournamentFee = GetTournamentFee();
  return *_tournamentFee;
}

TournamentData::TOURNAMENT_FEE TournamentData::GetTournamentFee() const {
  if (joinCost.IsZero()) return ticketCost == 0 ? TOURNAMENT_FEE::FREE : TOURNAMENT_FEE::TICKET;
  return ticketCost == 0 ? TOURNAMENT_FEE::COIN : TOURNAMENT_FEE::BOTH;
}

TournamentData::TAGS TournamentData::Tags() const {
  if (!_tags) _tags = GetAllTournamentTags();
  return *_tags;
}

TournamentData::TAGS TournamentData::GetAllTournamentTags() const {
  // Exactly one of the three buy-in tags is set, with FreezeOut for whatever is neither of the
  // others.
  int tags = ToInt(buyinType == BuyinType::ReEntry   ? TAGS::ReEntry
                   : buyinType == BuyinType::Rebuyin ? TAGS::ReBuy
                                                     : TAGS::FreezeOut);
  if (Fee() == TOURNAMENT_FEE::FREE) tags |= ToInt(TAGS::FreeRoll);
  for (const PrizesInfo& prize : PrizeDatas()) {
    if (prize.type == PrizeType::PointFixed) tags |= ToInt(TAGS::GTD);
    // OverprizeRake() depends on this tag, and through it so does the pool of a prize with a
    // guarantee.
    if (prize.guarantee > 0) tags |= ToInt(TAGS::GTD) | ToInt(TAGS::Overprize) | ToInt(TAGS::EntryMax);
  }
  return TAGS{tags};
}

TournamentData::State TournamentData::CurState() const {
  // These two states stand whatever the clock says. Otherwise the stored state is ignored and the
  // times decide.
  if (state == State::Disable || state == State::Close) return state;
  const DateTime now = DateTime::UtcNow();
  // enterTime is tested first, because a time past both would otherwise count as Open.
  return now > enterTime ? State::Playing : now > startTime ? State::Open : State::Wait;
}

int TournamentData::CompareTo(const TournamentData& other) const {
  // Ends with seq so that tournaments of the same type and time still have a fixed order.
  const auto order = std::tuple(Type(), enterTime, seq) <=> std::tuple(other.Type(), other.enterTime, other.seq);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// While entries are open, the prizes are shown for a field that can be paid in full.
int TournamentData::FieldOfAtLeast(int minimum) const {
  return IsTakingEntries() ? std::max(playerCount, minimum) : playerCount;
}

void TournamentData::ReadPrizes() const {
  // Text that cannot be parsed counts as an empty list.
  for (PrizesInfo& prize : TryFromJson<std::vector<PrizesInfo>>(data).value_or(std::vector<PrizesInfo>())) {
    // A later prize of the same type and house replaces the earlier one in its place, so the first
    // entry stays the main prize.
    const auto same = std::ranges::find_if(m_prizeDatas, [&](const PrizesInfo& known) {
      return known.type == prize.type && known.houseSeq == prize.houseSeq;
    });
    // A count that came with the data would pass for an expansion already made.
    prize.userCount = 0;
    (same != m_prizeDatas.end() ? *same : m_prizeDatas.emplace_back()) = std::move(prize);
  }
  // Leaves at least one prize, so the text is not read again on the next refresh.
  if (m_prizeDatas.empty()) m_prizeDatas.emplace_back().type = PrizeType::TournamentPoint;
}

void TournamentData::SetPrizeDatas() const {
  const DateTime now = DateTime::UtcNow();
  // Within the same second a changed player count does not show yet.
  if (now < m_updatePrizeData) return;
  m_updatePrizeData = now.AddSeconds(1);

  if (m_prizeDatas.empty()) ReadPrizes();
  for (PrizesInfo& prize : m_prizeDatas) {
    // With "4-10" as the last band and 3 players, an open tournament is expanded for 10, so that
    // each band has its ranks.
    prize.GetPrizeList(FieldOfAtLeast(prize.type == PrizeType::TournamentPoint ? minPlayer : prize.minRankingPlayer()));
  }
}

const std::vector<PrizesInfo>& TournamentData::PrizeDatas() const {
  SetPrizeDatas();
  return m_prizeDatas;
}

const PrizesInfo& TournamentData::MainPrize() const {
  // Static, so that the returned reference stays valid. It serves only before the prizes have been
  // read, as this method does not read them itself.
  static const PrizesInfo kNone = [] {
    PrizesInfo none;
    none.type = PrizeType::None;
    return none;
  }();
  return m_prizeDatas.empty() ? kNone : m_prizeDatas.front();
}

// The pointer leads into m_prizeDatas, whose prizes are expanded in place, so later refreshes
// leave it valid.
const PrizesInfo* TournamentData::FindPrize(PrizeType type, std::optional<int> house) const {
  for (const PrizesInfo& prize : PrizeDatas()) {
    if (prize.type == type && (!house || prize.houseSeq == *house)) return &prize;
  }
  return nullptr;
}

const PrizesInfo& TournamentData::PrizeOrMain(PrizeType type) const {
  // FindPrize has to come first, as it fills the list that MainPrize() looks at.
  const PrizesInfo* prize = FindPrize(type);
  return prize ? *prize : MainPrize();
}

Decimal TournamentData::Overprize() const {
  if (!HasTag(TAGS::Overprize) && !IsSitAndGo()) return 0;
  if (!overprize) overprize = 1 - Decimal(rake);
  return *overprize;
}

Decimal TournamentData::OverprizeRake() const {
  if (!HasTag(TAGS::Overprize)) return 0;
  // Comes to guaranteeRake - rake, but not less than 0: with 0.1 and 0.05 it is 0.95 - 0.9 = 0.05.
  if (!overprizeRake) overprizeRake = std::max(Overprize() - (1 - Decimal(guaranteeRake)), Decimal());
  return *overprizeRake;
}

int TournamentData::GetUserCount(PrizeType type) const {
  if (IsSitAndGo()) return maxPlayer;
  // With entries open and no guarantee, the pool is shown for the smallest field, not for those
  // who have joined so far.
  if (IsTakingEntries() && !HasTag(TAGS::GTD)) return minPlayer;
  return type == PrizeType::TournamentPoint ? playerCount : joinPlayer;
}

Decimal TournamentData::CoinPool(const PrizesInfo& prize) const {
  const Decimal entries = prize.value * GetUserCount(prize.type);
  if (prize.guarantee <= 0) return entries - entries * Decimal(rake);
  const Decimal margin = prize.guarantee * OverprizeRake();
  const Decimal excess = entries - prize.guarantee - margin;
  // Take a guarantee of 1000 and both rates at 0.05, so the margin is 50. Entries of 2000 leave an
  // excess of 950 and pay 2000 - 50 - 47.5 = 1902.5. Entries of 1000 leave no excess and pay the
  // guarantee. At an excess of 0 both branches agree, so the pool does not jump.
  return excess > 0 ? entries - margin - excess * Decimal(rake) : prize.guarantee;
}

Decimal TournamentData::GetPrizePool(PrizeType type, int prizeHouseSeq) const {
  const PrizesInfo& first = PrizeOrMain(type);
  // The house asked for counts only if a prize of the type exists. If that house has none, coin
  // pools are 0.
  const bool ofMainHouse = first.type != type || prizeHouseSeq == -1;
  const PrizesInfo* prize = FindPrize(first.type, ofMainHouse ? MainPrize().houseSeq : prizeHouseSeq);
  // The main prize may be of another kind and house than the coins asked for.
  if (!prize && ofMainHouse) prize = &first;

  switch (first.type) {
    case PrizeType::Point:
      return prize ? CoinPool(*prize) : 0;
    case PrizeType::PointFixed:
      return prize ? prize->value : 0;
    case PrizeType::TournamentTicket:
      // Ticket shares are numbers of tickets, so their sum is the pool.
      return GetAllPrizeRate(first.type);
    case PrizeType::TournamentPoint:
      return first.value * GetUserCount(first.type);
    default:
      return 0;
  }
}

Decimal TournamentData::GetActualPrizePool(PrizeType type) const {
  const PrizesInfo& prize = PrizeOrMain(type);
  // Caps and whole numbers make the paid points differ from the pool, so they are added up rank by
  // rank, for the same field as the expansion.
  if (prize.type == PrizeType::TournamentPoint) return prize.GetActualTournamentPoint(FieldOfAtLeast(minPlayer));
  return GetPrizePool(prize.type);
}

Decimal TournamentData::GetAllPrizeRate(PrizeType index) const {
  const std::vector<Decimal>& shares = PrizeOrMain(index).prizeList();
  return std::accumulate(shares.begin(), shares.end(), Decimal());
}

// Empty when there is no prize of the type, whereas GetTotalRankCount and GetTotalRank fall back
// to the main prize.
std::vector<Decimal> TournamentData::GetPrizeRatioList(PrizeType index) const {
  const PrizesInfo* prize = FindPrize(index);
  return prize ? prize->prizeList() : std::vector<Decimal>();
}

int TournamentData::GetTotalRankCount(PrizeType index) const {
  return static_cast<int>(PrizeOrMain(index).prizeList().size());
}

std::vector<RankRange> TournamentData::GetTotalRank(PrizeType index) const { return PrizeOrMain(index).rankList(); }

int TournamentData::GetGuaranteeMaxPlayer(PrizeType type) const {
  const PrizesInfo& prize = PrizeOrMain(type);
  if (prize.guarantee.IsZero() || prize.value.IsZero()) return minPlayer;
  // The field from which entries cover guarantee and margin: 1000 * 1.05 / 10 = 105 players.
  const Decimal entries = prize.guarantee * (1 + OverprizeRake()) / prize.value;
  // Limited before the conversion, so that a tiny entry value cannot overflow the int.
  return std::min(entries, Decimal(std::numeric_limits<int>::max())).ToInt();
}

}  // namespace quellin
