#pragma once

#include <optional>
#include <vector>

#include "engine/base/enum.h"
#include "engine/render/3d/mesh.h"

namespace quellin {

// What each kind heeds:
//   Group      nothing of its own
//   Box        size, round, corner
//   Cylinder   size, round, arc
//   Capsule    size, arc
//   Sphere     size, arc
//   Lathe      points (radius, y) from the bottom up, turned about y; arc
//   Extrusion  points (x, z) raised to size.y; round
//   Torus      size.x and size.z across the middle of the tube, size.y thick; corner, arc
//   Tube       path and radii, with round ends
//   Sheet      grid: rows from the bottom up, each from left to right seen from outside
//   Plane      size.x by size.z, facing up; corner
//   Quad       size.x by size.y, facing a camera that looks along z; corner
//   Shadow     a dark plane that fades out over `round` towards its rim; corner
//   Halo       the same, adding light
NAMED_ENUM(ShapeKind, Group, Box, Cylinder, Capsule, Sphere, Lathe, Extrusion, Torus, Tube, Sheet, Plane, Quad, Shadow,
           Halo);

// The outline of a solid, centred on the origin with y up.
struct ShapeGeometry {
  ShapeKind kind = ShapeKind::Group;
  Vec3 size{1};
  float round = 0;              // radius of the edges
  std::optional<float> corner;  // radius of the corners seen from above
  float taper = 1;              // width of the top over that of the bottom
  float arc = 360;              // how much of the full turn is made, centred on +z
  int segments = 16;            // steps in a full turn
  int rings = 1;                // steps along each straight or span, for what bends
  bool flat = false;            // faceted
  std::vector<Vec2> points;
  std::vector<Vec3> path;
  std::vector<float> radii;  // one, or one for each point of the path
  std::vector<std::vector<Vec3>> grid;
};

// White, in one sub-mesh. Throws DataError when the points make no solid.
MeshData BuildShape(const ShapeGeometry& shape);

}  // namespace quellin
