/*
 * Converts a shoe's history into flag records, and single values to and from their characters,
 * through one table in which a character's position is its value.
 */
#include "tables/baccarat/roads/simple64.h"

namespace quellin::Simple64 {
namespace {

constexpr std::string_view data = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

int ToByte(std::string_view character) {
  const size_t at = data.find(character);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string ToSimple64(int value) { return value >= 0 && value < std::ssize(data) ? std::string(1, data[value]) : ""; }

std::vector<std::string> GetHistory(std::optional<std::string_view> history) {
  std::vector<std::string> records;
  if (!history) return records;
  records.reserve(history->size());
  for (const char hand : *history) {
    const int value = ToByte(std::string_view(&hand, 1));
    std::string record;
    // The highest flag comes first, as SetData expects: 'Q' is 16 and gives "10000", a player win.
    // 'w' is 48 and gives the same, since 32 is not tested.
    for (const int bit : {16, 8, 4, 2, 1}) record += (value & bit) ? '1' : '0';
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace quellin::Simple64
