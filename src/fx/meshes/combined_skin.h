#pragma once

#include <vector>

#include "core/cache_object.h"
#include "engine/animation/animator.h"

namespace quellin {

class Collider;
class SkinnedMeshRenderer;

// Draws many animated figures as one skinned mesh that still follows the bones of each. The figures are to be at rest
// and share a material, and this object is to be unrotated and at unit scale.
class CombinedSkinMeshRendererBase : public CacheObject {
 public:
  void Combine(Ref<SceneObject> targetTrans, const std::vector<Ref<SkinnedMeshRenderer>>& smRenderers,
               const std::vector<Ref<Animator>>& animators, AnimatorCulling cullinmode);
  // The merged renderer, which is added if need be.
  Ref<SkinnedMeshRenderer> GetSMR();
};

// Merges what lies below it for good, and keeps it moving.
class CombinedFish final : public CombinedSkinMeshRendererBase {
  void OnCreate() override;
};

// Merges what lies below it, which moves only while it is seen or the player is inside this object's trigger.
class HugeCombinedSkinMeshRenderer final : public CombinedSkinMeshRendererBase {
  void OnCreate() override;
  void CullIfPlayer(const Collider& body, AnimatorCulling culling);

  std::vector<Ref<Animator>> m_myAnimators;
};

class TargetCombinedSkinMeshRenderer final : public CombinedSkinMeshRendererBase {
 public:
  // Merges what lies at and below these objects.
  void SetTargetObjectList(const std::vector<Ref<SceneObject>>& objects);
};

}  // namespace quellin
