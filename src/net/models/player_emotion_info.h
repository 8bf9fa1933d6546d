#pragma once

#include <string>

#include "engine/base/fields.h"

namespace quellin {

struct LimitedEmotionItem {
  int id = 0;
  std::string endTime;
  RECORD_FIELDS(id, endTime)
};

// A player's emotions by kind, each a list of numbers between commas: ids where the record tells what is owned, indexes
// within the kind where it tells what is equipped.
struct PlayerEmotionInfo {
  std::string we, wi, wr;      // world: act, idle, run
  std::string te, ti, tw, tl;  // table: act, idle, win, lose
  std::string tbb, tbbl, tbh;  // betting: baccarat, blackjack, hold'em
  std::string tsb, tsh;        // squeezing: baccarat, hold'em
  std::string ts, tex;         // sitting down, leaving
  RECORD_FIELDS(we, wi, wr, te, ti, tw, tl, tbb, tbbl, tbh, tsb, tsh, ts, tex)

  // What is equipped when the server says nothing.
  static PlayerEmotionInfo GetDefault() {
    return {"0", "0", "0", "", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
  }
};

}  // namespace quellin
