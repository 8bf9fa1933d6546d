#include "engine/render/3d/baked_light.h"

#include <array>
#include <unordered_map>

namespace quellin {

namespace {

// Beyond this the rest stays as it is: a mesh that big wants its own lamps, not more triangles.
constexpr size_t kMostTriangles = 400'000;
// Where a lamp reaches, no side is longer than this part of its reach, so that no pool falls between the vertices
// looked at; and none is split that is shorter than this, in metres.
constexpr float kCoarsest = 0.5f, kFinest = 0.02f;

// Both ends of an edge, in a fixed order, so that the triangles on either side name it alike.
using EdgeKey = std::array<float, 6>;

struct EdgeHash {
  size_t operator()(const EdgeKey& key) const {
    size_t hash = 0;
    for (const float value : key) hash = hash * 1'000'003 ^ std::hash<float>()(value);
    return hash;
  }
};

EdgeKey KeyOf(Vec3 a, Vec3 b) {
  if (std::tie(b.x, b.y, b.z) < std::tie(a.x, a.y, a.z)) std::swap(a, b);
  return {a.x, a.y, a.z, b.x, b.y, b.z};
}

uint8_t Mean(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a + b + 1) / 2); }

Vertex Midpoint(const Vertex& a, const Vertex& b) {
  return {.position = (a.position + b.position) * 0.5f,
          .normal = (a.normal + b.normal) * 0.5f,  // its length is made one where it is drawn, as between vertices
          .uv = (a.uv + b.uv) * 0.5f,
          .color = glm::u8vec4((glm::uvec4(a.color) + glm::uvec4(b.color) + 1u) / 2u),
          .glow = Mean(a.glow, b.glow),
          .gloss = Mean(a.gloss, b.gloss),
          .additive = Mean(a.additive, b.additive),
          .tinted = Mean(a.tinted, b.tinted)};
}

class Splitter {
 public:
  Splitter(const Mat4& meshToWorld, std::span<const Lamp> lamps, float tolerance)
      : m_toWorld(meshToWorld), m_turn(meshToWorld), m_lamps(lamps), m_tolerance(tolerance) {
    m_squares = Vec3(glm::dot(m_turn[0], m_turn[0]), glm::dot(m_turn[1], m_turn[1]), glm::dot(m_turn[2], m_turn[2]));
  }

  BakedLight Bake(const MeshData& data, const Mesh::Range& range) {
    std::unordered_map<uint32_t, uint32_t> own;
    const auto take = [&](uint32_t index) {
      const auto [found, added] = own.try_emplace(index, static_cast<uint32_t>(m_baked.vertices.size()));
      if (added) Add(data.vertices[index]);
      return found->second;
    };
    const std::vector<uint32_t> indices = AllIndices(data);
    for (size_t i = range.first; i + 2 < range.first + range.count; i += 3)
      AddTriangle({take(indices[i]), take(indices[i + 1]), take(indices[i + 2])});

    // In the order they were made, so that a mesh too big to split wholly is split evenly.
    std::vector<uint32_t> work(m_triangles.size());
    for (uint32_t i = 0; i < work.size(); ++i) work[i] = i;
    for (size_t next = 0; next < work.size() && m_triangles.size() < kMostTriangles; ++next) {
      const uint32_t triangle = work[next];
      if (!m_alive[triangle]) continue;
      if (Wants(triangle)) Refine(triangle, work);
    }

    for (uint32_t i = 0; i < m_triangles.size(); ++i)
      if (m_alive[i]) m_baked.indices.insert(m_baked.indices.end(), m_triangles[i].begin(), m_triangles[i].end());
    return std::move(m_baked);
  }

 private:
  using Triangle = std::array<uint32_t, 3>;

  static std::vector<uint32_t> AllIndices(const MeshData& data) {
    std::vector<uint32_t> indices;
    for (const SubMesh& subMesh : data.subMeshes)
      indices.insert(indices.end(), subMesh.indices.begin(), subMesh.indices.end());
    return indices;
  }

  Vec3 World(const Vertex& vertex) const { return TransformPoint(m_toWorld, vertex.position); }

