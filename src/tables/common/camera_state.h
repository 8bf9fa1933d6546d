#pragma once

#include "engine/base/enum.h"

namespace quellin {

// The views of a table between which the player chooses. The number is stored in the settings.
NAMED_ENUM(HUD_CAMERA_STATE, NONE, SURROUND_VIEW, TOP_VIEW, MAX);

// A table controller that lets the player choose the first view.
class ISetCamera_InGameTable {
 public:
  virtual void OnChangeCamera(int changeIndex) = 0;

 protected:
  ~ISetCamera_InGameTable() = default;
};

}  // namespace quellin
