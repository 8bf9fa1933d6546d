#include "tables/common/table_handler.h"

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/debug.h"
#include "data/assets/resource_table.h"
#include "engine/base/date_time.h"
#include "engine/scene/scene.h"
#include "lobby/master_canvas.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/nats/nats_executer.h"
#include "net/socket/packets/client.h"
#include "social/chat_manager.h"
#include "social/emotes/emotion_events.h"
#include "tables/common/seats/dealer_setting.h"
#include "ui/popups/popup_manager.h"

namespace quellin {

Ref<GameMaster> GameNetworkHandlerBase::gameMaster() { return GameMaster::Instance(); }

void GameNetworkHandlerBase::OnEnable() {
  // Exactly once, however often the table is enabled.
  socketHandler->CloseAction.Remove(this, &GameNetworkHandlerBase::OnCloseActionInGameSocket);
  socketHandler->CloseAction.Add(this, &GameNetworkHandlerBase::OnCloseActionInGameSocket);
}

void GameNetworkHandlerBase::OnDisable() {
  if (socketHandler) socketHandler->CloseAction.Remove(this, &GameNetworkHandlerBase::OnCloseActionInGameSocket);
  if (!GameMaster::IsCreateInstance()) return;
  if (const Ref<NatsExecuter> bus = gameMaster()->natsExecuter) bus->RemoveChatTopic();
  if (ChatManager::IsCreateInstance()) ChatManager::Instance()->RemoveChannelChats(PlayerChat::TOPIC_KIND::GAME);
}

// Whichever button is pressed leads home.
void GameNetworkHandlerBase::OnCloseActionInGameSocket() {
  if (gameMaster()->IsCreateMasterCanvas()) {
    if (const Ref<MainMenuProfile> profile = gameMaster()->masterCanvas()->profile) profile->HideHoldemBuyIN();
  }
  const PopupManager::Delegate home(this, [](const Parameters&) { GoToNetworkError(); });
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::NetworkMessage_Error2, home, home, home);
}

void GameNetworkHandlerBase::GoToNetworkError() { GameMaster::Instance()->SceneToHome(true, {}, false); }

void InGameNetworkHandler::OnEnable() {
  GameNetworkHandlerBase::OnEnable();
  if (const Ref<NatsExecuter> bus = gameMaster()->natsExecuter) {
    bus->RecvEmotionInfoAction.Add(this, &InGameNetworkHandler::RecvEmotionHandler);
    bus->RecvChatStickerAction.Add(this, &InGameNetworkHandler::RecvChatStickerHandler);
    bus->RecvAutoFoldAction.Add(this, &InGameNetworkHandler::RecvAutoFoldHandler);
  }
  EmotionEvents::Get().OnEmotionChangeAction.Add(this, &InGameNetworkHandler::OnEmotionChange);
}

void InGameNetworkHandler::OnDisable() {
  GameNetworkHandlerBase::OnDisable();
  if (GameMaster::IsCreateInstance()) {
    if (const Ref<NatsExecuter> bus = gameMaster()->natsExecuter) {
      bus->RecvEmotionInfoAction.Remove(this, &InGameNetworkHandler::RecvEmotionHandler);
      bus->RecvChatStickerAction.Remove(this, &InGameNetworkHandler::RecvChatStickerHandler);
      bus->RecvAutoFoldAction.Remove(this, &InGameNetworkHandler::RecvAutoFoldHandler);
    }
  }
  EmotionEvents::Get().OnEmotionChangeAction.Remove(this, &InGameNetworkHandler::OnEmotionChange);
}

bool InGameNetworkHandler::IsAtTable() { return GameMaster::isTableGameScene(); }

void InGameNetworkHandler::Send_UserActionCmd(int action, int kind) {
  USERACTIONCMD command{.action = action};
  if (kind != kNoEmotion) {
    const std::shared_ptr<PlayerEmotionInfo> emotions = gameMaster()->playerQuickEmotionInfo;
    // Any seat may pick among the player's emotions of that kind; the time makes it vary.
    const auto seed = static_cast<float>(DateTime::UtcNow().Ticks() / TimeSpan::kTicksPerMillisecond % 100'000 + 1);
    command.progress =
        static_cast<float>(emotions ? emotions->GetEmotion(static_cast<EmotionScriptData::Kind>(kind), -1, seed) : -1);
  }
  Send(command);
}

void InGameNetworkHandler::OnEmotionChange(EmotionScriptData::Kind kind, const std::string& v) {
  Send(EMOTIONCHANGECMD{.kind = ToInt(kind), .v = v});
}

void InGameHandler_Common::SetCameraIndex(int index) {
  const bool isView = index >= ToInt(m_reset_camera) && index < ToInt(m_last_camera);
  m_camera_state = isView ? static_cast<HUD_CAMERA_STATE>(index) : m_reset_camera;
}

SceneType InGameHandler_Table::moveSceneType() {
  if (!m_moveSceneType) {
    m_moveSceneType = gameMaster()->GetMoveSceneFromSpawnOption(GameData::Instance()->entranceTableLocation);
  }
  return *m_moveSceneType;
}

Ref<SceneObject> InGameHandler_Table::DealerObject() {
  if (!m_dealerObject) {
    const Ref<DealerSetting> setting = Scenes::FindComponent<DealerSetting>();
    if (!setting) throw DataError("the table's scene has no DealerSetting");
    m_dealerObject = setting->Object();
  }
  return m_dealerObject;
}

Ref<SceneObject> InGameHandler_Table::NewCardObject(Ref<SceneObject> cardroot) {
  const Ref<SceneObject> card =
      ResourceData_ScriptableTable::Instance()->LoadResourcesAsync(ResourceType::CardObject, cardroot);
  if (!card) throw DataError("no card template");
  return card;
}

}  // namespace quellin
