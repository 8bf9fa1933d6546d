#include "engine/render/3d/painter.h"

#include <algorithm>
#include <array>
#include <limits>
#include <type_traits>
#include <utility>

#include <GLES3/gl3.h>

#include "engine/base/clock.h"
#include "engine/render/3d/baked_light.h"
#include "engine/render/3d/surface_shader.h"
#include "engine/render/gpu.h"
#include "engine/render/texture.h"

namespace quellin {

// One range of a static mesh with its lamps' light worked out for each vertex, as it stands in the world: what it is
// made from is what it is found by.
struct BakedGeometry {
  // The triangles by whether the rim light and the highlight reach them: each part is drawn by a program that works
  // out on its pixels only what does, a floor's highlight and a wall's rim, and a window that glows neither.
  struct Part {
    size_t first = 0, count = 0;
    bool rim = false, highlight = false;
  };

  size_t first = 0, count = 0;
  unsigned version = 0;
  Mat4 matrix{1};
  std::vector<Lamp> lamps;
  bool blended = false;
  int64_t drawnIn = 0;  // the last frame that drew it
  std::unique_ptr<gpu::Geometry> geometry;
  std::vector<Part> parts;
};

// A mesh's copy on the graphics device.
class MeshBuffers {
 public:
  static const gpu::Geometry& Of(Mesh& mesh) {
    if (!mesh.m_uploaded) Upload(mesh.Made());
    if (MeshData& data = mesh.m_data; !mesh.m_readable && !data.vertices.empty())
      data = {.bones = std::move(data.bones)};
    return *mesh.m_buffers->m_geometry;
  }

  // The copy of that range lit by those lamps, baked now if need be; none when the mesh has given up its data.
  // `blended` keeps its triangles in the mesh's order, in which they are laid over each other.
  static const BakedGeometry* Baked(Mesh& mesh, const Mesh::Range& range, const Mat4& matrix, std::vector<Lamp> lamps,
                                    bool blended) {
    Mesh& made = mesh.Made();
    if (!made.m_buffers) made.m_buffers = std::make_shared<MeshBuffers>();
    auto& copies = made.m_buffers->m_baked;
    const int64_t frame = Time::Frame();
    for (const auto& copy : copies)
      if (copy->first == range.first && copy->count == range.count && copy->version == made.m_version &&
          copy->matrix == matrix && copy->lamps == lamps && copy->blended == blended) {
        copy->drawnIn = frame;
        return copy.get();
      }
    if (made.m_data.vertices.empty()) return nullptr;

    // What a camera drew in this frame or the last is in use, however many places, ranges or cameras' lamps share the
    // mesh. Of the rest, a copy of data since changed is of no more use, nor one of these triangles in this place under
    // other lamps; a copy elsewhere may be out of every view for a while, and the least lately drawn of those go first.
    const auto idle = [frame](const auto& copy) { return copy->drawnIn < frame - 1; };
    std::erase_if(copies, [&](const auto& copy) {
      return copy->version != made.m_version ||
             (idle(copy) && copy->first == range.first && copy->count == range.count && copy->matrix == matrix);
    });
    while (std::ranges::count_if(copies, idle) >= kMostIdleCopies) {
      const auto idlest = std::ranges::min_element(copies, {}, [](const auto& copy) { return copy->drawnIn; });
      copies.erase(idlest);
    }
    const BakedLight light = BakeLamps(made.m_data, range, matrix, lamps);
    std::vector<LitVertex> vertices;
    for (size_t i = 0; i < light.vertices.size(); ++i) vertices.push_back({light.vertices[i], light.light[i]});
    auto copy = std::make_unique<BakedGeometry>(range.first, range.count, made.m_version, matrix, std::move(lamps),
                                                blended, frame, MakeGeometry(false, true));
    std::vector<uint32_t> indices;
    copy->parts = SortByShine(light, matrix, blended, indices);
    copy->geometry->Upload(std::as_bytes(std::span(vertices)), indices);
    ++gpu::Stats().lightsBaked;
    return copies.emplace_back(std::move(copy)).get();
  }

 private:
  struct SkinnedVertex {
    Vertex vertex;
    Vec4 bones, weights;
  };
  struct LitVertex {
    Vertex vertex;
    Vec3 light;
  };

