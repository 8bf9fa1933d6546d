/*
 * Reads and writes the small text and bit notations of the slots, and holds no state, so calls
 * need no order. Names are cut at underscores and cell commands at colons, masks are unfolded into
 * sets of cells, and amounts are graded or shortened for display. Most readers answer malformed
 * text with an empty or zero value, while the cell reader throws.
 */
#include "slots/rules/slot_utils.h"

#include <algorithm>
#include <charconv>

#include "engine/base/errors.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"

namespace quellin {
namespace {

// The parts of a name between its underscores.
std::vector<std::string_view> NameParts(std::string_view name) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = name.find('_', start);
    // At the last part `end` is npos, and the oversized length is clipped to the rest of the name.
    // "W_01_1x4" gives "W", "01" and "1x4"; an empty name gives one empty part, so `parts[0]`
    // always exists.
    parts.push_back(name.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::string SlotUtils::CommandToSymbolName(std::string_view command) {
  // Without a colon the length is npos and the whole command is the name.
  return std::string(command.substr(0, command.find(':')));
}

std::string SlotUtils::CommandToCoord(std::string_view command) {
  const size_t colon = command.find(':');
  if (colon == std::string_view::npos) return {};
  const std::string_view rest = command.substr(colon + 1);
  return std::string(rest.substr(0, rest.find(':')));
}

std::string SlotUtils::CommandToSymbolNameKey(std::string_view name) {
  const std::vector<std::string_view> parts = NameParts(name);
  return parts.size() < 2 ? std::string(name) : fmt::format("{}_{}", parts[0], parts[1]);
}

std::string SlotUtils::CommandToBigsymbolKey(std::string_view name) {
  const std::vector<std::string_view> parts = NameParts(name);
  return parts.size() < 3 ? std::string() : std::string(parts[2]);
}

GridPos SlotUtils::BigsymbolKeyToCoords(std::string_view key) {
  const size_t x = key.find('x');
  if (x == std::string_view::npos) return {};
  const auto width = TryParse<int>(key.substr(0, x));
  const auto height = TryParse<int>(key.substr(x + 1));
  // Both numbers must parse; a size with one good half still gives (0, 0).
  return width && height ? GridPos{*width, *height} : GridPos{};
}

GridPos SlotUtils::StringToCoords(std::string_view coord) {
  std::string text;
  // Braces are dropped wherever they stand, so "2,1" reads the same as "{2,1}".
  for (const char c : coord) {
    if (c != '{' && c != '}') text += c;
  }
  const size_t comma = text.find(',');
  const auto x = comma == std::string::npos ? std::nullopt : TryParse<int>(std::string_view(text).substr(0, comma));
  const auto y = comma == std::string::npos ? std::nullopt : TryParse<int>(std::string_view(text).substr(comma + 1));
  if (!x || !y) throw DataError(fmt::format("\"{}\" is no cell", coord));
  return {*x, *y};
}

std::string SlotUtils::CoordToString(GridPos coord) { return fmt::format("{{{},{}}}", coord.x, coord.y); }

int SlotUtils::CommandToSymbolIndex(std::string_view name) {
  const size_t underscore = name.find('_');
  if (underscore == std::string_view::npos) return 0;
  // Ends at the second underscore or at the end of the name, so "H_03_1x2" also gives "03", read
  // as 3.
  const std::string_view number = name.substr(underscore + 1, name.find('_', underscore + 1) - underscore - 1);
  return ParseNumber<int>(number).value_or(0);
}

std::set<GridPos> SlotUtils::BitToPosSymbol(const std::vector<int>& positions) {
  std::set<GridPos> cells;
  for (int x = 0; x < std::ssize(positions); ++x) {
    // Bits 0 to 30 are read, leaving out the sign bit. A mask of 5 on reel 2 gives the cells (2,
    // 0) and (2, 2).
    for (int y = 0; y < 31; ++y) {
      if ((positions[x] >> y) & 1) cells.insert({x, y});
    }
  }
  return cells;
}

std::set<GridPos> SlotUtils::BitToPosSymbol(const std::vector<HitLines>& hitlines) {
  std::set<GridPos> cells;
  // A cell that several wins share is kept once, as the set refuses the duplicate.
  for (const HitLines& hit : hitlines) cells.merge(BitToPosSymbol(hit.hitPos));
  return cells;
}

std::set<GridPos> SlotUtils::BitToPosSymbol(const std::vector<ConvertInfo>& convertInfos) {
  std::set<GridPos> cells;
  for (const ConvertInfo& info : convertInfos) cells.merge(BitToPosSymbol(info.convertPos));
  return cells;
}

eWinType SlotUtils::GetWinType(Decimal totalBet, Decimal winMoneySum) {
  // The highest threshold is tested first, since a win that passes it passes the lower ones too.
  // With a bet of 100, 299 is Normal, 300 Bigwin, 600 Megawin and 1,000 Ultrawin.
  if (winMoneySum >= totalBet * 10) return eWinType::Ultrawin;
  if (winMoneySum >= totalBet * 6) return eWinType::Megawin;
  if (winMoneySum >= totalBet * 3) return eWinType::Bigwin;
  return eWinType::Normal;
}

std::string SlotUtils::ConvertToStringKMB(Decimal value) {
  static constexpr std::pair<int64_t, const char*> kUnits[] = {{1'000'000'000, "B"}, {1'000'000, "M"}, {1'000, "K"}};
  for (const auto& [divisor, suffix] : kUnits) {
    // Cut before formatting, so that rounding cannot lift the figure: 999,999 becomes 999.9 and
    // reads "999.9K", not "1,000K".
    if (value >= divisor) return Format("#,0.#", (value / divisor).Truncate(1)) + suffix;
  }
  return Format(BalanceFormat, value);
}

Color SlotUtils::GetHexToColor(std::string_view hex) {
  std::string digits(hex);
  for (const std::string_view mark : {"0x", "#"}) {
    for (size_t found; (found = digits.find(mark)) != std::string::npos;) digits.erase(found, mark.size());
  }
  const auto channel = [&](size_t at) {
    unsigned value = 0;
    // A channel whose two digits are not there stays 0, so "FF80" gives red 1, green 128/255 and
    // blue 0. Alpha is read only from exactly eight digits.
    if (digits.size() >= at + 2) std::from_chars(digits.data() + at, digits.data() + at + 2, value, 16);
    return static_cast<float>(value) / 255;
  };
  return {channel(0), channel(2), channel(4), digits.size() == 8 ? channel(6) : 1.f};
}

std::vector<std::vector<std::string>> SlotUtils::PrettyStrips(const std::vector<std::vector<std::string>>& rows,
                                                              bool isEmpty) {
  size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.size());
  std::vector<std::vector<std::string>> reels(width);
  for (size_t c = 0; c < width; ++c) {
    for (const auto& row : rows) {
      // Rows may differ in length, and a short one adds nothing to the reels beyond it. Left-out
      // entries close up the reel, so its indices then no longer match the rows.
      if (row.size() > c && (isEmpty || !row[c].empty())) reels[c].push_back(row[c]);
    }
    // The last row comes to index 0, in keeping with cells that count rows from the bottom.
    std::ranges::reverse(reels[c]);
  }
  return reels;
}

}  // namespace quellin
