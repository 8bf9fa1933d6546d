/*
 * Plays cascade chains by recursion: a turn step appends a result to _turn, a hit step checks its
 * window, and a win step builds the next window and starts the next turn. The default chain
 * removes hit cells and refills, the reverse chain keeps them and replaces others, and the remain
 * chain removes them without refilling. The window travels as cascadeStrips, while topIdx carries
 * the reading position on each reel. m_cascadeSteps and the size of _turn bound the depth of all
 * three.
 */
#include <algorithm>

#include "slots/rules/client_logic.h"
#include "slots/rules/slot_utils.h"

// Cascade chains: one turn per step, until a step does not go on.
namespace quellin {
namespace {

void CloseUp(Strips& strips) {
  for (auto& reel : strips) std::erase(reel, std::string());
}

// Reads on from topIdx and wraps at the end of the reel: with length 30, topIdx 29 and two
// removed, it appends the symbols at 29 and 0. topIdx is advanced later, by MakeTurnCascadeDefault
// with the same removeCount.
void Refill(Strips& strips, const std::vector<int>& removeCount, const std::vector<int>& topIdx,
            const ReelList& reelList) {
  for (size_t x = 0; x < strips.size() && x < removeCount.size(); ++x) {
    const auto& strip = reelList.reel.at(x);
    const int length = static_cast<int>(strip.size());
    for (int n = 0; n < removeCount[x]; ++n) strips[x].push_back(strip[(topIdx[x] + n) % length]);
  }
}

int Sum(const std::vector<int>& counts) {
  int sum = 0;
  for (const int count : counts) sum += count;
  return sum;
}

}  // namespace

// Appends the turn and moves topIdx past the symbols in use; an empty topIdx marks the first step.
// The returned reference points into _turn, which the next step appends to, so callers finish with
// it before they recurse.
SpinResult& ClientLogic::MakeTurnCascadeDefault(int reelIdx, const std::vector<int>& removeCount,
                                                const ReelList& reelList, std::vector<int>& rowCnt,
                                                std::vector<int>& topIdx) {
  SpinResult result;
  result.stopIdx = MakeStopIndex(reelList);
  const int width = Width();
  const auto length = [&](int i) { return static_cast<int>(reelList.reel.at(i).size()); };
  if (topIdx.empty()) {
    topIdx.assign(width, 0);
    if (rowCnt.empty()) rowCnt.assign(width, Height());
    // This is the first symbol past the window: stop 28 with 3 rows on a reel of 30 gives 31 % 30
    // = 1.
    for (int i = 0; i < width; ++i) topIdx[i] = (result.stopIdx[i] + rowCnt[i]) % length(i);
  } else {
    for (int i = 0; i < width; ++i) {
      // The position before the advance is recorded as this step's stop, replacing the one from
      // MakeStopIndex. With topIdx 1 and two removed, the stop is 1 and topIdx becomes 3.
      result.stopIdx[i] = topIdx[i];
      topIdx[i] = (topIdx[i] + (i < std::ssize(removeCount) ? removeCount[i] : 0)) % length(i);
    }
  }
  result.rowCnt = rowCnt;
  result.reelIdx = reelIdx;
  return _turn.emplace_back(std::move(result));
}

void ClientLogic::EndCascade(SpinResult& result, Strips& strips) { LoseCascade(result, strips); }

void ClientLogic::MakeTurnCascade(int reelIdx, std::vector<int> rowCnt, std::vector<int> topIdx,
                                  std::vector<int> removeCount, Strips cascadeStrips) {
  const ReelList& reelList = m_configuration.GetReelList(reelIdx);
  SpinResult& result = MakeTurnCascadeDefault(reelIdx, removeCount, reelList, rowCnt, topIdx);
  MakeHitCascade(result, reelList, rowCnt, topIdx, cascadeStrips);
}

void ClientLogic::MakeHitCascade(SpinResult& result, const ReelList& reelList, std::vector<int>& rowCnt,
                                 std::vector<int>& topIdx, const Strips& cascadeStrips) {
  // Only a step without a carried window builds one from the stops; later steps must keep the
  // symbols that survived.
  Strips strips = cascadeStrips.empty() ? MakeStrips(result, reelList) : cascadeStrips;
  Hits hits;
  // A chain ends once the turns run out, even where the data would let it win for ever.
  if (CheckMatch(result, reelList, hits, strips) && ++m_cascadeSteps < kMostCascadeSteps && _turn.size() < kMostTurns) {
    WinCascade(result, strips, reelList, rowCnt, topIdx, hits);
  } else {
    EndCascade(result, strips);
  }
}

void ClientLogic::WinCascade(SpinResult& result, Strips& strips, const ReelList& reelList, std::vector<int>& rowCnt,
                             std::vector<int>& topIdx, Hits& hits) {
  // The win is worked out on a copy, so that strips still holds the full window if the chain has
  // to end below.
  Strips copy = strips;
  std::vector<int> removeCount(Width());
  WinCascade_RemoveSymbol(result, copy, removeCount, rowCnt, hits);
  // Hits of empty cells only would pay the same window again and again.
  if (Sum(removeCount) == 0) return EndCascade(result, strips);
  WinCascade_RemoveCell(result, copy);
  WinCascade_AddCellSymbol(result, copy, removeCount, topIdx, reelList);
  MakeTurnCascade(reelList.reelIdx, rowCnt, topIdx, removeCount, std::move(copy));
}

void ClientLogic::WinCascade_RemoveSymbol(SpinResult&, Strips& strips, std::vector<int>& removeCount, std::vector<int>&,
                                          const Hits& hits) {
  for (const GridPos& at : SlotUtils::BitToPosSymbol(hits)) {
    if (at.x >= std::ssize(strips) || at.y >= std::ssize(strips[at.x])) continue;
    std::string& cell = strips[at.x][at.y];
    if (cell.empty()) continue;
    cell.clear();
    ++removeCount[at.x];
  }
}

void ClientLogic::WinCascade_RemoveCell(SpinResult&, Strips& strips) { CloseUp(strips); }

void ClientLogic::WinCascade_AddCellSymbol(SpinResult&, Strips& strips, const std::vector<int>& removeCount,
                                           const std::vector<int>& topIdx, const ReelList& reelList) {
  Refill(strips, removeCount, topIdx, reelList);
}

void ClientLogic::LoseCascade(SpinResult&, Strips&) {}

void ClientLogic::MakeTurnCascadeReverse(int reelIdx, std::vector<int> rowCnt, std::vector<int> topIdx,
                                         std::vector<int> removeCount, Strips cascadeStrips) {
  const ReelList& reelList = m_configuration.GetReelList(reelIdx);
  SpinResult& result = MakeTurnCascadeDefault(reelIdx, removeCount, reelList, rowCnt, topIdx);
  MakeHitCascadeReverse(result, reelList, rowCnt, topIdx, cascadeStrips);
}

void ClientLogic::MakeHitCascadeReverse(SpinResult& result, const ReelList& reelList, std::vector<int>& rowCnt,
                                        std::vector<int>& topIdx, const Strips& cascadeStrips) {
  Strips strips = cascadeStrips.empty() ? MakeStrips(result, reelList) : cascadeStrips;
  Hits hits;
  // The short circuit counts only steps with a match. The counter rises before the test, so a
  // limit of 3 would let two wins go on and end at the third. _turn already includes the current
  // turn.
  if (CheckMatch(result, reelList, hits, strips) && ++m_cascadeSteps < kMostCascadeSteps && _turn.size() < kMostTurns) {
    WinCascadeReverse(result, strips, reelList, rowCnt, topIdx, hits);
  } else {
    EndCascade(result, strips);
  }
}

void ClientLogic::UpdateCascadeReversePositions(const Strips& strips) {
  _prevCascadeReversePositions.clear();
  for (int x = 0; x < std::ssize(strips); ++x) {
    for (int y = 0; y < std::ssize(strips[x]); ++y) {
      if (!strips[x][y].empty()) _prevCascadeReversePositions.insert({x, y});
    }
  }
}

// For other game types this returns false without calling onComplete, so the hits are still to be
// judged by the caller. True means that onComplete has been called.
bool ClientLogic::CheckCascadeReverse(SpinResult& result, const Hits& hits,
                                      const std::function<void(bool)>& onComplete) {
  if (GameTypeOf(_curMachine) != eGameType::Cascade_Reverse) return false;
  if (result.hitlines.empty()) result.hitlines = hits;
  const auto cells = SlotUtils::BitToPosSymbol(hits);
  // Hits lying wholly on cells kept from the step before bring nothing new, so false is reported.
  // An empty set of hits also lands here, since all_of is true for an empty range.
  if (std::ranges::all_of(cells, [&](const GridPos& at) { return _prevCascadeReversePositions.contains(at); })) {
    result.isStop = true;
    onComplete(false);
  } else {
    onComplete(!result.hitlines.empty());
  }
  return true;
}

// Hit cells and cells whose names contain J or S stay, and the rest are replaced. In a reel A, B,
// C with a hit on B only, B slides to index 0 and two new symbols follow it.
void ClientLogic::WinCascadeReverse(SpinResult& result, Strips& strips, const ReelList& reelList,
                                    std::vector<int>& rowCnt, std::vector<int>& topIdx, Hits& hits) {
  Strips copy = strips;
  std::vector<int> removeCount(Width());
  const auto kept = SlotUtils::BitToPosSymbol(hits);
  for (int x = 0; x < std::ssize(copy); ++x) {
    for (int y = 0; y < std::ssize(copy[x]); ++y) {
      std::string& cell = copy[x][y];
      if (Contains(cell, "J") || Contains(cell, "S") || kept.contains({x, y}) || cell.empty()) continue;
      cell.clear();
      ++removeCount[x];
    }
  }
  CloseUp(copy);
  // This must run between CloseUp and Refill: earlier, the kept cells have not reached their new
  // places; later, the new symbols would count as kept.
  UpdateCascadeReversePositions(copy);
  Refill(copy, removeCount, topIdx, reelList);
  (void)result;
  MakeTurnCascadeReverse(reelList.reelIdx, rowCnt, topIdx, removeCount, std::move(copy));
}

void ClientLogic::MakeTurnCascadeRemain(int reelIdx, std::vector<int> rowCnt, std::vector<int> topIdx,
                                        std::vector<int> removeCount, Strips cascadeStrips) {
  const ReelList& reelList = m_configuration.GetReelList(reelIdx);
  SpinResult& result = MakeTurnCascadeDefault(reelIdx, removeCount, reelList, rowCnt, topIdx);
  MakeHitCascadeRemain(result, reelList, rowCnt, topIdx, cascadeStrips);
}

void ClientLogic::MakeHitCascadeRemain(SpinResult& result, const ReelList& reelList, std::vector<int>& rowCnt,
                                       std::vector<int>& topIdx, const Strips& cascadeStrips) {
  Strips strips = cascadeStrips.empty() ? MakeStrips(result, reelList) : cascadeStrips;
  Hits hits;
  if (CheckMatch(result, reelList, hits, strips) && ++m_cascadeSteps < kMostCascadeSteps && _turn.size() < kMostTurns) {
    WinCascadeRemain(result, strips, reelList, rowCnt, topIdx, hits);
  } else {
    EndCascade(result, strips);
  }
}

// Hit cells are cleared but not refilled, and reel lengths stay fixed. From A, B, B, C a hit on
// both B leaves A, C and two empty cells; a later hit on A leaves C and three.
void ClientLogic::WinCascadeRemain(SpinResult& result, Strips& strips, const ReelList& reelList,
                                   std::vector<int>& rowCnt, std::vector<int>& topIdx, Hits& hits) {
  Strips copy = strips;
  bool freed = false;
  for (const GridPos& at : SlotUtils::BitToPosSymbol(hits)) {
    if (at.x >= std::ssize(copy) || at.y >= std::ssize(copy[at.x])) continue;
    freed |= !copy[at.x][at.y].empty();
    copy[at.x][at.y].clear();
  }
  if (!freed) return EndCascade(result, strips);
  // Every empty cell counts, those of earlier steps too, and stays empty at the top.
  std::vector<int> removeCount(Width());
  for (int x = 0; x < std::ssize(copy); ++x) {
    // These counts also advance topIdx in the next turn, although no symbol is taken from the
    // reel.
    removeCount[x] = static_cast<int>(std::ranges::count(copy[x], std::string()));
    std::erase(copy[x], std::string());
    copy[x].resize(copy[x].size() + removeCount[x]);
  }
  MakeTurnCascadeRemain(reelList.reelIdx, rowCnt, topIdx, removeCount, std::move(copy));
}

}  // namespace quellin
