#pragma once

#include <string_view>
#include <vector>

#include "engine/base/math.h"

// Mines' board: 25 cells, addressed on the wire by (x, y) from 1 to 5 or by the index (x - 1) * 5 + (y - 1).
namespace quellin::Mines {

inline constexpr int kWindowCellCount = 25;
inline constexpr int kWindowSide = 5;

constexpr int CellIndex(Vec2i coord) { return (coord.x - 1) * kWindowSide + (coord.y - 1); }
constexpr Vec2i CellCoord(int index) { return {index / kWindowSide + 1, index % kWindowSide + 1}; }
constexpr bool IsOnBoard(Vec2i coord) {
  return coord.x >= 1 && coord.x <= kWindowSide && coord.y >= 1 && coord.y <= kWindowSide;
}

// The mines of a board in the order drawn: picks by removal over the cell numbers 0 to 24, eight from each of the
// hashes of server hash + client hash + 0, 1 and 2. Cell number e lies at (e mod 5 + 1, 5 - e div 5), which is not
// its board index. At most 24.
std::vector<Vec2i> MinePositions(std::string_view serverHash, std::string_view clientHash, int minesCount);

// The same as 25 flags by board index.
std::vector<bool> MineFlags(std::string_view serverHash, std::string_view clientHash, int minesCount);

}  // namespace quellin::Mines
