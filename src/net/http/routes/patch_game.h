#pragma once

#include <string>
#include <vector>

#include "net/http/route.h"

// The ranking of the start-up screen's card game. A `level` is a `MiniGameMode`.
namespace quellin::PatchGame {

struct Record {
  std::string nickname;
  float time = 0;  // seconds
  RECORD_FIELDS(nickname, time)
};

struct Ranking : ResponseHeader {
  enum { ERROR_NAME_LENGTH = 1, ERROR_NAME_REFUSED = 2 };
  std::vector<Record> records;  // fastest first
  RECORD_FIELDS(records)
};

struct RankingList : Route<"PatchGame/GetRankingList", Ranking, kOpen> {
  int level = 0;
  RECORD_FIELDS(level)
};

struct MiniGameRecordHandle : Route<"PatchGame/SaveRecord", Ranking, kOpen> {
  int level = 0;
  std::string nickname;
  float time = 0;
  RECORD_FIELDS(level, nickname, time)
};

}  // namespace quellin::PatchGame
