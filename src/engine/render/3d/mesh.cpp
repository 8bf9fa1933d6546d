/*
 * Edits triangle data and works out what a mesh answers about itself. The methods of `MeshData`
 * change it in place; `SetData` checks it, then derives the bounds, the bones' boxes, the index
 * ranges and a new version together, and marks the device's copy as stale. `SetDataLater` stores a
 * function instead, which `Made` runs when an accessor first needs the data.
 */
#include "engine/render/3d/mesh.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/base/errors.h"

namespace quellin {

namespace {

// Joins two lists that hold either nothing or one entry for each vertex.
template <class T>
void AppendPerVertex(std::vector<T>& list, size_t vertices, const std::vector<T>& other, size_t otherVertices) {
  if (list.empty() && other.empty()) return;
  // Pads whichever side has no entries: 3 vertices without and 2 with give 3 default entries, then
  // the 2. A default weight binds its vertex wholly to bone 0.
  list.resize(vertices);
  list.insert(list.end(), other.begin(), other.end());
  list.resize(vertices + otherVertices);
}

void Validate(const MeshData& data, const std::string& name) {
  const size_t count = data.vertices.size();
  bool valid = data.weights.empty() || data.weights.size() == count;
  for (const SubMesh& subMesh : data.subMeshes) {
    valid &= subMesh.indices.size() % 3 == 0;
    for (const uint32_t index : subMesh.indices) valid &= index < count;
  }
  // All four bone numbers count, even at a weight of 0, so weighted data needs at least one bone.
  for (const BoneWeights& weights : data.weights) valid &= std::ranges::max(weights.bones) < data.bones.size();
  if (!valid) throw DataError(fmt::format("Mesh '{}' names a vertex or bone that it does not have", name));
}

}  // namespace

// Adding a half rounds to the nearest level: 0.5 gives 127.5, then 128. The clamp keeps brighter
// colours from wrapping.
glm::u8vec4 PackColor(Color color) { return glm::u8vec4(glm::clamp(color.ToVec4(), 0.f, 1.f) * 255.f + 0.5f); }

std::vector<uint32_t>& MeshData::Indices(int material, bool translucent, bool shadow) {
  for (SubMesh& subMesh : subMeshes)
    if (subMesh.material == material && subMesh.translucent == translucent && subMesh.shadow == shadow)
      return subMesh.indices;
  // This may move the sub-meshes, so a reference from an earlier call does not outlast it.
  subMeshes.push_back({material, translucent, shadow});
  return subMeshes.back().indices;
}

void MeshData::Transform(const Mat4& matrix) {
  // The cofactor matrix turns normals correctly and, unlike the inverse, exists at a scale of zero.
  const glm::mat3 axes(matrix);
  // A mirror flips the sign of the cofactors: a scale of (-1, 1, 1) gives (1, -1, -1), and this
  // factor makes it (-1, 1, 1) again.
  const float handedness = glm::determinant(axes) < 0 ? -1 : 1;
  const glm::mat3 normalMatrix =
      glm::mat3(glm::cross(axes[1], axes[2]), glm::cross(axes[2], axes[0]), glm::cross(axes[0], axes[1])) * handedness;
  for (Vertex& vertex : vertices) {
    vertex.position = TransformPoint(matrix, vertex.position);
    const Vec3 normal = normalMatrix * vertex.normal;
    if (const float length = glm::length(normal); length > 0) vertex.normal = normal / length;
  }
  // Mirroring also turns triangles inside out; swapping two corners restores their winding.
  if (handedness > 0) return;
  for (SubMesh& subMesh : subMeshes)
    for (size_t i = 0; i + 2 < subMesh.indices.size(); i += 3) std::swap(subMesh.indices[i], subMesh.indices[i + 1]);
}

void MeshData::Append(const MeshData& other, const Mat4& matrix) {
  MeshData added = other;
  added.Transform(matrix);
  // Must come before the new bones are added, as it counts those already here.
  for (BoneWeights& entry : added.weights)
    for (uint16_t& bone : entry.bones) bone += bones.size();
  // The vertices have been moved by `matrix`, so the bind pose first undoes that. With bones, the
  // matrix must have an inverse.
  for (const MeshBone& bone : added.bones) bones.push_back({bone.name, bone.bindPose * glm::inverse(matrix)});

  const size_t offset = vertices.size();
  AppendPerVertex(weights, offset, added.weights, added.vertices.size());
  AppendPerVertex(lightmapUvs, offset, added.lightmapUvs, added.vertices.size());
  vertices.insert(vertices.end(), added.vertices.begin(), added.vertices.end());
  for (const SubMesh& subMesh : added.subMeshes) {
    auto& indices = Indices(subMesh.material, subMesh.translucent, subMesh.shadow);
    for (const uint32_t index : subMesh.indices) indices.push_back(index + offset);
  }
}

void MeshData::JoinMaterials() {
  // Empties the list first, so that `Indices` fills new sub-meshes while the loop reads the old
  // ones. Translucent and shadow parts stay apart.
  for (const SubMesh& subMesh : std::exchange(subMeshes, {})) {
    auto& indices = Indices(0, subMesh.translucent, subMesh.shadow);
    indices.insert(indices.end(), subMesh.indices.begin(), subMesh.indices.end());
  }
}

void MeshData::RecalculateNormals() {
  std::vector<Vec3> sums(vertices.size(), Vec3(0));
  for (const SubMesh& subMesh : subMeshes) {
    for (size_t i = 0; i + 2 < subMesh.indices.size(); i += 3) {
      const auto corner = [&](size_t n) { return vertices[subMesh.indices[i + n]].position; };
      // The cross product is twice as long as the triangle's area, so large triangles count for
      // more. Vertices whose sum is zero keep their normal.
      const Vec3 weightedByArea = glm::cross(corner(1) - corner(0), corner(2) - corner(0));
      for (size_t n = 0; n < 3; ++n) sums[subMesh.indices[i + n]] += weightedByArea;
    }
  }
  for (size_t i = 0; i < vertices.size(); ++i)
    if (const float length = glm::length(sums[i]); length > 0) vertices[i].normal = sums[i] / length;
}

void MeshData::Tint(Color color) {
  if (color == kWhite) return;
  for (Vertex& vertex : vertices) {
    const Vec4 own = Vec4(vertex.color) / 255.f;
    // An untinted vertex is multiplied by white but still takes the alpha: at an alpha of 0.5 it
    // keeps its colour and fades by half.
    vertex.color = PackColor(Color::FromVec4(own) * Lerp(kWhite.WithAlpha(color.a), color, vertex.tinted / 255.f));
  }
  for (SubMesh& subMesh : subMeshes) subMesh.translucent |= color.a < 1;
}

void Mesh::SetData(MeshData data) {
  // Comes before any change, so data that fails leaves the mesh as it was.
  Validate(data, name);
  m_make = nullptr;
  m_data = std::move(data);
  m_readable = true;
  m_uploaded = false;
  static unsigned changes = 0;
  m_version = ++changes;
  m_vertexCount = m_data.vertices.size();

  m_bounds = {};
  for (const Vertex& vertex : m_data.vertices) m_bounds.Add(vertex.position);

  m_boneBounds.assign(m_data.bones.size(), {});
  for (size_t i = 0; i < m_data.weights.size(); ++i) {
    const auto& [bones, weights] = m_data.weights[i];
    for (int n = 0; n < 4; ++n)
      if (weights[n] > 0)
        m_boneBounds[bones[n]].Add(TransformPoint(m_data.bones[bones[n]].bindPose, m_data.vertices[i].position));
  }

  m_ranges.clear();
  size_t first = 0;
  for (const SubMesh& subMesh : m_data.subMeshes) {
    // An empty sub-mesh gets no range: sizes 6, 0 and 3 give ranges at 0 and 6.
    if (!subMesh.indices.empty())
      m_ranges.push_back({subMesh.material, subMesh.translucent, subMesh.shadow, first, subMesh.indices.size()});
    first += subMesh.indices.size();
  }
}

void Mesh::SetDataLater(std::function<MeshData()> make) {
  // Has to come first, because `SetData` clears `m_make`.
  SetData({});
  m_make = std::move(make);
}

Mesh& Mesh::Made() const {
  // Every mesh is made as a mutable object; only the questions asked of it are const.
  Mesh& self = const_cast<Mesh&>(*this);
  if (m_make) {
    // If this throws, `m_make` is still set, and the next question tries again.
    MeshData data = m_make();
    self.m_make = nullptr;
    self.SetData(std::move(data));
  }
  return self;
}

const MeshData& Mesh::Data() const {
  if (!m_readable) throw std::logic_error(fmt::format("Mesh '{}' is not readable", name));
  return Made().m_data;
}

}  // namespace quellin
