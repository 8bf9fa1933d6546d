#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quellin {

// What a stack counter counts; `None` matches every kind in updates.
NAMED_ENUM(eStackType, None = -1, Accum = 0, Win = 1, Landing = 2, AccumLose = 3);

// How far a machine's stack counter has filled, per bet level.
class UIStackProgress : public Component {
 public:
  void SetActiveStackUI(int betCount, std::vector<int> stackList, eStackType type, int maxCount);
  void UpdateStack(eStackType type, int count);
  void Clear(eStackType type);
};

}  // namespace quellin
