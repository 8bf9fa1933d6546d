/*
 * Turns a tournament's standings into rows for its rank list. Separate constructors cover a final
 * rank with its prizes, live chips, and a registered player, and each fills `coins` with text
 * ready to show. Only the first consults the tournament, through `GetPrizeData`, which walks the
 * prizes, drops those that `IdOf` refuses and has the others work out their reward from their own
 * pool.
 */
#include "net/models/tournament_rank_data.h"

#include "data/csv/coin_script.h"
#include "data/lang.h"
#include "engine/base/format.h"

namespace quellin {
namespace {

TournamentRankData::PrizeData DroppedOut() {
  return {.value = Lang::GET_UI("UI_TOURNAMENT_DETAIL_INFO_RANK_DROP_OUT")};
}

// Nothing for the prizes that a row does not show.
std::optional<int> IdOf(const PrizesInfo& prize) {
  switch (prize.type) {
    case PrizeType::Point:
    case PrizeType::PointFixed:
      return prize.houseSeq;
    case PrizeType::Seed:
      return 0;
    case PrizeType::TournamentTicket:
      return prize.value.ToInt();
    case PrizeType::TournamentPoint:
      return Houses::kTournamentPoint;
    default:
      return std::nullopt;
  }
}

}  // namespace

// `isClose` is taken once, here, so a row built before the end of the tournament keeps false
// afterwards.
TournamentRankData::TournamentRankData(int rank, std::string nickname, int symbol, int frame, int reentryCount,
                                       Decimal bbValue, Decimal sameRankCount, const TournamentData& tournamentData)
    : rank(rank),
      nickname(std::move(nickname)),
      reentryCount(reentryCount),
      symbol(symbol),
      frame(frame),
      bbValue(bbValue),
      isClose(tournamentData.IsEndTournament()),
      coins(sameRankCount.IsZero() ? std::vector{DroppedOut()} : GetPrizeData(tournamentData, rank, sameRankCount)) {}

// `reentryCount` comes before `symbol` here but after `frame` in the constructor above. All three
// are `int`, so a call with the wrong order still compiles.
TournamentRankData::TournamentRankData(int rank, std::string nickname, int reentryCount, int symbol, int frame,
                                       Decimal bbValue, Decimal chips)
    : rank(rank),
      nickname(std::move(nickname)),
      reentryCount(reentryCount),
      symbol(symbol),
      frame(frame),
      isChips(true),
      bbValue(bbValue),
      coins{chips == -1 ? DroppedOut() : PrizeData{.type = PrizeType::Point, .value = Format("N0", chips)}} {}

TournamentRankData::TournamentRankData(int rank, std::string nickname, int symbol, int frame)
    : rank(rank), nickname(std::move(nickname)), symbol(symbol), frame(frame), coins{{.value = "             -"}} {}

std::vector<TournamentRankData::PrizeData> TournamentRankData::GetPrizeData(const TournamentData& tournament, int rank,
                                                                            Decimal count) {
  std::vector<PrizeData> entries;
  for (const PrizesInfo& prize : tournament.PrizeDatas()) {
    const std::optional<int> id = IdOf(prize);
    // Tests for absence, not for zero: a seed prize has the id 0 and still gets its entry.
    if (!id) continue;
    // Asked for by type and house, so that two coin prizes of different houses each draw on their
    // own pool.
    const Decimal pool = tournament.GetPrizePool(prize.type, prize.houseSeq);
    entries.push_back({prize.type, *id, prize.GetTotalRankReward(pool, rank, count)});
  }
  return entries;
}

}  // namespace quellin
