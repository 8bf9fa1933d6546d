/*
 * Builds tournaments from JSON and from hand-filled prize records, then checks what is worked out
 * from them: paid ranks and shares, prize pools, tag lines, result rows, sort order and the
 * player's next step. The prize text is kept raw in the tournament's data and read when a figure
 * is asked for, so a test controls the outcome through that text, the player counts and the start
 * and entry times. Several results are remembered between calls, which makes the order of calls
 * part of what is tested.
 */
#include "net/http/routes/tournament.h"

#include "net/models/tournament_rank_data.h"
#include "tests/support/data_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using TournamentTest = DataTest;

// Starts in an hour and takes entries for two.
TournamentData Tournament(std::string prizes, std::string_view members = "{}") {
  // The members are read first and the fixed fields written after, so a test cannot set the
  // prizes, state or times through the JSON.
  auto tournament = FromJson<TournamentData>(members);
  tournament.data = std::move(prizes);
  tournament.state = TournamentData::State::Wait;
  tournament.startTime = DateTime::UtcNow().AddHours(1);
  tournament.enterTime = DateTime::UtcNow().AddHours(2);
  return tournament;
}

TEST_F(TournamentTest, BandsAreSpreadOverTheField) {
  // Bands are cut into ranks that follow the band before. In a field of 50, "10%" reaches rank 5,
  // so after "2-3" it pays ranks 4 and 5, and 0.3 / 2 gives 0.15 each. In a field of 20 it reaches
  // only rank 2, which is already paid, so its 0.2 is handed on. "200%" keeps the range 1 to 4 but
  // spreads its share over the two players there are.
  const struct {
    std::vector<std::string> bands;
    std::vector<Decimal> shares;
    int field;
    std::vector<Decimal> expected;
    std::vector<RankRange> ranges;
  } cases[] = {
      {{"1", "2-3", "10%"},
       {0.5_dec, 0.2_dec, 0.3_dec},
       50,
       {0.5_dec, 0.1_dec, 0.1_dec, 0.15_dec, 0.15_dec},
       {{1, 1}, {2, 3}, {4, 5}}},
      // A share band without ranks goes to the others.
      {{"1", "2-3", "10%"}, {0.4_dec, 0.4_dec, 0.2_dec}, 20, {0.5_dec, 0.25_dec, 0.25_dec}, {{1, 1}, {2, 3}}},
      {{"1-2", "10%-20%"}, {0.6_dec, 0.4_dec}, 20, {0.3_dec, 0.3_dec, 0.2_dec, 0.2_dec}, {{1, 2}, {3, 4}}},
      {{"200%"}, {1}, 2, {0.5_dec, 0.5_dec}, {{1, 4}}},
      // Nothing to spread over, and bands that break the grammar or lack a share.
      {{"1", "10%"}, {0, 1}, 5, {0}, {{1, 1}}},
      {{"1", "2-", "x%", "2"}, {0.5_dec, 0.25_dec, 0.25_dec}, 9, {1, 0}, {{1, 1}, {2, 2}}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::PrintToString(each.bands));
    PrizesInfo prize;
    prize.prizeRank = each.bands;
    prize.prizeRankValue = each.shares;
    EXPECT_EQ(prize.GetPrizeList(each.field), each.expected);
    // rankList takes no field of its own: the percent ranges it returns are those of the
    // GetPrizeList call before it, so the two lines cannot be swapped.
    EXPECT_EQ(prize.rankList(), each.ranges);
  }
}

TEST_F(TournamentTest, TheLastBandSetsTheSmallestField) {
  // A percent band needs a field in which its upper end makes 20 ranks: 20 / 0.25 is 80 for
  // "5%-25%", and 20 / 0.075 is rounded up to 267. A plain band needs just its last rank.
  for (const auto& [band, field] :
       {std::pair("10%", 200), {"5%-25%", 80}, {"4-10", 10}, {"3", 3}, {"7.5%", 267}, {"0%", 0}}) {
    PrizesInfo prize;
    prize.prizeRank = {"1", band};
    EXPECT_EQ(prize.minRankingPlayer(), field) << band;
    // The first answer is kept even after the bands change, and a kept 0 counts as an answer too.
    // That is why each case starts with a new PrizesInfo.
    prize.prizeRank = {"1", "2"};
    EXPECT_EQ(prize.minRankingPlayer(), field) << band;
  }
}

TEST_F(TournamentTest, TournamentPointsGoToTheTopClassAndAreCapped) {
  PrizesInfo points;
  points.type = PrizeType::TournamentPoint;
  EXPECT_THAT(points.GetPrizeList(10), ElementsAre(0.2_dec, 0.15_dec, 0.1_dec));
  // The points are 0.2, 0.15 and 0.1 of 60. With twelve players below, 14, 10 and 7 are the same
  // shares of 72, cut to whole points.
  EXPECT_EQ(points.GetActualTournamentPoint(10), 12 + 9 + 6);

  // The fourth rank is alone in its band, which would pay it more than the third.
  points.GetPrizeList(12);
  EXPECT_EQ(points.GetRankPrizeValue(4, 120), "7");
  EXPECT_EQ(points.GetActualTournamentPoint(12), 14 + 10 + 7 + 7);

  // Called for its effect on the ranges; the returned shares are not needed.
  points.GetPrizeList(100);
  EXPECT_EQ(points.rankList().back(), RankRange(11, 34));
}

