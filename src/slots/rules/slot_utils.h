#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/decimal.h"
#include "engine/base/math.h"
#include "engine/base/strings.h"
#include "slots/rules/slot_protocol.h"

namespace quellin {

// The slot notation that needs no scene: symbol names, cell masks and win sizes.
struct SlotUtils {
  // Every amount a machine and the slot lobby show: whole points, grouped, a fraction rounded half away from zero
  // ("19,973.67" reads "19,974"); only the text rounds, the wallet keeps the cents.
  static constexpr std::string_view BalanceFormat = "N0";

  // A cell command is a symbol name, and for a cell of a big symbol ":" and the anchor cell: "W_02:{4,0}".
  static std::string CommandToSymbolName(std::string_view command);
  // "{4,0}" of "W_02:{4,0}"; empty without a ":".
  static std::string CommandToCoord(std::string_view command);
  // "W_01" of "W_01_1x4".
  static std::string CommandToSymbolNameKey(std::string_view name);
  // "1x4" of "W_01_1x4"; empty with fewer than three parts.
  static std::string CommandToBigsymbolKey(std::string_view name);
  // (reels, rows) of "1x4"; (0, 0) for text that is no size.
  static GridPos BigsymbolKeyToCoords(std::string_view key);
  // (2, 1) of "{2,1}"; throws DataError for text that is no coordinate.
  static GridPos StringToCoords(std::string_view coord);
  static std::string CoordToString(GridPos coord);
  // The place on a strip of `length` that `index` comes to when the strip wraps round, in both directions; 0 for an
  // empty strip.
  static int WrapIndex(int index, int length) { return length == 0 ? 0 : (index % length + length) % length; }
  // The number after the first "_": "H_03" gives 3, "W" 0.
  static int CommandToSymbolIndex(std::string_view name);
  // Cells (x, y) for every entry x and every bit y that it sets.
  static std::set<GridPos> BitToPosSymbol(const std::vector<int>& positions);
  static std::set<GridPos> BitToPosSymbol(const std::vector<HitLines>& hitlines);
  static std::set<GridPos> BitToPosSymbol(const std::vector<ConvertInfo>& convertInfos);
  // From 3, 6 and 10 bets on.
  static eWinType GetWinType(Decimal totalBet, Decimal winMoneySum);
  // 1,500 gives "1.5K", 1,259,999 "1.2M", 999 "999", 5.51 "5.51": one decimal at most, cut towards zero, from a
  // thousand on.
  static std::string ConvertToStringKMB(Decimal value);
  // "#FF800040", or "0xFF8000" with an alpha of 255.
  static Color GetHexToColor(std::string_view hex);
  // Rows to reels: reel c holds entry c of every row, from the last row to the first. Without `isEmpty`, empty
  // entries are left out.
  static std::vector<std::vector<std::string>> PrettyStrips(const std::vector<std::vector<std::string>>& rows,
                                                            bool isEmpty);
};

}  // namespace quellin
