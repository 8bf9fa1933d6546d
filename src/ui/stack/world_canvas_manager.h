#pragma once

#include <map>
#include <vector>

#include "engine/scene/scene.h"
#include "ui/singleton_manager_object.h"

namespace quellin {

class Camera;

// The canvas in the 3D scenes, for table signs and boards. What is added goes at the next scene change.
class WorldCanvasManager final : public SingletonManagerObject<WorldCanvasManager> {
 public:
  static constexpr ResourceType LoadResourceType = ResourceType::WorldCanvasManager;
  static constexpr Vec2 DefaultScreenSize{1920, 1080};
  NAMED_ENUM(RenderType, HUD = 1, Board, Max = 10);

  void Describe(Fields& fields) override;

  // Whoever makes the canvas gives it the camera of the player's rig; until then it has the main one.
  void SetCamera(Ref<Camera> camera);

  template <class M>
  Ref<M> AddObject(ResourceType type) {
    const Ref<SceneObject> object = AddObject(type);
    return object ? object->GetComponent<M>() : nullptr;
  }
  Ref<SceneObject> AddObject(ResourceType type);
  // Only records it.
  void AddObject(Ref<SceneObject> obj);
  void DestroyChildObject();

  Ref<SceneObject> GetTargetTrans(ResourceType type);
  // Made at first use.
  Ref<RectTransform> GetRTByType(RenderType type);

 private:
  void OnCreate() override;
  void OnDestroy() override { DestroyChildObject(); }
  void OnSceneLoaded(Ref<Scene> scene, LoadMode mode);

  Ref<SceneObject> m_targetTrans;
  std::vector<Ref<SceneObject>> m_childobjectlist;
  std::map<RenderType, Ref<RectTransform>> m_rendertypeRTList;
};

}  // namespace quellin