TEST_F(TournamentTest, Pools) {
  const char* guaranteed = R"([{"value": 50, "guarantee": 1000, "houseSeq": 102}])";
  // An entry of 50 with a rake of 0.1 adds 45. In the second case 22 of the 40 entries cover the
  // guarantee and the other 18 add 810, which makes 1810. Without a guarantee the pool counts
  // minPlayer, 4 * 45 = 180, though nine have joined, and with kind 1 it counts maxPlayer, 6 * 50
  // = 300. Prize text that cannot be parsed gives the same results as an empty list: the 27 points
  // of a field of ten.
  const struct {
    const char *prizes, *members;
    Decimal pool;
    int entriesToCover, tags, coin;
  } cases[] = {
      {guaranteed, R"({"rake": 0.1, "guaranteeRake": 0.2, "joinPlayer": 21, "buyinType": 1, "joinCost": 5})", 1000, 22,
       197, 102},
      {guaranteed, R"({"rake": 0.1, "guaranteeRake": 0.2, "joinPlayer": 40, "buyinType": 2, "ticketCost": 1})", 1810,
       22, 198, 102},
      {R"([{"value": 0, "guarantee": 10}])", R"({"minPlayer": 4})", 10, 4, 244, 0},
      {R"([{"value": 50}])", R"({"rake": 0.1, "minPlayer": 4, "joinPlayer": 9})", 180, 4, 48, 0},
      {R"([{"value": 50}])", R"({"kind": 1, "maxPlayer": 6})", 300, 0, 48, 0},
      {R"([{"type": 4, "value": 700, "houseSeq": 2}])", "{}", 700, 0, 52, 2},
      {R"([{"type": 6, "prizeRank": ["1", "2-3"], "prizeRankValue": [3, 2]}])", "{}", 5, 0, 48, 101},
      {"[]", R"({"minPlayer": 10})", 27, 10, 48, 101},
      {"{broken", R"({"minPlayer": 10})", 27, 10, 48, 101},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(each.prizes) + each.members);
    const TournamentData tournament = Tournament(each.prizes, each.members);
    EXPECT_EQ(tournament.GetActualPrizePool(), each.pool);
    EXPECT_EQ(tournament.GetGuaranteeMaxPlayer(), each.entriesToCover);
    EXPECT_EQ(ToInt(tournament.Tags()), each.tags);
    EXPECT_EQ(tournament.GetMainPrizeSeq(), each.coin);
  }
}

TEST_F(TournamentTest, PrizesFollowTheFieldOnceASecondAndTheClock) {
  TournamentData tournament =
      Tournament(R"([{"prizeRank": ["10%"], "prizeRankValue": [1]}])", R"({"playerCount": 30})");
  // Ten percent of 30 would be 3, but while entries are open the count does not fall below the 20
  // ranks of the smallest field.
  EXPECT_EQ(tournament.GetTotalRankCount(), 20);
  tournament.playerCount = 300;
  // The new playerCount shows only once the remembered figure is over a second old.
  EXPECT_EQ(tournament.GetTotalRankCount(), 20);
  RunFor(1.1s);
  EXPECT_EQ(tournament.GetTotalRankCount(), 30);

  tournament.playerCount = 30;
  tournament.startTime = DateTime::UtcNow();
  tournament.enterTime = DateTime::UtcNow().AddSeconds(1);
  // Reaching the start time is not enough by itself: the state turns to Open after the next frame.
  EXPECT_EQ(tournament.CurState(), TournamentData::State::Wait);
  Step();
  EXPECT_EQ(tournament.CurState(), TournamentData::State::Open);
  RunFor(1.1s);
  EXPECT_TRUE(tournament.IsBlockEntrance());
  // With entries closed the real field counts, so 10% of 30 pays 3 ranks and the floor of 20 no
  // longer holds.
  EXPECT_EQ(tournament.GetTotalRankCount(), 3);
}

