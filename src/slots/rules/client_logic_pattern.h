#pragma once

#include <string>
#include <vector>

#include "engine/base/random.h"
#include "slots/rules/slot_protocol.h"

namespace quellin {

using Strips = std::vector<std::vector<std::string>>;
// Pictures of symbols laid over a window, each written as rows, top first, "X" where it leaves a cell alone.
using PatternSet = std::vector<std::vector<std::vector<std::string>>>;

// One set of pictures, each kept as reels, row 0 at the bottom.
struct PatternItem {
  std::vector<Strips> _symbolPatterns;
};

class ClientLogicPattern {
 public:
  void SetPatterns(const std::vector<PatternSet>& patterns);
  int GetRandomPatternIndex(int pid, Random& random) const;
  // Writes the picture into the window and records its cells on the turn.
  void SetPattern(int pid, int index, SpinResult& result, Strips& strips, eConvertType type) const;
  std::vector<ConvertInfo> GetPattern(int pid, int index) const;
  size_t Count(int pid) const {
    return pid >= 0 && pid < std::ssize(_patterns) ? _patterns[pid]._symbolPatterns.size() : 0;
  }

 private:
  const Strips& Picture(int pid, int index) const;

  std::vector<PatternItem> _patterns;
};

}  // namespace quellin
