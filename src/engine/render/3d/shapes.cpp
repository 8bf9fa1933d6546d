/*
 * Turns a description of a shape into triangles. BuildShape checks the numbers, BuildSmooth picks
 * the builder for the kind, and tapering and faceting then work on the finished mesh. Most solids
 * pair an Outline with a Profile: Sweep lays one row of vertices for each profile point, and
 * JoinRows makes triangles of the rows. Tubes, sheets and gridded planes lay their own rows and
 * use JoinRows too. It joins all the vertices the mesh has, so caps, which bring their own, must
 * be added after it. Unusable point lists end in a DataError.
 */
#include "engine/render/3d/shapes.h"

#include <algorithm>
#include <numeric>

#include "engine/base/errors.h"

namespace quellin {

namespace {

// Nearly every shape is a profile swept round an outline.

// A point of the view from above (x, z), going counter-clockwise. `outward` moves it so that both of its edges move
// by 1.
struct OutlinePoint {
  // `outward` can be longer than 1: at a sharp right angle the normal is (1, 0) or (0, 1), while
  // `outward` is (1, 1).
  Vec2 position, normal, outward;
};
using Outline = std::vector<OutlinePoint>;

// A point of the view from the side (distance out from the outline, y), going up.
struct ProfilePoint {
  Vec2 position, normal;
};
using Profile = std::vector<ProfilePoint>;

constexpr float kCreaseCosine = 0.7f;  // a corner that turns by more than about 45 degrees stays sharp
constexpr float kTiny = 1e-6f;

// In an outline 0 degrees is +x and 90 is +z; in a profile 0 is straight out and 90 is up.
Vec2 Direction(float degrees) { return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))}; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// The normal lies to the right of the way from `from` to `to`, which is outwards for a
// counter-clockwise outline and for a profile going up: (1, 0) to (1, 1) gives (1, 0). The points
// must differ, or there is no length to divide by.
Vec2 EdgeNormal(Vec2 from, Vec2 to) { return glm::normalize(Vec2(to.y - from.y, from.x - to.x)); }
int QuarterSteps(const ShapeGeometry& shape) { return std::max(1, shape.segments / 4); }

void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
  const auto at = [&](uint32_t index) { return mesh.vertices[index].position; };
  const auto apart = [&](uint32_t i, uint32_t j) { return glm::distance(at(i), at(j)) > kTiny; };
  // Builders rely on this test: rows that shrink to a point, as at the poles of a sphere, and rows
  // doubled for a sharp edge would otherwise leave triangles without area.
  if (apart(a, b) && apart(b, c) && apart(c, a)) mesh.Indices().insert(mesh.Indices().end(), {a, b, c});
}

// Joins the vertices of the mesh, which lie in rows of `columns`.
void JoinRows(MeshData& mesh, uint32_t columns) {
  for (uint32_t i = 0; i + columns + 1 < mesh.vertices.size(); ++i) {
    if (i % columns == columns - 1) continue;
    AddTriangle(mesh, i, i + columns, i + columns + 1);
    AddTriangle(mesh, i, i + columns + 1, i + 1);
  }
}

// Texture u runs along the outline and v along the profile, each from 0 to 1. Both lists need two
// points at least, as the divisors are their sizes less one.
MeshData Sweep(const Outline& outline, const Profile& profile) {
  MeshData mesh;
  for (size_t row = 0; row < profile.size(); ++row) {
    const auto& [side, sideNormal] = profile[row];
    for (size_t column = 0; column < outline.size(); ++column) {
      const Vec2 at = outline[column].position + outline[column].outward * side.x;
      const Vec2 normal = outline[column].normal * sideNormal.x;
      mesh.vertices.push_back({{at.x, side.y, at.y},
                               {normal.x, sideNormal.y, normal.y},
                               {column / (outline.size() - 1.f), row / (profile.size() - 1.f)}});
    }
  }
  JoinRows(mesh, outline.size());
  return mesh;
}

// Without `radii` all points lie on the axis and only `outward` differs, so the profile's x
// becomes the radius. A full turn ends on a repeat of its first point, so that the texture can run
// from 0 to 1.
Outline Ellipse(const ShapeGeometry& shape, Vec2 radii = Vec2(0)) {
  const int steps = std::max(2, RoundToInt(shape.segments * shape.arc / 360));
  Outline outline;
  for (int i = 0; i <= steps; ++i) {
    // A full turn starts at the back of the view along z, so that the middle of a texture faces the viewer.
    const Vec2 direction = Direction(90 + (shape.arc < 360 ? -shape.arc / 2 : 0) + shape.arc * i / steps);
    const Vec2 normal = radii.x > 0 ? glm::normalize(direction / radii) : direction;
    outline.push_back({direction * radii, normal, normal});
  }
  return outline;
}