  // Its normal as the surface program turns it into the world.
  Vec3 LightOn(const Vertex& vertex) const {
    const Vec3 normal = m_turn * (vertex.normal / glm::max(m_squares, Vec3(1e-12f)));
    const float length = glm::length(normal);
    return length > 0 ? LampLight(World(vertex), normal / length, m_lamps) : Vec3(0);
  }

  uint32_t Add(const Vertex& vertex) {
    m_baked.vertices.push_back(vertex);
    m_baked.light.push_back(LightOn(vertex));
    return static_cast<uint32_t>(m_baked.vertices.size() - 1);
  }

  // How much of a difference in the lamps' light shows on a vertex's colour.
  static Vec3 Shown(const Vertex& vertex) { return Vec3(vertex.color) / 255.f * (1 - vertex.glow / 255.f); }

  // Whether the light drawn between its vertices would differ by more than the tolerance from the light worked out
  // on each pixel, at the middle of a side or of the whole, or whether it is too big to tell.
  bool Wants(uint32_t triangle) const {
    const float reach = ShortestReach(triangle);
    if (reach == 0) return false;
    const float length = LongestSide(triangle).second;
    if (length > kCoarsest * reach) return true;
    if (length < kFinest) return false;
    const auto& corners = m_triangles[triangle];
    const auto missed = [&](const Vertex& between, Vec3 drawn) {
      const Vec3 error = glm::abs(LightOn(between) - drawn) * Shown(between);
      return std::max({error.r, error.g, error.b}) > m_tolerance;
    };
    for (int side = 0; side < 3; ++side) {
      const uint32_t a = corners[side], b = corners[(side + 1) % 3];
      if (missed(Midpoint(m_baked.vertices[a], m_baked.vertices[b]), (m_baked.light[a] + m_baked.light[b]) * 0.5f))
        return true;
    }
    Vertex middle = Midpoint(m_baked.vertices[corners[0]], m_baked.vertices[corners[1]]);
    middle.position = (m_baked.vertices[corners[0]].position + m_baked.vertices[corners[1]].position +
                       m_baked.vertices[corners[2]].position) /
                      3.f;
    middle.normal =
        m_baked.vertices[corners[0]].normal + m_baked.vertices[corners[1]].normal + m_baked.vertices[corners[2]].normal;
    return missed(middle, (m_baked.light[corners[0]] + m_baked.light[corners[1]] + m_baked.light[corners[2]]) / 3.f);
  }
  Vec3 At(uint32_t vertex) const { return m_baked.vertices[vertex].position; }
  EdgeKey Side(const Triangle& triangle, int side) const {
    return KeyOf(At(triangle[side]), At(triangle[(side + 1) % 3]));
  }

  uint32_t AddTriangle(const Triangle& triangle) {
    const auto index = static_cast<uint32_t>(m_triangles.size());
    m_triangles.push_back(triangle);
    m_alive.push_back(true);
    for (int side = 0; side < 3; ++side) m_sides[Side(triangle, side)].push_back(index);
    return index;
  }

  std::pair<int, float> LongestSide(uint32_t triangle) const {
    std::pair<int, float> longest{0, 0.f};
    for (int side = 0; side < 3; ++side) {
      const Vertex& a = m_baked.vertices[m_triangles[triangle][side]];
      const Vertex& b = m_baked.vertices[m_triangles[triangle][(side + 1) % 3]];
      if (const float length = glm::distance(World(a), World(b)); length > longest.second) longest = {side, length};
    }
    return longest;
  }

  // The shortest reach of the lamps that may light the triangle, or 0 if none does: those whose reach meets the sphere
  // round it and its plane, leaving out any that a flat triangle turns its back on, which lights none of its points.
  float ShortestReach(uint32_t triangle) const {
    std::array<Vec3, 3> corners;
    for (int i = 0; i < 3; ++i) corners[i] = World(m_baked.vertices[m_triangles[triangle][i]]);
    const Vec3 center = (corners[0] + corners[1] + corners[2]) / 3.f;
    float radius = 0;
    for (const Vec3& corner : corners) radius = std::max(radius, glm::distance(center, corner));
    const Vec3 across = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    const float area = glm::length(across);
    const auto& [a, b, c] = m_triangles[triangle];
    const std::array<Vertex, 3> ends{m_baked.vertices[a], m_baked.vertices[b], m_baked.vertices[c]};
    const bool flat = area > 0 && ends[0].normal == ends[1].normal && ends[1].normal == ends[2].normal;
    float shortest = 0;
    for (const Lamp& lamp : m_lamps) {
      if (glm::distance(center, lamp.position) >= lamp.range + radius) continue;
      const float height = area > 0 ? glm::dot(across / area, lamp.position - corners[0]) : 0;
      if (std::abs(height) >= lamp.range) continue;
      // Light reaches a point only from less than about 104 degrees off its normal (see `LampLight`).
      float farthest = 0;
      for (const Vec3& corner : corners) farthest = std::max(farthest, glm::distance(corner, lamp.position));
      const float facing = glm::dot(glm::mat3(m_toWorld) * ends[0].normal, across) < 0 ? -height : height;
      if (flat && facing <= -0.25f * farthest) continue;
      if (shortest == 0 || lamp.range < shortest) shortest = lamp.range;
    }
    return shortest;
  }

