/*
 * Declares the request for the betting rules of one house.
 */
#pragma once

#include <vector>

#include "data/csv/bet_rule_scripts.h"
#include "net/http/route.h"

namespace quellin {

struct GameRuleListResponse : ResponseHeader {
  std::vector<BetRule2ScriptData> list;
  // Counts and levels are separate vectors and nothing here keeps their lengths equal, so compare
  // the sizes before pairing them by index.
  std::vector<int> tableCnt, tableLv;    // tables, and their betting levels
  std::vector<int> personCnt, personLv;  // players, likewise
  RECORD_FIELDS(list, tableCnt, tableLv, personCnt, personLv)
};
struct GameRuleListRequest : Route<"GameServerData/GetGameRuleList", GameRuleListResponse, kFullJson> {
  int houseSeq = 0;
  RECORD_FIELDS(houseSeq)
};

}  // namespace quellin