  // A static mesh may stand in several places, each with a copy of its own, and this many that no camera draws now are
  // kept for when one turns to them again.
  static constexpr ptrdiff_t kMostIdleCopies = 8;

  // The triangles in parts by what reaches them, each part in the order that the mesh gives. The rim is worked out
  // from the normal as the surface program turns it into the world: a floor faces up and catches none, and a glowing
  // vertex neither. Left out below a quarter of a level. Blended triangles are laid over each other in the mesh's
  // order, which parts would change: they stay one part, with whatever reaches any of them.
  static std::vector<BakedGeometry::Part> SortByShine(const BakedLight& light, const Mat4& meshToWorld, bool blended,
                                                      std::vector<uint32_t>& indices) {
    const glm::mat3 turn(meshToWorld);
    const Vec3 squares(glm::dot(turn[0], turn[0]), glm::dot(turn[1], turn[1]), glm::dot(turn[2], turn[2]));
    const auto reaches = [&](const Vertex& vertex) {
      const Vec3 normal = glm::normalize(turn * (vertex.normal / glm::max(squares, Vec3(1e-12f))));
      const bool shaded = vertex.glow < 255;
      return std::pair(shaded && 1 - normal.y * normal.y >= kBakedTolerance / 4, shaded && vertex.gloss > 0);
    };
    if (blended) {
      BakedGeometry::Part part{.count = light.indices.size()};
      for (const uint32_t index : light.indices) {
        const auto [reachedByRim, reachedByHighlight] = reaches(light.vertices[index]);
        part.rim |= reachedByRim;
        part.highlight |= reachedByHighlight;
      }
      indices = light.indices;
      return part.count ? std::vector{part} : std::vector<BakedGeometry::Part>();
    }
    std::vector<BakedGeometry::Part> parts;
    for (const bool rim : {true, false}) {
      for (const bool highlight : {true, false}) {
        BakedGeometry::Part part{.first = indices.size(), .rim = rim, .highlight = highlight};
        for (size_t i = 0; i + 2 < light.indices.size(); i += 3) {
          bool anyRim = false, anyHighlight = false;
          for (size_t corner = i; corner < i + 3; ++corner) {
            const auto [reachedByRim, reachedByHighlight] = reaches(light.vertices[light.indices[corner]]);
            anyRim |= reachedByRim;
            anyHighlight |= reachedByHighlight;
          }
          if (anyRim == rim && anyHighlight == highlight)
            indices.insert(indices.end(), light.indices.begin() + i, light.indices.begin() + i + 3);
        }
        part.count = indices.size() - part.first;
        if (part.count) parts.push_back(part);
      }
    }
    return parts;
  }

  static std::unique_ptr<gpu::Geometry> MakeGeometry(bool skinned, bool lit = false) {
    using gpu::Attribute;
    const Attribute position{3, offsetof(Vertex, position)}, normal{3, offsetof(Vertex, normal)},
        uv{2, offsetof(Vertex, uv)};
    const Attribute color{4, offsetof(Vertex, color), gpu::AttributeType::UnitByte};
    const Attribute finish{4, offsetof(Vertex, glow), gpu::AttributeType::UnitByte};
    const Attribute bones{4, offsetof(SkinnedVertex, bones)}, weights{4, offsetof(SkinnedVertex, weights)};
    if (lit)
      return std::make_unique<gpu::Geometry>(
          sizeof(LitVertex),
          std::initializer_list<Attribute>{position, normal, uv, color, finish, {3, offsetof(LitVertex, light)}});
    if (!skinned)
      return std::make_unique<gpu::Geometry>(sizeof(Vertex),
                                             std::initializer_list<Attribute>{position, normal, uv, color, finish});
    return std::make_unique<gpu::Geometry>(
        sizeof(SkinnedVertex), std::initializer_list<Attribute>{position, normal, uv, color, finish, bones, weights});
  }