// Each corner is a quarter arc, and joining one arc to the next makes the sides. Without a radius
// a corner is two points in one place, one for the normal of each side, which makes 9 points with
// the closing one.
Outline RoundedRectangle(Vec2 size, float radius, int steps) {
  radius = std::min({radius, size.x / 2, size.y / 2});
  Outline outline;
  for (int corner = 0; corner < 4; ++corner) {
    const Vec2 diagonal = glm::sign(Direction(45 + 90 * corner));
    const int count = radius > 0 ? steps : 1;
    for (int i = 0; i <= count; ++i) {
      const Vec2 normal = Direction(90 * (corner + float(i) / count));
      outline.push_back({diagonal * (size / 2.f - radius) + normal * radius, normal, radius > 0 ? normal : diagonal});
    }
  }
  outline.push_back(outline.front());
  return outline;
}

// Only equal neighbours are merged, so a list may still return to an earlier point. An edge of no
// length would have no normal.
std::vector<Vec2> DistinctPoints(std::vector<Vec2> points, size_t atLeast) {
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < atLeast) throw DataError("the shape has too few points");
  return points;
}

Outline Polygon(std::vector<Vec2> points) {
  if (points.size() > 1 && points.front() == points.back()) points.pop_back();
  points = DistinctPoints(std::move(points), 3);
  const size_t count = points.size();
  float area = 0;
  // Sums to twice the signed area, negative for a clockwise outline. Reversing such a one keeps
  // the edge normals pointing outwards and lets Triangulate recognise convex corners.
  for (size_t i = 0; i < count; ++i) area += Cross(points[i], points[(i + 1) % count]);
  if (area < 0) std::ranges::reverse(points);

  Outline outline;
  for (size_t i = 0; i < count; ++i) {
    const Vec2 before = EdgeNormal(points[(i + count - 1) % count], points[i]);
    const Vec2 after = EdgeNormal(points[i], points[(i + 1) % count]);
    // The mitre leads to where the two moved edges meet: normals (1, 0) and (0, 1) give (1, 1).
    // The floor of 0.2 takes over when the outline turns by more than about 143 degrees, and
    // limits the spike.
    const Vec2 mitre = (before + after) / std::max(0.2f, 1 + glm::dot(before, after));
    if (glm::dot(before, after) > kCreaseCosine)
      outline.push_back({points[i], glm::normalize(mitre), mitre});
    else
      outline.insert(outline.end(), {{points[i], before, mitre}, {points[i], after, mitre}});
  }
  // The first point has the normal of the edge that leads into it, so its repeat also fits the end
  // of the last edge.
  outline.push_back(outline.front());
  return outline;
}

Profile Polyline(const std::vector<Vec2>& given, int rings) {
  const auto points = DistinctPoints(given, 2);
  const auto edge = [&](size_t i) { return EdgeNormal(points[i], points[i + 1]); };
  const auto shared = [](Vec2 own, Vec2 other) {
    return glm::dot(own, other) > kCreaseCosine ? glm::normalize(own + other) : own;
  };
  Profile profile;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 start = i > 0 ? shared(edge(i), edge(i - 1)) : edge(i);
    const Vec2 end = i + 2 < points.size() ? shared(edge(i), edge(i + 1)) : edge(i);
    // Starting at 1 skips a joint that the piece before has already added. The exact comparison
    // works because both sides of a gentle joint add up the same two edge normals, and `end` is
    // stored unblended below.
    for (int ring = !profile.empty() && profile.back().normal == start; ring <= rings; ++ring) {
      const float t = float(ring) / rings;
      profile.push_back(
          {glm::mix(points[i], points[i + 1], t), ring == rings ? end : glm::normalize(glm::mix(start, end, t))});
    }
  }
  return profile;
}

void AddArc(Profile& profile, Vec2 center, float radius, float from, float to, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const Vec2 normal = Direction(glm::mix(from, to, float(i) / steps));
    profile.push_back({center + normal * radius, normal});
  }
}

