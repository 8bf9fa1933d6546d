#pragma once

#include <string>

#include "engine/base/decimal.h"
#include "engine/base/fields.h"

// What a hand earned one player besides chips. The result packets of all tables carry lists of these.
namespace quellin {

struct Exp {
  std::string nickname;
  int addExp = 0, oldExp = 0, newExp = 0, oldLevel = 0, newLevel = 0;
  int rewardGold = 0;  // for a new level
  RECORD_FIELDS(nickname, addExp, oldExp, newExp, oldLevel, newLevel, rewardGold)
};

struct MileageResult {
  std::string nickname;
  int64_t addMileage = 0;
  RECORD_FIELDS(nickname, addMileage)
};

struct PaybackResult {
  std::string nickname;
  Decimal addPayback;
  RECORD_FIELDS(nickname, addPayback)
};

struct PiggybankInfoReslut {
  std::string nickname;
  int level = 0;
  int64_t point = 0;
  RECORD_FIELDS(nickname, level, point)
};

}  // namespace quellin