TEST_F(TournamentTest, TagLineAndRankRows) {
  const TournamentData tournament = Tournament(R"([
      {"value": 50, "guarantee": 1000, "houseSeq": 101, "prizeRank": ["1", "2", "3"], "prizeRankValue": [0.5, 0.3, 0.2]},
      {"type": 2}, {"type": 6, "value": 3, "prizeRank": ["1-2"], "prizeRankValue": [4]}])",
                                               R"({"rake": 0.1, "guaranteeRake": 0.2, "buyinType": 1, "joinCost": 5})");
  EXPECT_EQ(tournament.GetTournamentTags(TournamentData::TAG_TYPE::DETAIL),
            "Re-entry   GTD 1,000   Overprize 90%   \nEntries to cover 22   ");
  EXPECT_EQ(tournament.GetTournamentTags(TournamentData::TAG_TYPE::SIMPLE), "Re-entry   GTD   Overprize   ");
  EXPECT_EQ(tournament.PrizeDatas().back().GetRankPrizeValue(3, 0), "");
  // Each paid rank's share of its prize; a range shares its band, and a type that no prize has gets none.
  const auto shares = [&](PrizeType type) {
    std::vector<std::string> all;
    for (const Decimal share : tournament.GetPrizeRatioList(type)) all.push_back(share.ToString());
    return all;
  };
  EXPECT_THAT(shares(PrizeType::Point), ElementsAre("0.5", "0.3", "0.2"));
  EXPECT_THAT(shares(PrizeType::TournamentTicket), ElementsAre("2", "2"));
  EXPECT_THAT(shares(PrizeType::Score), ElementsAre());

  using Prize = TournamentRankData::PrizeData;
  // A paid rank gets one entry for each prize that covers it, so the prize of type 2, which has no
  // ranks, adds none. The seventh argument decides the rest: 0 or -1 gives a single "Out", and
  // without a tournament a positive amount is shown itself, with its thousands grouped.
  EXPECT_THAT(TournamentRankData(2, "Ann", 0, 0, 0, 100, 2, tournament).coins,
              ElementsAre(Prize{PrizeType::Point, 101, "250"}, Prize{PrizeType::TournamentTicket, 3, "2"}));
  EXPECT_THAT(TournamentRankData(2, "Ann", 0, 0, 0, 100, 0, tournament).coins, ElementsAre(Prize{.value = "Out"}));
  EXPECT_THAT(TournamentRankData(2, "Ann", 0, 0, 0, 100, -1).coins, ElementsAre(Prize{.value = "Out"}));
  EXPECT_THAT(TournamentRankData(2, "Ann", 0, 0, 0, 100, 12000).coins,
              ElementsAre(Prize{PrizeType::Point, 0, "12,000"}));
}

TEST_F(TournamentTest, ListsSortByTypeThenTimeThenNumber) {
  auto list =
      FromJson<std::vector<TournamentData>>(R"([{"seq": 1, "ticketType": 1000}, {"seq": 2, "enterTime": "2026-01-01"},
      {"seq": 4, "ticketType": 999}, {"seq": 3}, {"seq": 5, "ticketType": 1}, {"seq": 6, "ticketType": 3}, {"seq": 7, "ticketType": 2}])");
  // std::sort does not keep equal elements in order, so the comparison must settle ties itself: 3
  // and 4 share type and time and fall back to seq, while 2 has a later enterTime and follows
  // them.
  std::sort(list.begin(), list.end());
  std::string order;
  for (const TournamentData& each : list) order += fmt::format("{}{} ", each.GetLogoName(), each.seq);
  EXPECT_EQ(order, "KXWT7 Royal6 Special5 Free3 Free4 Free2 Agent1 ");
}

TEST_F(TournamentTest, WhatThePlayerCanDoNext) {
  const struct {
    const char* player;
    int minutesLeft;
    const char* expected;
  } cases[] = {
      {"null", -1, "register "},
      {R"({"state": 1})", 1, "register "},
      {R"({"state": 1})", -1, ""},
      {R"({"state": 2})", 1, ""},
      {R"({"state": 0})", 1, "enter "},
      {R"({"state": 0, "buyCount": 2})", 1, "enter again "},
      {R"({"state": 3})", 1, "enter replay "},
      {R"({"state": 3})", -1, "enter "},
      {R"({"state": 3, "gameCount": 1})", -1, "enter replay "},
  };
  for (const auto& each : cases) {
    auto info =
        ReadBody<TournamentGetInfoResponse>(fmt::format(R"({{"t": {{"buyinType": 1}}, "player": {}}})", each.player));
    // Set after parsing and relative to the current time, so a negative minutesLeft means that
    // entries have closed.
    info.t.enterTime = DateTime::UtcNow().AddMinutes(each.minutesLeft);
    EXPECT_EQ(fmt::format("{}{}{}{}", info.IsTournamentRegister() ? "register " : "",
                          info.IsTournamentEntrance() ? "enter " : "", info.IsEntranceReentry() ? "again " : "",
                          info.IsReplay() ? "replay " : ""),
              each.expected)
        << each.player;
  }

  TournamentData tournament = Tournament("", R"({"buyinType": 1, "buyCount": 2, "maxPlayer": 9})");
  Service<TournamentContext>().reentryCount = {this, [] { return 2; }};
  // Two buys meet a reentryCount of 2, so another entry is refused unless the argument of 1 is
  // given. A full field, 9 of 9, refuses it even then.
  EXPECT_TRUE(tournament.IsTournamentReentry(1));
  EXPECT_FALSE(tournament.IsTournamentReentry());
  tournament.joinPlayer = 9;
  EXPECT_FALSE(tournament.IsTournamentReentry(1));
}

}  // namespace
}  // namespace quellin
