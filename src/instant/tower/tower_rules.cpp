/*
 * Derives a board from the two hashes, the row number and the difficulty alone, so equal inputs
 * give equal traps wherever they are computed. BoardTraps collects RowTraps over the rows, and
 * both take the row's width from GameTypeSize.
 */
#include "instant/tower/tower_rules.h"

#include <string>

#include "instant/common/provably_fair.h"

namespace quellin::Tower {

TypeInfo GameTypeSize(eGameType type) {
  switch (type) {
    case eGameType::Easy:
      return {4, 3};
    case eGameType::Medium:
      return {3, 2};
    case eGameType::Hard:
      return {2, 1};
    case eGameType::Expert:
      return {3, 1};
    case eGameType::Master:
      return {4, 1};
  }
  return {3, 2};
}

std::vector<Vec2i> RowTraps(std::string_view serverHash, std::string_view clientHash, int y, eGameType type) {
  const TypeInfo shape = GameTypeSize(type);
  std::vector<int> left;
  for (int x = 0; x < shape.size; ++x) left.push_back(x);
  const std::vector<uint8_t> bytes = ProvablyFair::HashToBytes(
      ProvablyFair::MakeSHA256(std::string(serverHash) + std::string(clientHash) + std::to_string(y)));
  // The removed columns are the safe ones and what remains is the traps. On Easy, indexes 1, 1, 0
  // turn 0 1 2 3 into 0 2 3, then 0 3, then 3, so column 3 is the trap. Each index counts within
  // the shrunken list, so the order of removal matters.
  for (int pick = 0; pick < shape.safeCount && !left.empty(); ++pick) {
    const size_t index = ProvablyFair::PickIndex(ProvablyFair::HashFraction(bytes, pick), left.size());
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
  }
  std::vector<Vec2i> traps;
  for (const int x : left) traps.emplace_back(x, y);
  return traps;
}

std::vector<bool> BoardTraps(std::string_view serverHash, std::string_view clientHash, eGameType type) {
  const int size = GameTypeSize(type).size;
  std::vector<bool> result(static_cast<size_t>(size * kTowerRowCount), false);
  for (int y = 0; y < kTowerRowCount; ++y) {
    for (const Vec2i& trap : RowTraps(serverHash, clientHash, y, type))
      result[static_cast<size_t>(y * size + trap.x)] = true;
  }
  return result;
}

}  // namespace quellin::Tower