  static void Upload(Mesh& mesh) {
    const MeshData& data = mesh.m_data;
    const bool skinned = !data.weights.empty(), again = mesh.m_buffers && mesh.m_buffers->m_geometry;
    if (!mesh.m_buffers) mesh.m_buffers = std::make_shared<MeshBuffers>();
    if (!again || mesh.m_buffers->m_skinned != skinned) {
      mesh.m_buffers->m_geometry = MakeGeometry(skinned);
      mesh.m_buffers->m_skinned = skinned;
    }
    std::vector<uint32_t> indices;
    for (const SubMesh& subMesh : data.subMeshes)
      indices.insert(indices.end(), subMesh.indices.begin(), subMesh.indices.end());
    std::vector<SkinnedVertex> weighted;
    for (size_t i = 0; i < data.weights.size(); ++i) {
      const auto& [bones, weights] = data.weights[i];
      weighted.push_back({data.vertices[i], Vec4(bones[0], bones[1], bones[2], bones[3]), weights});
    }
    const auto bytes = skinned ? std::as_bytes(std::span(weighted)) : std::as_bytes(std::span(data.vertices));
    mesh.m_buffers->m_geometry->Upload(bytes, indices, again);
    mesh.m_uploaded = true;
  }

  std::unique_ptr<gpu::Geometry> m_geometry;
  bool m_skinned = false;
  std::vector<std::unique_ptr<BakedGeometry>> m_baked;
};

namespace {

bool IsSolid(const Surface& surface) {
  return surface.blend == SurfaceBlend::Opaque || surface.blend == SurfaceBlend::Cutout;
}

SurfaceFeatures FeaturesOf(const Surface& surface, const Painter::Placement& placement, bool fog, bool baked,
                           int lamps) {
  return {.skinned = placement.firstBone >= 0,
          .textured = surface.texture != nullptr,
          .cutout = surface.blend == SurfaceBlend::Cutout,
          .solid = IsSolid(surface),
          .lit = surface.lit,
          .fog = fog,
          .baked = baked,
          .lamps = lamps};
}

// The material's own gloss reaches every triangle of a baked part; its rim only those that the vertices let it.
SurfaceFeatures PartFeatures(SurfaceFeatures features, const BakedGeometry::Part& part, const Surface& surface) {
  features.rim = part.rim && surface.rim != 0;
  features.highlight = part.highlight || surface.gloss > 0;
  return features;
}

}  // namespace

Painter::Painter(const Mat4& view, const Mat4& projection)
    : m_worldToClip(projection * view), m_cameraToWorld(glm::inverse(view)) {
  Lists& spare = Spare();
  m_items.swap(spare.items);
  m_order.swap(spare.order);
  m_boneRows.swap(spare.boneRows);
  m_lamps.swap(spare.lamps);
  m_joined.swap(spare.joined);
  m_byMesh.swap(spare.byMesh);
  m_lampsAt.swap(spare.lampsAt);
  m_lampRows.swap(spare.lampRows);
  m_firstBones.swap(spare.firstBones);
}

Painter::~Painter() {
  // A painter made while another paints, as a backdrop's is, leaves the larger lists.
  const auto giveBack = [](auto& mine, auto& spare) {
    mine.clear();
    if (mine.capacity() > spare.capacity()) mine.swap(spare);
  };
  Lists& spare = Spare();
  giveBack(m_items, spare.items);
  giveBack(m_order, spare.order);
  giveBack(m_boneRows, spare.boneRows);
  giveBack(m_lamps, spare.lamps);
  giveBack(m_joined, spare.joined);
  giveBack(m_byMesh, spare.byMesh);
  giveBack(m_lampsAt, spare.lampsAt);
  giveBack(m_lampRows, spare.lampRows);
  giveBack(m_firstBones, spare.firstBones);
}

Painter::Lists& Painter::Spare() {
  thread_local Lists spare;
  return spare;
}

Vec3 Painter::LineOfSight(Vec3 point) const {
  // An orthographic projection leaves w at 1 wherever the point is.
  const bool perspective = m_worldToClip[0][3] != 0 || m_worldToClip[1][3] != 0 || m_worldToClip[2][3] != 0;
  const Vec3 eye(m_cameraToWorld[3]), ahead(m_cameraToWorld[2]);
  return glm::normalize(perspective && point != eye ? point - eye : ahead);
}

void Painter::Add(Mesh& mesh, const Mesh::Range& range, Surface surface, const Placement& placement) {
  if (IsSolid(surface) && (range.translucent || surface.color.a < 1)) {
    surface.blend = SurfaceBlend::Alpha;
    // The shadows and halos of a model lie on its floors, under whatever else is translucent.
    surface.queue = std::max(surface.queue, kTranslucentQueue - range.translucent);
  }
  const Vec3 eye = m_cameraToWorld[3];
  const float distance = glm::distance(eye, placement.bounds.Center());
  m_items.push_back({.mesh = &mesh,
                     .range = range,
                     .surface = surface,
                     .placement = placement,
                     .distance = distance,
                     .aroundEye = placement.bounds.Contains(eye),
                     .anywhere = m_addingAnywhere});
}

void Painter::Add(const SortedDraw& other) {
  m_items.push_back({.surface = {.queue = kTranslucentQueue},
                     .placement = {.sortingOrder = other.sortingOrder},
                     .distance = other.distance,
                     .other = &other});
}

int Painter::AddBones(std::span<const Mat4> bones) {
  const int first = static_cast<int>(m_boneRows.size()) / 3;
  for (const Mat4& bone : bones) {
    const Mat4 rows = glm::transpose(bone);
    m_boneRows.insert(m_boneRows.end(), {rows[0], rows[1], rows[2]});
  }
  return first;
}

// All skeletons go into one texture, which sets no limit to the bones of a mesh as an array of uniforms would.
void Painter::UploadBones() {
  static GLuint texture = 0;
  if (!texture) glGenTextures(1, &texture);
  constexpr int kWidth = kBonesInRow * 3;
  const int height = (static_cast<int>(m_boneRows.size()) + kWidth - 1) / kWidth;
  m_boneRows.resize(height * kWidth);
  gpu::SendBatch();
  glActiveTexture(GL_TEXTURE0 + kBoneUnit);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kWidth, height, 0, GL_RGBA, GL_FLOAT, m_boneRows.data());
  glActiveTexture(GL_TEXTURE0);
}

