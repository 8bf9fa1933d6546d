#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/asset.h"
#include "engine/render/3d/bounds.h"

namespace quellin {

class Fields;

struct Vertex {
  Vec3 position{0}, normal = kUp;
  Vec2 uv{0};  // (0, 0) is the bottom left of a texture
  glm::u8vec4 color{255};
  uint8_t glow = 0;      // 255 shows the colour whatever the light
  uint8_t gloss = 0;     // strength of the highlight
  uint8_t additive = 0;  // 255 adds to what is behind it, in a translucent sub-mesh
  uint8_t tinted = 255;  // 0 keeps the colour whatever the material's
};

glm::u8vec4 PackColor(Color color);

struct BoneWeights {
  std::array<uint16_t, 4> bones{};
  Vec4 weights{1, 0, 0, 0};
};

struct MeshBone {
  std::string name;
  Mat4 bindPose{1};  // from the mesh's space to the bone's, at rest
};

// A bone at rest, in the model's space.
struct Joint {
  std::string name, parent;
  Vec3 position{0}, rotation{0};
  bool mirror = false;

  void Describe(Fields& fields);
};

struct SubMesh {
  int material = 0;               // index into the renderer's materials
  bool translucent = false;       // blended over the solid surfaces even with a solid material: glass, shadows, halos
  bool shadow = false;            // the shadow that the mesh casts on the floor, which is translucent too
  std::vector<uint32_t> indices;  // clockwise seen from the front
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<SubMesh> subMeshes;
  std::vector<Vec2> lightmapUvs;     // none, or one for each vertex
  std::vector<BoneWeights> weights;  // none, or one for each vertex
  std::vector<MeshBone> bones;

  // The indices of the sub-mesh of that kind, which is added if need be.
  std::vector<uint32_t>& Indices(int material = 0, bool translucent = false, bool shadow = false);

  void Transform(const Mat4& matrix);
  // Adds a transformed copy. Its bones go after those already here, and like sub-meshes are joined.
  void Append(const MeshData& other, const Mat4& matrix = Mat4(1));
  // Makes everything use the first material.
  void JoinMaterials();
  void RecalculateNormals();
  // Does to the vertices what that colour on their renderer would.
  void Tint(Color color);
};

class MeshBuffers;

// Triangles, shared by any number of renderers.
class Mesh final : public Asset {
 public:
  Mesh() = default;
  explicit Mesh(MeshData data) { SetData(std::move(data)); }

  void SetData(MeshData data);
  // For a mesh that may never be drawn: `make` gives its data when anything is first asked of it. Until then it holds
  // only `make`. A fault in `make` is thrown at that first question, and at each one after.
  void SetDataLater(std::function<MeshData()> make);
  bool IsMade() const { return !m_make; }
  // Throws unless the mesh is readable.
  const MeshData& Data() const;
  bool IsReadable() const { return m_readable; }
  // Gives up the copy in main memory, which goes as soon as the graphics device has its own.
  void MakeUnreadable() { Made().m_readable = false; }

  size_t VertexCount() const { return Made().m_vertexCount; }
  const Bounds& LocalBounds() const { return Made().m_bounds; }
  const std::vector<MeshBone>& Bones() const { return Made().m_data.bones; }
  // The box round what each bone moves, in that bone's space.
  const std::vector<Bounds>& BoneBounds() const { return Made().m_boneBounds; }

  // Where a sub-mesh lies among all the indices.
  struct Range {
    int material;
    bool translucent, shadow;
    size_t first, count;
  };
  const std::vector<Range>& Ranges() const { return Made().m_ranges; }
  // Changes with each change of its data, to a number that no other mesh has had.
  unsigned Version() const { return Made().m_version; }

  // The whole skeleton that it was modelled on, parents first.
  std::vector<Joint> skeleton;

 private:
  friend class MeshBuffers;

  // This mesh, with its data made if it was set later.
  Mesh& Made() const;

  std::function<MeshData()> m_make;
  MeshData m_data;
  bool m_readable = true;
  size_t m_vertexCount = 0;
  Bounds m_bounds;
  std::vector<Bounds> m_boneBounds;
  std::vector<Range> m_ranges;
  std::shared_ptr<MeshBuffers> m_buffers;
  bool m_uploaded = false;
  unsigned m_version = 0;
};

}  // namespace quellin
