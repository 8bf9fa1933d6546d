/*
 * Samples the curve once into a table of running lengths, which `At` searches to turn a fraction
 * of the length into a position among the points. Between two samples the length is taken as
 * growing linearly, so the even speed is a close approximation.
 */
#include "engine/animation/spline.h"

#include <algorithm>

namespace quellin {
namespace {

constexpr int kSamplesPerSegment = 10;

}  // namespace

Spline::Spline(std::vector<Vec3> points, PathShape shape) : m_points(std::move(points)), m_shape(shape) {
  Vec3 previous = m_points.front();
  for (size_t sample = 1; sample <= (m_points.size() - 1) * kSamplesPerSegment; ++sample) {
    const Vec3 point = Interpolate(static_cast<float>(sample) / kSamplesPerSegment);
    m_distances.push_back(m_distances.back() + glm::distance(previous, point));
    previous = point;
  }
}

Vec3 Spline::At(float fraction) const {
  const float distance = Clamp01(fraction) * m_distances.back();
  const auto after = std::ranges::upper_bound(m_distances, distance);
  // Reached at the full length, and also when all points coincide or there is only one.
  if (after == m_distances.end()) return m_points.back();
  // For a straight line of length 10 the table is 0, 1, ... 10. A fraction of 0.25 gives distance
  // 2.5, sample 2.5 and position 0.25.
  const float sample = static_cast<float>(after - m_distances.begin() - 1) + InverseLerp(after[-1], *after, distance);
  return Interpolate(sample / kSamplesPerSegment);
}

Vec3 Spline::Interpolate(float position) const {
  const int index = static_cast<int>(position);
  const float t = position - index;
  // Beyond either end the end point is repeated, so the outer segments have neighbours too.
  const auto point = [&](int at) { return m_points[std::clamp(at, 0, static_cast<int>(m_points.size()) - 1)]; };
  const Vec3 a = point(index - 1), b = point(index), c = point(index + 1), d = point(index + 2);
  if (m_shape == PathShape::Straight) return glm::mix(b, c, t);
  return b + 0.5f * t * (c - a + t * (2.f * a - 5.f * b + 4.f * c - d + t * (3.f * (b - c) + d - a)));
}

}  // namespace quellin
