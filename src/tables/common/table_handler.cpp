/*
 * Connects a card table's controller to the game socket, the message bus and the web client, and
 * turns what arrives into chat lines, clothes and voices. Creation sets up the socket before
 * packet handlers are attached to it, while enabling and disabling add and remove the event
 * subscriptions. A change of the player's own items arrives as a web response and leaves as a
 * socket command; an item packet received for a seat updates that user's record first and the
 * figure second. The upper layers hold the chosen camera view and, found on first use and then
 * kept, the scene to leave for and the dealer's object.
 */
#include "tables/common/table_handler.h"

#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/character_assembler.h"
#include "avatar/character_parts.h"
#include "core/debug.h"
#include "data/assets/resource_table.h"
#include "engine/base/date_time.h"
#include "engine/scene/scene.h"
#include "lobby/master_canvas.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/http/routes/player.h"
#include "net/http/web_executer.h"
#include "net/nats/nats_executer.h"
#include "net/socket/packets/client.h"
#include "social/chat_manager.h"
#include "social/emotes/emotion_events.h"
#include "tables/common/seats/base_player.h"
#include "tables/common/seats/dealer_setting.h"
#include "ui/popups/popup_manager.h"
#include "world/character_ground.h"

namespace quellin {

Ref<GameMaster> GameNetworkHandlerBase::gameMaster() { return GameMaster::Instance(); }

void GameNetworkHandlerBase::OnEnable() {
  // Exactly once, however often the table is enabled.
  socketHandler->CloseAction.Remove(this, &GameNetworkHandlerBase::OnCloseActionInGameSocket);
  socketHandler->CloseAction.Add(this, &GameNetworkHandlerBase::OnCloseActionInGameSocket);
}

void GameNetworkHandlerBase::OnDisable() {
  // The socket comes first: the return below for a null master would otherwise leave this callback
  // registered.
  if (socketHandler) socketHandler->CloseAction.Remove(this, &GameNetworkHandlerBase::OnCloseActionInGameSocket);
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master) return;
  if (const Ref<NatsExecuter> bus = master->natsExecuter) bus->RemoveChatTopic();
  // Asking whether a manager exists keeps the teardown from calling `Instance` merely to clear
  // chats that were never there.
  if (ChatManager::IsCreateInstance()) ChatManager::Instance()->RemoveChannelChats(PlayerChat::TOPIC_KIND::GAME);
}

// Whichever button is pressed leads home.
void GameNetworkHandlerBase::OnCloseActionInGameSocket() {
  // The buy-in window is closed before the popup opens, as the table it would buy into has lost
  // its connection.
  if (const Ref<MainMenuProfile> profile = MainMenuProfile::Instance()) profile->HideHoldemBuyIN();
  const PopupManager::Delegate home(this, [](const Parameters&) { GoToNetworkError(); });
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::NetworkMessage_Error2, home, home, home);
}

void GameNetworkHandlerBase::GoToNetworkError() { GameMaster::Instance()->SceneToHome(true, {}, false); }

void InGameNetworkHandler::OnEnable() {
  GameNetworkHandlerBase::OnEnable();
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (const Ref<NatsExecuter> bus = master ? master->natsExecuter : nullptr) {
    // These three and the emotion event below are paired with the removals in `OnDisable`; a
    // subscription added to one method needs its counterpart in the other.
    bus->RecvEmotionInfoAction.Add(this, &InGameNetworkHandler::RecvEmotionHandler);
    bus->RecvChatStickerAction.Add(this, &InGameNetworkHandler::RecvChatStickerHandler);
    bus->RecvAutoFoldAction.Add(this, &InGameNetworkHandler::RecvAutoFoldHandler);
  }
  EmotionEvents::Get().OnEmotionChangeAction.Add(this, &InGameNetworkHandler::OnEmotionChange);
}

void InGameNetworkHandler::OnDisable() {
  GameNetworkHandlerBase::OnDisable();
  // Fetched and tested again because the base's early return for a null master ends only the
  // base's own cleanup, not this one.
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (const Ref<NatsExecuter> bus = master ? master->natsExecuter : nullptr) {
    bus->RecvEmotionInfoAction.Remove(this, &InGameNetworkHandler::RecvEmotionHandler);
    bus->RecvChatStickerAction.Remove(this, &InGameNetworkHandler::RecvChatStickerHandler);
    bus->RecvAutoFoldAction.Remove(this, &InGameNetworkHandler::RecvAutoFoldHandler);
  }
  // Stands outside the bus test, so the subscription goes even when the master or the bus is
  // already null.
  EmotionEvents::Get().OnEmotionChangeAction.Remove(this, &InGameNetworkHandler::OnEmotionChange);
}

// Gates `SendSocket`; `Send` goes out without this test.
bool InGameNetworkHandler::IsAtTable() { return GameMaster::isTableGameScene(); }

