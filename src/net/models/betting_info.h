#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/fields.h"

namespace quellin {

// The stakes of one ticket of the big wheel or the lotto machine.
struct BettingInfo {
  std::vector<int64_t> a_1;  // the stake on each number
  int b_2 = 0;               // b_N is the option chosen in a bet of kind N, a_N its stake
  int64_t a_2 = 0;
  int b_3 = 0;
  int64_t a_3 = 0;
  int b_4 = 0;
  int64_t a_4 = 0;
  RECORD_FIELDS(a_1, b_2, a_2, b_3, a_3, b_4, a_4)
};

// Such a ticket, once placed.
struct PlacedBet {
  std::string day;
  int round = 0;
  std::string amount1;  // the stakes on the numbers, between commas
  uint8_t bet2 = 0;
  int64_t amount2 = 0;
  uint8_t bet3 = 0;
  int64_t amount3 = 0;
  uint8_t bet4 = 0;
  int64_t amount4 = 0, reward = 0;
  DateTime wrtime;
  RECORD_FIELDS(day, round, amount1, bet2, amount2, bet3, amount3, bet4, amount4, reward, wrtime)
};

using BigWheelBet = PlacedBet;
using LottoMachineBet = PlacedBet;

}  // namespace quellin
