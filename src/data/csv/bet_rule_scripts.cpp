/*
 * Finds bet levels, hold'em rules and pre-flop odds in lists of rows. The hold'em look-ups search
 * a list that stays empty until ChangeDataList fills it, and they hand out copies; the baccarat
 * and blackjack ones point into the table's own rows. The odds take their row from the player
 * count and the first card, and their column from the second card.
 */
#include "data/csv/bet_rule_scripts.h"

#include <algorithm>

#include <fmt/format.h>

namespace quellin {
namespace {

template <class Rule>
ChipValues ChipsOf(const std::vector<Rule>& rules, int id) {
  const Rule* rule = FirstRow(rules, [&](const Rule& row) { return row.id == id; });
  if (!rule) throw DataError(fmt::format("there is no bet rule {}", id));
  return {rule->chip1, rule->chip2, rule->chip3, rule->chip4, rule->chip5};
}

std::optional<BetRule2ScriptData> CopyOf(const BetRule2ScriptData* rule) {
  return rule ? std::optional(*rule) : std::nullopt;
}

// Cards 1 to 13, 14 to 26 and so on give ranks 1 to 13: card 27 gives 26 % 13 + 1 = 1.
int GetCardDigit(uint8_t card) { return (card - 1) % PreFlopOddsData::CARD_MAX + 1; }

}  // namespace

const BetRule1ScriptData* BetRule1Script::GET(int level, int type) const {
  return First([&](const auto& row) { return row.level == level && row.type == type; });
}

std::vector<const BetRule1ScriptData*> BetRule1Script::GetTypeList(int type) const {
  return Where([&](const auto& row) { return row.type == type; });
}

ChipValues BetRule1Script::GetChipsByID(int id) const { return ChipsOf(GetList(), id); }

std::optional<BetRule2ScriptData> BetRule2Script::GET(int id) const {
  return CopyOf(FirstRow(m_dataList, [&](const auto& row) { return row.id == id; }));
}

std::optional<BetRule2ScriptData> BetRule2Script::GET(int level, int type) const {
  return CopyOf(FirstRow(m_dataList, [&](const auto& row) { return row.level == level && row.type == type; }));
}

ChipValues BetRule2Script::GetChipsByID(int id) const { return ChipsOf(m_dataList, id); }

std::vector<BetRule2ScriptData> BetRule2Script::GetTypeList(int type) const { return GetRoomList(type); }

std::vector<BetRule2ScriptData> BetRule2Script::GetRoomList(int type, std::optional<int> people) const {
  std::vector<BetRule2ScriptData> rules = m_dataList;
  // Without `people` the second test is off, so rules for any number of seats stay.
  std::erase_if(rules, [&](const auto& row) { return row.type != type || (people && row.people != people); });
  return rules;
}

void PreFlopOddsData::Describe(Fields& fields) {
  // Binds c1 to c13 to elements 0 to 12, so the reversed list below still puts each rank in its
  // own slot.
  auto& [c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13] = oddsList;
  OPTIONAL_FIELDS(OneSide, c13, c12, c11, c10, c9, c8, c7, c6, c5, c4, c3, c2, c1);
}

float PreFlopOdds::Odds(int playerCount, std::span<const uint8_t> holeCards) const {
  // Card 0 has rank 0, since -1 % 13 is -1, so as the second card it would index oddsList at -1.
  if (holeCards.size() < 2 || holeCards[1] == 0) return 0;
  const PreFlopOddsData* row = Find(fmt::format("{}_{}", playerCount, GetCardDigit(holeCards[0])));
  return row ? row->oddsList[GetCardDigit(holeCards[1]) - 1] : 0;
}

}  // namespace quellin