// An upright wall `out` from the outline, whose edges curve inwards.
Profile Wall(float out, float height, float round, int steps, int rings) {
  // Half the height of the straight part. Callers keep `round` to half the height at most; when it
  // is exactly that, the straight part is skipped and the two arcs meet.
  const float top = height / 2 - round;
  Profile profile;
  if (round > 0) {
    AddArc(profile, {out - round, -top}, round, -90, 0, steps);
    profile.pop_back();
  }
  if (top > kTiny)
    for (int i = 0; i < rings; ++i) profile.push_back({{out, glm::mix(-top, top, float(i) / rings)}, {1, 0}});
  if (round > 0)
    AddArc(profile, {out - round, top}, round, 0, 90, steps);
  else
    profile.push_back({{out, top}, {1, 0}});
  return profile;
}

// Cuts off one corner after another that is convex and holds no other point.
void Triangulate(MeshData& mesh, const std::vector<Vec2>& points, uint32_t offset, bool facingUp) {
  std::vector<uint32_t> left(points.size());
  std::iota(left.begin(), left.end(), 0);
  // `misses` counts the corners passed over since the last cut. Once it reaches the number left, a
  // whole round has found nothing and the loop ends, so an outline that crosses itself may stay
  // partly unfilled but cannot hang it.
  for (size_t at = 0, misses = 0; left.size() >= 3 && misses < left.size(); at = (at + 1) % left.size()) {
    const uint32_t a = left[(at + left.size() - 1) % left.size()], b = left[at], c = left[(at + 1) % left.size()];
    const auto leftOf = [&](uint32_t from, uint32_t to, uint32_t p) {
      return Cross(points[to] - points[from], points[p] - points[from]);
    };
    const auto inside = [&](uint32_t p) {
      return p != a && p != b && p != c && leftOf(a, b, p) >= 0 && leftOf(b, c, p) >= 0 && leftOf(c, a, p) >= 0;
    };
    if (leftOf(a, b, c) <= 0 || std::ranges::any_of(left, inside)) {
      ++misses;
      continue;
    }
    // x cross z points to -y, so a triangle that is counter-clockwise in (x, z) faces down as it
    // stands, and an upward cap swaps two corners.
    AddTriangle(mesh, offset + a, offset + (facingUp ? c : b), offset + (facingUp ? b : c));
    left.erase(left.begin() + at);
    misses = 0;
  }
}

void AddCap(MeshData& mesh, const Outline& outline, Vec2 side, bool facingUp) {
  std::vector<Vec2> points;
  for (const OutlinePoint& point : outline) {
    const Vec2 at = point.position + point.outward * side.x;
    // Drops the doubles of sharp corners and the closing point, which would upset the corner
    // tests: the 9 points of a sharp rectangle become 4.
    if (points.empty() || (glm::distance(at, points.back()) > kTiny && glm::distance(at, points.front()) > kTiny))
      points.push_back(at);
  }
  const uint32_t offset = mesh.vertices.size();
  for (const Vec2& at : points) mesh.vertices.push_back({{at.x, side.y, at.y}, facingUp ? kUp : -kUp});
  Triangulate(mesh, points, offset, facingUp);
}

Bounds BoundsOf(const MeshData& mesh) {
  Bounds bounds;
  for (const Vertex& vertex : mesh.vertices) bounds.Add(vertex.position);
  return bounds;
}

MeshData TexturedFromAbove(MeshData mesh) {
  const Bounds bounds = BoundsOf(mesh);
  for (Vertex& vertex : mesh.vertices) {
    const Vec3 share = (vertex.position - bounds.min) / glm::max(bounds.Size(), kTiny);
    vertex.uv = {share.x, share.z};
  }
  return mesh;
}

MeshData Transformed(MeshData mesh, Vec3 scale, Quat rotation = kNoRotation) {
  mesh.Transform(ComposeMatrix(Vec3(0), rotation, scale));
  return mesh;
}

// The outline already has its full size, so the wall stands at distance 0 and rounded edges curve
// in to `-round`. The caps take the ends of the wall as their offset and so meet it.
MeshData Prism(const ShapeGeometry& shape, const Outline& outline, float round) {
  const Profile wall = Wall(0, shape.size.y, round, std::min(3, QuarterSteps(shape)), shape.rings);
  MeshData mesh = Sweep(outline, wall);
  AddCap(mesh, outline, wall.front().position, false);
  AddCap(mesh, outline, wall.back().position, true);
  return TexturedFromAbove(std::move(mesh));
}

