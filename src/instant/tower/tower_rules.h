#pragma once

#include <string_view>
#include <vector>

#include "engine/base/enum.h"
#include "engine/base/math.h"

// Tower's boards: nine rows, each with a few cells of which some are safe, as the difficulty says.
namespace quellin::Tower {

NAMED_ENUM(eGameType, Easy, Medium, Hard, Expert, Master);

inline constexpr int kTowerRowCount = 9;

// The shape of every row of a board.
struct TypeInfo {
  int size = 3;       // cells
  int safeCount = 2;  // the others are traps

  friend bool operator==(const TypeInfo&, const TypeInfo&) = default;
};

// A difficulty outside the list gets the medium shape.
TypeInfo GameTypeSize(eGameType type);

// The traps of row `y` as (column, y), columns ascending: the safe cells are picked by removal from the hash of the
// server hash, the client hash and the row number.
std::vector<Vec2i> RowTraps(std::string_view serverHash, std::string_view clientHash, int y, eGameType type);

// Every row's traps as flags, row-major: index y * size + x.
std::vector<bool> BoardTraps(std::string_view serverHash, std::string_view clientHash, eGameType type);

}  // namespace quellin::Tower
