/*
 * Turns a `ResourceType` into a scene object, an atlas or a sprite by way of its row in the
 * persistent object manager, which must exist before a row is looked up. Objects from
 * `LoadResourcesAsync` are recorded in `ClearList` until `ClearSceneObject` destroys them.
 */
#include "data/assets/resource_table.h"

#include <algorithm>

#include "core/debug.h"
#include "data/assets/persistent_object_manager.h"
#include "engine/render/sprite.h"

namespace quellin {
namespace {

const ResourceData* RowOf(ResourceType type) {
  // `None` is a quiet miss, while another kind without a row is logged.
  if (type == ResourceType::None) return nullptr;
  const ResourceData* row = PersistentObjectManager::Instance()->GetResourceData(type);
  if (!row) Debug::LogError("Data Null : {}", EnumName(type));
  return row;
}

}  // namespace

Ref<SceneObject> ResourceData_ScriptableTable::LoadResourcesAsync(ResourceType type, Ref<SceneObject> parent) {
  if (const auto failing = std::ranges::find(m_failing, type, &std::pair<ResourceType, int>::first);
      failing != m_failing.end()) {
    // With a count of 2, the first call leaves 1 and the second reaches 0 and drops the entry, so
    // the third call loads as usual.
    if (--failing->second <= 0) m_failing.erase(failing);
    return nullptr;
  }
  const ResourceData* row = RowOf(type);
  if (!row) return nullptr;
  if (parent && !row->AttachName.empty()) {
    // When no descendant has that name, the copy goes under the given parent itself.
    if (const Ref<SceneObject> child = parent->FindDescendant(row->AttachName)) parent = child;
  }
  const Ref<SceneObject> object = row->CreateObject(parent);
  // Drops empty entries so that they don't pile up. The new object may be empty too; the next load
  // removes it, and `ClearSceneObject` skips it.
  std::erase_if(ClearList, std::logical_not());
  ClearList.push_back(object);
  return object;
}

Ref<SceneObject> ResourceData_ScriptableTable::LoadOrComplain(ResourceType type, Ref<SceneObject> parent) {
  const Ref<SceneObject> object = LoadResourcesAsync(type, parent);
  if (!object) Debug::LogError("LoadResourcesAsync:null:{}", EnumName(type));
  return object;
}

Ref<SceneObject> ResourceData_ScriptableTable::CreateUnrecorded(ResourceType type, Ref<SceneObject> parent) {
  const ResourceData* row = RowOf(type);
  return row ? row->CreateObject(parent) : nullptr;
}

AssetRef<Sprite> ResourceData_ScriptableTable::GetSpriteAsync(ResourceType type, std::string_view name) {
  const AssetRef<SpriteAtlas> atlas = LoadAtlasAsync(type);
  return atlas ? atlas->Find(name) : nullptr;
}

int ResourceData_ScriptableTable::GetContainSpritesAsync(ResourceType type) {
  const AssetRef<SpriteAtlas> atlas = LoadAtlasAsync(type);
  return atlas ? static_cast<int>(atlas->Sprites().size()) : 0;
}

AssetRef<SpriteAtlas> ResourceData_ScriptableTable::LoadAtlasAsync(ResourceType type) {
  const ResourceData* row = RowOf(type);
  return row ? row->GetData<SpriteAtlas>() : nullptr;
}

void ResourceData_ScriptableTable::PreLoadResourcesAsync(ResourceType type) {
  // Asks for the base type `Asset`, so the kind may hold a template, an atlas or something else. A
  // missing row isn't logged here.
  if (const ResourceData* row = PersistentObjectManager::Instance()->GetResourceData(type)) row->GetData<Asset>();
}

void ResourceData_ScriptableTable::FailLoads(ResourceType type, int count) { m_failing.emplace_back(type, count); }

void ResourceData_ScriptableTable::ClearSceneObject() {
  // The list is emptied before anything is destroyed, so an object recorded meanwhile waits for
  // the next call and can't disturb this loop. The newest objects go first.
  auto objects = std::exchange(ClearList, {});
  for (std::ranges::reverse(objects); const Ref<SceneObject> object : objects) {
    if (object) object->DestroyNow();
  }
}

}  // namespace quellin
