/*
 * Loads JSON tables, either over several frames or at once from files already at hand, and tracks
 * whether rows exist and whether loading has ended. Both ways pass each file's text to ReadJson,
 * which appends rows through the derived table. The two flags differ on purpose: a load can end
 * without rows, and waiting callers must still go on.
 */
#include "data/json/data_table.h"

#include "core/debug.h"
#include "core/task_bunch_process.h"
#include "data/assets/table_files.h"
#include "data/assets/ui_resources_name_def.h"
#include "data/json/animation_tables.h"
#include "data/json/lobby_tables.h"
#include "data/json/special_item_tables.h"
#include "data/json/state_machine_tables.h"
#include "engine/assets/asset_store.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/type_name.h"
#include "engine/tasks/wait.h"

namespace quellin {
namespace {

template <class... Tables>
void StartInOrder() {
  (TaskBunchProcess::Add(Tables::CreateInstanceAsync()), ...);
}

}  // namespace

Task<> MetaTable::LoadTable() {
  // After ReadFilesNow has succeeded, just the finished mark remains to be set.
  if (!m_hasRows) {
    // stays valid: the loop keeps the list that `LoadTables` gave
    for (const std::string& name : LoadTables()) co_await LoadTableJsonAsync(name);
    co_await FinishLoading();
  }
  // Also reached when a file was missing or malformed; otherwise GetInstance would wait forever.
  m_loadFinished = true;
}

// Takes the name by value, so the coroutine owns it while suspended.
Task<> MetaTable::LoadTableJsonAsync(std::string name) {
  const std::string address = FormatText(CUSTOM_PATH(), name);
  try {
    AssetRef<TextAsset> file = Assets().LoadBuiltIn<TextAsset>(name);
    if (!file) file = co_await LoadJsonFile(name, address);
    if (!file) co_return Debug::Log("LoadTableJsonAsync2:null:{}:{}", name, CUSTOM_PATH());
    ReadJson(file->Text());
    Debug::Log("LoadTableJsonAsync:{}", name);
  } catch (const DataError& error) {
    // Caught here so that the table's remaining files are still read.
    Debug::LogError("Load Error FileName:{}: {}", address, error.what());
  }
}

bool MetaTable::ReadFilesNow() try {
  std::vector<AssetRef<TextAsset>> files;
  // Gathers every file before parsing one, so a missing file ends the attempt before any row is
  // added.
  for (const std::string& name : LoadTables()) {
    AssetRef<TextAsset> file = Assets().LoadBuiltIn<TextAsset>(name);
    if (!file) file = JsonFileOnDevice(name, FormatText(CUSTOM_PATH(), name));
    if (!file) return false;
    files.push_back(std::move(file));
  }
  for (const AssetRef<TextAsset>& file : files) ReadJson(file->Text());
  return true;
} catch (const DataError&) {
  // Also a file that the catalog lists and the device cannot read: the load that follows tells what is wrong.
  Clear();
  return false;
}

void MetaTable::ReadJson(std::string_view text) {
  // Rows are parsed into a separate list first, so text that throws adds none. Reading a second
  // file adds to the first one's rows.
  AppendRows([&](void* rows, const FieldType& type) { ReadValue(ParseJson(text), rows, type); });
  m_hasRows = true;
}

void MetaTable::Clear() {
  DropRows();
  m_hasRows = m_loadFinished = false;
}

std::string_view MetaTable::CUSTOM_PATH() const { return UIResourcesNameDef::TABLE_JSON_PATH; }

// The object's dynamic type gives the derived class's name, which is also the default file name.
std::string MetaTable::TableName() const { return TypeName(typeid(*this)); }

void MetaTable::LogNoRows(const std::type_info& row) const {
  Debug::LogError("{} | Error Table {}", TypeName(row),
                  m_loadFinished ? "NullReference | Tracking" : "isLoadFinished false");
}

void MetaTable::LogNoInstance(const std::type_info& table) {
  Debug::LogError("{} || Instance Null Error! 강제 LoadTable필요", TypeName(table));
}

Task<> MetaTable::WaitUntilLoaded() {
  // The test uses this table, so it must not be replaced while someone waits.
  co_await Until([this] { return m_loadFinished; });
}

Task<> DataTableManager::PreLoadMetaDataTable() {
  // Each table object is created during this call, before the returned task is awaited; tables
  // that exist already are kept.
  StartInOrder<AnimationEventData_Table, AnimationStateMachineTable_Player, AnimationStateMachineTable_World,
               AnimationStateMachineTable_Dealer_Holdem, AnimationStateMachineTable_HoldemCard,
               CardControl_Holdem_AnimTable, Holdem_DealerAnim_Table, WorldPlayerAnim_Table, GamePlayerAnim_Table,
               MainUI_Table, Resolution_Table, SpecialItemAnimation_Table, SpecialItem_Table>();
  return TaskBunchProcess::WaitWhenAll();
}

}  // namespace quellin
