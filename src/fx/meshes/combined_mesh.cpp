/*
 * Merges renderers that share a material into single mesh objects and can undo this. A request
 * waits for the end of the frame, and the next late update either batches the object statically or
 * calls InitCombineMesh. There the renderers are grouped by material, Merge joins each group's
 * meshes, and Replace puts the result into a new object and disables the sources. m_combineList
 * remembers the sources of each merged object, which is what RemoveCombine restores from.
 * Subclasses choose the kind of renderer through FindRenderer.
 */
#include "fx/meshes/combined_mesh.h"

#include "core/debug.h"
#include "engine/animation/clip_player.h"
#include "engine/render/3d/flats.h"

namespace quellin {

REGISTER_COMPONENT(CombinedMesh);
REGISTER_COMPONENT(CombinedText);
REGISTER_COMPONENT(CombinedSkinMeshRenderer);
REGISTER_COMPONENT(CombineMesh_LightmapInfo);

namespace {

template <class T>
std::vector<Ref<Renderer>> RenderersBelow(Ref<SceneObject> object) {
  const std::vector<Ref<T>> found = object->GetComponentsInChildren<T>();
  return {found.begin(), found.end()};
}

std::shared_ptr<Mesh> MeshOf(Ref<Renderer> renderer) {
  const auto skinned = renderer.As<SkinnedMeshRenderer>();
  // The second cast is not checked, so a renderer that is not skinned has to be a MeshRenderer.
  return skinned ? skinned->GetMesh() : renderer.As<MeshRenderer>()->GetMesh();
}

bool HasClip(Ref<ClipPlayer> player) { return player && !player->Clips().empty(); }

}  // namespace

void Combined_Base::Describe(Fields& fields) {
  OPTIONAL_FIELDS(m_IsRoot, m_staticBatch, m_use64, m_exceptionObject, m_ignoreanimationCombine);
}

void Combined_Base::StartWaitForMeshUpdated() {
  // Drops a wait already running, so several requests in one frame lead to one combine.
  StopAllRoutines();
  if (IsActiveInHierarchy())
    Start(WaitForMeshUpdated());
  else
    m_waitforActive = true;
}

void Combined_Base::OnEnable() {
  // Takes up a request that was made while the object was inactive, and clears it so that it runs
  // once.
  if (std::exchange(m_waitforActive, false)) Start(WaitForMeshUpdated());
}

Routine Combined_Base::WaitForMeshUpdated() {
  co_await EndOfFrame();
  m_iscombined = false;
}

void Combined_Base::OnLateUpdate() {
  // The flag has three states: empty means nothing was asked for, false means a combine is due,
  // true means it is done.
  if (m_iscombined.value_or(true)) return;
  m_iscombined = true;
  if (m_staticBatch)
    BatchStatic(*Object());
  else
    InitCombineMesh();
}

bool Combined_Base::IsException(Ref<SceneObject> object) const {
  return std::ranges::count(m_exceptionObject, object) > 0;
}

void Combined_Base::InitCombineMesh() {
  // As a root, each direct child is combined separately and gets its own merged objects; otherwise
  // the whole object is one unit.
  if (!m_IsRoot) return SetCombineMesh(Object());
  for (const Ref<SceneObject>& child : Object()->Children())
    if (!IsException(child)) SetCombineMesh(child);
}

void Combined_Base::SetCombineMesh(Ref<SceneObject> trans) {
  MaterialGroups groups;
  for (const Ref<Renderer>& renderer : FindRenderer(trans)) {
    // The mesh first: a text takes its material when that is built.
    if (!renderer->IsActiveInHierarchy() || IsException(renderer->Object()) || !MeshOf(renderer)) continue;
    const std::shared_ptr<Material> material = renderer->SharedMaterial();
    if (!material) continue;

    const Ref<ClipPlayer> player = renderer->GetComponentInParent<ClipPlayer>();
    // Parts moved by a clip cannot go into one rigid mesh, so they stay separate and their
    // material is set to instancing. m_ignoreanimationCombine lifts this for a player further up,
    // but a player with clips on the renderer's own object still prevents merging below.
    if (HasClip(player) && !m_ignoreanimationCombine) {
      material->instancing = true;
    } else if (player && IsException(player->Object())) {
      // Listing the clip player's object as an exception also leaves out the renderers under it.
      continue;
    } else if (HasClip(renderer->GetComponent<ClipPlayer>())) {
      material->instancing = true;
    } else {
      groups[material].push_back(renderer);
    }
  }
  MakeMeshCombine(trans, groups);
}

void Combined_Base::MakeMeshCombine(Ref<SceneObject> trans, const MaterialGroups& dic) {
  for (const auto& [material, renderers] : dic) {
    // A renderer has a single lightmap index, so sources on different lightmaps cannot share a
    // merged mesh.
    OrderedMap<int, Sources> byLightmap;
    for (const Ref<Renderer>& renderer : renderers)
      byLightmap[renderer.As<MeshRenderer>()->lightmapIndex].push_back(renderer);

    for (auto& [lightIndex, sources] : byLightmap) {
      std::optional<MeshData> data = Merge(sources);
      if (!data) continue;
      data->RecalculateNormals();
      const Ref<MeshRenderer> merged =
          Replace(sources, std::move(*data), fmt::format("Combine_{}_{}", material->name, lightIndex), trans);
      // Done after Replace has set the final data. Merge skips unreadable meshes, so a later pass
      // does not merge this result again.
      merged->GetMesh()->MakeUnreadable();
      merged->lightmapIndex = lightIndex;
      merged->isStatic = true;
      merged->Object()->AddComponent<CombineMesh_LightmapInfo>()->LightIndex = lightIndex;
    }
  }
}

// Edits the caller's list: unfit renderers are removed, so Replace afterwards disables only those
// whose meshes were really merged.
std::optional<MeshData> Combined_Base::Merge(Sources& sources) const {
  // A merged mesh has one material, so a renderer with several stays as it is.
  std::erase_if(sources,
                [](Ref<Renderer> source) { return !MeshOf(source)->IsReadable() || source->Materials().size() > 1; });
  // A single mesh gains nothing from merging and keeps its own renderer.
  if (sources.size() < 2) return std::nullopt;

  MeshData merged;
  for (const Ref<Renderer>& source : sources) {
    MeshData part = MeshOf(source)->Data();
    // The result is drawn by a plain MeshRenderer, which has no use for bones or weights.
    part.bones.clear();
    part.weights.clear();
    // The merged renderer cannot keep a colour per source, so each one goes into its part of the
    // mesh.
    part.Tint(source->color);
    if (const auto placed = source.As<MeshRenderer>(); placed && LightmapCombine) {
      const Vec4 area = placed->lightmapRect;
      // The rectangle holds scale in x and y and offset in z and w. With (0.25, 0.25, 0.5, 0), the
      // point (0.5, 0.5) lands on (0.625, 0.125).
      for (Vec2& uv : part.lightmapUvs) uv = uv * Vec2(area.x, area.y) + Vec2(area.z, area.w);
    }
    merged.Append(part, source->Object()->WorldMatrix());
  }
  merged.JoinMaterials();
  return merged;
}

Ref<MeshRenderer> Combined_Base::Replace(const Sources& sources, MeshData data, const std::string& name,
                                         Ref<SceneObject> parent) {
  // Disabled, not destroyed, so that RemoveCombine can switch them on again.
  for (const Ref<Renderer>& source : sources) source->SetEnabled(false);
  const Ref<SceneObject> object = SceneObject::Create(name, parent);
  m_combineList[object] = sources;
  object->SetLayer(sources.front()->Object()->Layer());
  // The vertices are already in world space, so the object sits at the origin without rotation.
  // Both have to be set before its matrix is read below.
  object->SetPosition(Vec3(0));
  object->SetRotation(kNoRotation);
  // The object keeps a local scale of one, so a parent's scale would be applied a second time.
  if (parent->WorldScale() != Vec3(1)) data.Transform(glm::inverse(object->WorldMatrix()));

  const Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
  renderer->SetMesh(std::make_shared<Mesh>(std::move(data)));
  renderer->GetMesh()->name = name;
  renderer->SetMaterial(sources.front()->SharedMaterial());
  ++renderer->OwnMaterial().queueOffset;
  return renderer;
}

void Combined_Base::RemoveCombine(bool is_reset) {
  // The list is emptied before the loop. Sources and merged objects may have been destroyed in the
  // meantime, hence the tests on both.
  for (const auto& [merged, sources] : std::exchange(m_combineList, {})) {
    for (const Ref<Renderer>& source : sources)
      if (source) source->SetEnabled(true);
    if (merged) merged->DestroyNow();
  }
  // Back to the empty state, which also cancels a combine that was due but not yet done.
  m_iscombined.reset();
  m_waitforActive = false;
  if (is_reset) StartWaitForMeshUpdated();
}

void Combined_Base::RemoveMeshFilter() {
  // The merged objects stay and the sources lose their meshes. With the list emptied, a later
  // RemoveCombine has nothing to restore.
  for (const auto& [merged, sources] : std::exchange(m_combineList, {}))
    for (const Ref<Renderer>& source : sources)
      if (const auto renderer = source.As<MeshRenderer>()) renderer->SetMesh(nullptr);
}

void Combined_Base::UVMapping(Ref<MeshRenderer> meshFilter) {
  if (!meshFilter) return Debug::LogError("The mesh filter is missing");
  const Vec3 a(0, 0, 0), b(1, 0, 0), c(0.5f, 0, 0.8660254f), d(0.5f, 0.8660254f, 0.28867513f);
  const Vec2 left(0.25f, 0.4330127f), right(0.75f, 0.4330127f), bottom(0.5f, 0), top(0.5f, 0.8660254f);
  // Four faces with three corners each. The four points are repeated to make twelve vertices, so
  // each face has its own texture coordinates and normals.
  const std::pair<Vec3, Vec2> corners[] = {{a, left},    {b, bottom}, {c, right}, {a, left},
                                           {c, right},   {d, top},    {c, left},  {b, bottom},
                                           {d, Vec2(0)}, {a, bottom}, {d, right}, {b, Vec2(1, 0)}};
  MeshData data;
  for (const auto& [position, uv] : corners) {
    // The size before the push is the index of the vertex about to be added.
    data.Indices().push_back(data.vertices.size());
    data.vertices.push_back({.position = position, .uv = uv});
  }
  data.RecalculateNormals();
  if (!meshFilter->GetMesh()) meshFilter->SetMesh(std::make_shared<Mesh>());
  meshFilter->GetMesh()->SetData(std::move(data));
}

// An object that already has a combiner is restored, and combined anew if isreset is set.
// Otherwise it gets a combiner with LightmapCombine off, so Merge leaves the lightmap coordinates
// unchanged.
void CombinedMesh::OnCombinedMesh(Ref<SceneObject> trans, bool isreset) {
  if (!trans) return;
  if (const Ref<CombinedMesh> combiner = trans->GetComponent<CombinedMesh>())
    combiner->RemoveCombine(isreset);
  else
    trans->AddComponent<CombinedMesh>()->LightmapCombine = false;
}

void CombinedMesh::RemoveCombine(Ref<SceneObject> trans) {
  if (const Ref<CombinedMesh> combiner = trans ? trans->GetComponent<CombinedMesh>() : nullptr)
    combiner->RemoveCombine(false);
}

Combined_Base::Sources CombinedMesh::FindRenderer(Ref<SceneObject> trans) const {
  return RenderersBelow<MeshRenderer>(trans);
}
Combined_Base::Sources CombinedText::FindRenderer(Ref<SceneObject> trans) const {
  return RenderersBelow<TextMesh>(trans);
}
Combined_Base::Sources CombinedSkinMeshRenderer::FindRenderer(Ref<SceneObject> trans) const {
  return RenderersBelow<SkinnedMeshRenderer>(trans);
}

// Does not split by lightmap as the base does, because that step casts each source to
// MeshRenderer.
void CombinedSkinMeshRenderer::MakeMeshCombine(Ref<SceneObject> trans, const MaterialGroups& dic) {
  // Each entry is copied, since Merge removes elements from the list and dic is const.
  for (auto [material, sources] : dic)
    if (std::optional<MeshData> data = Merge(sources))
      Replace(sources, std::move(*data), "Combine_" + material->name, trans);
}

}  // namespace quellin
