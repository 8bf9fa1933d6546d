#include "app/scene_preparations.h"

#include "app/game_master.h"
#include "data/assets/persistent_object_manager.h"
#include "data/assets/resource_table.h"
#include "data/csv/emotion_scripts.h"
#include "data/json/animation_tables.h"
#include "data/json/slot_data_table.h"
#include "data/json/state_machine_tables.h"
#include "engine/render/3d/renderer.h"
#include "engine/render/frame.h"
#include "engine/render/screen.h"
#include "slots/lobby/ui_slot.h"

namespace quellin {
namespace {

void PreLoad(ResourceType type) { ResourceData_ScriptableTable::Instance()->PreLoadResourcesAsync(type); }

// Also paints the template's pictures behind the loading screen, and has the scene's cameras make its programs there.
// The cards are first drawn at a table's first deal, and painting their faces there held up that frame by some 80 ms;
// their program took 0.5-1.4 ms more. Headless only a screenshot shows them, and it paints what it shows.
void PreLoadWithTextures(ResourceType type) {
  PreLoad(type);
  if (!Screen::ShowsFrames()) return;
  if (const ResourceData* row = PersistentObjectManager::Instance()->GetResourceData(type)) {
    if (const Ref<SceneObject> root = row->GetTemplate()) {
      SendTexturesToDevice(*root);
      ReadyToDrawCopiesOf(root);
    }
  }
}

ResourceType CardAnimationOf(SceneType scene) {
  using enum SceneType;
  if (scene == Game_Baccara || scene == Game_Baccara_Multi) return ResourceType::CardAnimation_Baccara;
  if (scene == Game_Blackjack_Multi) return ResourceType::CardAnimation_BlackJack;
  const bool isHoldem = scene == Game_Holdem_Multi || scene == Game_Holdem_Tournament || scene == Game_Holdem_Pub_1 ||
                        (scene >= Game_Holdem_1F && scene <= Game_Holdem_KR_T1);
  return isHoldem ? ResourceType::CardAnimation_Holdem : ResourceType::None;
}

void PreLoadEmotionEffects(PlayerEmotionInfo& emotions) {
  for (const EnumNames::Member& member : NamesOf<EmotionScriptData::Kind>().Members()) {
    const auto kind = static_cast<EmotionScriptData::Kind>(member.value);
    const int index = emotions.GetEmotion(kind, -1);
    const EmotionScriptData* row = index == -1 ? nullptr : GetScript<EmotionScript>()->GET(kind, index);
    if (!row) continue;
    const std::string clip = GamePlayerAnim_Table::Instance()->GetAnimName(row->PlayerAnimType(), row->index);
    const ResourceType effect = AnimationEventData_Table::Instance()->GetResourceType(clip);
    if (effect != ResourceType::None) PreLoad(effect);
  }
}

// Has the scene's cameras make the programs that the popup takes, where frames are shown. Home opens the buy-in box
// with no loading screen before it, and its "Sit down" greys while the server finds the seat: that grey program took
// some 4 ms of the frame after the press.
void ReadyToDrawPopup(POPUP_TYPE type) {
  if (!Screen::ShowsFrames()) return;
  if (const UIPopupData* row = PersistentObjectManager::Instance()->GetUIPopupData(type)) {
    if (const Ref<SceneObject> root = row->GetTemplate()) ReadyToDrawCopiesOf(root);
  }
}

class InGamePrepareSceneLoad_Home final : public InGamePrepareSceneLoad {
  Task<> ActionPrepareState(SceneType) override {
    for (const ResourceType type : {ResourceType::PopupManager, ResourceType::PopupMsg, ResourceType::UIClosetMount})
      PreLoad(type);
    ReadyToDrawPopup(POPUP_TYPE::BuyIn);
    if (Screen::ShowsFrames()) {
      co_await SlotData_Table::GetInstance();
      UI_Slot::ReadyToDrawItsCells();
    }
    m_prepareState = PrepareStateType::Success;
  }
};

// The crowd's animation tables are ready as soon as they are loaded.
class InGamePrepareSceneLoad_Instancing : public InGamePrepareSceneLoad {
 protected:
  Task<> ActionPrepareState(SceneType) override {
    m_prepareState = PrepareStateType::Success;
    return {};
  }
};

// A crowd whose figures also appear with an effect. No scene asks for it at present.
class InGamePrepareSceneLoad_Street final : public InGamePrepareSceneLoad_Instancing {
  Task<> ActionPrepareState(SceneType scenetype) override {
    co_await InGamePrepareSceneLoad_Instancing::ActionPrepareState(scenetype);
    PreLoad(ResourceType::FX_Character_Apperence);
    m_prepareState = PrepareStateType::Success;
  }
};

class InGamePrepareSceneLoad_InGame final : public InGamePrepareSceneLoad {
  Task<> ActionPrepareState(SceneType scenetype) override {
    PreLoadWithTextures(ResourceType::CardObject);
    if (const ResourceType cards = CardAnimationOf(scenetype); cards != ResourceType::None) PreLoad(cards);
    if (const auto emotions = GameMaster::Instance()->playerEmotionInfo) PreLoadEmotionEffects(*emotions);
    m_prepareState = PrepareStateType::Success;
    return {};
  }
};

}  // namespace

std::unique_ptr<InGamePrepareSceneLoad> MakeScenePreparation(PrepareKind kind) {
  if (kind == PrepareKind::Home) return std::make_unique<InGamePrepareSceneLoad_Home>();
  if (kind == PrepareKind::InGame) return std::make_unique<InGamePrepareSceneLoad_InGame>();
  if (kind == PrepareKind::Street) return std::make_unique<InGamePrepareSceneLoad_Street>();
  return std::make_unique<InGamePrepareSceneLoad_Instancing>();
}

}  // namespace quellin
