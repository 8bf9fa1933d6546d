#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "slots/rules/slot_protocol.h"

namespace quellin {

class ClientLogic;
using Strips = std::vector<std::vector<std::string>>;

// A symbol that steps one cell in its direction on every respin.
struct InfoMoveSymbol {
  eMoveType type = eMoveType::None;
  std::string symbolName;
  GridPos pos;

  RECORD_FIELDS(type, symbolName, pos)
};

// Moving symbols: where those on a window step to, and how many spins in a row they kept moving.
class ClientLogicMove {
 public:
  void SetMoveSymbols(std::vector<InfoMoveSymbol> moveSymbols) { _moveSymbols = std::move(moveSymbols); }
  const std::vector<InfoMoveSymbol>& MoveSymbols() const { return _moveSymbols; }

  // The number of moving symbols found, dropped moves included, and a conversion for each move that stays inside.
  static std::pair<int, std::vector<ConvertInfo>> Move(int width, int height,
                                                       const std::vector<InfoMoveSymbol>& moveSymbols,
                                                       const Strips& strips);
  // Keeps the moves for the next window. `onChange` learns whether more than three spins in a row moved.
  void CheckMove(int width, int height, const Strips& strips, const std::function<void(bool)>& onChange,
                 const std::function<void()>& onMoveClose);
  // Writes the kept moves into the next window and records them on its turn.
  void MakeStrips(ClientLogic& logic, SpinResult& result, int width, Strips& strips);

  int respinTotalCount = 0;

 private:
  std::vector<ConvertInfo> _prevMove;
  std::vector<InfoMoveSymbol> _moveSymbols;
};

}  // namespace quellin
