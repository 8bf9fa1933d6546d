/*
 * Merges several skinned meshes into a single renderer that the original bones go on driving.
 * Combine bakes the sources into one mesh, pairs its bones with the objects that move them, hides
 * the sources and has the animators culled by the merged renderer. The components differ in when
 * they call it, with which sources and which culling.
 */
#include "fx/meshes/combined_skin.h"

#include "engine/assets/asset_store.h"
#include "engine/physics/collider.h"
#include "engine/render/3d/renderer.h"

namespace quellin {

REGISTER_COMPONENT(CombinedFish);
REGISTER_COMPONENT(HugeCombinedSkinMeshRenderer);
REGISTER_COMPONENT(TargetCombinedSkinMeshRenderer);

namespace {

// Empty entries are skipped, because HugeCombinedSkinMeshRenderer keeps its list and returns to it
// on later trigger events.
void SetCulling(const std::vector<Ref<Animator>>& animators, AnimatorCulling culling) {
  for (const Ref<Animator>& animator : animators)
    if (animator) animator->SetCulling(culling);
}

}  // namespace

Ref<SkinnedMeshRenderer> CombinedSkinMeshRendererBase::GetSMR() {
  return Object()->GetOrAddComponent<SkinnedMeshRenderer>();
}

void CombinedSkinMeshRendererBase::Combine(Ref<SceneObject> targetTrans,
                                           const std::vector<Ref<SkinnedMeshRenderer>>& smRenderers,
                                           const std::vector<Ref<Animator>>& animators, AnimatorCulling cullinmode) {
  if (smRenderers.empty()) return;
  // With the target at the origin and unrotated, world matrices of objects below it also serve as
  // matrices relative to it: a part 1 to the right of a target at x = 5 is baked at 1, not 6. The
  // position is put back at the end, the rotation is not.
  const Vec3 position = targetTrans->Position();
  targetTrans->SetPosition(Vec3(0));
  targetTrans->SetRotation(kNoRotation);

  MeshData data;
  std::vector<Ref<SceneObject>> bones;
  for (const Ref<SkinnedMeshRenderer>& source : smRenderers) {
    const Ref<SceneObject> object = source->Object();
    if (source->GetMesh()) {
      MeshData part = source->GetMesh()->Data();
      part.Tint(source->color);
      data.Append(part, object->WorldMatrix());
      bones.insert(bones.end(), source->Bones().begin(), source->Bones().end());
      // Keeps one entry for each bone of the merged mesh, so that the indices agree. If a mesh has
      // 20 bones and its renderer lists 18, two empty entries follow, which the bind pose loop
      // skips.
      bones.resize(data.bones.size());
    }
    object->SetActive(false);
    object->SetName(object->Name() + "_CombineUsed");
  }
  data.JoinMaterials();
  // Must come before the target moves back, as the vertices were baked for this placement. Bone
  // matrix times bind pose then leaves a vertex where it was baked while the bone rests.
  const Mat4 worldToTarget = glm::inverse(targetTrans->WorldMatrix());
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i]) data.bones[i].bindPose = glm::inverse(bones[i]->WorldMatrix()) * worldToTarget;

  const Ref<SkinnedMeshRenderer> merged = GetSMR();
  merged->SetMesh(std::make_shared<Mesh>(std::move(data)));
  merged->SetBones(std::move(bones));
  merged->castShadows = false;
  smRenderers.front()->OwnMaterial();
  merged->SetMaterial(smRenderers.front()->SharedMaterial());

  targetTrans->SetPosition(position);
  // Their own renderers are hidden now, and would never count as seen.
  for (const Ref<Animator>& animator : animators) animator->CullBy(merged);
  SetCulling(animators, cullinmode);
}

void CombinedFish::OnCreate() {
  const auto sources = GetComponentsInChildren<SkinnedMeshRenderer>();
  Combine(Object(), sources, GetComponentsInChildren<Animator>(), AnimatorCulling::AlwaysAnimate);
  GetSMR()->fixedBounds = GetSMR()->WorldBounds().Transformed(glm::inverse(Object()->WorldMatrix()));
  // The sources must let go of their meshes before unused assets are unloaded. They were listed
  // before Combine could add the merged renderer, so a newly added one keeps its mesh.
  for (const Ref<SkinnedMeshRenderer>& source : sources) source->SetMesh(nullptr);
  Assets().UnloadUnused();
}

void HugeCombinedSkinMeshRenderer::OnCreate() {
  m_myAnimators = GetComponentsInChildren<Animator>();
  Combine(Object(), GetComponentsInChildren<SkinnedMeshRenderer>(), m_myAnimators, AnimatorCulling::CullCompletely);
  for (const Ref<Collider>& trigger : Object()->GetComponents<Collider>()) {
    trigger->Entered.Add(this, [this](Collider& body) { CullIfPlayer(body, AnimatorCulling::AlwaysAnimate); });
    trigger->Exited.Add(this, [this](Collider& body) { CullIfPlayer(body, AnimatorCulling::CullCompletely); });
  }
}

void HugeCombinedSkinMeshRenderer::CullIfPlayer(const Collider& body, AnimatorCulling culling) {
  if (body.Object()->Tag() == "Player") SetCulling(m_myAnimators, culling);
}

void TargetCombinedSkinMeshRenderer::SetTargetObjectList(const std::vector<Ref<SceneObject>>& objects) {
  std::vector<Ref<SkinnedMeshRenderer>> renderers;
  std::vector<Ref<Animator>> animators;
  for (const Ref<SceneObject>& object : objects) {
    std::ranges::copy(object->GetComponentsInChildren<SkinnedMeshRenderer>(), std::back_inserter(renderers));
    std::ranges::copy(object->GetComponentsInChildren<Animator>(), std::back_inserter(animators));
  }
  Combine(Object(), renderers, animators, AnimatorCulling::AlwaysAnimate);
}

}  // namespace quellin