Painter::LampRows Painter::LampsReaching(const Bounds& bounds, bool inViewOnly) const {
  LampRows uniforms;
  for (const Lamp& lamp : m_lamps) {
    if (uniforms.count == kMaxLamps * 2) break;
    if ((inViewOnly && !lamp.seen) || glm::distance(bounds.ClosestPoint(lamp.position), lamp.position) >= lamp.range)
      continue;
    uniforms.rows[uniforms.count++] = Vec4(lamp.position, 1 / (lamp.range * lamp.range));
    uniforms.rows[uniforms.count++] = Vec4(lamp.color, 0);
  }
  return uniforms;
}

const BakedGeometry* Painter::BakedFor(const Item& item) const {
  if (!item.placement.isStatic || !item.surface.lit || item.placement.firstBone >= 0) return nullptr;
  std::vector<Lamp> reaching;
  for (Lamp lamp : m_lamps) {
    lamp.seen = true;
    if (glm::distance(item.placement.bounds.ClosestPoint(lamp.position), lamp.position) < lamp.range)
      reaching.push_back(lamp);
  }
  // Without lamps the plain program is as cheap. The order of the lamps changes with the eye, not their light.
  if (reaching.empty()) return nullptr;
  std::ranges::sort(reaching, {}, [](const Lamp& lamp) {
    return std::tuple(lamp.position.x, lamp.position.y, lamp.position.z, lamp.range, lamp.color.r, lamp.color.g,
                      lamp.color.b);
  });
  return MeshBuffers::Baked(*item.mesh, item.range, item.placement.matrix, std::move(reaching), !IsSolid(item.surface));
}

