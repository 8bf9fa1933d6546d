/*
 * Changes cells of a window and records the changes on the turn as ConvertInfo entries, whose
 * convertPos holds one mask per reel with bit y standing for row y. The ForceConvert overloads and
 * ForceRemoveConvert come down to one routine that picks cells at random and writes them through
 * AddConvertInfo. The ForceReelConvert versions fill whole reels and build their masks themselves.
 * CheckSymbolCount and Move only read the window.
 */
#include <algorithm>

#include "slots/rules/client_logic.h"
#include "slots/rules/slot_utils.h"

// Changes that rule sets make to a window before it is paid, each recorded on the turn so that the reels can show it.
namespace quellin {

// A given onComplete is called once even when nothing matches, then with an empty list. Positions
// come reel by reel.
int ClientLogic::CheckSymbolCount(const Strips& strips, std::string_view containSymbolName,
                                  const std::function<void(const std::vector<GridPos>&)>& onComplete) const {
  std::vector<GridPos> found;
  int count = 0;
  for (int x = 0; x < std::ssize(strips); ++x) {
    for (int y = 0; y < std::ssize(strips[x]); ++y) {
      if (!Contains(strips[x][y], containSymbolName)) continue;
      ++count;
      if (onComplete) found.push_back({x, y});
    }
  }
  if (onComplete) onComplete(found);
  return count;
}

// The row becomes a bit: y 2 is stored as 1 << 2 = 4. The conversion is recorded even when strips
// is null or the position lies past the window's end; only the write to the cell is skipped then.
void ClientLogic::AddConvertInfo(SpinResult& result, Strips* strips, eConvertType type, const std::string& symbolName,
                                 GridPos position, int seq) const {
  ConvertInfo info(symbolName, Width(), {position.x, 1 << position.y}, type);
  info.seq = seq;
  result.AddConvert(info);
  if (strips && position.x < std::ssize(*strips) && position.y < std::ssize((*strips)[position.x])) {
    (*strips)[position.x][position.y] = symbolName;
  }
}

void ClientLogic::ForceReelConvert(SpinResult& result, const ReelList&, const std::string& symbolName, Strips& strips,
                                   const std::vector<int>* removeReel) const {
  std::vector<int> reels;
  for (int x = 0; x < std::ssize(strips); ++x) {
    if (std::ranges::find(strips[x], symbolName) != strips[x].end()) reels.push_back(x);
  }
  if (removeReel) {
    // One listed reel drops exactly that reel; two different ones drop none, as the server does.
    std::vector<int> kept;
    for (const int x : reels) {
      for (const int removed : *removeReel) {
        if (removed != x) kept.push_back(x);
      }
    }
    reels = std::move(kept);
  }
  if (reels.empty()) return;
  ConvertInfo filled(symbolName, std::vector<int>(Width()), eConvertType::Normal);
  bool changed = false;
  for (const int x : reels) {
    for (int y = 0; y < std::ssize(strips[x]); ++y) {
      if (strips[x][y] == symbolName) continue;
      strips[x][y] = symbolName;
      // Only changed cells get a bit: A, W, A filled with W gives 1 + 4 = 5.
      filled.convertPos[x] |= 1 << y;
      changed = true;
    }
  }
  if (!changed) return;
  result.AddConvert(filled);
  // The fill has overwritten whole reels, so conversions to other symbols there no longer match
  // the window and lose their bits. Records left without a bit, and repeats, are then dropped.
  for (ConvertInfo& other : result.convert) {
    if (other.symbolName == symbolName) continue;
    for (const int x : reels) {
      if (x < std::ssize(other.convertPos)) other.convertPos[x] = 0;
    }
  }
  std::vector<ConvertInfo> kept;
  for (ConvertInfo& info : result.convert) {
    if (std::ranges::none_of(info.convertPos, [](int mask) { return mask != 0; })) continue;
    if (std::ranges::find(kept, info) != kept.end()) continue;
    kept.push_back(std::move(info));
  }
  result.convert = std::move(kept);
}

// Unlike the other overload, this one sets a bit even for a cell that already held the symbol, so
// three rows give 7, and it leaves earlier conversions recorded.
void ClientLogic::ForceReelConvert(SpinResult& result, Strips& strips, int rid, const std::string& symbolName,
                                   eConvertType type) const {
  if (rid < 0 || rid >= std::ssize(strips)) return;
  ConvertInfo filled(symbolName, std::vector<int>(Width()), type);
  for (int y = 0; y < std::ssize(strips[rid]); ++y) {
    strips[rid][y] = symbolName;
    filled.convertPos[rid] |= 1 << y;
  }
  result.AddConvert(filled);
}

void ClientLogic::ForceConvert(SpinResult& result, Strips& strips, std::string_view containSymbolName,
                               const std::string& chgSymbolName, eConvertType type, int startCount, int endCount,
                               int seq) {
  std::vector<std::pair<uint64_t, GridPos>> candidates;
  for (int x = 0; x < std::ssize(strips); ++x) {
    for (int y = 0; y < std::ssize(strips[x]); ++y) {
      const std::string& cell = strips[x][y];
      if (cell.empty() || cell == chgSymbolName || !Contains(cell, containSymbolName)) continue;
      // A random key per cell, sorted below, gives a random order in which no cell can be picked
      // twice.
      candidates.push_back({m_random.Bits(), {x, y}});
    }
  }
  std::ranges::sort(candidates);
  // A startCount of -1 takes every candidate. Otherwise a negative draw is raised to 0 before the
  // cast, which would turn it into a huge count; the loop caps a draw above the number of
  // candidates.
  const size_t wanted =
      startCount == -1 ? candidates.size() : static_cast<size_t>(std::max(0, m_random.Range(startCount, endCount + 1)));
  for (size_t n = 0; n < std::min(wanted, candidates.size()); ++n) {
    AddConvertInfo(result, &strips, type, chgSymbolName, candidates[n].second, seq);
  }
}

void ClientLogic::ForceConvert(SpinResult& result, Strips& strips, const std::string& chgSymbolName,
                               eConvertType type) {
  std::vector<const std::string*> names;
  for (const auto& reel : strips) {
    for (const std::string& cell : reel) {
      if (!Contains(cell, "W") && !Contains(cell, "S")) names.push_back(&cell);
    }
  }
  if (names.empty()) return;
  // The list has one entry per cell, so a name on 4 of 10 listed cells holds 4 of the 10 entries.
  // The pick is copied because names points into strips, which the call rewrites.
  const std::string picked = *names[m_random.Index(names.size())];
  ForceConvert(result, strips, picked, chgSymbolName, type, -1, -1, 0);
}

void ClientLogic::ForceConvert(SpinResult& result, Strips& strips, const std::string& chgSymbolName, eConvertType type,
                               int start, int end, int seq) {
  ForceConvert(result, strips, "", chgSymbolName, type, start, end, seq);
}

// Draws a name from the cells that do not contain removeName, then passes start and end on, so the
// number of converted cells can be limited.
void ClientLogic::ForceRemoveConvert(SpinResult& result, Strips& strips, std::string_view removeName,
                                     const std::string& chgSymbolName, eConvertType type, int start, int end) {
  std::vector<const std::string*> names;
  for (const auto& reel : strips) {
    for (const std::string& cell : reel) {
      if (!Contains(cell, removeName)) names.push_back(&cell);
    }
  }
  if (names.empty()) return;
  const std::string picked = *names[m_random.Index(names.size())];
  ForceConvert(result, strips, picked, chgSymbolName, type, start, end, 0);
}

std::pair<int, std::vector<ConvertInfo>> ClientLogic::Move(const std::vector<InfoMoveSymbol>& moveSymbols,
                                                           const Strips& strips) const {
  return ClientLogicMove::Move(Width(), Height(), moveSymbols, strips);
}

}  // namespace quellin
