#pragma once

#include "engine/base/fields.h"
#include "engine/base/math.h"

namespace quellin {

// A spawn, gate or seat: where a character stands, and how the free-look camera is turned there.
struct PositionInfo {
  Vec3 position{0};
  float rotation = 0;  // heading in degrees
  float cameraRotationX = 0, cameraRotationY = 0;
  RECORD_FIELDS(position, rotation, cameraRotationX, cameraRotationY)
};

}  // namespace quellin
