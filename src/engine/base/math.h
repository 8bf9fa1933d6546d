#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Space is left-handed: x right, y up, z forward. On a canvas y is up too. Angles are in degrees.
namespace quellin {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Quat kNoRotation{1, 0, 0, 0};

// Channels are 0..1, in sRGB, with straight alpha.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color FromRgb(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
  }
  // Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
  static std::optional<Color> Parse(std::string_view text);
  // "RRGGBB", or "RRGGBBAA".
  std::string ToHex(bool withAlpha = false) const;
  // The channels as a vector, r in x and a in w, as shaders and tweens take them.
  static constexpr Color FromVec4(Vec4 rgba) { return {rgba.x, rgba.y, rgba.z, rgba.w}; }
  constexpr Vec4 ToVec4() const { return {r, g, b, a}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
  bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

struct Rect {
  Vec2 min{0}, size{0};

  Vec2 Max() const { return min + size; }
  Vec2 Center() const { return min + size * 0.5f; }
  bool Contains(Vec2 point) const;
  bool Overlaps(const Rect& other) const;
  // Has no area when the two do not overlap.
  Rect Intersection(const Rect& other) const;
  bool operator==(const Rect&) const = default;
};

struct Ray {
  Vec3 origin{0}, direction = kForward;

  Vec3 At(float distance) const { return origin + direction * distance; }
};

constexpr float Clamp01(float value) { return value < 0 ? 0 : value > 1 ? 1 : value; }

// `t` is clamped to 0..1; glm::mix does not clamp.
constexpr float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
Vec2 Lerp(Vec2 from, Vec2 to, float t);
Vec3 Lerp(Vec3 from, Vec3 to, float t);
Color Lerp(Color from, Color to, float t);
Quat Slerp(Quat from, Quat to, float t);
float InverseLerp(float from, float to, float value);

float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
// `value` wrapped into 0..length.
float Wrap(float value, float length);
// The shortest turn from one angle to another, in -180..180.
float DeltaAngle(float from, float to);
// Halves go to the even neighbour.
int RoundToInt(float value);
// The zero vector stays zero.
Vec3 Normalized(Vec3 vector);

// Rolls about z, pitches about x, then yaws about y. A yaw of a faces (sin a, cos a) in x and z.
Quat FromEuler(Vec3 degrees);
// Each angle is in 0..360.
Vec3 ToEuler(Quat rotation);
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

}  // namespace quellin