void Painter::Ready(const Atmosphere& atmosphere) const {
  Bake();
  // A thing that lies all before the fog now may reach into it once the eye has moved. The lamps in view light it
  // with those that reach it once the view turns to them, and a figure may walk among any number of them. Each program
  // costs the driver's memory (some 0.3 MB on a software driver), so the numbers of lamps that a thing that keeps its
  // place cannot take are left out.
  const int mostLamps = int(std::min(kMaxLamps, m_lamps.size()));
  for (const Item& item : m_items) {
    if (item.other) continue;
    const BakedGeometry* baked = item.anywhere ? nullptr : BakedFor(item);
    const int inView = int(LampsReaching(item.placement.bounds).count / 2);
    const int reaching = int(LampsReaching(item.placement.bounds, false).count / 2);
    const bool fogged = Fogged(item, atmosphere), eitherWay = atmosphere.fog.a > 0 && !KeepsFog(item, atmosphere);
    for (const bool fog : {fogged, !fogged}) {
      if (fog != fogged && !eitherWay) continue;
      if (baked) {
        const SurfaceFeatures features = FeaturesOf(item.surface, item.placement, fog, true, 0);
        for (const BakedGeometry::Part& part : baked->parts)
          (void)SurfaceShader(PartFeatures(features, part, item.surface));
        continue;
      }
      if (!item.surface.lit) {
        (void)SurfaceShader(FeaturesOf(item.surface, item.placement, fog, false, 0));
      } else if (item.placement.firstBone >= 0 || item.anywhere) {
        for (int lamps = 0; lamps <= mostLamps; ++lamps)
          (void)SurfaceShader(FeaturesOf(item.surface, item.placement, fog, false, lamps));
      } else {
        for (const int lamps : {inView, reaching})
          (void)SurfaceShader(FeaturesOf(item.surface, item.placement, fog, false, lamps));
      }
    }
  }
}

void Painter::Bake() const {
  // Baked before anything is drawn, while a mesh drawn from other ranges too still holds its data. Then a mesh that
  // was to give up its data, as it does once on the device, does: a later change of lamps lights it on its pixels.
  for (const Item& item : m_items)
    if (!item.other && !item.anywhere) BakedFor(item);
  for (const Item& item : m_items)
    if (!item.other && !item.anywhere && item.placement.isStatic && !item.mesh->IsReadable())
      MeshBuffers::Of(*item.mesh);
}

void Painter::Paint(const Atmosphere& atmosphere) { PaintPart(atmosphere, 0, m_items.size()); }

void Painter::Prepare() {
  if (std::exchange(m_prepared, true)) return;
  const Vec3 eye = m_cameraToWorld[3];
  std::ranges::sort(m_lamps, {}, [&](const Lamp& lamp) { return glm::distance(lamp.position, eye) - lamp.range; });
  for (const Item& item : m_items) m_order.push_back(&item);
  // Solids nearest first, so that the depth test spares the pixels that they hide from being shaded again. A room
  // round the eye is near by its middle but hides nothing that stands in it: it comes after what it holds.
  std::ranges::sort(m_order, {}, [](const Item* item) {
    const bool solid = InSolidPass(*item);
    return std::tuple(!solid, item->placement.sortingOrder, item->surface.queue, solid && item->aroundEye,
                      solid ? item->distance : -item->distance, item);
  });
  if (!m_boneRows.empty()) UploadBones();
  Bake();
}

void Painter::PaintPart(const Atmosphere& atmosphere, size_t first, size_t last) {
  Prepare();
  last = std::min(last, m_order.size());
  Join(atmosphere, first, last);
  for (size_t i = first; i < last; ++i) {
    const Item& item = *m_order[i];
    const Joined& joined = m_joined[i - first];
    if (item.other) {
      item.other->draw();
    } else if (joined.follows) {
      continue;
    } else if (joined.next < 0) {
      Paint(item, atmosphere);
    } else {
      m_firstBones.clear();
      int drawn = 0;
      for (int32_t at = int32_t(i - first); at >= 0; at = m_joined[at].next, ++drawn) {
        if (drawn % 4 == 0) m_firstBones.emplace_back(-1);
        m_firstBones.back()[drawn % 4] = float(m_order[first + at]->placement.firstBone);
      }
      Paint(item, atmosphere, m_firstBones, drawn);
    }
  }
}

