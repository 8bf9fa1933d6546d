#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace quellin {

// Lights the cells of a small grid that shows the symbol pattern the current spin plays for.
class UISymbolPattern : public Component {
 public:
  // Patterns of rows of names, "X" where a cell is left alone.
  void InitPattern(const std::vector<std::vector<std::vector<std::string>>>& patterns);
  void SetPattern(int index);
  void Clear();
};

}  // namespace quellin
