#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/decimal.h"
#include "engine/base/fields.h"

namespace quellin {

// `Point` is a pool of coins that grows with the entries, `PointFixed` one that does not.
NAMED_ENUM(PrizeType, None = -1, Point, Seed, Cash, Score, PointFixed, RankRate, TournamentTicket, TournamentPoint);

// First and last rank.
using RankRange = std::pair<int, int>;

// One prize of a tournament, and how it is shared among the ranks.
class PrizesInfo {
 public:
  PrizeType type = PrizeType::Point;
  // Coins for each entry, the fixed pool, the ticket type, or points or seeds for each player.
  Decimal value = 10;
  Decimal guarantee;  // the least that a `Point` pool pays
  // Bands that follow one another from rank 1: "1" is the next rank, "4-10" a range, "10%" and "10%-20%" shares of the
  // field. Tournament points have no shares, and their "11-" runs to the end of the top class.
  std::vector<std::string> prizeRank = {"1", "2", "3", "4-10", "11-"};
  // Each band's fraction of the pool, or its number of tickets.
  std::vector<Decimal> prizeRankValue = {0.2_dec, 0.15_dec, 0.1_dec, 0.35_dec, 0.2_dec};
  // Tournament points only: each class's fraction of the field, the share of its ranks that no band covers, and the
  // factors of the top and the middle class.
  std::vector<Decimal> tpClass = {0.34_dec, 0.2_dec, 0.25_dec, 0.15_dec, 0.1_dec};
  std::vector<Decimal> tpClassValue = {0.2_dec, 1, -0.2_dec, -0.35_dec, -0.45_dec};
  std::vector<Decimal> tpTopMidBottomValue = {0.6_dec, 0.1_dec, 0.3_dec};
  Decimal ticketRatio;  // factor of `Seed` prizes
  int houseSeq = 0;
  int userCount = 0;  // the field of the last expansion

  RECORD_FIELDS(type, value, guarantee, prizeRank, prizeRankValue, tpClass, tpClassValue, tpTopMidBottomValue,
                ticketRatio, houseSeq, userCount)

  // Expands the bands for a field of that size, unless that was the last one.
  const std::vector<Decimal>& GetPrizeList(int players);
  void DoRankRatio(int totalRankCount);
  void DoRankRatioTournamentPoint(int totalRankCount);
  // Of the last expansion: the share of each rank from the first, and the ranks of each band.
  const std::vector<Decimal>& prizeList() const { return m_prizeList; }
  const std::vector<RankRange>& rankList() const { return m_rankList; }

  // The field that reaches the last band; for a share band, the field in which it ends at rank `count`.
  int MinRankingPlayer(int count = 20) const;
  // Of the bands as they were first asked about.
  int minRankingPlayer() const {
    if (m_minRankingPlayer < 0) m_minRankingPlayer = MinRankingPlayer();
    return m_minRankingPlayer;
  }

  // 0 for a rank that is not paid.
  Decimal GetRankValue(int rank) const;
  // The shares of `count` ranks from `rank` on.
  Decimal GetTotalRankRate(int rank, Decimal count) const;
  // The tournament points paid to all ranks together.
  int GetActualTournamentPoint(int totalPlayerCount) const;

  // The text of one rank in a prize table.
  std::string GetRankPrizeValue(int rank, Decimal prizePool) const;
  // The text of what each of `count` players gets who finished on the same rank.
  std::string GetTotalRankReward(Decimal prizePool, int rank, Decimal count) const;

 private:
  struct PointClasses;

  PointClasses ClassesOf(int players, Decimal pool) const;
  int PointsOf(int rank, const PointClasses& classes, int firstCappedRank) const;
  int PaidRanks() const { return static_cast<int>(m_prizeList.size()); }
  Decimal ShareOfBand(size_t band) const;
  void Spread(Decimal share, int ranks);
  static void TPLOG(std::string_view log);

  mutable int m_minRankingPlayer = -1;
  std::vector<Decimal> m_prizeList;
  std::vector<RankRange> m_rankList;
};

}  // namespace quellin
