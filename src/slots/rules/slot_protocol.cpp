/*
 * Holds the parts of the slot messages that need code, chiefly how converted cells are gathered on
 * a turn.
 */
#include "slots/rules/slot_protocol.h"

#include <algorithm>

namespace quellin {

// A negative size gives an empty list, and a reel outside the size is ignored.
ConvertInfo::ConvertInfo(std::string symbolName, int size, GridPos pos, eConvertType type)
    : type(type), symbolName(std::move(symbolName)), convertPos(std::max(size, 0)) {
  if (pos.x >= 0 && pos.x < size) convertPos[pos.x] = pos.y;
}

// Keeps one entry per type, sequence and symbol, joining masks with OR: {1, 0} and {4, 2} become
// {5, 2}.
void SpinResult::AddConvert(const ConvertInfo& info) {
  const auto same = std::ranges::find_if(convert, [&](const ConvertInfo& entry) {
    return entry.type == info.type && entry.seq == info.seq && entry.symbolName == info.symbolName;
  });
  if (same == convert.end()) {
    convert.push_back(info);
    return;
  }
  // A longer mask than the entry's widens it rather than losing cells.
  if (same->convertPos.size() < info.convertPos.size()) same->convertPos.resize(info.convertPos.size());
  for (size_t reel = 0; reel < info.convertPos.size(); ++reel) same->convertPos[reel] |= info.convertPos[reel];
}

void SpinResult::AddConvert(const std::vector<ConvertInfo>& infos) {
  for (const ConvertInfo& info : infos) AddConvert(info);
}

void SlotExp::Clear() {
  newLevel = 0;
  newExp = 0;
  rewardSilver = 0;
  rewardGold = 0;
  oldLevel = 2147483647;
  isUpdate = true;
}

}  // namespace quellin
