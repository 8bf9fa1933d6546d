#pragma once

#include <span>
#include <vector>

#include "engine/render/3d/painter.h"

namespace quellin {

// What lamps add to the light on a surface at a point of the world facing `normal` (of unit length), as the surface
// program works it out on each pixel.
Vec3 LampLight(Vec3 position, Vec3 normal, std::span<const Lamp> lamps);

// Triangles that carry their lamps' light at each vertex.
struct BakedLight {
  std::vector<Vertex> vertices;  // in the mesh's space
  std::vector<Vec3> light;       // one for each vertex
  std::vector<uint32_t> indices;
};

// How far a colour drawn with light baked into the vertices may be from the one that light worked out on each pixel
// gives, where it is looked at: a level of 255.
inline constexpr float kBakedTolerance = 1.f / 255;

// The triangles of one range of a mesh placed by `meshToWorld`, lit once by `lamps`. Those on which the light drawn
// between their vertices would stray too far are split, each edge in every triangle that has it, so that they still
// meet without cracks.
BakedLight BakeLamps(const MeshData& data, const Mesh::Range& range, const Mat4& meshToWorld,
                     std::span<const Lamp> lamps, float tolerance = kBakedTolerance);

}  // namespace quellin
