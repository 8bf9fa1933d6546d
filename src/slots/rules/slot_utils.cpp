#include "slots/rules/slot_utils.h"

#include <algorithm>
#include <charconv>

namespace quellin {

int SlotUtils::CommandToSymbolIndex(std::string_view name) {
  const size_t underscore = name.find('_');
  if (underscore == std::string_view::npos) return 0;
  const std::string_view number = name.substr(underscore + 1, name.find('_', underscore + 1) - underscore - 1);
  int index = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
  return error == std::errc() && end == number.data() + number.size() ? index : 0;
}

std::set<GridPos> SlotUtils::BitToPosSymbol(const std::vector<int>& positions) {
  std::set<GridPos> cells;
  for (int x = 0; x < static_cast<int>(positions.size()); ++x) {
    for (int y = 0; y < 31; ++y) {
      if ((positions[x] >> y) & 1) cells.insert({x, y});
    }
  }
  return cells;
}

std::set<GridPos> SlotUtils::BitToPosSymbol(const std::vector<HitLines>& hitlines) {
  std::set<GridPos> cells;
  for (const HitLines& hit : hitlines) cells.merge(BitToPosSymbol(hit.hitPos));
  return cells;
}

std::set<GridPos> SlotUtils::BitToPosSymbol(const std::vector<ConvertInfo>& convertInfos) {
  std::set<GridPos> cells;
  for (const ConvertInfo& info : convertInfos) cells.merge(BitToPosSymbol(info.convertPos));
  return cells;
}

eWinType SlotUtils::GetWinType(Decimal totalBet, Decimal winMoneySum) {
  if (winMoneySum >= totalBet * 10) return eWinType::Ultrawin;
  if (winMoneySum >= totalBet * 6) return eWinType::Megawin;
  if (winMoneySum >= totalBet * 3) return eWinType::Bigwin;
  return eWinType::Normal;
}

std::vector<std::vector<std::string>> SlotUtils::PrettyStrips(const std::vector<std::vector<std::string>>& rows,
                                                              bool isEmpty) {
  size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.size());
  std::vector<std::vector<std::string>> reels(width);
  for (size_t c = 0; c < width; ++c) {
    for (const auto& row : rows) {
      if (row.size() > c && (isEmpty || !row[c].empty())) reels[c].push_back(row[c]);
    }
    std::ranges::reverse(reels[c]);
  }
  return reels;
}

}  // namespace quellin
