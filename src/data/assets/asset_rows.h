#pragma once

#include <memory>
#include <string>

#include "data/assets/asset_kinds.h"
#include "data/ui_kinds.h"
#include "engine/base/event.h"
#include "engine/base/fields.h"
#include "engine/scene/scene_object.h"

namespace quellin {

// A row that points at one asset, which is loaded when it is first asked for.
struct ScriptableTableData {
  // An address.
  std::string Data;

  // Null unless the asset is a `T`.
  template <class T>
  AssetRef<T> GetData() const {
    return std::dynamic_pointer_cast<T>(LoadAsset());
  }
  // Empty unless the asset is a template.
  Ref<SceneObject> GetTemplate() const;
  // A new copy of the template, with its local placement; empty unless the asset is one.
  Ref<SceneObject> CreateObject(Ref<SceneObject> parent = nullptr) const;

 private:
  AssetRef<Asset> LoadAsset() const;
};

struct ResourceData : ScriptableTableData {
  ResourceType TYPE = ResourceType::None;
  // The child of the given parent that copies go under, if it has one of that name.
  std::string AttachName;

  RECORD_FIELDS(TYPE, Data, AttachName)
};

struct AnimationEffectData : ScriptableTableData {
  AniamtionEffectType TYPE = AniamtionEffectType::None;
  std::string AttachName;

  RECORD_FIELDS(TYPE, Data, AttachName)

  // The template itself, not a copy.
  Ref<SceneObject> GetEffectObject() const { return TYPE == AniamtionEffectType::None ? nullptr : GetTemplate(); }
};

struct GameUIModeData : ScriptableTableData {
  GAME_UI_MODE TYPE = GAME_UI_MODE::None;

  RECORD_FIELDS(TYPE, Data)
};

struct PlayerVoicePackScriptData : ScriptableTableData {
  int ID = 0;

  RECORD_FIELDS(ID, Data)
};

struct SoundData : ScriptableTableData {
  SOUND_TYPE TYPE = SOUND_TYPE::None;

  RECORD_FIELDS(TYPE, Data)

  template <class Clip>
  void GetAudioClipCallback(const Callback<void(AssetRef<Clip>)>& completeAction) const {
    if (TYPE != SOUND_TYPE::None) completeAction(GetData<Clip>());
  }
};

// A dealer's or player's stock voice clip. The lines of the voice packs are `VoiceScriptData`.
struct VoiceClipData : ScriptableTableData {
  VOICE_TYPE TYPE = VOICE_TYPE::None;

  RECORD_FIELDS(TYPE, Data)
};

struct UIPopupData : ScriptableTableData {
  POPUP_TYPE TYPE = POPUP_TYPE::None;
  // Keys of interface texts.
  std::string Title_String, MSG_String, ButtonYes_String, ButtonNo_String, ButtonCancel_String;
  // A note for whoever edits the table.
  std::string MSG_EditorString;
  POPUP_ICON Icon = POPUP_ICON::None;
  // A boolean as text. Empty leaves the template's choice.
  std::string IgnoreQuotationMarks;

  RECORD_FIELDS(TYPE, Data, Title_String, MSG_String, ButtonYes_String, ButtonNo_String, ButtonCancel_String,
                MSG_EditorString, Icon, IgnoreQuotationMarks)
};

}  // namespace quellin
