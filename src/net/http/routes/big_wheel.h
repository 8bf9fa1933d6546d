/*
 * Carries the rounds, draws and bets of the big wheel between client and server. A client asks for
 * the current round, places its bets, and later reads the draws and its own results. RECORD_FIELDS
 * gets nothing but the member names, so the short names are also the JSON keys and cannot be
 * changed for clarity alone.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/http/route.h"
#include "net/models/betting_info.h"

namespace quellin {

// One draw.
struct BigWheel {
  std::string day, time;
  int round = 0;
  uint8_t value = 0;  // the winning number
  std::string transactionKey;
  RECORD_FIELDS(day, time, round, value, transactionKey)
};

struct BigWheelBetRoundInfo {
  std::string d;             // day
  int r = 0, n = 0;          // round, winning number
  int64_t t_a = 0, w_a = 0;  // staked, won
  BigWheelBet b;
  RECORD_FIELDS(d, r, n, t_a, w_a, b)
};

struct BigWheelRoundInfoResponse : ResponseHeader {
  int r = 0;                    // round
  std::string d, t;             // of the draw in UTC: "yyyyMMdd", "HHmm"
  int c = 0;                    // the player's tickets
  // Empty when the answer has no earlier draw; test it before reading.
  std::optional<BigWheel> b_b;  // the previous draw
  RECORD_FIELDS(r, d, t, c, b_b)
};
struct BigWheelRoundInfo : Route<"BigWheel/RoundInfo", BigWheelRoundInfoResponse> {};

struct BigWheelHistoryResponse : ResponseHeader {
  std::vector<BigWheel> b_l;
  RECORD_FIELDS(b_l)
};
struct BigWheelHistory : Route<"BigWheel/History", BigWheelHistoryResponse> {
  int c = 0, p = 0;  // rows, page
  RECORD_FIELDS(c, p)
};

struct BigWheelBettingResponse : ResponseHeader {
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
  int c = 0;
  RECORD_FIELDS(g, r, d, c)
};

// The fields and their description come from BettingInfo. It is the first base, so
// BigWheelBetting{info} fills the request from a ready BettingInfo, while designated initialisers
// cannot reach the members of a base.
struct BigWheelBetting : BettingInfo, Route<"BigWheel/Betting", BigWheelBettingResponse> {};

struct BigWheelRoundHistoryResponse : ResponseHeader {
  std::vector<BigWheelBetRoundInfo> b_m_i_l;
  RECORD_FIELDS(b_m_i_l)
};
struct BigWheelBetRoundHistory : Route<"BigWheel/BetRoundHistory", BigWheelRoundHistoryResponse> {
  int c = 0;  // rows
  RECORD_FIELDS(c)
};

struct BigWheelBetHistoryResponse : ResponseHeader {
  std::optional<BigWheelBet> b_b;
  RECORD_FIELDS(b_b)
};
struct BigWheelBetHistory : Route<"BigWheel/BetHistory", BigWheelBetHistoryResponse> {
  std::string d;
  int r = 0;
  RECORD_FIELDS(d, r)
};

}  // namespace quellin
