/*
 * Declares the requests for listing, joining, cancelling and ranking tournaments, for creating
 * sit-and-go tables, and for buying and giving seeds, each tied to its reply type. Most requests
 * name a tournament by its `seq`. The info reply is more than data: it combines the tournament
 * with the player's optional entry to answer what the player can do next. Error codes belong to
 * their own reply, so a number has to be read against the reply it came in.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/http/route.h"
#include "net/models/tournament_data.h"

// Tournaments, sit-and-go tables and seeds.
namespace quellin {

struct TournamentGetListResponse : ResponseHeader {
  std::vector<TournamentData> l, s_l, j_l, a_l;  // regular, special, joined, the agent's
  RECORD_FIELDS(l, s_l, j_l, a_l)
};
struct TournamentGetList : Route<"Tournament/GetList", TournamentGetListResponse> {};

// Has no joined list, unlike the reply of the plain list request, so code that needs `j_l` cannot
// take this one instead.
struct TournamentGetListByTimeResponse : ResponseHeader {
  std::vector<TournamentData> l, s_l, a_l;
  RECORD_FIELDS(l, s_l, a_l)
};
struct TournamentGetListByTime : Route<"Tournament/GetListByTime", TournamentGetListByTimeResponse> {
  std::string startTime, endTime;  // UTC, "yyyy-MM-dd HH:mm:ss"
  int page = 0, count = 0;
  RECORD_FIELDS(startTime, endTime, page, count)
};

struct TournamentJoinResponse : ResponseHeader {
  // The values are written out, with gaps at 10 and 12, because they are compared with the number
  // in a reply. Give a new code a free number rather than renumbering.
  enum {
    ERROR_NOT_EXIST_TOURNAMENT = 1,
    ERROR_ALREADY_EXIST = 2,
    ERROR_NOT_ENOUGH_CASH = 3,
    ERROR_PLAYER_MAX = 4,
    ERROR_PLAUER_BAN = 5,
    ERROR_JOIN_TIMEOUT = 6,
    ERROR_NOT_ENOUGH_TICKET = 7,
    ERROR_NOT_ENOUGH_SCORE = 8,
    ERROR_HOUSE_ADMIN = 9,
    ERROR_NOT_ENOUGH_TOURNAMENT_TICKET = 11,
    ERROR_PRIVATE = 13,
    ERROR_DB = 9999,
  };
  struct walletInfo {
    // Tells the balances apart, since one join can report several wallets. Match by this, not by
    // position.
    int houseSeq = 0;
    Decimal point;
    RECORD_FIELDS(houseSeq, point)
  };
  std::vector<walletInfo> wallet;  // the new balances
  int s = 0;                       // seeds left
  RECORD_FIELDS(wallet, s)
};
struct TournamentJoin : Route<"Tournament/Join", TournamentJoinResponse> {
  int seq = 0;
  RECORD_FIELDS(seq)
};

struct TournamentJoinCancelResponse : ResponseHeader {
  // Numbered apart from the join codes: 2 means there is no entry to cancel here, but an entry
  // that already exists in TournamentJoinResponse.
  enum { ERROR_NOT_EXIST_TOURNAMENT = 1, ERROR_NOT_EXIST_JOIN = 2, ERROR_ALEADY_START = 3 };
  Decimal p;
  int t = 0;
  RECORD_FIELDS(p, t)
};
struct TournamentJoinCancel : Route<"Tournament/JoinCancel", TournamentJoinCancelResponse> {
  int seq = 0;
  RECORD_FIELDS(seq)
};

struct TournamentJoinListResponse : ResponseHeader {
  std::vector<TournamentData> l;
  RECORD_FIELDS(l)
};
struct TournamentJoinList : Route<"Tournament/JoinList", TournamentJoinListResponse> {};

struct TournamentGetInfoResponse : ResponseHeader {
  TournamentData t;
  std::optional<TournamentPlayer> player;  // absent without an entry
  RECORD_FIELDS(t, player)

  // What the player can do next.
  bool IsTournamentRegister() const;
  // True for Join and Playing alike, so it overlaps with the two narrower tests below. A Playing
  // entry with a `gameCount` of 3 passes both this and IsReplay, so a caller that picks one action
  // must ask the narrower test first.
  bool IsTournamentEntrance() const;
  // The entry decides this by itself; the check in front makes a missing entry answer no.
  bool IsReentry() const { return player && player->IsReentry(); }
  bool IsEntranceReentry() const;
  // Compares `enterTime` with the clock, as IsTournamentRegister does, so the answer can change
  // while the same reply is held. Ask again when it is needed instead of storing it.
  bool IsReplay() const;
  // Gives 0 both without an entry and for an entry whose count is 0; check `player` to tell them
  // apart.
  int GetBuyCount() const { return player ? player->buyCount : 0; }
};
struct TournamentGetInfo : Route<"Tournament/GetInfo", TournamentGetInfoResponse> {
  int seq = 0;
  RECORD_FIELDS(seq)
};

struct TournamentMyListResponse : ResponseHeader {
  std::vector<int> m_j_l;
  RECORD_FIELDS(m_j_l)
};
struct TournamentMyList : Route<"Tournament/MyList", TournamentMyListResponse> {};

struct TournamentGetRankingListResponse : ResponseHeader {
  struct RankingPlayer {
    int r = 0;         // final rank
    std::string n;     // nickname
    int s = 0, f = 0;  // symbol, frame
    uint8_t bc = 0;    // re-entries
    RECORD_FIELDS(r, n, s, f, bc)
  };
  std::vector<RankingPlayer> l;
  int m_r = 0;
  RECORD_FIELDS(l, m_r)
};
struct TournamentGetRankingList : Route<"Tournament/GetRankingList", TournamentGetRankingListResponse> {
  // Not applied to `c` by itself, which starts at 0, so the caller has to pass it. With 15 rows a
  // page, 40 players fill three pages.
  static constexpr int RANKING_COUNT = 15;
  int seq = 0;
  int p = 0, c = 0;  // page, rows
  RECORD_FIELDS(seq, p, c)
};

// A row of the live ranking. It carries chips, which the rows of RankingPlayer lack, and its field
// names are in capitals, so the two are not interchangeable.
struct RankInfo {
  int R = 0;         // rank
  std::string N;     // nickname
  int S = 0, F = 0;  // symbol, frame
  Decimal C;         // chips
  uint8_t BC = 0;    // re-entries
  RECORD_FIELDS(R, N, S, F, C, BC)
};

// Kept outside the reply of the live ranking, so compare the reply's code with these names rather
// than looking for them in it.
struct TournamentRealTimeRankingGetError {
  enum { Not_Exist_Tournament = 1, REDIS = 2 };
};

struct TounamentRealtimeRankingGetResponse : ResponseHeader {
  int Seq = 0;
  std::vector<RankInfo> Ranks;
  int UserCount = 0;
  bool isEntrance = false;
  int re = 0;
  RECORD_FIELDS(Seq, Ranks, UserCount, isEntrance, re)
};
struct TounamentRealTimeRankingGetRequest
    : Route<"Tournament/GetRealTimeRankingList", TounamentRealtimeRankingGetResponse> {
  int seq = 0;
  RECORD_FIELDS(seq)
};

struct TournamentBuySeedByMileageResponse : ResponseHeader {
  Decimal mileage;
  int seed = 0;
  RECORD_FIELDS(mileage, seed)
};
struct TournamentBuySeedByMileage : Route<"Tournament/BuySeedByMileage", TournamentBuySeedByMileageResponse> {
  int count = 0;
  RECORD_FIELDS(count)
};

// Mileage and seeds after a purchase.
struct TournamentBuySeedData {
  // There is no field list here, unlike in the replies, so this is a value to pass around within
  // the program. `Seed` is wider than the int in the reply and can hold it without loss.
  Decimal Mileage;
  int64_t Seed = 0;
};

struct GiveSeedResponse : ResponseHeader {
  enum {
    ERROR_INVALID_REQUEST = 1,
    ERROR_NOT_ENOUGH_TICKET = 2,
    ERROR_NOT_FRIEND = 3,
    ERROR_GIVE_MAX = 4,
    ERROR_DB = 9999,
  };
  int giveCount = 0;  // given so far
  int giveSeed = 0;
  int lastSeed = 0;  // the giver's seeds left
  RECORD_FIELDS(giveCount, giveSeed, lastSeed)
};
struct GiveSeedRequest : Route<"Tournament/GiveSeed", GiveSeedResponse> {
  std::string playerName;
  int count = 0;
  RECORD_FIELDS(playerName, count)
};

struct JoinPlayerInfo {
  std::string nickname;
  int symbol = 0, frame = 0;
  RECORD_FIELDS(nickname, symbol, frame)
};

struct TournamentJoinPlayerListResponse : ResponseHeader {
  std::vector<JoinPlayerInfo> l;
  RECORD_FIELDS(l)
};
struct TournamentJoinPlayerList : Route<"Tournament/JoinPlayerList", TournamentJoinPlayerListResponse> {
  int tournamentSeq = 0;
  RECORD_FIELDS(tournamentSeq)
};

struct TournamentCreateSitNGoResponse : ResponseHeader {
  // Not the join codes: too little cash is 4 here and 3 in TournamentJoinResponse, while 3 here is
  // ERROR_HOUSE_ADMIN, which is 9 there.
  enum {
    ERROR_PARAM = 1,
    ERROR_NOT_ENOUGH_TOURNAMENT_TICKET = 2,
    ERROR_HOUSE_ADMIN = 3,
    ERROR_NOT_ENOUGH_CASH = 4,
    ERROR_DB = 9999,
  };
  int seq = 0;
  RECORD_FIELDS(seq)
};
struct TournamentCreateSitNGo : Route<"Tournament/CreateSitNGo", TournamentCreateSitNGoResponse, kFullJson> {
  bool isANF = false;  // all-in or fold
  int houseSeq = 0, playerCount = 0, ticketType = 0;
  // Holds 0 to 255. A larger int wraps on assignment, so 300 would be sent as 44; check the range
  // before setting it.
  uint8_t ticketCost = 0;  // 0 when paid with coins
  Decimal joinCost;        // 0 when paid with tickets
  int lifeTimeMinute = 0, timeChipCount = 0;
  RECORD_FIELDS(isANF, houseSeq, playerCount, ticketType, ticketCost, joinCost, lifeTimeMinute, timeChipCount)
};

struct TournamentSitNGoOption {
  NAMED_ENUM(Kind, SitNGo, SitNGoANF);
  NAMED_ENUM(State, Enabled, Disabled);
  int seq = 0;
  Kind kind{};
  Decimal rake, guaranteeRake, agentPayback, buyIn;
  int blindType = 0, blindStartLevel = 0, levelUpInterval = 0;
  DateTime startTime, endTime;
  // With ordinary enum numbering, the default is the first name, so an option that was never
  // filled in reads as Enabled.
  State state{};
  RECORD_FIELDS(seq, kind, rake, guaranteeRake, agentPayback, buyIn, blindType, blindStartLevel, levelUpInterval,
                startTime, endTime, state)
};

struct TournamentGetListSitNGoResponse : ResponseHeader {
  std::vector<TournamentData> l, j_l;  // all, joined
  // The options travel with the tables, so one reply gives both the running games and the settings
  // for them.
  std::vector<TournamentSitNGoOption> option;
  RECORD_FIELDS(l, j_l, option)
};
struct TournamentGetListSitNGo : Route<"Tournament/GetListSitNGo", TournamentGetListSitNGoResponse> {
  int kind = 0;
  RECORD_FIELDS(kind)
};

struct TournamentPointHistory {
  std::string uid, tournamentName;
  int round = 0, season = 0, week = 0, ranking = 0, addPoint = 0;
  DateTime wrtime;
  int reEntryCount = 0, playerCount = 0;
  RECORD_FIELDS(uid, tournamentName, round, season, week, ranking, addPoint, wrtime, reEntryCount, playerCount)
};

struct GetTpHistoryResponse : ResponseHeader {
  std::vector<TournamentPointHistory> list;
  RECORD_FIELDS(list)
};
// Selects by season, week, hours and house together; all four start at 0 and are sent even when
// left unset.
struct GetTpHistoryRequest : Route<"Tournament/GetTpHistory", GetTpHistoryResponse> {
  int season = 0, week = 0, hours = 0, houseSeq = 0;
  RECORD_FIELDS(season, week, hours, houseSeq)
};

}  // namespace quellin
