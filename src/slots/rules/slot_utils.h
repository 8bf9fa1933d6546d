#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/decimal.h"
#include "slots/rules/slot_protocol.h"

namespace quellin {

// The slot notation that needs no scene: symbol names, cell masks and win sizes.
struct SlotUtils {
  // The number after the first "_": "H_03" gives 3, "W" 0.
  static int CommandToSymbolIndex(std::string_view name);
  // Cells (x, y) for every entry x and every bit y that it sets.
  static std::set<GridPos> BitToPosSymbol(const std::vector<int>& positions);
  static std::set<GridPos> BitToPosSymbol(const std::vector<HitLines>& hitlines);
  static std::set<GridPos> BitToPosSymbol(const std::vector<ConvertInfo>& convertInfos);
  // From 3, 6 and 10 bets on.
  static eWinType GetWinType(Decimal totalBet, Decimal winMoneySum);
  // Rows to reels: reel c holds entry c of every row, from the last row to the first. Without `isEmpty`, empty
  // entries are left out.
  static std::vector<std::vector<std::string>> PrettyStrips(const std::vector<std::vector<std::string>>& rows,
                                                            bool isEmpty);
};

inline bool Contains(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

}  // namespace quellin
