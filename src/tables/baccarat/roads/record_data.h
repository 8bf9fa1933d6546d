#pragma once

#include <string_view>

namespace quellin {

// One hand on a road.
struct BaccaraRecordData {
  bool IsPlayerWin = false, IsPlayerPair = false, IsBankerWin = false, IsBankerPair = false;
  bool IsTie = false;  // on a road cell: a tie followed the hand
  int OverCount = 0;   // hands of the run that a small road had no room for below this one
  bool IsAddTie = false;

  // 1 player, 2 banker, 3 tie, 0 none.
  int GetIndex() const { return IsPlayerWin ? 1 : IsBankerWin ? 2 : IsTie ? 3 : 0; }
  int GetPairIndex() const { return IsPlayerPair ? 1 : IsBankerPair ? 2 : 0; }
  bool IsNull() const { return !IsPlayerWin && !IsBankerWin && !IsTie; }
  void SetTie() { IsTie = IsAddTie = true; }
  // Five flags of a history record: player win, banker win, tie, player pair, banker pair. Any other length is
  // logged and leaves the record as it was.
  void SetData(std::string_view record);
};

}  // namespace quellin