MeshData Box(const ShapeGeometry& shape) {
  const float round = std::min({shape.round, shape.size.x / 2, shape.size.y / 2, shape.size.z / 2});
  const int steps = shape.corner ? QuarterSteps(shape) : std::min(3, QuarterSteps(shape));
  // Corners seen from above are at least as round as the edges, because the caps lie `round`
  // further in: a corner of 0.3 with edges of 0.1 leaves 0.2 on the cap, while a smaller one than
  // the edges would turn inside out.
  return Prism(shape, RoundedRectangle({shape.size.x, shape.size.z}, std::max(round, shape.corner.value_or(0)), steps),
               round);
}

MeshData Cylinder(const ShapeGeometry& shape) {
  const float radius = shape.size.x / 2, top = shape.size.y / 2;
  Profile profile =
      Wall(radius, shape.size.y, std::min({shape.round, radius, top}), std::min(3, QuarterSteps(shape)), shape.rings);
  // A sharp rim needs its points twice, with the wall's normals and with upright ones, so that
  // wall and lid are lit apart.
  if (shape.round <= 0) {
    profile.insert(profile.begin(), {{radius, -top}, {0, -1}});
    profile.push_back({{radius, top}, {0, 1}});
  }
  profile.insert(profile.begin(), {{0, -top}, {0, -1}});
  profile.push_back({{0, top}, {0, 1}});
  return TexturedFromAbove(Transformed(Sweep(Ellipse(shape), profile), {1, 1, shape.size.z / shape.size.x}));
}

// `height` must be no less than the width, or the straight part would have a negative length. The
// shape is built round and then scaled: a capsule of size (2, 1, 2) is built 2 high and squashed
// to half.
MeshData Capsule(const ShapeGeometry& shape, float height) {
  const float width = shape.size.x;
  const Profile profile = Wall(width / 2, height, width / 2, QuarterSteps(shape), shape.rings);
  return Transformed(Sweep(Ellipse(shape), profile), {1, shape.size.y / height, shape.size.z / width});
}

Outline Footprint(const ShapeGeometry& shape) {
  const Vec2 size(shape.size.x, shape.size.z);
  return shape.corner ? RoundedRectangle(size, *shape.corner, QuarterSteps(shape)) : Ellipse(shape, size / 2.f);
}

MeshData Torus(const ShapeGeometry& shape) {
  Profile profile;
  // The outline runs through the middle of the tube, and the profile goes to both sides of it.
  // Starting at -180 degrees puts the texture's seam on the inner side.
  AddArc(profile, Vec2(0), shape.size.y / 2, -180, 180, std::clamp(shape.segments / 2, 4, 12));
  return Sweep(Footprint(shape), profile);
}

MeshData Plane(const ShapeGeometry& shape, Vec2 size) {
  MeshData mesh;
  if (shape.corner) {
    AddCap(mesh, RoundedRectangle(size, *shape.corner, QuarterSteps(shape)), Vec2(0), true);
  } else {
    for (int z = 0; z <= shape.rings; ++z)
      for (int x = 0; x <= shape.rings; ++x) {
        const Vec2 at = (Vec2(x, z) / float(shape.rings) - 0.5f) * size;
        mesh.vertices.push_back({{at.x, 0, at.y}});
      }
    JoinRows(mesh, shape.rings + 1);
  }
  return TexturedFromAbove(std::move(mesh));
}

MeshData Blur(const ShapeGeometry& shape) {
  constexpr int kSteps = 5;
  const float reach = std::min(shape.size.x, shape.size.z) / 2;
  const float fade = shape.round > 0 ? std::min(shape.round, reach) : reach;
  // The corner radius is at least `fade`, so that the innermost row can lie that far in without
  // its corners turning inside out. Without `corner`, a square size becomes a disc.
  const Outline outline =
      RoundedRectangle({shape.size.x, shape.size.z}, std::max(fade, shape.corner.value_or(reach)), QuarterSteps(shape));
  Profile profile;
  for (int i = 0; i <= kSteps; ++i) profile.push_back({{-fade * i / kSteps, 0}, {0, 1}});
  MeshData mesh = Sweep(outline, profile);
  // Sweep writes one row for each profile point, so `i / outline.size()` is the row: 0 at the
  // clear rim, 5 at the opaque inside. Row 1 gets smoothstep(0.2) = 0.104, an alpha of about 26.
  for (size_t i = 0; i < mesh.vertices.size(); ++i)
    mesh.vertices[i].color.a = 255 * glm::smoothstep(0.f, 1.f, float(i / outline.size()) / kSteps);
  AddCap(mesh, outline, profile.back().position, true);
  return TexturedFromAbove(std::move(mesh));
}

