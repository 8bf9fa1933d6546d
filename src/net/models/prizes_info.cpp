/*
 * Turns the bands of a prize into one share for each rank, and works out from these what a rank, a
 * tie or the whole field gets. GetPrizeList chooses the expansion by type and must run before the
 * getters, which otherwise find no paid ranks. In m_prizeList index 0 is rank 1, and its length
 * tells where the next band begins, so bands are expanded in order. Tournament points are also
 * weighed by class through ClassesOf and PointsOf.
 */
#include "net/models/prizes_info.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/config.h"
#include "core/debug.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/scene/engine.h"
#include "net/models/coins.h"

namespace quellin {
namespace {

// Fields and bands come from the server, and each rank takes memory.
constexpr int kMaxRanks = 1'000'000;

// Takes 64 bits so that a large product is clamped before it is narrowed: -5 becomes 0, and
// 2,000,000 becomes 1,000,000.
int LimitRank(int64_t rank) { return static_cast<int>(std::clamp<int64_t>(rank, 0, kMaxRanks)); }

// The whole numbers of a band, without the pieces that are none.
std::vector<int> NumbersOf(std::string_view band) {
  std::vector<int> numbers;
  for (const std::string& piece : Split(ReplaceAll(band, "%", ""), '-')) {
    // "10%-20%" gives 10 and 20, while "11-" gives only 11, which callers take as an open end.
    if (const auto number = TryParse<int32_t>(piece, Culture::Invariant())) numbers.push_back(LimitRank(*number));
  }
  return numbers;
}

Decimal ElementOrZero(const std::vector<Decimal>& list, size_t index) { return index < list.size() ? list[index] : 0; }

int PartOfField(int players, Decimal fraction) { return LimitRank((fraction * players).ToInt64()); }

}  // namespace

struct PrizesInfo::PointClasses {
  Decimal pool;
  int top, middle;  // sizes
  int cap;          // what the third rank gets
};

const std::vector<Decimal>& PrizesInfo::GetPrizeList(int players) {
  // Stores the new count and compares the old one in a single step. After a change to the bands or
  // the type, userCount has to be reset, or the former list is returned.
  if (std::exchange(userCount, players) == players) return m_prizeList;
  if (type == PrizeType::TournamentPoint) {
    DoRankRatioTournamentPoint(players);
  } else {
    DoRankRatio(players);
  }
  return m_prizeList;
}

Decimal PrizesInfo::ShareOfBand(size_t band) const { return ElementOrZero(prizeRankValue, band); }

void PrizesInfo::Spread(Decimal share, int ranks) {
  // Splits the share evenly and appends it: 0.35 over 7 ranks adds 0.05 seven times. The total
  // length stays within kMaxRanks.
  if (ranks > 0) m_prizeList.resize(LimitRank(PaidRanks() + ranks), share / ranks);
}

void PrizesInfo::DoRankRatio(int totalRankCount) {
  if (prizeRank.empty() || prizeRankValue.empty()) return;
  m_prizeList.clear();
  m_rankList.clear();

  const int field = LimitRank(totalRankCount);
  // The product needs 64 bits, and the division rounds down: 10 percent of 25 players ends at rank
  // 2.
  const auto rankAt = [field](int percent) { return LimitRank(int64_t{percent} * field / 100); };
  Decimal unplaced;
  for (size_t i = 0; i < prizeRank.size(); ++i) {
    const std::vector<int> numbers = NumbersOf(prizeRank[i]);
    const bool isRange = Contains(prizeRank[i], "-");
    const bool isShare = Contains(prizeRank[i], "%");
    const Decimal share = ShareOfBand(i);

    if (!isRange && !isShare) {
      // The rank follows from the position, not from the number in the text. It is noted before
      // the push, which moves PaidRanks().
      m_rankList.emplace_back(PaidRanks() + 1, PaidRanks() + 1);
      m_prizeList.push_back(share);
    } else if (numbers.size() < (isRange ? 2 : 1)) {
      // A band whose numbers cannot be read keeps its share in the total, to be handed out at the
      // end.
      unplaced += share;
    } else if (!isShare) {
      m_rankList.emplace_back(numbers[0], numbers[1]);
      // Appends after the last paid rank whatever numbers[0] says, so a range has to begin where
      // the band before it ended.
      Spread(share, numbers[1] - numbers[0] + 1);
    } else {
      const int above = isRange ? rankAt(numbers[0]) : PaidRanks();
      const int last = rankAt(numbers[isRange ? 1 : 0]);
      // Ranks paid by earlier bands are not counted again. After "1", "2" and "3" in a field of
      // 20, "10%-20%" covers ranks 3 to 4, but only rank 4 is left to pay.
      const int ranks = last - std::max(above, PaidRanks());
      if (ranks <= 0) {
        unplaced += share;
        continue;
      }
      m_rankList.emplace_back(above + 1, last);
      // Only a band beyond 100% can pass the end of the field. "150%" of 10 players makes 15
      // ranks: 10 are paid, and 5/15 of the share stays unplaced.
      const int inField = std::clamp(field - PaidRanks(), 0, ranks);
      m_prizeList.insert(m_prizeList.end(), inField, share / ranks);
      unplaced += share / ranks * (ranks - inField);
    }
  }

  // What found no rank in a small field goes to the ranks that exist, in proportion.
  const Decimal placed = std::accumulate(m_prizeList.begin(), m_prizeList.end(), Decimal());
  // Without any placed share there is no proportion to go by, and the division below would be by
  // zero.
  if (unplaced <= 0 || placed.IsZero()) return;
  // With 0.6 placed and 0.4 unplaced, a share of 0.3 grows by 0.4 * 0.5 to 0.5, and the sum
  // becomes 1.
  for (Decimal& share : m_prizeList) share += unplaced * (share / placed);
}

void PrizesInfo::DoRankRatioTournamentPoint(int totalRankCount) {
  if (prizeRank.empty() || prizeRankValue.empty() || tpClass.empty() || tpClassValue.empty() ||
      tpTopMidBottomValue.empty())
    return;
  m_prizeList.clear();
  m_rankList.clear();

  // Bands are cut off at the end of the top class: with a fraction of 0.34 and 100 players, "11-"
  // covers ranks 11 to 34.
  const int top = PartOfField(totalRankCount, tpClass[0]);
  for (size_t i = 0; i < prizeRank.size(); ++i) {
    const std::vector<int> numbers = NumbersOf(prizeRank[i]);
    // Unlike in DoRankRatio, the share of a band that is left out is not given to other ranks.
    if (numbers.empty() || numbers[0] > top) continue;
    const RankRange ranks = Contains(prizeRank[i], "-")
                                ? RankRange(numbers[0], numbers.size() > 1 ? std::min(numbers[1], top) : top)
                                : RankRange(PaidRanks() + 1, PaidRanks() + 1);
    m_rankList.push_back(ranks);
    Spread(ShareOfBand(i), ranks.second - ranks.first + 1);
  }

  for (size_t i = 0; i < std::min(tpClass.size(), tpClassValue.size()); ++i) {
    const int last = PartOfField(totalRankCount, tpClass[i]);
    // A class adds ranks only beyond those already paid. With the default bands and 100 players,
    // the first class ends at rank 34, which "11-" has reached, so it adds none.
    if (tpClassValue[i] < 0 || last <= PaidRanks()) continue;
    m_rankList.emplace_back(PaidRanks() + 1, last);
    Spread(tpClassValue[i], last - PaidRanks());
  }
}

int PrizesInfo::MinRankingPlayer(int count) const {
  if (prizeRank.empty()) return 0;
  const std::string& band = prizeRank.back();
  if (!Contains(band, "%")) {
    const std::vector<int> numbers = NumbersOf(band);
    return numbers.empty() ? 0 : numbers.back();
  }
  const auto percent = TryParse<float>(Split(ReplaceAll(band, "%", ""), '-').back(), Culture::Invariant());
  // Written as a negation so that a NaN is turned away together with zero and negative numbers.
  if (!percent || !(*percent > 0)) return 0;
  // For rank 20 and a band that ends at 20%, this gives 20 * 100 / 20 = 100 players. The limit
  // comes before the cast, since a float too large for an int must not be converted.
  return static_cast<int>(std::min<float>(std::ceil(static_cast<float>(count) * 100 / *percent), kMaxRanks));
}

// The test for rank 1 keeps rank 0 from becoming a huge unsigned index.
Decimal PrizesInfo::GetRankValue(int rank) const { return rank >= 1 ? ElementOrZero(m_prizeList, rank - 1) : 0; }

Decimal PrizesInfo::GetTotalRankRate(int rank, Decimal count) const {
  Decimal total;
  // Rank 3 with a count of 2 adds ranks 3 and 4. Stopping at the last paid rank keeps a large
  // count from making a long loop.
  for (int each = std::max(rank, 1); each <= PaidRanks() && Decimal(each) - rank < count; ++each) {
    total += GetRankValue(each);
  }
  return total;
}

// The class sizes follow `players`, but the third rank's share comes from the last expansion, so
// both should be for the same field.
PrizesInfo::PointClasses PrizesInfo::ClassesOf(int players, Decimal pool) const {
  return {.pool = pool,
          .top = PartOfField(players, ElementOrZero(tpClass, 0)),
          .middle = PartOfField(players, ElementOrZero(tpClass, 1)),
          .cap = (pool * ElementOrZero(tpTopMidBottomValue, 0) * GetRankValue(3)).ToInt()};
}

// Ranks below the middle class get nothing. The cap keeps a band with few ranks from beating third
// place: with 33 players "11-" holds rank 11 alone at 0.2, against 0.1 for rank 3, and is cut to
// the third rank's points.
int PrizesInfo::PointsOf(int rank, const PointClasses& classes, int firstCappedRank) const {
  const Decimal factor =
      rank > classes.top + classes.middle ? 0 : ElementOrZero(tpTopMidBottomValue, rank > classes.top ? 1 : 0);
  const int points = (classes.pool * factor * GetRankValue(rank)).ToInt();
  return rank >= firstCappedRank ? std::min(points, classes.cap) : points;
}

int PrizesInfo::GetActualTournamentPoint(int totalPlayerCount) const {
  const PointClasses classes = ClassesOf(totalPlayerCount, value * totalPlayerCount);
  TPLOG(FormatText("total : {0}, max : {1}, top : {2}, mid : {3}, ", classes.pool, classes.cap, classes.top,
                   classes.middle));

  Decimal total;
  std::string lines = "----------등수별 TP 지급----------\n";
  // Runs over the field of the last expansion, not over totalPlayerCount, which only sets the pool
  // and the classes.
  for (int rank = 1; rank <= LimitRank(userCount); ++rank) {
    const int points = PointsOf(rank, classes, 4);
    lines += fmt::format("{0}등 TP : {1}\n", rank, points);
    total += std::max(points, 0);
  }
  TPLOG(lines + total.ToString());
  return total.ToInt();
}

std::string PrizesInfo::GetRankPrizeValue(int rank, Decimal prizePool) const {
  const Decimal share = GetRankValue(rank);
  switch (type) {
    case PrizeType::TournamentPoint:
      return Format("N0", PointsOf(rank, ClassesOf(userCount, prizePool), 3));
    case PrizeType::TournamentTicket:
      return share.IsZero() ? "" : Format("N0", share);
    case PrizeType::Seed:
      // Seeds ignore the pool passed in. A value of 10, a ticketRatio of 1, 50 players and a share
      // of 0.2 give 10 * 0.1 * 1 * 50 * 0.2 = 10.
      return Format("N0", value * 0.1_dec * ticketRatio * userCount * share);
    default:
      return FormatCoins(prizePool * share, "#,0.#", 1);
  }
}

std::string PrizesInfo::GetTotalRankReward(Decimal prizePool, int rank, Decimal count) const {
  const Decimal total = GetTotalRankRate(rank, count);
  // Tied players split the shares of the ranks they fill: two on rank 3, with shares 0.1 and 0.05
  // and a pool of 1000, get 1000 / 2 * 0.15 = 75 each.
  const Decimal each = count.IsZero() ? 0 : prizePool / count * total;
  Debug::Log("[TOURNAMENT_LOG] prizePool : {}, rank {}, count{} total {}, prizePool / count * total {}", prizePool,
             rank, count, total, each);
  switch (type) {
    case PrizeType::Seed:
      return FormatCoins(each * 0.1_dec * ticketRatio);
    case PrizeType::TournamentPoint:
      return GetRankPrizeValue(rank, prizePool);
    case PrizeType::TournamentTicket:
      return Format("N0", total);
    default:
      return FormatCoins(each);
  }
}

void PrizesInfo::TPLOG(std::string_view log) {
  if (Engine::Exists() && Config::BUILD() == Config::Build::DEBUG) Debug::Log("<color=red>[TP_LOG]</color> {}", log);
}

}  // namespace quellin
