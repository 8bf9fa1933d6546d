/*
 * Turns a tree of shapes and a skeleton into one mesh. `BuildData` hands the model, itself a
 * shape, to `ModelBuilder`: `Add` settles a shape's look and matrix, and `Place` builds, moves,
 * paints, binds and appends it, then calls `Add` for the shapes within. Bones are numbered as
 * shapes first name them, and `Finish` writes them out at the end. `Build` makes the mesh now or
 * on first use; `BuildShared` first looks for one from an equal description.
 */
#include "engine/render/3d/model.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/base/errors.h"
#include "engine/base/fields.h"
#include "engine/base/json.h"

namespace quellin {

namespace {

constexpr Color kShadowColor{0.01f, 0.01f, 0.04f, 0.55f};
constexpr float kDefaultBlend = 0.05f;

std::string OtherSide(std::string bone) {
  constexpr std::pair<std::string_view, std::string_view> kSides[] = {
      {"Left", "Right"}, {"_L", "_R"}, {"_l", "_r"}, {" L ", " R "}};
  for (const auto& [left, right] : kSides) {
    for (const auto& [from, to] : {std::pair(left, right), std::pair(right, left)}) {
      const size_t at = bone.rfind(from), end = at + from.size();
      // A letter after "_L" means a longer word: "Arm_L" becomes "Arm_R", but "Arm_Lower" stays. A
      // name without a side comes back unchanged.
      if (at != std::string::npos && (from[0] != '_' || end == bone.size() || !std::isalpha(bone[end])))
        return bone.replace(at, from.size(), to);
    }
  }
  return bone;
}

ShapeLook Inherit(ShapeLook own, const ShapeLook& outer) {
  const auto fill = [&](auto member) {
    // Asks whether a value was given, not what it is: a glow of 0 still overrides the outer one.
    if (!(own.*member)) own.*member = outer.*member;
  };
  fill(&ShapeLook::color);
  fill(&ShapeLook::glow);
  fill(&ShapeLook::gloss);
  fill(&ShapeLook::tinted);
  fill(&ShapeLook::material);
  fill(&ShapeLook::blend);
  if (own.bones.empty()) own.bones = outer.bones;
  return own;
}

// After it has been placed, so that the shade lies at the bottom however the shape is turned.
void Paint(MeshData& mesh, const Shape& shape, const ShapeLook& look) {
  const bool shadow = shape.kind == ShapeKind::Shadow, halo = shape.kind == ShapeKind::Halo;
  // A shadow heeds a colour of its own but none handed down, or a red group would cast a red
  // shadow.
  const Color color = shadow ? shape.look.color.value_or(kShadowColor) : look.color.value_or(kWhite);
  const Color shade = shape.shade.value_or(color);
  Bounds bounds;
  for (const Vertex& vertex : mesh.vertices) bounds.Add(vertex.position);

  for (Vertex& vertex : mesh.vertices) {
    const Color here = Lerp(shade, color, InverseLerp(bounds.min.y, bounds.max.y, vertex.position.y));
    // The alpha that the shape was built with stays as a factor.
    vertex.color = PackColor(here.WithAlpha(here.a * vertex.color.a / 255));
    vertex.uv = Vec2(shape.uv.x, shape.uv.y) + vertex.uv * Vec2(shape.uv.z, shape.uv.w);
    vertex.glow = shadow || halo ? 255 : 255 * Clamp01(look.glow.value_or(0));
    vertex.gloss = 255 * Clamp01(look.gloss.value_or(0));
    vertex.additive = halo ? 255 : 0;
    vertex.tinted = look.tinted.value_or(true) ? 255 : 0;
  }
  for (SubMesh& subMesh : mesh.subMeshes) {
    subMesh.material = look.material.value_or(0);
    subMesh.translucent = shadow || halo || color.a < 1 || shade.a < 1;
    subMesh.shadow = shadow;
  }
}

class ModelBuilder {
 public:
  explicit ModelBuilder(std::vector<Joint> joints) : m_joints(std::move(joints)) {}

  void Add(const Shape& shape, const Mat4& outer, const ShapeLook& outerLook, bool otherSide) {
    const ShapeLook look = Inherit(shape.look, outerLook);
    const Mat4 local = ComposeMatrix(shape.position, FromEuler(shape.rotation), shape.scale);
    Place(shape, outer * local, look, otherSide);
    // The reflection comes after `local`, so it is across the parent's x = 0: a shape at x = 2
    // gets a twin at -2. A mirror within a mirrored twin flips the side back to the first bones.
    if (shape.mirror) Place(shape, outer * ComposeMatrix(Vec3(0), kNoRotation, {-1, 1, 1}) * local, look, !otherSide);
  }

  MeshData Finish() && {
    // `Append` shifts bone numbers by the bones that the mesh holds, so the list must stay empty
    // until every part is in. The order of `m_used` is the one that the weights refer to.
    for (const Joint* joint : m_used)
      m_mesh.bones.push_back({joint->name, glm::inverse(ComposeMatrix(joint->position, FromEuler(joint->rotation)))});
    return std::move(m_mesh);
  }

 private:
  void Place(const Shape& shape, const Mat4& matrix, const ShapeLook& look, bool otherSide) {
    if (shape.kind != ShapeKind::Group) {
      MeshData part = BuildShape(shape);
      part.Transform(matrix);
      Paint(part, shape, look);
      // With a skeleton each part is bound, even one that names no bone. Bones named without a
      // skeleton make `BoneIndex` throw.
      if (!m_joints.empty() || !look.bones.empty()) Bind(part, look, otherSide);
      m_mesh.Append(part);
    }
    for (const Shape& inner : shape.shapes) Add(inner, matrix, look, otherSide);
  }

