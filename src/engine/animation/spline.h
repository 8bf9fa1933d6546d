#pragma once

#include <vector>

#include "engine/base/math.h"

namespace quellin {

enum class PathShape { Straight, Smooth };

// A line through points that is travelled at an even speed. A smooth one is a Catmull-Rom curve.
class Spline {
 public:
  // Needs at least one point.
  Spline(std::vector<Vec3> points, PathShape shape);

  // The point at a fraction of the length.
  Vec3 At(float fraction) const;

 private:
  // `position` counts points.
  Vec3 Interpolate(float position) const;

  std::vector<Vec3> m_points;
  PathShape m_shape;
  std::vector<float> m_distances{0};
};

}  // namespace quellin
