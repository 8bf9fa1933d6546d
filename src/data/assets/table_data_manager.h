#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/assets/asset_rows.h"
#include "engine/assets/text_asset.h"
#include "engine/scene/component.h"

namespace quellin {

// Holds asset rows and built-in table files. Each look-up gives the first row of that kind, or null.
class LoadScriptableTableDataManager final : public Component {
 public:
  // The tables whose files may be built in.
  NAMED_ENUM(JsonFileName, None = -1, AnimationEffect_Table, AnimationEventData_Table,
             AnimationStateMachineTable_BaccaraCard, AnimationStateMachineTable_BlackJackCard,
             AnimationStateMachineTable_Card, AnimationStateMachineTable_Dealer_Baccara,
             AnimationStateMachineTable_Dealer_BaccaraMan, AnimationStateMachineTable_Dealer_BlackJack,
             AnimationStateMachineTable_Dealer_Holdem, AnimationStateMachineTable_HoldemCard,
             AnimationStateMachineTable_Player, AnimationStateMachineTable_World, AnimationStateMachineTable_World_Man,
             Baccara_DealerAnim_Table, BlackJack_DealerAnim_Table, CardControl_Baccara_AnimTable,
             CardControl_BlackJack_AnimTable, CardControl_Holdem_AnimTable, ExtraContentsData_Table,
             GamePlayerAnim_Table, Holdem_DealerAnim_Table, MainUI_Table, ResourceData_Table, SlotData_Table,
             SoundData_Table, SpecialItem_Table, SpecialItemAnimation_Table, UIPopup_Table, VoiceScript_Table,
             WorldPlayerAnim_Table, Accs_Man_SMA_Table, Accs_TableMan_SMA_Table, Accs_TableWoman_SMA_Table,
             Accs_Woman_SMA_Table, AccsMount_Man_SMA_Table, AccsMount_Woman_SMA_Table, Board_SMA_Table,
             Ground_SMA_Table, Man_Mount_SMA_Table, Man_Parts_SMA_Table, Man_TableParts_SMA_Table,
             Special_Man_SMA_Table, Special_Woman_SMA_Table, Woman_Mount_SMA_Table, Woman_Parts_SMA_Table,
             Woman_TableParts_SMA_Table);

  struct JsonFileInfo {
    JsonFileName FileType = JsonFileName::None;
    AssetRef<TextAsset> JsonFile;

    RECORD_FIELDS(FileType, JsonFile)
  };

  // The rows of a JSON table, which every feature adds to. A template gives the table's address.
  template <class Row>
  struct RowList {
    AssetRef<TextAsset> file;
    std::vector<Row> rows;
  };

  void Describe(Fields& fields) override;

  const AnimationEffectData* GetAnimationEffectData(AniamtionEffectType type) const;
  const ResourceData* GetResourceData(ResourceType type) const;
  const SoundData* GetSoundData(SOUND_TYPE type) const;
  const UIPopupData* GetUIPopupData(POPUP_TYPE type) const;
  const VoiceClipData* GetVoiceScriptData(VOICE_TYPE type) const;
  const GameUIModeData* GetGameUIModeData(GAME_UI_MODE type) const;
  const PlayerVoicePackScriptData* GetVoicePackScriptData(int ID) const;

  // By exact name.
  AssetRef<TextAsset> GetCSVFile(std::string_view FileName) const;
  AssetRef<TextAsset> GetJsonFile(std::string_view FileName) const;

  // Loaded when first asked for: its meshes and controller are a good part of what the first scene would read.
  Ref<SceneObject> GetDealerObject() const;
  const std::string& DealerAddress() const { return DealerObject; }
  AssetRef<Asset> GetBlackMaterial() const { return BlackMt; }

 private:
  void OnCreate() override;
  void DropMissingFiles();

  // The address of the dealer's template.
  std::string DealerObject;
  mutable Ref<SceneObject> m_dealer;
  AssetRef<Asset> BlackMt;
  RowList<AnimationEffectData> AnimationEffectDataTable;
  RowList<ResourceData> ResourceDataTable;
  RowList<SoundData> SoundDataTable;
  RowList<UIPopupData> UIPopupDataTable;
  RowList<VoiceClipData> VoiceScriptDataTable;
  RowList<GameUIModeData> GameUiModeDataList;
  std::vector<JsonFileInfo> Json_FileInfoList;
  std::vector<AssetRef<TextAsset>> CSV_FileInfoList;
  RowList<PlayerVoicePackScriptData> playerVoicePackTable;
};

}  // namespace quellin