// The points (x, y, z, radius) of a curve through the path.
std::vector<Vec4> Spine(const ShapeGeometry& shape) {
  const int count = static_cast<int>(shape.path.size());
  if (count < 2 || std::ranges::adjacent_find(shape.path) != shape.path.end())
    throw DataError("a tube needs a path of at least two different points");
  if (shape.radii.size() != 1 && shape.radii.size() != shape.path.size())
    throw DataError("a tube needs one radius, or one for each point");
  const auto knot = [&](int i) {
    i = std::clamp(i, 0, count - 1);
    return Vec4(shape.path[i], shape.radii[i % shape.radii.size()]);
  };
  // Half the step between both neighbours, as in a Catmull-Rom curve. At an end the clamped index
  // leaves one neighbour, so the step counts whole.
  const auto slope = [&](int i) { return (knot(i + 1) - knot(i - 1)) / (i == 0 || i == count - 1 ? 1.f : 2.f); };
  std::vector<Vec4> spine;
  for (int i = 0; i + 1 < count; ++i) {
    for (int ring = 0; ring < shape.rings; ++ring) {
      const float t = float(ring) / shape.rings;
      // A cubic Hermite piece, which starts at knot `i` and shares its slope there with the piece
      // before, so the curve has no kink. The last knot follows after the loop: 3 knots with 4
      // rings make 9 points.
      spine.push_back(glm::mix(knot(i), knot(i + 1), t * t * (3 - 2 * t)) +
                      (slope(i) * (1 - t) - slope(i + 1) * t) * t * (1 - t));
    }
  }
  spine.push_back(knot(count - 1));
  return spine;
}

MeshData Tube(const ShapeGeometry& shape) {
  const std::vector<Vec4> spine = Spine(shape);
  const int last = static_cast<int>(spine.size()) - 1, steps = QuarterSteps(shape);
  MeshData mesh;
  Vec3 side(0);
  for (int i = 0; i <= last; ++i) {
    const Vec4 change = spine[std::min(i + 1, last)] - spine[std::max(i - 1, 0)];
    const Vec3 along = glm::normalize(Vec3(change));
    // The first side must not run along the tube, or the next line would leave nothing of it.
    if (i == 0) side = std::abs(along.x) < 0.9f ? kRight : kUp;
    side = Normalized(side - along * glm::dot(side, along));  // carried along, so that the tube does not twist

    const auto addRing = [&](float latitude) {
      const Vec2 tilt = Direction(latitude);
      for (int column = 0; column <= shape.segments; ++column) {
        const Vec2 turn = Direction(360.f * column / shape.segments);
        const Vec3 normal = (side * turn.x + glm::cross(side, along) * turn.y) * tilt.x + along * tilt.y;
        mesh.vertices.push_back(
            {Vec3(spine[i]) + normal * spine[i].w, normal, {float(column) / shape.segments, float(i) / last}});
      }
    };
    // The normal leans forward where the tube narrows: a radius that falls by 0.5 over a length of
    // 0.5 gives 45 degrees.
    const float slope = glm::degrees(std::atan(-change.w / glm::length(Vec3(change))));
    // The round ends are further rings about the first and last points, from -90 degrees up to the
    // slope and from the slope to 90, which keeps the rows in order for JoinRows.
    if (i == 0)
      for (int step = 0; step < steps; ++step) addRing(glm::mix(-90.f, slope, float(step) / steps));
    addRing(slope);
    if (i == last)
      for (int step = 1; step <= steps; ++step) addRing(glm::mix(slope, 90.f, float(step) / steps));
  }
  JoinRows(mesh, shape.segments + 1);
  return mesh;
}

MeshData Sheet(const std::vector<std::vector<Vec3>>& grid) {
  const int rows = static_cast<int>(grid.size()), columns = rows > 0 ? static_cast<int>(grid[0].size()) : 0;
  if (rows < 2 || columns < 2 || std::ranges::any_of(grid, [&](const auto& row) { return std::ssize(row) != columns; }))
    throw DataError("a sheet needs at least two rows of at least two points, all of one length");
  const bool closed = std::ranges::all_of(grid, [](const auto& row) { return row.front() == row.back(); });
  // Rows stop at the edge. Columns of a closed grid wrap by `columns - 1`, as the last repeats the
  // first: of 5 columns, -1 reads 3 and 5 reads 1, so both sides of the seam get the same normal.
  const auto at = [&](int row, int column) {
    return grid[std::clamp(row, 0, rows - 1)]
               [closed ? (column + columns - 1) % (columns - 1) : std::clamp(column, 0, columns - 1)];
  };
  const auto upward = [&](int row, int column) { return at(row + 1, column) - at(row - 1, column); };
  const auto across = [&](int row, int column) { return at(row, column + 1) - at(row, column - 1); };
  MeshData mesh;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      Vec3 up = upward(row, column), side = across(row, column);
      // Where a row or column shrinks to a point, it takes its neighbour's direction.
      if (side == Vec3(0)) side = across(row + (row > 0 ? -1 : 1), column);
      if (up == Vec3(0)) up = upward(row, column + (column > 0 ? -1 : 1));
      const Vec3 normal = glm::cross(up, side);
      mesh.vertices.push_back({grid[row][column],
                               normal == Vec3(0) ? kForward : glm::normalize(normal),
                               {column / (columns - 1.f), row / (rows - 1.f)}});
    }
  }
  JoinRows(mesh, columns);
  return mesh;
}

