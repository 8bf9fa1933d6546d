#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/bitmap.h"

namespace quellin {

class Texture;

inline constexpr Rect kWholeTexture{{0, 0}, {1, 1}};

// Moves the left, top, right and bottom edge inward.
inline Rect Inset(const Rect& rect, Vec4 by) {
  return {rect.min + Vec2(by.x, by.w), rect.size - Vec2(by.x + by.z, by.y + by.w)};
}

// Where a vertex takes its picture from. The canvas shader knows these numbers.
enum class Paint : uint8_t { Flat, Texture, Atlas, Radial };

struct CanvasVertex {
  static constexpr float kFar = 1e5f;

  Vec3 position{0};
  // With radial paint, the colour goes from `color` at length 0 to `outerColor` at length 1.
  Vec2 uv{0};
  Pixel color{255, 255, 255, 255}, outerColor;
  // Only what lies in a rounded box is drawn. This is the vertex as seen from the box's centre.
  Vec2 inBox{0}, boxHalfSize{kFar};
  // The edge fades over `softness`. What lies deeper inside than `ring` is left out, fading over `innerSoftness`.
  float radius = 0, softness = 0, ring = 2 * kFar, innerSoftness = 0;
  Paint paint = Paint::Flat;
  // Set while batching.
  uint8_t grey = 0, additive = 0, unused = 0;
};

struct Gradient {
  Color from = kWhite, to = kWhite;
  // The direction of a linear one, clockwise from up: 180 runs from top to bottom.
  float angle = 180;
  // Runs outward from `center` over `reach`, both as parts of the box's size.
  bool radial = false;
  Vec2 center{0.5f}, reach{0.5f};
};

struct RoundedBox {
  Rect rect;
  // Top left, top right, bottom right, bottom left. Half the shorter side is the most that counts.
  Vec4 radii{0};
  // As in `CanvasVertex`.
  float softness = 0, ring = 2 * CanvasVertex::kFar, innerSoftness = 0;
};

// The triangles of one graphic, in its own space.
class CanvasMesh {
 public:
  void AddQuad(const Rect& rect, Color color, Paint paint = Paint::Flat, const Rect& uv = kWholeTexture);
  void AddBox(const RoundedBox& box, const Gradient& colors);
  void AddBox(const RoundedBox& box, Color color, Paint paint, const Rect& uv);
  // A band with smooth sides and round ends.
  void AddLine(std::span<const Vec2> points, float thickness, Color color, float softness = 0);
  // A convex one.
  void AddPolygon(std::span<const CanvasVertex> corners);

  // Drops what lies beyond the line through `point`, on the side that `outward` points to.
  void Cut(Vec2 point, Vec2 outward);
  // Keeps a wedge: from the direction `start`, in degrees clockwise from up, clockwise for `sweep` degrees.
  void CutToWedge(Vec2 center, float start, float sweep);

  // Keeps the memory.
  void Clear();

  std::vector<CanvasVertex> vertices;
  std::vector<uint32_t> indices;
  // For `Paint::Texture`.
  std::shared_ptr<const Texture> texture;
  // The screen pixels to one unit of the graphic, for which glyphs are to be painted.
  float pixelsPerUnit = 1;
  // On a canvas in the world, where it may be seen much smaller than those pixels.
  bool inWorld = false;
  // The vertices lie on whole pixels, so the canvas should put the origin on one too.
  bool onPixelGrid = false;
  // Round the vertices, once the graphic has built them.
  Rect bounds;

 private:
  template <class Shade>
  void AddBoxShaded(const RoundedBox& box, bool mayBeHard, const Shade& shade);
};

}  // namespace quellin
