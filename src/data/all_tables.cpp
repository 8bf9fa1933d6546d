/*
 * Ensures that the PersistentObjectManager exists, then waits for both table loaders together.
 */
#include "data/all_tables.h"

#include "data/assets/persistent_object_manager.h"
#include "data/csv/script_data_loader.h"
#include "data/json/data_table.h"
#include "engine/assets/template.h"

namespace quellin {

Task<> LoadAllTables() {
  // Skipped when an instance exists, so repeated calls add no second one.
  if (!PersistentObjectManager::Instance()) Instantiate(LoadTemplate(PersistentObjectManager::kTemplate));
  co_await WhenAll(DataTableManager::PreLoadMetaDataTable(), ScriptDataLoader::Init());
}

}  // namespace quellin
