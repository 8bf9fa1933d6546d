#pragma once

#include "data/csv/bet_rule_scripts.h"

namespace quellin {

struct TournamentBlindScriptData {
  int id = 0;
  int type = 0;  // the blind structure
  int level = 0;
  Decimal bb, sb, ante;
  int expLevel = 0;
  Decimal chip1;

  RECORD_FIELDS(id, type, level, bb, sb, ante, expLevel, chip1)
  int GetKey() const { return id; }
};

// A look-up that two rows would answer throws DataError.
class TournamentBlindScript final : public Script_MapData<int, TournamentBlindScriptData> {
 public:
  using Script_MapData::GET;
  const TournamentBlindScriptData* GET(int type, int level) const;
  const TournamentBlindScriptData* GET_NEXT(int type, int level) const { return GET(type, level + 1); }
  std::vector<const TournamentBlindScriptData*> GET_TYPE_ALL(int type) const;
  const TournamentBlindScriptData* GET_LAST(int type) const;
  // Throws DataError for an unknown level.
  ChipValues GET_CHIPS_LIST(int type, int level) const;
  // Null, and logged, when no level has that big blind.
  const TournamentBlindScriptData* GET_BY_BB(int type, Decimal bb) const;

 private:
  const TournamentBlindScriptData* Only(FunctionRef<bool(const TournamentBlindScriptData&)> test) const;
};

struct TournamentTicketScriptData {
  uint8_t Id = 0;
  // The price in each coin.
  Decimal USDT, GOLD, SILVER;
  int64_t MaxAmount = 0;

  RECORD_FIELDS(Id, USDT, GOLD, SILVER, MaxAmount)
  int GetKey() const { return Id; }
};

class TournamentTicketScript final : public Script_MapData<int, TournamentTicketScriptData> {};

}  // namespace quellin
