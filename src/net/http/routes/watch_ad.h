#pragma once

#include "net/http/route.h"

namespace quellin {

struct WatchADData {
  NAMED_ENUM(KIND, MAIN, PURCHASE, BANKRUPTCY);

  struct WatchADRewardResponse : ResponseHeader {
    enum { ERROR_DB = 1, ERROR_CANT_RECEIVE = 2 };
    int64_t r_s = 0, n_s = 0;  // gold: this reward and the next
    DateTime n_t;              // of the next
    int c = 0;
    RECORD_FIELDS(r_s, n_s, n_t, c)
  };
  struct WatchADReward : Route<"WatchAD/Reward", WatchADRewardResponse> {
    KIND Kind = KIND::MAIN;
    RECORD_FIELDS(Kind)
  };
};

}  // namespace quellin
