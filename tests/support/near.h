/*
 * Matches a point axis by axis, each within the tolerance by itself, and names the axis in its
 * description.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/base/math.h"

namespace quellin {

inline testing::Matcher<Vec3> Near(Vec3 expected, float tolerance = 1e-3f) {
  const auto axis = [&](const char* name, int index) {
    // The index is copied, because the matcher outlives this call.
    return testing::ResultOf(
        name, [index](const Vec3& point) { return point[index]; }, testing::FloatNear(expected[index], tolerance));
  };
  return testing::AllOf(axis("x", 0), axis("y", 1), axis("z", 2));
}

}  // namespace quellin
