#pragma once

#include <vector>

#include "data/assets/table_data_manager.h"

namespace quellin {

// The way to every asset row. It lasts the whole run, and passes each look-up to the table manager of that kind.
class PersistentObjectManager final : public Component {
 public:
  enum class TYPE { DEFAULT, SOUND, UI, ETC };

  // The template that the first scene uses.
  static constexpr std::string_view kTemplate = "data/assets/persistent_object_manager";

  // Empty before the first scene has made one.
  static Ref<PersistentObjectManager> Instance();

  void Describe(Fields& fields) override;

  // Takes over one object for each `TYPE`, in that order.
  void SetManagers(const std::vector<Ref<SceneObject>>& managers);

  const AnimationEffectData* GetAnimationEffectData(AniamtionEffectType type) const {
    return GetManager(TYPE::DEFAULT).GetAnimationEffectData(type);
  }
  const ResourceData* GetResourceData(ResourceType type) const {
    return GetManager(TYPE::DEFAULT).GetResourceData(type);
  }
  Ref<SceneObject> GetDealerObject() const { return GetManager(TYPE::DEFAULT).GetDealerObject(); }
  AssetRef<Asset> GetBlackMt() const { return GetManager(TYPE::DEFAULT).GetBlackMaterial(); }
  const SoundData* GetSoundData(SOUND_TYPE type) const { return GetManager(TYPE::SOUND).GetSoundData(type); }
  const VoiceClipData* GetVoiceScriptData(VOICE_TYPE type) const {
    return GetManager(TYPE::SOUND).GetVoiceScriptData(type);
  }
  const PlayerVoicePackScriptData* GetVoicePackScriptData_ID(int id) const {
    return GetManager(TYPE::SOUND).GetVoicePackScriptData(id);
  }
  const UIPopupData* GetUIPopupData(POPUP_TYPE type) const { return GetManager(TYPE::UI).GetUIPopupData(type); }
  const GameUIModeData* GetGameUIModeData(GAME_UI_MODE type) const {
    return GetManager(TYPE::UI).GetGameUIModeData(type);
  }
  AssetRef<TextAsset> GetJsonFile(std::string_view Name) const { return GetManager(TYPE::ETC).GetJsonFile(Name); }
  AssetRef<TextAsset> GetCSVFile(std::string_view Name) const { return GetManager(TYPE::ETC).GetCSVFile(Name); }

 private:
  void OnCreate() override;
  const LoadScriptableTableDataManager& GetManager(TYPE type) const;

  // When set, it answers everything.
  Ref<LoadScriptableTableDataManager> m_singleManager;
  std::vector<Ref<LoadScriptableTableDataManager>> LoadScriptableTableDataManagers;
};

}  // namespace quellin
