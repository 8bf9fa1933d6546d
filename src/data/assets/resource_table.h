#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "core/singleton.h"
#include "data/assets/asset_kinds.h"
#include "engine/base/asset.h"
#include "engine/scene/component.h"

namespace quellin {

class Sprite;
class SpriteAtlas;

// Makes objects and finds sprites by `ResourceType`. Whatever the names say, every call finishes at once.
class ResourceData_ScriptableTable final : public Singleton<ResourceData_ScriptableTable> {
 public:
  // A copy of the kind's template, which `ClearSceneObject` will destroy. Empty, and logged, for a kind without a row.
  Ref<SceneObject> LoadResourcesAsync(ResourceType type, Ref<SceneObject> parent = nullptr);

  template <class T>
  Ref<T> LoadResourcesAsync(ResourceType type, Ref<SceneObject> parent = nullptr) {
    const Ref<SceneObject> object = LoadOrComplain(type, parent);
    return object ? object->GetComponent<T>() : nullptr;
  }

  // The callback is called only when an object was made.
  template <class T = SceneObject>
  void LoadResourcesCallBack(const std::type_identity_t<Callback<void(Ref<T>)>>& callBack, ResourceType type,
                             Ref<SceneObject> parent = nullptr) {
    if (const Ref<SceneObject> object = LoadResourcesAsync(type, parent)) callBack(As<T>(object));
  }

  // A copy that `ClearSceneObject` leaves alone.
  template <class T = SceneObject>
  Ref<T> LoadResourceObjectAsync(ResourceType type, Ref<SceneObject> parent = nullptr) {
    return As<T>(CreateUnrecorded(type, parent));
  }

  // Null when the kind's atlas has no such sprite.
  AssetRef<Sprite> GetSpriteAsync(ResourceType type, std::string_view name);
  int GetContainSpritesAsync(ResourceType type);
  AssetRef<SpriteAtlas> LoadAtlasAsync(ResourceType type);

  // Brings the kind's asset into memory ahead of its use.
  void PreLoadResourcesAsync(ResourceType type);

  void ClearSceneObject();

  // For tests: the kind's next `count` loads find no template, as when its file cannot be read.
  void FailLoads(ResourceType type, int count = 1);

 private:
  template <class T>
  static Ref<T> As(Ref<SceneObject> object) {
    if constexpr (std::is_same_v<T, SceneObject>) {
      return object;
    } else {
      return object ? object->GetComponent<T>() : nullptr;
    }
  }

  Ref<SceneObject> LoadOrComplain(ResourceType type, Ref<SceneObject> parent);
  static Ref<SceneObject> CreateUnrecorded(ResourceType type, Ref<SceneObject> parent);

  std::vector<Ref<SceneObject>> ClearList;
  std::vector<std::pair<ResourceType, int>> m_failing;
};

}  // namespace quellin
