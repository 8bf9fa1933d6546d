/*
 * Finds a table file in the persistent object manager or, failing that, in the asset store.
 * `LoadCsvFile` and `LoadJsonFile` share one coroutine for this, while `JsonFileOnDevice` answers
 * at once. Without a manager, only the store is asked.
 */
#include "data/assets/table_files.h"

#include "data/assets/persistent_object_manager.h"
#include "data/assets/ui_resources_name_def.h"
#include "engine/assets/asset_store.h"

namespace quellin {
namespace {

// Takes its arguments by value, because the coroutine may still need them after the caller has
// returned.
Task<AssetRef<TextAsset>> BuiltInOrStored(AssetRef<TextAsset> builtIn, std::string address) {
  if (builtIn || !Assets().Contains(address)) co_return builtIn;
  co_return co_await Assets().LoadAsync<TextAsset>(address);
}

}  // namespace

std::string CsvAddress(std::string_view name) {
  // The name comes without its extension: `Shop` gives an address that ends in `/Csv/Shop.csv`.
  return fmt::format("{}/{}.csv", UIResourcesNameDef::DEFAULT_CSV_PATH, name);
}

AssetRef<TextAsset> BuiltInCsvFile(std::string_view name) {
  const Ref<PersistentObjectManager> manager = PersistentObjectManager::Instance();
  return manager ? manager->GetCSVFile(name) : nullptr;
}

Task<AssetRef<TextAsset>> LoadCsvFile(std::string name) {
  return BuiltInOrStored(BuiltInCsvFile(name), CsvAddress(name));
}

Task<AssetRef<TextAsset>> LoadJsonFile(std::string name, std::string address) {
  const Ref<PersistentObjectManager> manager = PersistentObjectManager::Instance();
  return BuiltInOrStored(manager ? manager->GetJsonFile(name) : nullptr, std::move(address));
}

AssetRef<TextAsset> JsonFileOnDevice(std::string_view name, std::string_view address) {
  const Ref<PersistentObjectManager> manager = PersistentObjectManager::Instance();
  if (AssetRef<TextAsset> builtIn = manager ? manager->GetJsonFile(name) : nullptr) return builtIn;
  // The size is tested before loading, so a file that still has to be downloaded gives null.
  if (!Assets().Contains(address) || Assets().DownloadSize(address) != 0) return nullptr;
  return Assets().TryLoad<TextAsset>(address);
}

}  // namespace quellin
