#pragma once

#include "core/singleton.h"

namespace quellin {

// The switches for drawing crowds with instanced animation.
class VeltraneManager final : public Singleton<VeltraneManager> {
 public:
  bool UseInstancing = false;
  // Whether an avatar's accessories are merged into one mesh.
  bool UseAcccCombine = false;
};

}  // namespace quellin
