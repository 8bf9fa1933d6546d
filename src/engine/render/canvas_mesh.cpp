/*
 * Turns rectangles, rounded boxes, lines and wedges into triangles whose vertices carry the
 * numbers that shape and fade the edges. The builders all append through `AddPolygon` to the same
 * two arrays, so one mesh can hold several shapes in the order they were added. The cuts belong
 * after the builders, as they rewrite what the mesh holds by then and leave later additions whole.
 * Boxes and lines reach past their outline to leave room for the fade, except for plain square
 * boxes that may end hard.
 */
#include "engine/render/canvas_mesh.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quellin {
namespace {

// Room for the smoothed edge, which reaches half a pixel outside a shape.
constexpr float kEdgeMargin = 2;
// How far a sharp bend of a line may jut out, in half thicknesses.
constexpr float kMiterLimit = 3;

// Clockwise from the top left with y up, the order of `RoundedBox::radii`. `AddBoxShaded` pairs
// `radii[i]` with corner `i`, so both orders must change together.
constexpr std::array<Vec2, 4> kCorners{Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};

// Clockwise from up: 0 gives (0, 1) and 90 gives (1, 0), hence the sine in x.
Vec2 Heading(float degrees) { return {std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees))}; }
Vec2 LeftOf(Vec2 direction) { return {-direction.y, direction.x}; }

Pixel Mix(Pixel from, Pixel to, float t) {
  // The cast drops the fraction, so the added half rounds to the nearest: 127.6 becomes 128.
  const auto channel = [t](float a, float b) { return uint8_t(Lerp(a, b, t) + 0.5f); };
  return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

// Box size, radius, paint and the rest stay those of `from`, which works as the builders here give
// them alike to all corners of a triangle.
CanvasVertex Mix(CanvasVertex from, const CanvasVertex& to, float t) {
  from.position = Lerp(from.position, to.position, t);
  from.uv = Lerp(from.uv, to.uv, t);
  from.inBox = Lerp(from.inBox, to.inBox, t);
  from.color = Mix(from.color, to.color, t);
  return from;
}

}  // namespace

void CanvasMesh::AddPolygon(std::span<const CanvasVertex> corners) {
  const uint32_t first = vertices.size();
  vertices.insert(vertices.end(), corners.begin(), corners.end());
  // A fan round the first corner: four corners give 0 1 2 and 0 2 3. Fewer than three give no
  // triangle.
  for (uint32_t i = first + 2; i < vertices.size(); ++i) indices.insert(indices.end(), {first, i - 1, i});
}

void CanvasMesh::AddQuad(const Rect& rect, Color color, Paint paint, const Rect& uv) {
  std::array<CanvasVertex, 4> quad;
  for (size_t i = 0; i < quad.size(); ++i) {
    quad[i] = {.position = Vec3(rect.min + rect.size * kCorners[i], 0),
               .uv = uv.min + uv.size * kCorners[i],
               .color = Pixel::From(color),
               .paint = paint};
  }
  AddPolygon(quad);
}