void Taper(MeshData& mesh, float taper) {
  const Bounds bounds = BoundsOf(mesh);
  // The width changes evenly with height: a taper of 0.5 over a height of 2 gives -0.25, so
  // halfway up the width is 0.75.
  const float slope = (taper - 1) / std::max(bounds.Size().y, kTiny);
  for (auto& vertex : mesh.vertices) {
    Vec3 &at = vertex.position, &normal = vertex.normal;
    const float width = 1 + slope * (at.y - bounds.min.y);
    // Needs x and z from before `at` is scaled. Where the shape narrows, the slope is negative and
    // the normals of its walls tip upwards. The floor keeps a flat lid that shrinks to a tip from
    // getting a normal of length zero.
    normal.y = normal.y * std::max(width, kTiny) - slope * (at.x * normal.x + at.z * normal.z);
    normal = glm::normalize(normal);
    at *= Vec3(width, 1, width);
  }
  // A tip leaves triangles without area.
  const std::vector<uint32_t> indices = std::exchange(mesh.Indices(), {});
  for (size_t i = 0; i < indices.size(); i += 3) AddTriangle(mesh, indices[i], indices[i + 1], indices[i + 2]);
}

void Facet(MeshData& mesh) {
  const std::vector<Vertex> shared = std::exchange(mesh.vertices, {});
  // Each index gets a vertex of its own, so that triangles no longer share normals: the 12
  // triangles of a plain sharp box end up with 36 vertices.
  for (uint32_t& index : mesh.Indices()) {
    mesh.vertices.push_back(shared[index]);
    index = mesh.vertices.size() - 1;
  }
  mesh.RecalculateNormals();
}

MeshData BuildSmooth(const ShapeGeometry& shape) {
  switch (shape.kind) {
    case ShapeKind::Group:
      return {};
    case ShapeKind::Box:
      return Box(shape);
    case ShapeKind::Cylinder:
      return Cylinder(shape);
    case ShapeKind::Capsule:
      return Capsule(shape, std::max(shape.size.x, shape.size.y));
    case ShapeKind::Sphere:
      return Capsule(shape, shape.size.x);
    case ShapeKind::Lathe:
      return Sweep(Ellipse(shape), Polyline(shape.points, shape.rings));
    case ShapeKind::Extrusion:
      return Prism(shape, Polygon(shape.points), std::min(shape.round, shape.size.y / 2));
    case ShapeKind::Torus:
      return Torus(shape);
    case ShapeKind::Tube:
      return Tube(shape);
    case ShapeKind::Sheet:
      return Sheet(shape.grid);
    case ShapeKind::Plane:
      return Plane(shape, {shape.size.x, shape.size.z});
    case ShapeKind::Quad:
      return Transformed(Plane(shape, shape.size), Vec3(1), FromEuler({-90, 0, 0}));
    case ShapeKind::Shadow:
    case ShapeKind::Halo:
      return Blur(shape);
  }
  throw DataError("unknown kind of shape");
}

}  // namespace

MeshData BuildShape(const ShapeGeometry& shape) {
  // Segments, rings and the width serve as divisors in the builders. The check also covers kinds
  // that make no use of the width.
  if (shape.segments < 3 || shape.rings < 1 || shape.size.x <= 0)
    throw DataError("a shape needs a width, three segments and one ring at least");
  MeshData mesh = BuildSmooth(shape);
  if (shape.taper != 1) Taper(mesh, shape.taper);
  // Comes last, as it takes the normals from the final places of the vertices.
  if (shape.flat) Facet(mesh);
  return mesh;
}

}  // namespace quellin
