/*
 * Looks up the levels of a blind structure by scanning the rows. Searches for a single level go
 * through Only, which refuses an ambiguous table instead of picking a row, so they can throw as
 * well as return null. The other look-ups follow file order.
 */
#include "data/csv/tournament_scripts.h"

#include "core/debug.h"

namespace quellin {

const TournamentBlindScriptData* TournamentBlindScript::GET(int type, int level) const {
  return Only([&](const auto& row) { return row.type == type && row.level == level; });
}

std::vector<const TournamentBlindScriptData*> TournamentBlindScript::GET_TYPE_ALL(int type) const {
  return Where([&](const auto& row) { return row.type == type; });
}

const TournamentBlindScriptData* TournamentBlindScript::GET_LAST(int type) const {
  const auto levels = GET_TYPE_ALL(type);
  // The last row in the file, which is the highest level only if the file lists levels in rising
  // order.
  return levels.empty() ? nullptr : levels.back();
}

ChipValues TournamentBlindScript::GET_CHIPS_LIST(int type, int level) const {
  const TournamentBlindScriptData* row = GET(type, level);
  if (!row) throw DataError(fmt::format("the blind structure {} has no level {}", type, level));
  // A chip1 of 25 gives 25, 125, 250, 1250 and 2500.
  return {row->chip1, row->chip1 * 5, row->chip1 * 10, row->chip1 * 50, row->chip1 * 100};
}

const TournamentBlindScriptData* TournamentBlindScript::GET_BY_BB(int type, Decimal bb) const {
  // The big blind must be unique within a structure: two levels that share it throw here.
  const TournamentBlindScriptData* level = Only([&](const auto& row) { return row.type == type && row.bb == bb; });
  if (!level) Debug::LogError("Not Found Blind Level Type {} , BB {}", type, bb);
  return level;
}

const TournamentBlindScriptData* TournamentBlindScript::Only(
    FunctionRef<bool(const TournamentBlindScriptData&)> test) const {
  // Collects all matches rather than stopping at the first, since a clash shows only with the
  // second.
  const auto rows = Where(test);
  if (rows.size() > 1) throw DataError(fmt::format("the blind rows {} and {} clash", rows[0]->id, rows[1]->id));
  return rows.empty() ? nullptr : rows.front();
}

}  // namespace quellin
