#pragma once

#include <vector>

#include "slots/rules/slot_configuration.h"

// Replies for a machine's tests, written by hand, and the window that a turn must leave on the reels.
namespace quellin {

inline SpinResult Turn(std::vector<int> stops, int reelIdx = 0, Decimal prize = 0, std::vector<HitLines> hits = {},
                       int featureCount = 0) {
  SpinResult turn;
  turn.stopIdx = std::move(stops);
  turn.reelIdx = reelIdx;
  turn.prize = prize;
  turn.hitlines = std::move(hits);
  turn.featureCount = featureCount;
  return turn;
}

inline SlotBetData Reply(std::vector<SpinResult> turns) {
  SlotBetData reply;
  reply.turn = std::move(turns);
  for (const SpinResult& turn : reply.turn) reply.totalPrize += turn.prize;
  return reply;
}

// Per reel, the strip from the turn's stop upwards; a stop below 0 counts as 0.
inline std::vector<std::vector<std::string>> WindowOf(const SlotConfiguration& configuration, const SpinResult& turn) {
  const Strips& strips = configuration.GetSpinStrips(turn.reelIdx);
  std::vector<std::vector<std::string>> shown(strips.size());
  for (size_t x = 0; x < strips.size(); ++x) {
    for (int y = 0; y < configuration.GetHeight(); ++y) {
      shown[x].push_back(strips[x][(std::max(turn.stopIdx[x], 0) + y) % strips[x].size()]);
    }
  }
  return shown;
}

}  // namespace quellin