// With `kNoEmotion` the command keeps the default `progress` of its type. Otherwise `progress`
// carries the emotion picked, or -1 when the player's emotions are not loaded. The seed is the
// clock's milliseconds modulo 100,000 plus 1, so it runs from 1 to 100,000 and is exact as a
// float: 1,234,567 ms gives 34,568.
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

// The handler owns the listener, so a destroyed table hears no more item changes.
void InGameNetworkHandler_CommonPacket::OnCreate() {
  // Must run first: the base calls `InitSocketHandler`, which sets the `socketHandler` used on the
  // next lines.
  InGameNetworkHandler::OnCreate();
  socketHandler->AddHandler(this, &InGameNetworkHandler_CommonPacket::Receive_Chat);
  socketHandler->AddHandler(this, &InGameNetworkHandler_CommonPacket::Receive_ItemChange);
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (const Ref<WebExecuter> web = master ? master->webExecuter : nullptr) {
    web->AddNetworkResponse<PlayerItemResponse>({this, &InGameNetworkHandler_CommonPacket::Receive_WebItemChange});
  }
}

void InGameNetworkHandler_CommonPacket::Receive_Chat(CHAT& cmd) {
  PlayerChat chat = DecodeRecord<PlayerChat>(cmd.message);
  // Without a seat `GetPosIndex` gives -1, so a message from seat 0 or above is then not marked as
  // the player's own.
  chat.IsMyChat = cmd.index == GetPosIndex();
  // Replaces any time in the message with this machine's UTC time of receipt.
  chat.time = DateTime::UtcNow().Ticks();
  ChatManager::Instance()->UpdateChatText(chat);
}

void InGameNetworkHandler_CommonPacket::Receive_WebItemChange(const PlayerItemResponse& response) {
  // A response that is not done sends nothing, so the other seats keep the clothes they know.
  if (!response.IsDone()) return;
  auto change = ItemConverter::ConvertTo<ITEMCHANGECMD>(response.Items());
  // Set after the conversion, which builds the whole command from the items and would overwrite an
  // earlier value.
  change.index = GetPosIndex();
  Send(change);
}

// Another seat's player has changed clothes.
void InGameNetworkHandler_CommonPacket::Receive_ItemChange(ITEMCHANGE& cmd) {
  // Both lookups can come back empty, for a seat that does not exist or is free, so they are
  // tested before anything changes.
  User* user = GetUser(cmd.index);
  const Ref<BasePlayer> seat = GetPlayer(cmd.index);
  if (!user || !user->userInfo || !seat) {
    return Debug::LogError("Receive_ItemChange: no player at seat {}", cmd.index);
  }
  UserInfo& info = *user->userInfo;
  // The record is updated before the parts are derived from it below; the other way round the
  // figure would be dressed in the old items. It also keeps the change when the seat has no
  // avatar.
  ItemConverter::SetItem(info, cmd);
  const Ref<CharacterParts> parts = seat->_Parts();
  if (!parts) return Debug::LogError("Receive_ItemChange: seat {} has no avatar", cmd.index);
  for (const auto& [kind, part] : CharacterAssembler::ConvertPlayerPartsInfo(info))
    parts->TrySetParts(kind, part.id, false);
  SetVoicePack(*seat, cmd.voice);
  CharacterGround::AddCharacterApperenceEffect(parts->GetPosBone(AvatarItemScriptData::Kind::Body));
}

// The pack in the voice of the figure's gender, whose first voice type the parts choose.
void InGameNetworkHandler_CommonPacket::SetVoicePack(BasePlayer& seat, int voice) {
  if (const Ref<CharacterParts> parts = seat._Parts()) parts->SetVoice(0, voice);
}

void InGameHandler_Common::SetCameraIndex(int index) {
  // The range includes its start and excludes its end. Were the bounds 0 and 3, index 2 would be
  // kept, while 3 and -1 would both become 0.
  const bool isView = index >= ToInt(m_reset_camera) && index < ToInt(m_last_camera);
  m_camera_state = isView ? static_cast<HUD_CAMERA_STATE>(index) : m_reset_camera;
}

SceneType InGameHandler_Table::moveSceneType() {
  // Worked out once: a scene set beforehand skips the lookup, and a later change of the entrance
  // location no longer alters the result.
  if (!m_moveSceneType) {
    m_moveSceneType = gameMaster()->GetMoveSceneFromSpawnOption(GameData::Instance()->entranceTableLocation);
  }
  return *m_moveSceneType;
}

Ref<SceneObject> InGameHandler_Table::DealerObject() {
  // The search runs until it succeeds. A failed one throws before anything is stored, so the next
  // call searches again.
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
  // `GetCardObjectAsync` adds its control to the result without a test, so a missing template has
  // to stop here.
  if (!card) throw DataError("no card template");
  return card;
}

}  // namespace quellin
