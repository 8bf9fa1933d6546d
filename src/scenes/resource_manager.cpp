/*
 * Turns an asset address into a shared asset or a copy of a template, and tracks what may be let
 * go. A cached load asks `FindCached` first, then the store, and `AddCacheResource` falls back to
 * the built-in assets and records the result by path. Store assets also get an entry in
 * `m_addressableCacheList`, where the counter on each unprotected copy adds the copy when it
 * starts and removes it when it is destroyed. `ClearCache` reads those lists to decide what goes,
 * so an entry must exist before its copies start.
 */
#include "scenes/resource_manager.h"

#include "core/debug.h"
#include "data/assets/resource_table.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/base/strings.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"

namespace quellin {
namespace {

// A DataError becomes an empty result here, so the synchronous path still reaches the built-in
// fallback.
AssetRef<Asset> TryLoadNow(const std::string& address) {
  try {
    return Assets().TryLoad(address);
  } catch (const DataError& error) {
    Debug::LogWarning(error.what());
    return nullptr;
  }
}

}  // namespace

Ref<ResourceManager> ResourceManager::Instance() {
  if (!IsCreateInstance()) {
    if (Engine::Get().IsQuitting()) return nullptr;
    Scenes::Persistent()->CreateRoot("ResourceManager")->AddComponent<ResourceManager>();
  }
  return SingletonMono::Instance();
}

Task<AssetRef<SpriteAtlas>> ResourceManager::LoadResourceAtlasAsync(std::string resourcePath, bool isprotect) {
  return LoadResourceAsync<SpriteAtlas>(std::move(resourcePath), isprotect);
}

// A missing atlas throws here, while `GetSpriteCallBack` then just never calls back.
Task<AssetRef<Sprite>> ResourceManager::GetSpriteAsync(std::string atlasPath, std::string name) {
  const AssetRef<SpriteAtlas> atlas = co_await LoadAddressableAsync<SpriteAtlas>(atlasPath);
  if (!atlas) throw DataError("there is no atlas " + atlasPath);
  co_return atlas->Find(name);
}

Task<> ResourceManager::GetSpriteCallBack(std::string atlasPath, std::string name,
                                          Callback<void(AssetRef<Sprite>)> completeAction) {
  const AssetRef<SpriteAtlas> atlas = co_await LoadAddressableAsync<SpriteAtlas>(atlasPath);
  if (const AssetRef<Sprite> sprite = atlas ? atlas->Find(name) : nullptr) completeAction(sprite);
}

Task<AssetRef<Asset>> ResourceManager::LoadResourceFromCacheAsync(std::string resourcePath, bool isprotect) {
  if (AssetRef<Asset> cached = FindCached(resourcePath, isprotect)) co_return cached;
  Debug::Log("Call Addressable Path {}", resourcePath);
  // Two loads of one path may overlap, since nothing is recorded until the await ends; both then
  // reach the store, and the first to finish fills the cache entry.
  co_return AddCacheResource(resourcePath, co_await LoadFromStore(resourcePath), isprotect);
}

AssetRef<Asset> ResourceManager::LoadResourceFromCacheEditor(const std::string& resourcePath, bool isprotect) {
  Debug::LogError("LoadResourceFromCache ~!!! : {}", resourcePath);
  if (AssetRef<Asset> cached = FindCached(resourcePath, isprotect)) return cached;
  Debug::LogError("LoadResourceInAddressableEditor ~!!! : {}", resourcePath);
  return AddCacheResource(resourcePath, TryLoadNow(resourcePath), isprotect);
}

AssetRef<Asset> ResourceManager::FindCached(const std::string& resourcePath, bool isprotect) {
  // Protected paths come first because `ClearCache` empties `m_resourceList` but not this map.
  if (const auto kept = m_protect_resources.find(resourcePath); kept != m_protect_resources.end()) return kept->second;
  const auto cached = m_resourceList.find(resourcePath);
  if (cached == m_resourceList.end()) return nullptr;
  // An asset first loaded without protection gains it on a later protected request.
  if (isprotect) AddProtectObject(resourcePath, cached->second);
  return cached->second;
}

AssetRef<Asset> ResourceManager::AddCacheResource(const std::string& resourcePath, AssetRef<Asset> fromStore,
                                                  bool isprotect) {
  // Runs before the fallback, so a built-in asset gets no entry and its copies are never listed.
  AddAddressableCache(fromStore);
  // A name without a dot is a built-in asset's, which the store is not expected to know.
  if (!fromStore && Contains(resourcePath, ".")) Debug::LogError("not found in addressable ~!!! : {}", resourcePath);
  const AssetRef<Asset> asset = fromStore ? fromStore : Assets().LoadBuiltIn(resourcePath);
  // A failure is not cached, so the next request for the path searches again.
  if (!asset) {
    Debug::LogError("Not Found resource : {}", resourcePath);
    return nullptr;
  }
  m_resourceList.try_emplace(resourcePath, asset);
  if (isprotect) AddProtectObject(resourcePath, asset);
  return asset;
}

Task<AssetRef<Asset>> ResourceManager::LoadFromStore(std::string resourcePath) {
  const std::vector<const AssetLocation*> locations = Assets().Locations(resourcePath);
  if (locations.empty()) co_return nullptr;
  // An address may name a part of its location's asset; a label stands for its first asset.
  co_return co_await Assets().LoadAsync(Assets().Contains(resourcePath) ? resourcePath : locations.front()->Address());
}

AssetRef<Asset> ResourceManager::LoadFromStoreOrComplain(const std::string& resourcePath) {
  AssetRef<Asset> asset = TryLoadNow(resourcePath);
  if (!asset) Debug::LogError("0 not found in addressable ~!!! : {}", resourcePath);
  return asset;
}

Ref<SceneObject> ResourceManager::RootOf(const AssetRef<Asset>& asset) {
  const auto* found = dynamic_cast<const Template*>(asset.get());
  return found ? found->Root() : nullptr;
}

Ref<SceneObject> ResourceManager::MakeInstance(const AssetRef<Asset>& asset, bool isprotect, Ref<SceneObject> parent) {
  // A destroyed parent tests false but keeps its id, while a parent that was never given has the
  // empty id. The first yields no copy; the second yields a copy without a parent.
  const bool parentIsGone = !parent && parent.Id() != AnyRef().Id();
  if (parentIsGone) return nullptr;
  const Ref<SceneObject> instance = Instantiate(RootOf(asset), parent);
  // A protected copy gets no counter, so `ClearCache(true)` finds no record of it to destroy.
  if (!isprotect) {
    AutoRelease::AddAutoRelease(instance, asset, {this, &ResourceManager::OnStart_AutoRelease},
                                {this, &ResourceManager::OnDestroy_AutoRelease});
  }
  return instance;
}

Ref<SceneObject> ResourceManager::InitAddressable(const AssetRef<Template>& origin, Ref<SceneObject> parent) {
  AddAddressableCache(origin);
  return MakeInstance(origin, false, parent);
}

void ResourceManager::AddAddressableCache(const AssetRef<Asset>& obj) {
  if (obj) m_addressableCacheList.try_emplace(obj);
}

void ResourceManager::OnStart_AutoRelease(const AssetRef<Asset>& obj, Ref<SceneObject> clone) {
  // The entry may have been released before the copy's first active frame; `find` leaves it
  // released, where indexing would bring it back.
  if (const auto held = m_addressableCacheList.find(obj); held != m_addressableCacheList.end())
    held->second.push_back(clone);
}

void ResourceManager::OnDestroy_AutoRelease(const AssetRef<Asset>& obj, Ref<SceneObject> clone) {
  if (const auto held = m_addressableCacheList.find(obj); held != m_addressableCacheList.end())
    std::erase(held->second, clone);
}

void ResourceManager::ClearCache(bool release_all) {
  // Paths go first, so that this map no longer holds the assets when `UnloadUnused` runs.
  m_resourceList.clear();
  ClearCache_Addressable(release_all);
  if (release_all && ResourceData_ScriptableTable::IsCreateInstance())
    ResourceData_ScriptableTable::Instance()->ClearSceneObject();
}

void ResourceManager::ClearCache_Addressable(bool release_all) {
  const auto isProtected = [this](const AssetRef<Asset>& asset) {
    // Compares assets, not paths, so protection under one address also covers the same asset
    // loaded under another.
    return std::ranges::any_of(m_protect_resources, [&](const auto& entry) { return entry.second == asset; });
  };
  std::vector<AssetRef<Asset>> released;
  for (const auto& [asset, instances] : m_addressableCacheList) {
    // Take asset A with two live copies, B with none but protected, and C with none: a plain clear
    // releases C, and `release_all` releases all three.
    if (release_all || (instances.empty() && !isProtected(asset))) released.push_back(asset);
  }
  // Gathered beforehand because `ClearCacheObject` removes entries from the map walked above. The
  // exchanged list dies with the loop, so it holds no asset during `UnloadUnused`.
  for (const AssetRef<Asset>& asset : std::exchange(released, {})) ClearCacheObject(asset);
  Assets().UnloadUnused();
}

void ResourceManager::ClearCache(const std::string& key) {
  if (const auto cached = m_resourceList.extract(key)) ClearCacheObject(cached.mapped());
}

void ResourceManager::ClearCacheObject(const AssetRef<Asset>& obj) {
  // Taking the entry out first means that a dying copy's notice finds nothing, and cannot erase
  // from the list being walked below.
  const auto held = m_addressableCacheList.extract(obj);
  if (!held) return;
  for (const Ref<SceneObject> instance : held.mapped()) {
    // A copy may already be gone, for instance when it sat beneath one destroyed earlier in this
    // loop.
    if (!instance) continue;
    Debug::Log("destory:{}", instance->Name());
    instance->DestroyNow();
  }
}

void ResourceManager::OnDestroy() {
  Debug::Log("OnDestroy:{}", Object()->Name());
  if (!Engine::Get().IsQuitting()) ClearCache(true);
}

void ResourceManager::AutoRelease::AddAutoRelease(Ref<SceneObject> target, AssetRef<Asset> addressableobject,
                                                  Notice onstart, Notice ondestory) {
  if (!target || target->GetComponent<AutoRelease>()) return;
  const Ref<AutoRelease> counter = target->AddComponent<AutoRelease>();
  // Setting these after `AddComponent` is in time, as `OnStart` waits for the copy's first active
  // frame.
  counter->AddressabletObject = std::move(addressableobject);
  counter->m_onStart = std::move(onstart);
  counter->OnDestory = std::move(ondestory);
}

void CustomExtnesion::SceneObjectDestory(Ref<Component> component) {
  if (!component) return;
  Debug::Log("destory:{}", component->Object()->Name());
  component->Object()->Destroy();
}

}  // namespace quellin
