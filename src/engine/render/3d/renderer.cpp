/*
 * Turns meshes on scene objects into entries for a painter. The base class holds the materials,
 * overrides and tint, and adds one entry for each range of a mesh; the rigid kind places it by its
 * object's matrix, the skinned kind also by a pose taken from bone objects that it finds by name.
 * Fields such as a look or a model are only held until OnFieldsChanged builds the real material or
 * mesh from them. Two functions at the end work on a whole tree, merging its plain meshes and
 * sending its textures ahead.
 */
#include "engine/render/3d/renderer.h"

#include "engine/base/fetch_ahead.h"
#include "engine/base/ordered_map.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/model.h"
#include "engine/render/texture.h"
#include "engine/scene/roster.h"

namespace quellin {

REGISTER_COMPONENT(MeshRenderer);
REGISTER_COMPONENT(SkinnedMeshRenderer);
REGISTER_COMPONENT(Skeleton);

void Renderer::Describe(Fields& fields) {
  OPTIONAL_FIELDS(color, sortingOrder, castShadows);
  fields.Optional("materials", m_materials);
  fields.Optional("material", m_material);
  fields.Optional("look", m_look);
}

void Renderer::OnFieldsChanged() {
  // A look comes first because it yields a material, which the next line puts in slot 0; it thus
  // wins over a material given beside it. Both members are emptied, so a later change of fields
  // does not undo a SetMaterial made in between.
  if (m_look) m_material = std::exchange(m_look, nullptr)->Build();
  if (m_material) SetMaterial(std::exchange(m_material, nullptr));
}

void Renderer::OnEnable() { Roster<Renderer>::Join(this); }
void Renderer::OnDisable() { Roster<Renderer>::Leave(this); }

std::shared_ptr<Material> Renderer::SharedMaterial(size_t index) const {
  // An index past the end gets the last material, so a single one can serve a mesh with many
  // slots.
  return m_materials.empty() ? nullptr : m_materials[std::min(index, m_materials.size() - 1)];
}

void Renderer::SetMaterial(std::shared_ptr<Material> material, size_t index) {
  // The gap is filled with what those slots showed before: with only A in the list, setting B at
  // index 2 gives A, A, B. From an empty list the gap is null.
  if (index >= m_materials.size()) m_materials.resize(index + 1, SharedMaterial(index));
  m_materials[index] = std::move(material);
}

Material& Renderer::OwnMaterial(size_t index) {
  if (index >= m_ownMaterials.size()) m_ownMaterials.resize(index + 1);
  const auto shared = SharedMaterial(index);
  // The copy is remembered by a weak reference. While the slot still holds that copy, it is
  // returned again; once SetMaterial has put another there, a new copy is made, so changes never
  // reach a material shared with other renderers.
  if (!shared || m_ownMaterials[index].lock() != shared) {
    SetMaterial(std::make_shared<Material>(shared ? *shared : *Material::Default()), index);
    m_ownMaterials[index] = m_materials[index];
  }
  return *m_materials[index];
}

// Tests only layers and frustums: a renderer hidden behind another still counts as visible. The
// bounds are worked out once for all cameras.
bool Renderer::IsVisible() const {
  if (!IsActiveAndEnabled()) return false;
  const Bounds bounds = WorldBounds();
  return std::ranges::any_of(Roster<Camera>::Members(), [&](const Camera* camera) {
    return camera->layers.Holds(Object()->Layer()) && camera->ViewFrustum().Sees(bounds);
  });
}

Surface Renderer::SurfaceFor(size_t index) const {
  const auto material = SharedMaterial(index);
  Surface surface = material ? material->ToSurface() : Surface();
  // Later steps win: the material, then the overrides for the whole renderer, then those for this
  // slot. The tint multiplies whatever colour comes out.
  m_overrides.ApplyTo(surface);
  if (const auto found = m_materialOverrides.find(index); found != m_materialOverrides.end())
    found->second.ApplyTo(surface);
  surface.color = surface.color * color;
  return surface;
}

void Renderer::SubmitMesh(Painter& painter, Mesh& mesh, const Mat4& matrix, int firstBone, bool isStatic) const {
  SubmitMesh(painter, mesh, matrix, WorldBounds(), firstBone, isStatic);
}

void Renderer::SubmitMesh(Painter& painter, Mesh& mesh, const Mat4& matrix, const Bounds& worldBounds, int firstBone,
                          bool isStatic) const {
  const Painter::Placement placement{matrix, worldBounds, sortingOrder, firstBone, isStatic};
  for (const Mesh::Range& range : mesh.Ranges()) {
    if (castShadows || !range.shadow) painter.Add(mesh, range, SurfaceFor(range.material), placement);
  }
}

void MeshRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields.Optional("mesh", m_mesh);
  fields.Optional("model", m_model);
  OPTIONAL_FIELDS(lightmapIndex, lightmapRect, isStatic);
}

