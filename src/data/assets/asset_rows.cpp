/*
 * Turns a row into its asset, its template's root object or a new copy of that object. Each step
 * answers with null when it has nothing to give, so callers must check the result.
 */
#include "data/assets/asset_rows.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"

namespace quellin {

AssetRef<Asset> ScriptableTableData::LoadAsset() const { return Data.empty() ? nullptr : Assets().TryLoad(Data); }

Ref<SceneObject> ScriptableTableData::GetTemplate() const {
  const AssetRef<Template> loaded = GetData<Template>();
  return loaded ? loaded->Root() : nullptr;
}

Ref<SceneObject> ScriptableTableData::CreateObject(Ref<SceneObject> parent) const {
  const Ref<SceneObject> original = GetTemplate();
  return original ? Instantiate(original, parent) : nullptr;
}

}  // namespace quellin
