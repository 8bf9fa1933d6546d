/*
 * Stores sets of symbol pictures and stamps a chosen one onto a window, recording a conversion for
 * each cell it covers. SetPatterns has to run first, as it replaces the sets that the other
 * methods read.
 */
#include "slots/rules/client_logic_pattern.h"

#include <fmt/format.h>

#include "engine/base/errors.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

void ClientLogicPattern::SetPatterns(const std::vector<PatternSet>& patterns) {
  _patterns.clear();
  for (const PatternSet& set : patterns) {
    PatternItem& item = _patterns.emplace_back();
    for (const auto& rows : set) item._symbolPatterns.push_back(SlotUtils::PrettyStrips(rows, false));
  }
}

const Strips& ClientLogicPattern::Picture(int pid, int index) const {
  if (index < 0 || static_cast<size_t>(index) >= Count(pid)) {
    throw DataError(fmt::format("the machine has no symbol picture {} in set {}", index, pid));
  }
  return _patterns[pid]._symbolPatterns[index];
}

int ClientLogicPattern::GetRandomPatternIndex(int pid, Random& random) const {
  const size_t count = Count(pid);
  // A result of -1 means that there is nothing to pick; it must not be passed on as an index,
  // since Picture throws on negative ones.
  return count == 0 ? -1 : static_cast<int>(random.Index(count));
}

void ClientLogicPattern::SetPattern(int pid, int index, SpinResult& result, Strips& strips, eConvertType type) const {
  const Strips& picture = Picture(pid, index);
  const int reels = static_cast<int>(picture.size());
  for (int x = 0; x < reels; ++x) {
    for (int y = 0; y < std::ssize(picture[x]); ++y) {
      const std::string& name = picture[x][y];
      // An X leaves the window's own symbol in place and records nothing.
      if (name == "X") continue;
      // The record is made even for cells outside strips, which lets GetPattern collect a picture
      // with an empty window.
      result.AddConvert(ConvertInfo(name, reels, {x, 1 << y}, type));
      if (x < std::ssize(strips) && y < std::ssize(strips[x])) strips[x][y] = name;
    }
  }
}

std::vector<ConvertInfo> ClientLogicPattern::GetPattern(int pid, int index) const {
  SpinResult collected;
  Strips unused;
  SetPattern(pid, index, collected, unused, eConvertType::Normal);
  return collected.convert;
}

}  // namespace quellin