void Painter::Join(const Atmosphere& atmosphere, size_t first, size_t last) {
  m_joined.assign(last - first, {});
  m_lampsAt.assign(last - first, -1);
  m_lampRows.clear();
  m_byMesh.clear();
  for (size_t i = first; i < last; ++i) {
    const Item& item = *m_order[i];
    if (item.other || !InSolidPass(item) || item.placement.firstBone < 0 || !item.surface.depthTest) continue;
    m_byMesh.emplace_back(item.mesh, item.range.first, item.range.count, uint32_t(i - first));
  }
  // By mesh and range, each in the order drawn: the first of a mesh's skins that joins none before it leads, and each
  // later one joins the first leader that it can, until that has drawn as many as a call takes.
  std::ranges::sort(m_byMesh);
  const auto placeOf = [&](size_t at) { return std::get<uint32_t>(m_byMesh[at]); };
  const auto meshOf = [&](size_t at) {
    const MeshKey& key = m_byMesh[at];
    return std::tuple(std::get<0>(key), std::get<1>(key), std::get<2>(key));
  };
  for (size_t from = 0; from < m_byMesh.size();) {
    size_t to = from + 1;
    while (to < m_byMesh.size() && meshOf(to) == meshOf(from)) ++to;
    for (size_t lead = from; lead < to; ++lead) {
      const uint32_t leader = placeOf(lead);
      if (m_joined[leader].follows || m_joined[leader].next >= 0) continue;
      uint32_t tail = leader;
      int drawn = 1;
      for (size_t other = lead + 1; other < to && drawn < kJoinedAtMost; ++other) {
        const uint32_t at = placeOf(other);
        if (m_joined[at].follows || m_joined[at].next >= 0 || !JoinsWith(first, leader, at, atmosphere)) continue;
        m_joined[tail].next = int32_t(at);
        m_joined[at].follows = true;
        tail = at;
        ++drawn;
      }
    }
    from = to;
  }
}

bool Painter::JoinsWith(size_t first, uint32_t oneAt, uint32_t otherAt, const Atmosphere& atmosphere) {
  const Item &one = *m_order[first + oneAt], &other = *m_order[first + otherAt];
  const auto mirrored = [](const Item& item) { return glm::determinant(glm::mat3(item.placement.matrix)) < 0; };
  if (!(one.surface == other.surface) || one.range.translucent != other.range.translucent ||
      one.placement.sortingOrder != other.placement.sortingOrder || mirrored(one) != mirrored(other) ||
      Fogged(one, atmosphere) != Fogged(other, atmosphere))
    return false;
  if (!one.surface.lit) return true;
  const size_t lamps = LampsOfJoined(first, oneAt), others = LampsOfJoined(first, otherAt);
  return std::ranges::equal(m_lampRows[lamps].Rows(), m_lampRows[others].Rows());
}

// A leader is compared with each skin of its mesh after it, and each skin with every leader before it that it could
// join: their lamps, the same through the join, would otherwise be worked out for every pair.
size_t Painter::LampsOfJoined(size_t first, uint32_t at) {
  int32_t& rows = m_lampsAt[at];
  if (rows < 0) {
    rows = int32_t(m_lampRows.size());
    m_lampRows.push_back(LampsReaching(m_order[first + at]->placement.bounds));
  }
  return rows;
}

namespace {

template <class T>
void Put(std::string& key, const T& value) {
  static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T>);
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void Put(std::string& key, Vec3 value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); }
void Put(std::string& key, Vec4 value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); }
void Put(std::string& key, const Mat4& value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); }
void Put(std::string& key, Color value) { Put(key, value.ToVec4()); }

}  // namespace

std::vector<std::string> Painter::DrawKeys(const Atmosphere& atmosphere) {
  for (const Item& item : m_items)
    if (!InSolidPass(item) && !item.other && IsSolid(item.surface)) return {};
  Prepare();
  std::string shared;
  Put(shared, m_worldToClip);
  Put(shared, m_cameraToWorld);
  Put(shared, atmosphere.keyDirection);
  for (const Color color : {atmosphere.key, atmosphere.sky, atmosphere.ground, atmosphere.rim, atmosphere.fog})
    Put(shared, color);
  Put(shared, Vec3(atmosphere.fogRange, 0));
  for (const Lamp& lamp : m_lamps) {
    Put(shared, Vec4(lamp.position, lamp.range));
    Put(shared, Vec4(lamp.color, lamp.seen));
  }
  std::vector<std::string> keys(1);
  bool skinned = false;
  for (const Item* item : m_order) {
    if (item->other) break;
    const Surface& surface = item->surface;
    const Placement& placement = item->placement;
    std::string& key = keys.emplace_back();
    Put(key, item->mesh);
    Put(key, item->mesh->Version());
    Put(key, std::array<size_t, 3>{item->range.first, item->range.count, item->range.translucent});
    Put(key, surface.color);
    Put(key, surface.emission);
    Put(key, surface.texture);
    Put(key, surface.texture ? surface.texture->Version() : 0u);
    Put(key, surface.textureRect);
    Put(key, Vec4(surface.textureShift, surface.glow, surface.gloss));
    Put(key, Vec4(surface.rim, 0, 0, 0));
    Put(key, std::array<int, 5>{int(surface.blend), surface.lit, surface.twoSided, surface.depthTest, surface.queue});
    Put(key, placement.matrix);
    Put(key, Vec4(placement.bounds.min, placement.bounds.max.x));
    Put(key, Vec3(placement.bounds.max.y, placement.bounds.max.z, 0));
    Put(key, std::array<int, 3>{placement.sortingOrder, placement.firstBone, placement.isStatic});
    skinned |= placement.firstBone >= 0;
  }
  // A skin's bones are all of a painter's that it may read.
  if (skinned)
    for (const Vec4& row : m_boneRows) Put(shared, row);
  keys.front() = std::move(shared);
  return keys;
}