// `shade` is given each vertex and its place in the box, from (0, 0) at the bottom left to (1, 1).
template <class Shade>
void CanvasMesh::AddBoxShaded(const RoundedBox& box, bool mayBeHard, const Shade& shade) {
  const Vec2 half = box.rect.size / 2.f;
  const float shortHalf = std::min(half.x, half.y);
  if (shortHalf <= 0) return;
  const Vec4 radii = glm::clamp(box.radii, 0.f, shortHalf);
  const bool hollow = box.ring < shortHalf;
  // Hard edges let square neighbours meet without a seam, but a hairline would fall between the pixels.
  const bool hard = mayBeHard && radii == Vec4(0) && box.softness == 0 && !hollow && shortHalf >= 1;
  // A hard box ends exactly where its triangles do, and its vertices claim a box of `kFar` so that
  // no fade touches that edge. Any other grows: a softness of 4 adds 2 for its outer half and 2 of
  // margin.
  const Vec2 outer = hard ? half : half + box.softness / 2 + kEdgeMargin;

  const auto add = [&](float radius, const std::array<Vec2, 4>& points) {
    std::array<CanvasVertex, 4> quad;
    for (size_t i = 0; i < quad.size(); ++i) {
      quad[i] = {.position = Vec3(box.rect.Center() + points[i], 0),
                 .inBox = points[i],
                 .boxHalfSize = hard ? Vec2(CanvasVertex::kFar) : half,
                 .radius = radius,
                 .softness = box.softness,
                 .ring = hollow ? box.ring : 2 * CanvasVertex::kFar,
                 .innerSoftness = box.innerSoftness};
      shade(quad[i], points[i] / box.rect.size + 0.5f);
    }
    AddPolygon(quad);
  };
  const auto corner = [](int i, Vec2 extent) { return (kCorners[i % 4] * 2.f - 1.f) * extent; };

  // A vertex holds a single radius, so unequal corners take a quad each, from the centre out to
  // one tip.
  if (radii != Vec4(radii.x)) {
    for (int i = 0; i < 4; ++i) {
      const Vec2 tip = corner(i, outer);
      add(radii[i], {Vec2(0), Vec2(tip.x, 0), tip, Vec2(0, tip.y)});
    }
    return;
  }
  // A frame leaves the middle of a border undrawn. A round corner cuts 0.3 of its radius into the box.
  const Vec2 inner = half - (box.ring + box.innerSoftness / 2 + kEdgeMargin + 0.3f * radii.x);
  // A 100 by 40 box with ring 1 and radius 10 has `inner` at (44, 14), so four trapezoids leave
  // the middle free. The default ring makes `inner` negative, which gives one full quad.
  if (inner.x > 0 && inner.y > 0) {
    for (int i = 0; i < 4; ++i) {
      add(radii.x, {corner(i, outer), corner(i + 1, outer), corner(i + 1, inner), corner(i, inner)});
    }
  } else {
    add(radii.x, {corner(0, outer), corner(1, outer), corner(2, outer), corner(3, outer)});
  }
}

void CanvasMesh::AddBox(const RoundedBox& box, const Gradient& colors) {
  const Pixel from = Pixel::From(colors.from), to = Pixel::From(colors.to);
  if (from.a == 0 && to.a == 0) return;
  const Vec2 direction = Heading(colors.angle) * box.rect.size;
  // The extent of the box along the heading, so the end colours fall on its outermost corners. At
  // 180 degrees the top edge gets 0 and the bottom edge 1. It may be 0 for an empty box, but
  // `AddBoxShaded` returns before `shade` divides by it.
  const float length = std::abs(direction.x) + std::abs(direction.y);
  AddBoxShaded(box, true, [&](CanvasVertex& vertex, Vec2 place) {
    if (colors.radial) {
      vertex.paint = Paint::Radial;
      vertex.uv = (place - colors.center) / glm::max(colors.reach, 1e-3f);
      vertex.color = from;
      vertex.outerColor = to;
    } else {
      vertex.color = Mix(from, to, 0.5f + glm::dot(place - 0.5f, direction) / length);
    }
  });
}

void CanvasMesh::AddBox(const RoundedBox& box, Color color, Paint paint, const Rect& uv) {
  AddBoxShaded(box, false, [&](CanvasVertex& vertex, Vec2 place) {
    vertex.paint = paint;
    vertex.uv = uv.min + uv.size * place;
    vertex.color = Pixel::From(color);
  });
}

