/*
 * Derives a mine board from the two hashes: MinePositions draws cell numbers without repeats, and
 * MineFlags turns the drawn coordinates into flags by board index.
 */
#include "instant/mines/mines_rules.h"

#include <string>

#include "instant/common/provably_fair.h"

namespace quellin::Mines {
namespace {

constexpr int kGroupsPerHash = 8;
constexpr int kMostMines = kWindowCellCount - 1;

}  // namespace

std::vector<Vec2i> MinePositions(std::string_view serverHash, std::string_view clientHash, int minesCount) {
  std::vector<int> left;
  for (int e = 0; e < kWindowCellCount; ++e) left.push_back(e);
  std::vector<uint8_t> bytes;
  std::vector<Vec2i> mines;
  for (int draw = 0; draw < kMostMines; ++draw) {
    if (draw % kGroupsPerHash == 0) {
      const std::string key = std::string(serverHash) + std::string(clientHash) + std::to_string(draw / kGroupsPerHash);
      bytes = ProvablyFair::HashToBytes(ProvablyFair::MakeSHA256(key));
    }
    const double fraction = ProvablyFair::HashFraction(bytes, draw % kGroupsPerHash);
    const size_t index = ProvablyFair::PickIndex(fraction, left.size());
    const int e = left[index];
    // Erasing keeps the remaining numbers ascending, and the next pick indexes into that order;
    // swapping with the last element would yield another board.
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
    // Cell number 7 gives (7 mod 5 + 1, 5 - 1) = (3, 4), which CellIndex maps to 13.
    mines.emplace_back(e % kWindowSide + 1, kWindowSide - e / kWindowSide);
    if (std::ssize(mines) == minesCount) break;
  }
  return mines;
}

std::vector<bool> MineFlags(std::string_view serverHash, std::string_view clientHash, int minesCount) {
  std::vector<bool> flags(kWindowCellCount, false);
  for (const Vec2i& mine : MinePositions(serverHash, clientHash, minesCount)) flags[CellIndex(mine)] = true;
  return flags;
}

}  // namespace quellin::Mines
