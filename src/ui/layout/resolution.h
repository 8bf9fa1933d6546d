#pragma once

#include "engine/base/enum.h"
#include "engine/base/math.h"

namespace quellin {

NAMED_ENUM(DeviceType, Phone, Tablet, Standalone);

// Where a screen or popup stands: clear of the notches, over the whole display, or above all screens.
NAMED_ENUM(GAME_UI_AREA_STYLE, SafeArea, NotSafeArea, TopSafeArea);

struct ResolutionInfo {
  Vec2 resolution{0};  // in pixels
  DeviceType deviceType = DeviceType::Phone;
};

// A screen, side panel or popup that derives from this is told the display when it opens and when that changes.
class IResolutionAction {
 public:
  virtual void OnChangeResolution(const ResolutionInfo& device) = 0;

 protected:
  ~IResolutionAction() = default;
};

}  // namespace quellin
