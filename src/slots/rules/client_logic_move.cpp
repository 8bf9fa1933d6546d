/*
 * Moves marked symbols by one cell per spin in two stages. CheckMove scans the current window,
 * keeps the targets in _prevMove and counts the run in respinTotalCount. MakeStrips then writes
 * those targets into the following window and empties _prevMove.
 */
#include "slots/rules/client_logic_move.h"

#include <algorithm>

#include "slots/rules/client_logic.h"

namespace quellin {

std::pair<int, std::vector<ConvertInfo>> ClientLogicMove::Move(int width, int height,
                                                               const std::vector<InfoMoveSymbol>& moveSymbols,
                                                               const Strips& strips) {
  // Both tables are indexed by the numeric eMoveType: 1 and 2 change x by -1 and +1, 3 and 4
  // change y by +1 and -1.
  static constexpr int kStepX[5] = {0, -1, 1, 0, 0};
  static constexpr int kStepY[5] = {0, 0, 0, 1, -1};
  int count = 0;
  std::vector<ConvertInfo> moves;
  for (int x = 0; x < std::ssize(strips); ++x) {
    for (int y = 0; y < std::ssize(strips[x]); ++y) {
      for (const InfoMoveSymbol& moving : moveSymbols) {
        if (moving.symbolName != strips[x][y]) continue;
        // Counting comes before the checks below, so a symbol at x 0 with type 1 keeps the run
        // going although its target at x -1 is dropped.
        ++count;
        const int type = static_cast<int>(moving.type);
        if (type <= 0 || type >= 5) continue;
        const GridPos to{x + kStepX[type], y + kStepY[type]};
        if (to.x < 0 || to.x >= width || to.y < 0 || to.y >= height) continue;
        moves.emplace_back(moving.symbolName, width, GridPos{to.x, 1 << to.y}, eConvertType::Normal);
      }
    }
  }
  return {count, std::move(moves)};
}

void ClientLogicMove::CheckMove(int width, int height, const Strips& strips, const std::function<void(bool)>& onChange,
                                const std::function<void()>& onMoveClose) {
  auto [count, moves] = Move(width, height, _moveSymbols, strips);
  _prevMove = std::move(moves);
  if (count < 1) {
    respinTotalCount = 0;
    if (onMoveClose) onMoveClose();
    return;
  }
  ++respinTotalCount;
  // The fourth moving spin in a row is the first to pass true.
  if (onChange) onChange(respinTotalCount > 3);
}

void ClientLogicMove::MakeStrips(ClientLogic& logic, SpinResult& result, int width, Strips& strips) {
  std::vector<std::string> moving;
  for (const InfoMoveSymbol& symbol : _moveSymbols) moving.push_back(symbol.symbolName);
  std::vector<ConvertInfo> replaced;
  const auto eachCell = [&](const ConvertInfo& move, auto&& visit) {
    for (int x = 0; x < std::min(width, static_cast<int>(move.convertPos.size())); ++x) {
      for (int y = 0; y < std::ssize(strips[x]); ++y) {
        if ((move.convertPos[x] >> y) & 1) visit(x, y);
      }
    }
  };
  // Targets that already hold the moving symbol are first given one from RandomSymbol, and those
  // records go in ahead of the moves. The second pass then writes the moving symbol to the
  // targets, so it is what the window ends up with.
  for (const ConvertInfo& move : _prevMove) {
    eachCell(move, [&](int x, int y) {
      if (strips[x][y] != move.symbolName) return;
      strips[x][y] = logic.RandomSymbol(result.reelIdx, x, moving);
      replaced.emplace_back(strips[x][y], width, GridPos{x, 1 << y}, eConvertType::Normal);
    });
  }
  result.AddConvert(replaced);
  for (const ConvertInfo& move : _prevMove) eachCell(move, [&](int x, int y) { strips[x][y] = move.symbolName; });
  result.AddConvert(_prevMove);
  _prevMove.clear();
}

}  // namespace quellin