  uint16_t BoneIndex(const std::string& name) {
    const auto joint = std::ranges::find(m_joints, name, &Joint::name);
    if (joint == m_joints.end()) throw DataError("the skeleton has no bone '" + name + "'");
    const size_t index = std::ranges::find(m_used, &*joint) - m_used.begin();
    // Points into `m_joints`, which must not change from here on.
    if (index == m_used.size()) m_used.push_back(&*joint);
    return index;
  }

  void Bind(MeshData& part, const ShapeLook& look, bool otherSide) {
    std::vector<uint16_t> chain;
    for (const std::string& name : look.bones) chain.push_back(BoneIndex(otherSide ? OtherSide(name) : name));
    // A part without bones follows the first joint.
    if (chain.empty()) chain.push_back(BoneIndex(m_joints.front().name));
    // `smoothstep` needs its two edges apart, which a blend of 0 would not give.
    const float blend = std::max(1e-5f, look.blend.value_or(kDefaultBlend));
    for (const Vertex& vertex : part.vertices) part.weights.push_back(Weigh(vertex.position, chain, blend));
  }

  // Goes along the chain until it reaches a joint that the point has not wholly passed.
  BoneWeights Weigh(Vec3 point, const std::vector<uint16_t>& chain, float blend) const {
    // Past the end of the chain this repeats the last joint, as `link + 1` may lie beyond it.
    const auto at = [&](size_t link) { return m_used[chain[std::min(link, chain.size() - 1)]]->position; };
    for (size_t link = 1; link < chain.size(); ++link) {
      const Vec3 onward = Normalized(Normalized(at(link) - at(link - 1)) + Normalized(at(link + 1) - at(link)));
      // Measures how far the point lies beyond the plane through the joint. With a blend of 0.05,
      // a point on the plane is shared half and half, one 0.025 beyond gives the next bone about
      // 0.84, and from 0.05 the loop moves on.
      const float passed = glm::smoothstep(-blend, blend, glm::dot(point - at(link), onward));
      if (passed < 1) return {{chain[link - 1], chain[link]}, {1 - passed, passed, 0, 0}};
    }
    return {{chain.back()}};
  }

  std::vector<Joint> m_joints;
  std::vector<const Joint*> m_used;
  MeshData m_mesh;
};

}  // namespace

std::vector<Joint> Model::Joints() const {
  std::vector<Joint> joints;
  for (const Joint& joint : skeleton) {
    // Looks among the twins too, so a joint may have a mirrored twin as its parent.
    if (!joint.parent.empty() && !std::ranges::count(joints, joint.parent, &Joint::name))
      throw DataError("the bone '" + joint.name + "' must come after its parent");
    joints.push_back(joint);
    if (joint.mirror)
      joints.push_back({OtherSide(joint.name), OtherSide(joint.parent), joint.position * Vec3(-1, 1, 1),
                        joint.rotation * Vec3(1, -1, -1)});
  }
  return joints;
}

MeshData Model::BuildData() const {
  ModelBuilder builder(Joints());
  builder.Add(*this, Mat4(1), {}, false);
  return std::move(builder).Finish();
}

std::shared_ptr<Mesh> Model::Build() const {
  auto mesh = std::make_shared<Mesh>();
  // Set even for a mesh made later, so a fault in the order of the skeleton shows at once.
  mesh->skeleton = Joints();
  if (later) {
    // Holds a copy, since the model may be gone by the time the mesh is made.
    mesh->SetDataLater([model = *this] { return model.BuildData(); });
  } else {
    mesh->SetData(BuildData());
  }
  return mesh;
}

std::shared_ptr<Mesh> Model::BuildShared() const {
  // A template repeats a model for each copy of a part, such as the stools round a table, and each would build a mesh
  // of its own, in main memory and on the device.
  static auto& built = *new std::map<std::string, std::weak_ptr<Mesh>>;  // outlasts the context
  std::string key = ToJson(*this);
  if (std::shared_ptr<Mesh> known = built[key].lock()) return known;
  // Also drops the empty entry that the lookup above has just added, so none is left if `Build`
  // throws.
  std::erase_if(built, [](const auto& entry) { return entry.second.expired(); });
  std::shared_ptr<Mesh> mesh = Build();
  built[std::move(key)] = mesh;
  return mesh;
}

void Shape::Describe(Fields& fields) {
  fields.Optional("shape", kind);
  OPTIONAL_FIELDS(size, round, corner, taper, arc, segments, rings, flat, points, path, radii, grid);
  OPTIONAL_FIELDS(position, rotation, scale, shade, uv, mirror, shapes);
  // Bound by position, in the order in which `ShapeLook` declares its members.
  auto& [color, glow, gloss, tinted, material, bones, blend] = look;
  OPTIONAL_FIELDS(color, glow, gloss, tinted, material, bones, blend);
}

void Joint::Describe(Fields& fields) {
  REQUIRED_FIELDS(name);
  OPTIONAL_FIELDS(parent, position, rotation, mirror);
}

void Model::Describe(Fields& fields) {
  Shape::Describe(fields);
  OPTIONAL_FIELDS(skeleton, later);
}

}  // namespace quellin
