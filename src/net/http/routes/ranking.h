/*
 * Fetches the leader boards: one game's ranking, the front page with its seasons and weeks, the
 * tournament points, and the rewards for each place. Lists of players share RankingPlayerInfo, and
 * two of the replies share IRankingResponse so that one view can show either. The front-page reply
 * brings its dates as text, and SetSeasonDate and SetWeekDate must be called before the derived
 * members are read.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/csv/reward_scripts.h"
#include "net/http/route.h"
#include "net/models/player_items.h"

// Leader boards.
namespace quellin {

using RankingEquipItem = WornItems;

struct RankingPlayerInfo {
  std::string nickname;
  int symbol = 0, frame = 0, ranking = 0, gender = 0;
  RankingEquipItem equipItem;
  Decimal value;
  RECORD_FIELDS(nickname, symbol, frame, ranking, gender, equipItem, value)
};

// Its Describe hides the inherited one, so it calls that first. Without the call the nickname,
// rank and other base fields would not be carried.
struct MainPlayerInfo : RankingPlayerInfo {
  Decimal value2;
  // Without a value when the reply has no third figure, which is not the same as a figure of zero.
  std::optional<Decimal> value3;

  void Describe(Fields& fields) {
    RankingPlayerInfo::Describe(fields);
    OPTIONAL_FIELDS(value2, value3);
  }
};

// What the replies with a list of players have in common.
struct IRankingResponse : ResponseHeader {
  std::vector<RankingPlayerInfo> rankingList;
  RECORD_FIELDS(rankingList)

  const std::vector<RankingPlayerInfo>& RankingList() const { return rankingList; }
};

// Adds nothing to its base, but gives the route a reply type of its own, so fields can be added
// later without touching the tournament ranking.
struct GetRanking2Response : IRankingResponse {};
struct GetRanking2Request : Route<"Ranking/GetRanking2", GetRanking2Response> {
  int game = 0, kind = 0;
  int period = 0;  // 3 for the list, 4 for the front page
  int season = 0, houseSeq = 0;
  RECORD_FIELDS(game, kind, period, season, houseSeq)
};

struct GetMainRankingResponse : ResponseHeader {
  int season = 0, week = 0;
  std::vector<MainPlayerInfo> holdemRankingList, slotRankingList;
  int currentSeasonTp = 0;
  std::vector<int> tournamentSeasonHistory;
  // Kept as text as the server sent it. The two Set methods parse it and leave their results empty
  // if it cannot be read.
  std::string seasonStartDate, seasonEndDate;
  int currentWeekTp = 0;
  std::vector<int> tournamentWeekHistory;
  std::string weekStartDate, weekEndDate;
  RECORD_FIELDS(season, week, holdemRankingList, slotRankingList, currentSeasonTp, tournamentSeasonHistory,
                seasonStartDate, seasonEndDate, currentWeekTp, tournamentWeekHistory, weekStartDate, weekEndDate)

  // These fill the members below, once, on the clock that the player has chosen.
  void SetSeasonDate();
  void SetWeekDate();

  // Not in RECORD_FIELDS, because these are worked out on the client and not received. An empty
  // text means not filled yet, so do not put a placeholder in one: the Set methods would then skip
  // it.
  std::string seasonPeriod, weekPeriod, seasonRewardDateString, weekRewardDateString;
  // Meaningful only once the matching text above is filled; until then they hold the default date.
  DateTime seasonEnd, weekEnd, seasonRewardDate, weekRewardDate;
};
struct GetMainRankingRequest : Route<"Ranking/GetMainRanking", GetMainRankingResponse> {};

struct GetTournamentPointRankingResponse : IRankingResponse {
  int houseSeq = 0, season = 0, week = 0;
  // A reply may come without an expiry, so test this before comparing it with the clock.
  std::optional<DateTime> expiresAt;

  void Describe(Fields& fields) {
    IRankingResponse::Describe(fields);
    OPTIONAL_FIELDS(houseSeq, season, week, expiresAt);
  }
};
struct GetTournamentPointRankingRequest
    : Route<"Ranking/GetTournamentPointRanking", GetTournamentPointRankingResponse> {
  std::string type;
  int season = 0, week = 0, kind = 1, houseSeq = 0;
  RECORD_FIELDS(type, season, week, kind, houseSeq)

  // Week 0 asks for the whole season.
  static GetTournamentPointRankingRequest For(int season, int week, int houseSeq) {
    // The type follows from the week: For(5, 3, 12) asks for "week" and For(5, 0, 12) for
    // "season", both in season 5 and house 12. The kind is not named here and so keeps its default
    // of 1.
    return {.type = week != 0 ? "week" : "season", .season = season, .week = week, .houseSeq = houseSeq};
  }
};

// Uses the record types of the CSV reward scripts, so rewards from the server and from the scripts
// can be handled by the same code. A change to those types affects both.
struct GetRankingRewardInfoResponse : ResponseHeader {
  std::vector<RankingRewardScriptItem> pointRewardInfoList;
  std::vector<RankingRewardResourceScriptItem> itemRewardInfoList;
  RECORD_FIELDS(pointRewardInfoList, itemRewardInfoList)
};
struct GetRankingRewardInfoRequest : Route<"Ranking/GetRankingRewardInfo", GetRankingRewardInfoResponse> {};

}  // namespace quellin
