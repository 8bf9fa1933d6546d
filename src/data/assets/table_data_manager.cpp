/*
 * Reads the asset tables that a template names and finds their rows by kind, ID or name.
 * `Describe` binds the files, and `OnCreate` then parses them into rows, so a look-up made earlier
 * finds nothing. Parsing happens once for each manager, and the look-ups only search the lists.
 * Checks added at start-up cover the popups' texts and the dealer's address.
 */
#include "data/assets/table_data_manager.h"

#include "core/debug.h"
#include "data/rows.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_check.h"
#include "engine/assets/template.h"
#include "engine/base/json.h"

namespace quellin {
namespace {

// Parses a whole table in strict mode. The store's `Document` takes the address and a function
// that supplies the text.
template <class Row>
std::vector<Row> ReadRows(const TextAsset& file) {
  try {
    return FromValue<std::vector<Row>>(Assets().Document(file.address, [&] { return file.Text(); }), {.strict = true});
  } catch (const DataError& error) {
    // Puts the address in front of the message, so that the error tells which table is at fault.
    throw DataError(fmt::format("{}: {}", file.address, error.what()));
  }
}

// Fills the lists from left to right. A list without a file gets no rows, which also clears what
// it held before.
template <class... Rows>
void ReadAll(LoadScriptableTableDataManager::RowList<Rows>&... lists) {
  ((lists.rows = lists.file ? ReadRows<Rows>(*lists.file) : std::vector<Rows>()), ...);
}

// Works for row types with a `TYPE` field. Where two rows share a kind, the earlier one in the
// table wins.
template <class Row, class Kind>
const Row* OfKind(const LoadScriptableTableDataManager::RowList<Row>& list, Kind type) {
  return FirstRow(list.rows, [&](const Row& row) { return row.TYPE == type; });
}

// Reads the popup table from its fixed address, so it needs no manager. `MSG_EditorString` is left
// out because it is a note and not a text key.
void CheckPopupTexts(ContentCheck& check) {
  for (const UIPopupData& row : ReadRows<UIPopupData>(*Assets().Load<TextAsset>("data/assets/popups.json"))) {
    for (const std::string& key :
         {row.Title_String, row.MSG_String, row.ButtonYes_String, row.ButtonNo_String, row.ButtonCancel_String}) {
      check.RequireText(key);
    }
  }
}

AT_START_UP(ContentCheck::Add(&CheckPopupTexts));
AT_START_UP(ContentCheck::AddFor<LoadScriptableTableDataManager>([](LoadScriptableTableDataManager& manager,
                                                                    ContentCheck& check) {
  // Goes by the address, since `GetDealerObject` would load the template.
  check.RequireAsset(manager.DealerAddress(), "DealerObject");
}));

}  // namespace

REGISTER_COMPONENT(LoadScriptableTableDataManager);

void LoadScriptableTableDataManager::Describe(Fields& fields) {
  OPTIONAL_FIELDS(DealerObject, BlackMt);
  // Only the list's `file` is bound; `OnCreate` fills its `rows`. The name is spelled out because
  // the member to bind lies inside the list.
  fields.Optional("AnimationEffectDataTable", AnimationEffectDataTable.file);
  fields.Optional("ResourceDataTable", ResourceDataTable.file);
  fields.Optional("SoundDataTable", SoundDataTable.file);
  fields.Optional("UIPopupDataTable", UIPopupDataTable.file);
  fields.Optional("VoiceScriptDataTable", VoiceScriptDataTable.file);
  fields.Optional("GameUiModeDataList", GameUiModeDataList.file);
  OPTIONAL_FIELDS(Json_FileInfoList, CSV_FileInfoList);
  fields.Optional("playerVoicePackTable", playerVoicePackTable.file);
}

Ref<SceneObject> LoadScriptableTableDataManager::GetDealerObject() const {
  // The first successful load is kept, which is why `m_dealer` is mutable. If the load gives
  // nothing, the next call tries again; with an empty address nothing is loaded.
  if (!m_dealer && !DealerObject.empty()) m_dealer = LoadTemplate(DealerObject);
  return m_dealer;
}

void LoadScriptableTableDataManager::OnCreate() {
  DropMissingFiles();
  ReadAll(AnimationEffectDataTable, ResourceDataTable, SoundDataTable, UIPopupDataTable, VoiceScriptDataTable,
          GameUiModeDataList, playerVoicePackTable);
}

void LoadScriptableTableDataManager::DropMissingFiles() {
  // A manager that lists no JSON files leaves here, so its CSV list isn't searched for null
  // entries.
  if (Json_FileInfoList.empty()) return;
  // Both lists are cleaned before the test, so one message covers them together.
  const size_t missing = std::erase_if(Json_FileInfoList, [](const JsonFileInfo& info) { return !info.JsonFile; }) +
                         std::erase(CSV_FileInfoList, nullptr);
  if (missing > 0) Debug::LogError("*** Json, CSV File Missing !! ***");
}

const AnimationEffectData* LoadScriptableTableDataManager::GetAnimationEffectData(AniamtionEffectType type) const {
  return OfKind(AnimationEffectDataTable, type);
}

const ResourceData* LoadScriptableTableDataManager::GetResourceData(ResourceType type) const {
  return OfKind(ResourceDataTable, type);
}

const SoundData* LoadScriptableTableDataManager::GetSoundData(SOUND_TYPE type) const {
  return OfKind(SoundDataTable, type);
}

const UIPopupData* LoadScriptableTableDataManager::GetUIPopupData(POPUP_TYPE type) const {
  return OfKind(UIPopupDataTable, type);
}

const VoiceClipData* LoadScriptableTableDataManager::GetVoiceScriptData(VOICE_TYPE type) const {
  return OfKind(VoiceScriptDataTable, type);
}

const GameUIModeData* LoadScriptableTableDataManager::GetGameUIModeData(GAME_UI_MODE type) const {
  return OfKind(GameUiModeDataList, type);
}

const PlayerVoicePackScriptData* LoadScriptableTableDataManager::GetVoicePackScriptData(int ID) const {
  return FirstRow(playerVoicePackTable.rows, [&](const auto& row) { return row.ID == ID; });
}

AssetRef<TextAsset> LoadScriptableTableDataManager::GetCSVFile(std::string_view FileName) const {
  // The null test must come first, because `file->name` is read right after it.
  const auto* found = FirstRow(CSV_FileInfoList, [&](const auto& file) { return file && file->name == FileName; });
  return found ? *found : nullptr;
}

AssetRef<TextAsset> LoadScriptableTableDataManager::GetJsonFile(std::string_view FileName) const {
  // An unknown name gives an empty optional, which equals no `FileType`, so the result is null.
  // The name `SlotData_Table` finds the entry whose `FileType` is that member.
  const std::optional<JsonFileName> type = ParseEnum<JsonFileName>(FileName);
  const JsonFileInfo* found = FirstRow(Json_FileInfoList, [&](const auto& info) { return info.FileType == type; });
  return found ? found->JsonFile : nullptr;
}

}  // namespace quellin