void MeshRenderer::OnFieldsChanged() {
  Renderer::OnFieldsChanged();
  // A model given beside a mesh replaces it, and is let go once built.
  if (m_model) m_mesh = std::exchange(m_model, nullptr)->BuildShared();
}

Bounds MeshRenderer::WorldBounds() const {
  const auto& mesh = GetMesh();
  if (!mesh) return {};
  ++s_boundsWorkedOut;
  return mesh->LocalBounds().Transformed(Object()->WorldMatrix());
}

void MeshRenderer::Submit(Painter& painter) {
  if (GetMesh()) SubmitSeen(painter, WorldBounds());
}

// For a caller that has already worked out the world bounds, so that they need not be computed
// again. The -1 stands for no bones.
void MeshRenderer::SubmitSeen(Painter& painter, const Bounds& worldBounds) {
  if (const auto& mesh = GetMesh()) SubmitMesh(painter, *mesh, Object()->WorldMatrix(), worldBounds, -1, isStatic);
}

void SkinnedMeshRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields.Optional("mesh", m_mesh);
  fields.Optional("model", m_model);
  fields.Optional("rootBone", m_rootBone);
}

void SkinnedMeshRenderer::OnFieldsChanged() {
  Renderer::OnFieldsChanged();
  if (m_model) SetMesh(std::exchange(m_model, nullptr)->BuildShared());
}

void SkinnedMeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
  m_mesh = std::move(mesh);
  // The cached list matches the old mesh's bones by index, so it must go with that mesh.
  m_bones.reset();
}

void SkinnedMeshRenderer::BindBones(Ref<SceneObject> root) {
  m_rootBone = root;
  m_bones.reset();
  Bones();
}

// Finds the bones on first use and keeps them, in the order of the mesh's own list, with null
// where no object has the name. Objects added or renamed later are not noticed until SetMesh or
// BindBones drops the list.
const std::vector<Ref<SceneObject>>& SkinnedMeshRenderer::Bones() const {
  if (m_bones) return *m_bones;
  auto& bones = m_bones.emplace(m_mesh ? m_mesh->Bones().size() : 0);
  const bool hasOwn = GetComponent<Skeleton>() || !Object()->Parent();
  // Without a given root, the search starts at this object if it has a skeleton or no parent, and
  // otherwise at the parent, which also reaches bones that are siblings of this object.
  const Ref<SceneObject> root = m_rootBone ? m_rootBone : hasOwn ? Object() : Object()->Parent();
  // By each object's own switch, so that a figure can be dressed while it is hidden.
  const auto visit = [&](const auto& self, SceneObject& object) -> void {
    // Parents are visited before children, and a later match overwrites an earlier one, so of two
    // objects with the same name the last visited becomes the bone. An inactive child hides
    // everything below it.
    for (size_t i = 0; i < bones.size(); ++i)
      if (m_mesh->Bones()[i].name == object.Name()) bones[i] = &object;
    for (const auto& child : object.OwnedChildren())
      if (child->IsActive()) self(self, *child);
  };
  visit(visit, *root);
  return bones;
}

std::vector<Mat4> SkinnedMeshRenderer::Pose() const {
  std::vector<Mat4> pose;
  PoseInto(pose);
  return pose;
}

void SkinnedMeshRenderer::PoseInto(std::vector<Mat4>& pose) const {
  pose.clear();
  if (!m_mesh) return;
  const auto& bones = Bones();
  // A bone that was not found keeps the object's matrix, so its vertices stay where an unskinned
  // mesh would have them. For the others, the bind pose takes vertices into the bone's space and
  // the bone's matrix takes them to the world.
  pose.resize(m_mesh->Bones().size(), Object()->WorldMatrix());
  for (size_t i = 0; i < std::min(pose.size(), bones.size()); ++i)
    if (bones[i]) pose[i] = bones[i]->WorldMatrix() * m_mesh->Bones()[i].bindPose;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
  if (!m_mesh) return {};
  ++s_boundsWorkedOut;
  const auto& bones = Bones();
  const bool bound = !bones.empty() && bones.size() == m_mesh->Bones().size();
  // Fixed bounds spare the walk over the bones. The mesh's own box also serves when there are no
  // bones, or when their number no longer matches the list that was found.
  if (fixedBounds || !bound) return fixedBounds.value_or(m_mesh->LocalBounds()).Transformed(Object()->WorldMatrix());
  // The bones lie scattered: their slots and then the bones themselves are fetched all at once, to wait for them once.
  for (const Ref<SceneObject>& bone : bones) FetchSlotAhead(bone);
  for (const Ref<SceneObject>& bone : bones) FetchAhead(bone.Get());
  Bounds bounds;
  for (size_t i = 0; i < bones.size(); ++i) {
    // A missing bone counts with the whole mesh's box under the object's matrix, in keeping with
    // the fallback in PoseInto.
    bounds.Add(bones[i] ? m_mesh->BoneBounds()[i].Transformed(bones[i]->WorldMatrix())
                        : m_mesh->LocalBounds().Transformed(Object()->WorldMatrix()));
  }
  return bounds;
}