std::optional<std::vector<Rect>> Painter::Covered(size_t first, size_t last, const Rect& pixels) {
  // Beyond this a thing's bounds cost less to draw over than its triangles to look at.
  constexpr size_t kMostTriangles = 512;
  Prepare();
  std::vector<Rect> covered;
  bool behind = false;
  // Where the points given would be drawn, or nothing once one lies behind the lens.
  const auto box = [&](auto&& points) {
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Vec3& point : points) {
      const Vec4 clip = m_worldToClip * Vec4(point, 1);
      if (clip.w <= 1e-6f) {
        behind = true;
        return;
      }
      const Vec2 share = (Vec2(clip) / clip.w + 1.f) * 0.5f;
      low = glm::min(low, share);
      high = glm::max(high, share);
    }
    const Vec2 min = glm::floor(pixels.min + low * pixels.size) - 1.f;
    const Vec2 max = glm::ceil(pixels.min + high * pixels.size) + 1.f;
    const Rect seen = Rect{min, max - min}.Intersection(pixels);
    if (seen.size.x > 0 && seen.size.y > 0) covered.push_back(seen);
  };
  for (size_t i = first; i < std::min(last, m_order.size()) && !behind; ++i) {
    const Item& item = *m_order[i];
    if (item.other || item.placement.firstBone >= 0 || !item.mesh->IsReadable()) return std::nullopt;
    if (item.range.count / 3 > kMostTriangles) {
      const Bounds& bounds = item.placement.bounds;
      std::array<Vec3, 8> corners;
      for (int corner = 0; corner < 8; ++corner) {
        corners[corner] = {corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                           corner & 4 ? bounds.max.z : bounds.min.z};
      }
      box(corners);
      continue;
    }
    const MeshData& data = item.mesh->Data();
    // The range counts among the indices of all the sub-meshes, one after the other.
    size_t start = 0;
    for (const SubMesh& sub : data.subMeshes) {
      const size_t from = std::max(start, item.range.first),
                   to = std::min(start + sub.indices.size(), item.range.first + item.range.count);
      for (size_t at = from; at + 3 <= to && !behind; at += 3) {
        std::array<Vec3, 3> corners;
        for (size_t n = 0; n < 3; ++n) {
          corners[n] = TransformPoint(item.placement.matrix, data.vertices.at(sub.indices[at - start + n]).position);
        }
        box(corners);
      }
      start += sub.indices.size();
    }
  }
  if (behind) return std::nullopt;
  return covered;
}

// Whether any of it lies as far as the fog begins. Nearer, the fog's share clamps to nothing on every pixel.
bool Painter::Fogged(const Item& item, const Atmosphere& atmosphere) const {
  const Bounds& bounds = item.placement.bounds;
  if (atmosphere.fog.a <= 0) return false;
  if (KeepsFog(item, atmosphere)) return true;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 point(corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                     corner & 4 ? bounds.max.z : bounds.min.z);
    if (Depth(point) >= atmosphere.fogRange.x) return true;
  }
  return false;
}

// A skin may bend beyond its bounds, and a fog that ends no farther than it begins has no share that clamps.
bool Painter::KeepsFog(const Item& item, const Atmosphere& atmosphere) {
  const Vec2 range = atmosphere.fogRange;
  return item.placement.bounds.IsEmpty() || item.placement.firstBone >= 0 || range.y <= range.x;
}

