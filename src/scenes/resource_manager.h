#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/cache_object.h"
#include "core/singleton.h"
#include "engine/base/asset.h"

namespace quellin {

class Sprite;
class SpriteAtlas;
class Template;

// Loads assets by address, from the asset store or else the built-in ones, and keeps them until a change of scene finds
// them unused. A protected asset stays for good. What is not found is logged and comes back empty; a failed download
// throws.
//
//   const Ref<TicketRow> row = co_await ResourceManager::Instance()->LoadResourceObjectAsync<TicketRow>(path, false,
//   list);
//
// `T` is `SceneObject` or a component, which gives a copy of a template, or else an asset, which is shared.
class ResourceManager final : public SingletonMono<ResourceManager> {
 public:
  class AutoRelease;

  // On an object of its own, which `ClearAllSingleton` leaves alone: the copies that it counts belong to objects that
  // outlive a return to the title, the lobby's canvas among them.
  static Ref<ResourceManager> Instance();

  template <class T>
  using Loaded = std::conditional_t<std::is_base_of_v<Asset, T>, AssetRef<T>, Ref<T>>;

  // `orgin` gives the template itself. No copy is made for a parent that was destroyed during the load.
  template <class T = SceneObject>
  Task<Loaded<T>> LoadResourceObjectAsync(std::string resourcePath, bool isprotect = false,
                                          Ref<SceneObject> parent = nullptr, bool orgin = false) {
    const AssetRef<Asset> asset = co_await LoadResourceFromCacheAsync(resourcePath, isprotect);
    co_return Deliver<T>(asset, isprotect, parent, orgin);
  }
  template <class T>
  Task<Loaded<T>> LoadResourceAsync(std::string resourcePath, bool isprotect = false) {
    return LoadResourceObjectAsync<T>(std::move(resourcePath), isprotect);
  }
  Task<AssetRef<SpriteAtlas>> LoadResourceAtlasAsync(std::string resourcePath, bool isprotect = false);
  // Calls back with the asset or template itself, if there is one.
  template <class T>
  Task<> LoadAssetCallBack(std::string resourcePath, bool isprotect, Callback<void(Loaded<T>)> completeAction) {
    const Loaded<T> loaded = co_await LoadResourceObjectAsync<T>(resourcePath, isprotect, nullptr, true);
    if (loaded) completeAction(loaded);
  }

  // These three go straight to the store, and keep nothing.
  template <class T>
  static Task<Loaded<T>> LoadAddressableAsync(std::string resourcePath, bool isorigin = false) {
    co_return Untracked<T>(co_await LoadFromStore(resourcePath), isorigin);
  }
  // Throws DataError when there is no such atlas.
  Task<AssetRef<Sprite>> GetSpriteAsync(std::string atlasPath, std::string name);
  Task<> GetSpriteCallBack(std::string atlasPath, std::string name, Callback<void(AssetRef<Sprite>)> completeAction);

  // For tools. They never download, and the cached ones log an error so that no use in the game goes unnoticed.
  template <class T = SceneObject>
  Loaded<T> LoadResourceObjectEditor(const std::string& resourcePath, bool isprotect = false,
                                     Ref<SceneObject> parent = nullptr, bool orgin = false) {
    return Deliver<T>(LoadResourceFromCacheEditor(resourcePath, isprotect), isprotect, parent, orgin);
  }
  template <class T>
  Loaded<T> LoadResourceEditor(const std::string& resourcePath, bool isprotect = false) {
    return LoadResourceObjectEditor<T>(resourcePath, isprotect);
  }
  template <class T>
  static Loaded<T> LoadAddressableEditor(const std::string& resourcePath, bool isorigin = false) {
    return Untracked<T>(LoadFromStoreOrComplain(resourcePath), isorigin);
  }

  // A counted copy of a template that the caller has loaded itself.
  Ref<SceneObject> InitAddressable(const AssetRef<Template>& origin, Ref<SceneObject> parent = nullptr);
  void AddProtectObject(const std::string& path, AssetRef<Asset> rsc) { m_protect_resources.try_emplace(path, rsc); }