  // Halves the longest side of this triangle. A triangle across it whose own longest side is longer has that one
  // halved first, and so on along the way, so that no split leaves a thinner triangle than it found.
  void Refine(uint32_t triangle, std::vector<uint32_t>& work, int depth = 0) {
    while (m_alive[triangle]) {
      const auto [side, length] = LongestSide(triangle);
      const EdgeKey key = Side(m_triangles[triangle], side);
      uint32_t across = triangle;
      for (const uint32_t other : m_sides[key])
        if (other != triangle && m_alive[other] && LongestSide(other).second > length * 1.0001f) across = other;
      if (across == triangle || depth > 64) return Split(side, triangle, work);
      Refine(across, work, depth + 1);
    }
  }

  // Halves that side of this triangle and of every other triangle that has it.
  void Split(int side, uint32_t triangle, std::vector<uint32_t>& work) {
    const EdgeKey key = Side(m_triangles[triangle], side);
    const std::vector<uint32_t> sharing = m_sides[key];
    for (const uint32_t other : sharing) {
      if (!m_alive[other]) continue;
      const Triangle corners = m_triangles[other];
      for (int at = 0; at < 3; ++at) {
        if (Side(corners, at) != key) continue;
        const uint32_t a = corners[at], b = corners[(at + 1) % 3], c = corners[(at + 2) % 3];
        const uint32_t middle = MiddleOf(a, b);
        m_alive[other] = false;
        work.push_back(AddTriangle({a, middle, c}));
        work.push_back(AddTriangle({middle, b, c}));
        break;
      }
    }
  }

  // Triangles that share both vertices of a side share the vertex in its middle too.
  uint32_t MiddleOf(uint32_t a, uint32_t b) {
    const uint64_t pair = uint64_t(std::min(a, b)) << 32 | std::max(a, b);
    const auto [found, added] = m_middles.try_emplace(pair, static_cast<uint32_t>(m_baked.vertices.size()));
    if (added) Add(Midpoint(m_baked.vertices[a], m_baked.vertices[b]));
    return found->second;
  }

  Mat4 m_toWorld;
  glm::mat3 m_turn;
  Vec3 m_squares{1};
  std::span<const Lamp> m_lamps;
  float m_tolerance;
  BakedLight m_baked;
  std::vector<Triangle> m_triangles;
  std::vector<bool> m_alive;
  std::unordered_map<EdgeKey, std::vector<uint32_t>, EdgeHash> m_sides;
  std::unordered_map<uint64_t, uint32_t> m_middles;
};

}  // namespace

Vec3 LampLight(Vec3 position, Vec3 normal, std::span<const Lamp> lamps) {
  Vec3 light(0);
  for (const Lamp& lamp : lamps) {
    const Vec3 toLamp = lamp.position - position;
    const float square = glm::dot(toLamp, toLamp) + 1e-4f;
    const float reach = std::max(1 - square / (lamp.range * lamp.range), 0.f);
    light += lamp.color * (reach * reach * std::max(glm::dot(normal, toLamp) / std::sqrt(square) * 0.8f + 0.2f, 0.f));
  }
  return light;
}

BakedLight BakeLamps(const MeshData& data, const Mesh::Range& range, const Mat4& meshToWorld,
                     std::span<const Lamp> lamps, float tolerance) {
  return Splitter(meshToWorld, lamps, tolerance).Bake(data, range);
}

}  // namespace quellin