void Painter::Paint(const Item& item, const Atmosphere& atmosphere, std::span<const Vec4> firstBones, int drawn) const {
  const auto& [matrix, bounds, sortingOrder, firstBone, isStatic] = item.placement;
  const Surface& surface = item.surface;
  const bool solid = IsSolid(surface);
  const BakedGeometry* baked = BakedFor(item);
  const LampRows reaching = surface.lit && !baked ? LampsReaching(bounds) : LampRows();
  const std::span<const Vec4> lamps = reaching.Rows();
  const gpu::Cull hidden = glm::determinant(glm::mat3(matrix)) < 0 ? gpu::Cull::Front : gpu::Cull::Back;
  const gpu::DrawState state{.blend = solid || m_overNothing ? gpu::Blend::Opaque : gpu::Blend::Alpha,
                             .depthTest = surface.depthTest,
                             .depthWrite = solid,
                             .cull = surface.twoSided ? gpu::Cull::None : hidden};
  const SurfaceFeatures features =
      FeaturesOf(surface, item.placement, Fogged(item, atmosphere), baked != nullptr, int(lamps.size() / 2));
  const Vec4 ownFirstBone(float(firstBone), -1, -1, -1);
  if (firstBones.empty()) firstBones = std::span(&ownFirstBone, 1);
  if (!baked) {
    Use(SurfaceShader(features), item, atmosphere, lamps, firstBones);
    gpu::Apply(state);
    MeshBuffers::Of(*item.mesh).Draw(item.range.first, item.range.count, drawn);
    return;
  }
  for (const BakedGeometry::Part& part : baked->parts) {
    Use(SurfaceShader(PartFeatures(features, part, surface)), item, atmosphere, lamps, firstBones);
    gpu::Apply(state);
    baked->geometry->Draw(part.first, part.count);
  }
}

void Painter::Use(gpu::Shader& shader, const Item& item, const Atmosphere& atmosphere, std::span<const Vec4> lamps,
                  std::span<const Vec4> firstBones) const {
  const auto& [matrix, bounds, sortingOrder, firstBone, isStatic] = item.placement;
  const Surface& surface = item.surface;
  shader.Use();
  shader.Set("uWorldToClip", gpu::ToTarget(m_worldToClip));
  shader.Set("uMatrix", matrix);
  shader.Set("uColor", surface.color);
  shader.Set("uEmission", surface.emission);
  shader.Set("uFinish", Vec4(surface.glow, surface.gloss, surface.blend == SurfaceBlend::Additive, surface.rim));
  shader.Set("uFog", atmosphere.fog);
  shader.Set("uFogRange", atmosphere.fogRange);
  if (surface.texture) {
    surface.texture->Bind(0);
    shader.Set("uTextureRect", surface.textureRect + Vec4(0, 0, surface.textureShift));
  }
  if (firstBone >= 0) {
    shader.Set("uBones", kBoneUnit);
    shader.Set("uFirstBones", firstBones);
  }
  if (surface.lit) {
    shader.Set("uEye", Vec3(m_cameraToWorld[3]));
    shader.Set("uToKey", -Normalized(atmosphere.keyDirection));
    shader.Set("uKey", atmosphere.key);
    shader.Set("uSky", atmosphere.sky);
    shader.Set("uGround", atmosphere.ground);
    shader.Set("uRim", atmosphere.rim);
    if (!lamps.empty()) shader.Set("uLamps", lamps);
  }
}

void Painter::PaintBackdrop(Color bottom, Color top) {
  MeshData quad{.subMeshes = {{.indices = {0, 2, 3, 0, 3, 1}}}};
  for (int i = 0; i < 4; ++i)
    quad.vertices.push_back({.position = {i % 2 * 2 - 1, i / 2 * 2 - 1, 0}, .color = PackColor(i < 2 ? bottom : top)});
  Mesh mesh(std::move(quad));
  Painter painter(Mat4(1), Mat4(1));
  painter.m_overNothing = true;
  painter.Add(mesh, mesh.Ranges().front(), {.blend = SurfaceBlend::Alpha, .lit = false, .depthTest = false}, {});
  painter.Paint({});
}

}  // namespace quellin
