#pragma once

#include "engine/base/fields.h"
#include "engine/base/math.h"

namespace quellin {

// A spawn, gate or seat point.
struct PositionInfo {
  Vec3 position{0};
  float rotation = 0;  // degrees about the vertical axis
  // The follow camera's heading in degrees, and its height from 0 to 1.
  float cameraRotationX = 0, cameraRotationY = 0;

  RECORD_FIELDS(position, rotation, cameraRotationX, cameraRotationY)
};

}  // namespace quellin
