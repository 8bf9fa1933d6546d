/*
 * Parses and prints colours, and does the rectangle, interpolation, angle and rotation arithmetic
 * on top of glm, with no state kept between calls. FromEuler and ToEuler are a pair: the second
 * reads its angles from the matrix that the first one's order of turns produces, so they must
 * change together.
 */
#include "engine/base/math.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace quellin {

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.starts_with('#')) return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;
  // Hex digits per channel. Dividing one digit by 15 equals doubling it: in "#F80" the 8 gives
  // 8/15, the same as 0x88/255. Alpha stays 1 when the text has none.
  const size_t width = text.size() > 4 ? 2 : 1;
  float channels[] = {1, 1, 1, 1};
  for (size_t i = 0; i * width < text.size(); ++i) {
    const char* first = text.data() + i * width;
    unsigned value = 0;
    // Comparing the end pointer also rejects a pair with one good digit, such as "1G".
    if (std::from_chars(first, first + width, value, 16).ptr != first + width) return std::nullopt;
    channels[i] = value / (width == 2 ? 255.f : 15.f);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex(bool withAlpha) const {
  // Without the clamp a channel above 1 would print three digits.
  const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
  std::string text = fmt::format("{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b));
  return withAlpha ? fmt::format("{}{:02X}", text, byte(a)) : text;
}

bool Rect::Contains(Vec2 point) const {
  // The low edges belong to the rectangle and the high ones do not, so a point on an edge shared
  // by two neighbours is in one of them.
  return point.x >= min.x && point.y >= min.y && point.x < Max().x && point.y < Max().y;
}

bool Rect::Overlaps(const Rect& other) const {
  return min.x < other.Max().x && other.min.x < Max().x && min.y < other.Max().y && other.min.y < Max().y;
}

Rect Rect::Intersection(const Rect& other) const {
  const Vec2 low = glm::max(min, other.min);
  return {low, glm::max(glm::min(Max(), other.Max()) - low, Vec2(0))};
}

Vec2 Lerp(Vec2 from, Vec2 to, float t) { return glm::mix(from, to, Clamp01(t)); }
Vec3 Lerp(Vec3 from, Vec3 to, float t) { return glm::mix(from, to, Clamp01(t)); }

Color Lerp(Color from, Color to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

Quat Slerp(Quat from, Quat to, float t) { return glm::slerp(from, to, Clamp01(t)); }

float InverseLerp(float from, float to, float value) { return from == to ? 0 : Clamp01((value - from) / (to - from)); }

float MoveTowards(float from, float to, float maxStep) {
  return std::abs(to - from) <= maxStep ? to : from + std::copysign(maxStep, to - from);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  const float distance = glm::distance(from, to);
  // The zero test matters for a negative step, which would otherwise divide by zero.
  return distance <= maxStep || distance == 0 ? to : from + (to - from) * (maxStep / distance);
}

// Floor, unlike truncation, brings negatives up into range: -30 with length 360 becomes -30 + 360
// = 330.
float Wrap(float value, float length) { return value - std::floor(value / length) * length; }

// From 10 to 350 the wrapped turn is 340, which becomes -20. An exact half turn stays +180.
float DeltaAngle(float from, float to) {
  const float turn = Wrap(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

int RoundToInt(float value) { return static_cast<int>(std::lrint(value)); }

Vec3 Normalized(Vec3 vector) {
  const float length = glm::length(vector);
  return length > 1e-6f ? vector / length : Vec3(0);
}

Quat FromEuler(Vec3 degrees) {
  const Vec3 angles = glm::radians(degrees);
  return glm::angleAxis(angles.y, kUp) * glm::angleAxis(angles.x, kRight) * glm::angleAxis(angles.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  // The length of the rotated forward axis on the ground plane, which is the cosine of the pitch;
  // near zero, the usual yaw and roll formulas have nothing left to measure.
  const float level = std::hypot(axes[2].x, axes[2].z);
  Vec3 angles(std::atan2(-axes[2].y, level), std::atan2(axes[2].x, axes[2].z), std::atan2(axes[0].y, axes[1].y));
  // Looking straight up or down, yaw and roll turn about one axis; yaw takes it all.
  if (level < 1e-4f) angles = {angles.x, std::atan2(-axes[0].z, axes[0].x), 0};
  // Rounding can leave a tiny negative angle, which would wrap to almost 360 instead of 0.
  const auto wrapped = [](float radians) { return std::abs(radians) < 1e-6f ? 0 : Wrap(glm::degrees(radians), 360); };
  return {wrapped(angles.x), wrapped(angles.y), wrapped(angles.z)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  forward = Normalized(forward);
  if (forward == Vec3(0)) return kNoRotation;
  Vec3 right = Normalized(glm::cross(up, forward));
  // `forward` lies along `up`, so their cross product vanished; the axis chosen here is one that
  // `forward` is not close to.
  if (right == Vec3(0)) right = Normalized(glm::cross(std::abs(forward.x) < 0.9f ? kRight : kUp, forward));
  return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

}  // namespace quellin
