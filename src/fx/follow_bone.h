#pragma once

#include "core/cache_object.h"

namespace quellin {

// Keeps its object on a bone, or any object, of another hierarchy.
class FollowBone final : public CacheObject {
 public:
  void Describe(Fields& fields) override;
  void SetTarget(Ref<SceneObject> target) { m_target = target; }
  void SetUpdateRotate(bool rotate) { m_updateRotate = rotate; }

 private:
  void OnLateUpdate() override;

  Ref<SceneObject> m_target;
  bool m_updateRotate = false;
};

}  // namespace quellin