void CanvasMesh::AddLine(std::span<const Vec2> points, float thickness, Color color, float softness) {
  std::vector<Vec2> path(points.begin(), points.end());
  // Neighbouring points that coincide would make a segment without length, whose direction cannot
  // be normalized.
  path.erase(std::ranges::unique(path, [](Vec2 a, Vec2 b) { return glm::distance(a, b) < 1e-3f; }).begin(), path.end());
  if (path.size() < 2 || thickness <= 0) return;
  float length = 0;
  for (size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);

  // The band is one long rounded box, bent at each point.
  const float radius = thickness / 2, reach = radius + softness / 2 + kEdgeMargin;
  const auto direction = [&](size_t segment) {
    segment = std::min(segment, path.size() - 2);
    return glm::normalize(path[segment + 1] - path[segment]);
  };
  const auto side = [&](size_t point) {
    const Vec2 sum = LeftOf(direction(std::max<size_t>(point, 1) - 1) + direction(point));
    // A straight joint gives `reach`, a right angle about 1.41 times that. The floor of 4/9 under
    // the divisor caps it at three times, and lets it shrink to zero where the line doubles back
    // and `sum` vanishes.
    return sum * (2 * reach / std::max(glm::dot(sum, sum), 4 / (kMiterLimit * kMiterLimit)));
  };

  // Counted from the middle of the whole line, as `inBox` is: a line of length 10 starts at -5,
  // and each segment carries on where the last one ended.
  float along = -length / 2;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const auto vertex = [&](Vec2 position, float across) {
      return CanvasVertex{.position = Vec3(position, 0),
                          .color = Pixel::From(color),
                          .inBox = {along + glm::dot(position - path[i], direction(i)), across},
                          .boxHalfSize = {length / 2 + radius, radius},
                          .radius = radius,
                          .softness = softness};
    };
    // Only the two ends of the line are lengthened, for the round caps. At a bend both segments
    // use the same point and `side`, so their edges meet without a gap.
    const Vec2 start = i == 0 ? path[i] - direction(i) * reach : path[i];
    const Vec2 end = i + 2 == path.size() ? path[i + 1] + direction(i) * reach : path[i + 1];
    AddPolygon(std::array{vertex(start + side(i), reach), vertex(end + side(i + 1), reach),
                          vertex(end - side(i + 1), -reach), vertex(start - side(i), -reach)});
    along += glm::distance(path[i], path[i + 1]);
  }
}

void CanvasMesh::Cut(Vec2 point, Vec2 outward) {
  const std::vector<CanvasVertex> whole = std::exchange(vertices, {});
  const std::vector<uint32_t> triangles = std::exchange(indices, {});
  // Only the sign and the ratio of these distances matter, so `outward` need not have length 1.
  // Points on the line count as kept.
  const auto beyond = [&](const CanvasVertex& vertex) { return glm::dot(Vec2(vertex.position) - point, outward); };
  for (size_t first = 0; first + 2 < triangles.size(); first += 3) {
    std::array<CanvasVertex, 4> kept;
    size_t count = 0;
    for (size_t i = 0; i < 3; ++i) {
      const CanvasVertex &from = whole[triangles[first + i]], &to = whole[triangles[first + (i + 1) % 3]];
      const float a = beyond(from), b = beyond(to);
      if (a <= 0) kept[count++] = from;
      // Where the edge crosses the line: distances of -1 and 3 give a quarter of the way. The two
      // differ in side, so the divisor is never zero. One corner cut off leaves four points, the
      // most there can be.
      if ((a <= 0) != (b <= 0)) kept[count++] = Mix(from, to, a / (a - b));
    }
    AddPolygon(std::span(kept).first(count));
  }
}

void CanvasMesh::CutToWedge(Vec2 center, float start, float sweep) {
  // Two cuts leave at most half a turn, so a wider wedge is made of two.
  if (sweep > 180) {
    // Copied before the first cut, which would drop what the second part needs. A sweep of 270
    // from 0 keeps the right half here and the lower left quarter in `rest`.
    CanvasMesh rest = *this;
    rest.CutToWedge(center, start + 180, sweep - 180);
    Cut(center, LeftOf(Heading(start)));
    // The offset is the vertex count before those of `rest` are appended, so this must come first.
    for (const uint32_t index : rest.indices) indices.push_back(index + vertices.size());
    vertices.insert(vertices.end(), rest.vertices.begin(), rest.vertices.end());
    return;
  }
  Cut(center, LeftOf(Heading(start)));
  Cut(center, -LeftOf(Heading(start + sweep)));
}

// `pixelsPerUnit`, `inWorld` and `bounds` keep their last values.
void CanvasMesh::Clear() {
  vertices.clear();
  indices.clear();
  texture = nullptr;
  onPixelGrid = false;
}

}  // namespace quellin