void SkinnedMeshRenderer::Submit(Painter& painter) {
  if (m_mesh) SubmitSeen(painter, WorldBounds());
}

void SkinnedMeshRenderer::SubmitSeen(Painter& painter, const Bounds& worldBounds) {
  if (!m_mesh) return;
  // The painter copies the pose, so one list serves every part that each camera draws.
  static thread_local std::vector<Mat4> pose;
  PoseInto(pose);
  SubmitMesh(painter, *m_mesh, Object()->WorldMatrix(), worldBounds,
             m_mesh->Bones().empty() ? -1 : painter.AddBones(pose), false);
}

void Skeleton::Describe(Fields& fields) { fields.Required("mesh", m_mesh); }

// Once, in the template: its copies inherit the bones, and the content check can see them.
void Skeleton::OnFieldsChanged() {
  // Taking the mesh out makes later calls return at once, so the bones are not set back to rest.
  const std::shared_ptr<Mesh> mesh = std::exchange(m_mesh, nullptr);
  if (!mesh) return;
  std::map<std::string, std::pair<Ref<SceneObject>, quellin::Pose>> made{{"", {Object(), {}}}};
  for (const Joint& joint : mesh->skeleton) {
    // `at` throws for an unknown parent, so the mesh must list each joint after its parent. The
    // map keeps rest poses in the skeleton's space, ready for the children.
    const auto& [parent, rest] = made.at(joint.parent);
    // An object that already bears the joint's name is taken over, with whatever hangs on it, and
    // moved under the right parent if need be.
    Ref<SceneObject> bone = Object()->FindDescendant(joint.name);
    if (!bone) {
      bone = SceneObject::Create(joint.name, parent);
      bone->SetLayer(Object()->Layer());
    }
    if (bone->Parent() != parent) bone->SetParent(parent, Keep::Local);
    const Quat rotation = FromEuler(joint.rotation), undo = glm::conjugate(rest.rotation);
    // From the skeleton's space to the parent's: with the parent at (0, 1, 0) turned 90 degrees
    // about z, a joint at (0, 3, 0) is (0, 2, 0) away, which turned back gives (2, 0, 0).
    bone->SetLocalPosition(undo * (joint.position - rest.position));
    bone->SetLocalRotation(undo * rotation);
    made[joint.name] = {bone, {joint.position, rotation}};
  }
}

// Merges the meshes below the root that share a material into one for each material. The vertices
// are baked in the root's space, so a batch follows the root, but moving a source object
// afterwards has no effect on it.
void BatchStatic(SceneObject& root) {
  OrderedMap<std::shared_ptr<Material>, MeshData> batches;
  const Mat4 toRoot = glm::inverse(root.WorldMatrix());
  for (const Ref<MeshRenderer>& source : root.GetComponentsInChildren<MeshRenderer>()) {
    const auto& mesh = source->GetMesh();
    // A batch has one material and no overrides or tint of its own, so a renderer that relies on
    // these must stay separate.
    const bool plain = source->Materials().size() == 1 && source->Overrides().Empty() && source->color == kWhite;
    if (!source->IsEnabled() || !plain || !mesh || !mesh->IsReadable()) continue;
    batches[source->SharedMaterial()].Append(mesh->Data(), toRoot * source->Object()->WorldMatrix());
    // Otherwise the mesh would be drawn twice. It also makes a second call pass over this
    // renderer.
    source->SetEnabled(false);
  }
  for (auto& [material, data] : batches) {
    const Ref<SceneObject> object = SceneObject::Create("Batch", &root);
    object->SetLayer(root.Layer());
    const Ref<MeshRenderer> batch = object->AddComponent<MeshRenderer>();
    // Sources may have several material slots, but each showed its single material in all of them,
    // so joining the slots changes nothing in the look.
    data.JoinMaterials();
    batch->SetMesh(std::make_shared<Mesh>(std::move(data)));
    batch->GetMesh()->MakeUnreadable();
    batch->SetMaterial(material);
    batch->isStatic = true;
  }
}

void SendTexturesToDevice(const SceneObject& root) {
  const auto send = [](const MaterialProperties& properties) {
    // Two checks, as the property may be absent or may hold a null texture.
    if (const auto texture = properties.Get<std::shared_ptr<Texture>>(MaterialKey::kTexture); texture && *texture)
      (*texture)->SendToDevice();
  };
  // Inactive objects are included, so that their textures are sent before they are switched on.
  for (const Ref<Renderer>& renderer : root.GetComponentsInChildren<Renderer>(Inactive::Include)) {
    for (const std::shared_ptr<Material>& material : renderer->Materials())
      if (material) send(material->properties);
    send(renderer->Overrides());
  }
}

}  // namespace quellin