  // Lets go of the assets that have no live copy and no protection. `release_all` takes the others too, destroying
  // their copies and those of `ResourceData_ScriptableTable`.
  void ClearCache(bool release_all = false);
  void ClearCache_Addressable(bool release_all = false);
  // These let go of one asset and destroy its copies.
  void ClearCache(const std::string& key);
  void ClearCache(const char* key) { ClearCache(std::string(key)); }
  void ClearCacheObject(const AssetRef<Asset>& obj);

 private:
  void OnDestroy() override;

  Task<AssetRef<Asset>> LoadResourceFromCacheAsync(std::string resourcePath, bool isprotect);
  AssetRef<Asset> LoadResourceFromCacheEditor(const std::string& resourcePath, bool isprotect);
  AssetRef<Asset> FindCached(const std::string& resourcePath, bool isprotect);
  // Takes what the store gave, or else the built-in asset.
  AssetRef<Asset> AddCacheResource(const std::string& resourcePath, AssetRef<Asset> fromStore, bool isprotect);
  static Task<AssetRef<Asset>> LoadFromStore(std::string resourcePath);
  static AssetRef<Asset> LoadFromStoreOrComplain(const std::string& resourcePath);

  void AddAddressableCache(const AssetRef<Asset>& obj);
  void OnStart_AutoRelease(const AssetRef<Asset>& obj, Ref<SceneObject> clone);
  void OnDestroy_AutoRelease(const AssetRef<Asset>& obj, Ref<SceneObject> clone);

  // Empty unless the asset is a template.
  static Ref<SceneObject> RootOf(const AssetRef<Asset>& asset);
  Ref<SceneObject> MakeInstance(const AssetRef<Asset>& asset, bool isprotect, Ref<SceneObject> parent);

  template <class T>
  static Ref<T> Pick(Ref<SceneObject> object) {
    if constexpr (std::is_same_v<T, SceneObject>) {
      return object;
    } else {
      return object ? object->GetComponent<T>() : nullptr;
    }
  }

  template <class T>
  static Loaded<T> Untracked(const AssetRef<Asset>& asset, bool isorigin) {
    if constexpr (std::is_base_of_v<Asset, T>) {
      return std::dynamic_pointer_cast<T>(asset);
    } else {
      const Ref<T> original = Pick<T>(RootOf(asset));
      return original && !isorigin ? Instantiate(original) : original;
    }
  }

  template <class T>
  Loaded<T> Deliver(const AssetRef<Asset>& asset, bool isprotect, Ref<SceneObject> parent, bool orgin) {
    const Loaded<T> original = Untracked<T>(asset, true);
    if constexpr (!std::is_base_of_v<Asset, T>) {
      if (original && !orgin) return Pick<T>(MakeInstance(asset, isprotect, parent));
    }
    return original;
  }

  std::map<std::string, AssetRef<Asset>> m_protect_resources;
  // The store's assets, each with its live copies.
  std::map<AssetRef<Asset>, std::vector<Ref<SceneObject>>> m_addressableCacheList;
  std::map<std::string, AssetRef<Asset>> m_resourceList;
};

// Counts a copy from its first active frame to its destruction. One that is never active still holds its template.
class ResourceManager::AutoRelease final : public CacheObject {
 public:
  using Notice = Callback<void(const AssetRef<Asset>&, Ref<SceneObject>)>;

  // Does nothing when the object has one already.
  static void AddAutoRelease(Ref<SceneObject> target, AssetRef<Asset> addressableobject, Notice onstart,
                             Notice ondestory);

 private:
  void OnStart() override { m_onStart(AddressabletObject, Object()); }
  void OnDestroy() override { OnDestory(std::exchange(AddressabletObject, nullptr), Object()); }

  AssetRef<Asset> AddressabletObject;
  Notice m_onStart;
  Notice OnDestory;
};

namespace CustomExtnesion {

// Destroys the component's object at the end of the frame. Does nothing for an empty reference.
void SceneObjectDestory(Ref<Component> component);

}  // namespace CustomExtnesion
}  // namespace quellin
