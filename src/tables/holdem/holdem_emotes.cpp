#include "app/game_master.h"
#include "avatar/animation/character_action.h"
#include "avatar/character_parts.h"
#include "core/debug.h"
#include "engine/base/json.h"
#include "net/http/routes/shop.h"
#include "net/socket/packets/client.h"
#include "social/chat/chat_sticker.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "ui/controls/cool_down_ui.h"

// What the players show of themselves at the table: emotes, stickers, auto-fold marks, symbols and clothes. Most of
// it comes from other players, over the bus or the table, so a seat that is not there or has no avatar is passed over.
namespace quellin {
namespace {

void SetEmotionCoolTime(float seconds, bool start) {
  const Ref<CoolDownUI> coolDown = CoolDownUI::Shared();
  if (!coolDown) return;
  coolDown->SetCoolTime(CoolDownUI::CoolDownKind::Emotion, seconds);
  if (start) coolDown->CoolTime(CoolDownUI::CoolDownKind::Emotion);
}

}  // namespace

void HoldemMultiHandler::RecvEmotionHandler(const NatsRecords::PlayerEmotionInfo& emotion) {
  const int index = GetRotate(emotion.index);
  const Ref<HoldemPlayer> seat = GetPlayer(index).As<HoldemPlayer>();
  const Ref<CharacterAction> avatar = seat ? seat->_Player() : nullptr;
  // Dropped, not queued: an emote that came late would mean nothing.
  if (!avatar || seat->IsPlayingAnim() || !avatar->IsFinishedLastAnimation(0)) return;
  const float length = seat->PlayerStartAction(GamePlayerAnimType::Act, emotion.emotionIndex, true);
  if (IsMyPosIndex(index)) {
    if (m_holdemCanvas) m_holdemCanvas->CheckAutoFoldState();
    SetEmotionCoolTime(length, true);
  }
  if (length == 0) Debug::Log("Play fail emotion : {}", ToJson(emotion));
}

// Every seat of that nickname shows it.
void HoldemMultiHandler::RecvChatStickerHandler(const PlayerChat& chat) {
  const std::optional<int> sticker = chat.Sticker();
  if (!sticker) return;
  const Ref<MainHUD> main = m_holdemCanvas ? m_holdemCanvas->HoldemMainHUD() : nullptr;
  if (!main) return;
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  const std::string me = master ? master->GetPlayerName() : "";
  const std::vector<Ref<SceneObject>>& stickers = main->chatStickerList();
  for (int i = 0; i < std::ssize(player) && i < std::ssize(stickers); ++i) {
    const Ref<CharacterParts> parts = player[i] && player[i]->_Player() ? player[i]->_Parts() : nullptr;
    if (!parts || parts->nickname != chat.nickname || !stickers[i]) continue;
    const Ref<ChatSticker> shown = stickers[i]->GetComponent<ChatSticker>();
    if (!shown) continue;
    shown->SetMine(chat.nickname == me);
    shown->Show(*sticker, true);
  }
}

// The own seat's mark is the canvas's, which knows the player's choice first.
void HoldemMultiHandler::RecvAutoFoldHandler(const HoldemAutoFoldMessage& message) {
  const int index = GetRotate(message.index);
  if (IsMyPosIndex(index)) return;
  if (const Ref<TableGameHUD> hud = HUD(index)) hud->SetAutoFoldState(message.onAutoFoldState);
}

void HoldemMultiHandler::Receive_EmotionChange(EMOTIONCHANGE& cmd) {
  cmd.index = GetRotate(cmd.index);
  User* user = GetUser(cmd.index);
  if (!user || !user->userInfo) return;
  const Ref<HoldemPlayer> seat = GetPlayer(cmd.index).As<HoldemPlayer>();
  const auto kind = static_cast<EmotionScriptData::Kind>(cmd.kind);
  for (UserInfo* info :
       {&*user->userInfo, seat && seat->user && seat->user->userInfo ? &*seat->user->userInfo : nullptr}) {
    if (!info) continue;
    if (!info->emotion) info->emotion.emplace();
    info->emotion->SetEmotion(kind, cmd.v);
  }
  if (kind == EmotionScriptData::Kind::Idle && seat) {
    const int idle = user->userInfo->emotion->GetEmotion(EmotionScriptData::Kind::Idle, -1, 0);
    SetEmotionCoolTime(seat->PlayerStartAction(GamePlayerAnimType::Idle, idle, true), false);
  }
  if (IsMyPosIndex(cmd.index)) {
    if (const Ref<CoolDownUI> coolDown = CoolDownUI::Shared()) coolDown->CoolTime(CoolDownUI::CoolDownKind::Emotion);
  }
}

void HoldemMultiHandler::Receive_SymbolChange(SYMBOLCHANGE& cmd) {
  cmd.index = GetRotate(cmd.index);
  User* user = GetUser(cmd.index);
  if (!user || !user->userInfo) return;
  user->userInfo->symbol = cmd.id;
  user->userInfo->frame = cmd.frame;
  if (const Ref<TableGameHUD> hud = HUD(cmd.index)) hud->UpdateSymbol(cmd.id, cmd.frame);
}

// A failed equip changed nothing, so the table is not told of it.
void HoldemMultiHandler::Receive_WebSymbolEquip(const SymbolEquipResponse& response) {
  if (!response.IsDone()) return;
  Send(SYMBOLCHANGECMD{.id = response.id, .frame = response.frameId, .updatedAt = response.updatedAt});
}

void HoldemMultiHandler::Receive_Chat(CHAT& cmd) {
  cmd.index = GetRotate(cmd.index);
  InGameHandler_DealerAction::Receive_Chat(cmd);
}

void HoldemMultiHandler::Receive_ItemChange(ITEMCHANGE& cmd) {
  cmd.index = GetRotate(cmd.index);
  if (!GetUser(cmd.index)) return;
  InGameHandler_DealerAction::Receive_ItemChange(cmd);
}

}  // namespace quellin
