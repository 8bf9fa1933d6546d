/*
 * Declares the lottery calls, which cover two separate kinds of play: tickets on three chosen
 * numbers, and machine bets built on BettingInfo. Each kind has its own betting call, a history by
 * round and a history for one round. LottoRoundInfo serves both, giving the current round with the
 * player's count of each. The betting replies bring back the remaining balance, so the caller can
 * refresh it without a further request.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/http/route.h"
#include "net/models/betting_info.h"

namespace quellin {

// One draw.
struct Lotto {
  std::string day, time;
  int round = 0, value1 = 0, value2 = 0, value3 = 0;
  int64_t accmulateAmount = 0;
  int winCount = 0;
  std::string transactionKey;
  RECORD_FIELDS(day, time, round, value1, value2, value3, accmulateAmount, winCount, transactionKey)
};

// One ticket.
struct LottoBet {
  std::string day;
  int round = 0;
  // Eight bits hold 0 to 255, while the betting request sends its numbers as int, so convert with
  // care when comparing the two.
  uint8_t bet1 = 0, bet2 = 0, bet3 = 0;
  int64_t reward = 0;
  DateTime wrtime;
  RECORD_FIELDS(day, round, bet1, bet2, bet3, reward, wrtime)
};

struct LottoTicketBetRoundInfo {
  Lotto l;
  std::vector<LottoBet> b_l;
  RECORD_FIELDS(l, b_l)
};

struct LottoBetRoundInfo {
  int r = 0;                 // round
  // A vector here, where Lotto has three named values, so check its size before reading a number
  // by position.
  std::vector<int> n;        // the drawn numbers
  int64_t t_a = 0, w_a = 0;  // accumulated, won
  LottoMachineBet b;
  RECORD_FIELDS(r, n, t_a, w_a, b)
};

struct LottoRoundInfoResponse : ResponseHeader {
  int r = 0;                 // round
  // Both strings are needed for the moment of the draw: "0905" is 09:05 UTC on the day in d.
  // Convert the two together, since the local day can differ from d.
  std::string d, t;          // of the draw in UTC: "yyyyMMdd", "HHmm"
  int64_t t_a = 0;           // accumulated
  int c = 0, m_c = 0;        // the player's tickets and machine bets
  std::vector<Lotto> b_l_l;  // the draws before it
  RECORD_FIELDS(r, d, t, t_a, c, m_c, b_l_l)
};
struct LottoRoundInfo : Route<"Lotto/RoundInfo", LottoRoundInfoResponse> {};

struct LottoHistoryResponse : ResponseHeader {
  std::vector<Lotto> l_l;
  RECORD_FIELDS(l_l)
};
// Both fields start at 0, so the caller has to set the number of rounds.
struct LottoHistory : Route<"Lotto/History", LottoHistoryResponse> {
  int c = 0, p = 0;  // rounds, page
  RECORD_FIELDS(c, p)
};

struct LottoBetRoundHistoryResponse : ResponseHeader {
  std::vector<LottoTicketBetRoundInfo> r_i_l;
  RECORD_FIELDS(r_i_l)
};
struct LottoBetRoundHistory : Route<"Lotto/BetRoundHistory", LottoBetRoundHistoryResponse> {
  int c = 0;  // rounds
  RECORD_FIELDS(c)
};

struct LottoBettingResponse : ResponseHeader {
  // Codes 1 to 5 match those of the machine bet, but 6 exists only here.
  enum {
    ERROR_NOT_ENOUGH_GOLD = 1,
    ERROR_PARAM = 2,
    ERROR_LIST_TICKET = 3,
    ERROR_SETTLE_TIME = 4,
    ERROR_DB = 5,
    ERROR_INGAME_MIN_BET = 6,
  };
  int64_t g = 0;  // gold left
  int t = 0;      // coupons left
  int r = 0;
  std::string d;
  int t_c = 0;  // tickets bought
  RECORD_FIELDS(g, t, r, d, t_c)
};
struct LottoBetting : Route<"Lotto/Betting", LottoBettingResponse> {
  // Starts at 1, unlike the counts in the history requests, so an untouched request buys one
  // ticket. The three numbers start at 0 and have to be filled in.
  int c = 1;                   // tickets
  int b1 = 0, b2 = 0, b3 = 0;  // the chosen numbers
  bool isTicket = false;       // paid with coupons instead of gold
  RECORD_FIELDS(c, b1, b2, b3, isTicket)
};

struct LottoBetHistoryResponse : ResponseHeader {
  std::vector<LottoBet> l_b_l;
  RECORD_FIELDS(l_b_l)
};
struct LottoBetHistory : Route<"Lotto/BetHistory", LottoBetHistoryResponse> {
  int r = 0;
  std::string d;
  RECORD_FIELDS(r, d)
};

struct LottoMachineBettingResponse : ResponseHeader {
  enum {
    ERROR_NOT_ENOUGH_GOLD = 1,
    ERROR_PARAM = 2,
    ERROR_LIST_TICKET = 3,
    ERROR_SETTLE_TIME = 4,
    ERROR_DB = 5,
  };
  int64_t g = 0;  // gold left
  int r = 0;
  std::string d;
  int c = 0;  // bets placed
  RECORD_FIELDS(g, r, d, c)
};

// Adds no fields of its own: the bet comes from BettingInfo and the path and reply from Route.
struct LottoMachineBetting : BettingInfo, Route<"Lotto/MachineBetting", LottoMachineBettingResponse> {};

struct LottoMachineBettingRoundHistoryResponse : ResponseHeader {
  std::vector<LottoBetRoundInfo> l_m_i_l;
  RECORD_FIELDS(l_m_i_l)
};
struct LottoMachineBettingRoundHistory
    : Route<"Lotto/MachineBettingRoundHistory", LottoMachineBettingRoundHistoryResponse> {
  int c = 0;  // rounds
  RECORD_FIELDS(c)
};

// Holds at most one bet, unlike the ticket history with its list, and is empty when the reply
// brings none.
struct LottoMachineBettingHistoryResponse : ResponseHeader {
  std::optional<LottoMachineBet> l_m_b;
  RECORD_FIELDS(l_m_b)
};
struct LottoMachineBettingHistory : Route<"Lotto/MachineBettingHistory", LottoMachineBettingHistoryResponse> {
  int r = 0;
  RECORD_FIELDS(r)
};

}  // namespace quellin
