#include "tables/holdem/holdem_multi_handler.h"

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/crypto.h"
#include "core/debug.h"
#include "engine/base/finally.h"
#include "engine/base/not_yet.h"
#include "engine/scene/scene.h"
#include "net/socket/packets/client.h"
#include "net/socket/socket_handlers.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/common/seats/dealer_setting.h"
#include "tables/holdem/canvas/holdem_canvas.h"

namespace quellin {

HoldemMultiHandler::HoldemMultiHandler() = default;
HoldemMultiHandler::~HoldemMultiHandler() = default;

void HoldemMultiHandler::Describe(Fields& fields) {
  fields.Optional("targetPos", targetPos);
  fields.Optional("m_cardRoot", m_cardRoot);
  fields.Optional("StakeChipList", StakeChipList);
  fields.Optional("m_cardSuffle", m_cardSuffle);
}

bool HoldemMultiHandler::IsObserverPlayer() {
  return GameData::Instance()->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Mode);
}

TournamentData* HoldemMultiHandler::tournamentData() {
  std::optional<TournamentData>& tournament = GameData::Instance()->tournamentData;
  return tournament ? &*tournament : nullptr;
}

Ref<BasePlayer> HoldemMultiHandler::GetPlayer(int index) const {
  if (index < 0 || index >= std::ssize(player)) return nullptr;
  NotYet("HoldemPlayer");
  return nullptr;
}

User* HoldemMultiHandler::GetUser(int index) {
  std::vector<std::optional<User>>& users = m_info->userList;
  if (index < 0 || index >= std::ssize(users) || !users[index]) return nullptr;
  return &*users[index];
}

Ref<TableGameHUD> HoldemMultiHandler::HUD(int index) const {
  if (!m_holdemCanvas || index < 0 || index >= std::ssize(m_holdemCanvas->PlayerHUDs)) return nullptr;
  return m_holdemCanvas->PlayerHUDs[index];
}

Ref<HoldemPlayer> HoldemMultiHandler::GetMyPlayer() const {
  return PosIndex >= 0 && PosIndex < std::ssize(player) ? player[PosIndex] : nullptr;
}

void HoldemMultiHandler::OnCreate() {
  socketHandler = HoldemSocketHandlerMananger::Instance()->Init(this);
  socketHandler->ClearHandler();
  // Registers the table's commands, then the ones that every table has.
  InGameHandler_DealerAction::OnCreate();
  socketHandler->OpenAction.Add(this, &HoldemMultiHandler::DoJoin);
  socketHandler->StartConnect();
}

void HoldemMultiHandler::OnEnable() { InGameHandler_DealerAction::OnEnable(); }

// The screen comes with the scene, and hears the table's commands after this controller.
void HoldemMultiHandler::OnStart() {
  m_holdemCanvas = Scenes::FindComponent<HoldemCanvas>(Inactive::Include);
  if (m_holdemCanvas) m_holdemCanvas->LoadInit(this);
}

void HoldemMultiHandler::OnDisable() { InGameHandler_DealerAction::OnDisable(); }

void HoldemMultiHandler::OnDestroy() {
  StopAllRoutines();
  if (socketHandler) socketHandler->ClearHandler();
}

// Each command goes to this controller first, then to the canvas, which finds its seats already turned.
void HoldemMultiHandler::InitSocketHandler() {
  socketHandler->ActiveDelayJob();
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_ADD);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_HOLDEM_BETTING);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_Card);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_ChangePos);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_HOLDEM_INFO);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_INFO);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_Remove);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_Result);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_ShowdownResult);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_HOLDEM_CARDINIT);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_AESKEY);
  socketHandler->AddHandler(this, &HoldemMultiHandler::Receive_Empty);
}

// The open may be told outside the frame; the join waits for the next one.
void HoldemMultiHandler::DoJoin() {
  socketHandler->OpenAction.Remove(this, &HoldemMultiHandler::DoJoin);
  NotYet("HoldemMultiHandler::StartJoin");
}

// The key itself is never logged, in either form.
void HoldemMultiHandler::Receive_AESKEY(AESKEY& cmd) {
  const Finally release([&cmd] { cmd.IsEnd = true; });
  cmd.Install();
}

Routine HoldemMultiHandler::Hold(std::shared_ptr<IDelayCommand> cmd, Routine process) {
  const Finally release([cmd] { cmd->IsEnd = true; });
  co_await process;
}

void HoldemMultiHandler::RecvEmotionHandler(const NatsRecords::PlayerEmotionInfo&) {
  NotYet("HoldemMultiHandler::RecvEmotionHandler");
}

void HoldemMultiHandler::RecvChatStickerHandler(const PlayerChat&) {
  NotYet("HoldemMultiHandler::RecvChatStickerHandler");
}

void HoldemMultiHandler::RecvAutoFoldHandler(const HoldemAutoFoldMessage&) {
  NotYet("HoldemMultiHandler::RecvAutoFoldHandler");
}

void HoldemMultiHandler::Receive_Chat(CHAT& cmd) { InGameHandler_DealerAction::Receive_Chat(cmd); }

void HoldemMultiHandler::Receive_ItemChange(ITEMCHANGE& cmd) { InGameHandler_DealerAction::Receive_ItemChange(cmd); }

void HoldemMultiHandler::OnChangeCamera(int) { NotYet("HoldemMultiHandler::OnChangeCamera"); }

void HoldemMultiHandler::OnClickChangeCamera() { NotYet("HoldemMultiHandler::OnClickChangeCamera"); }

bool HoldemMultiHandler::isShowDownCameraActive() const {
  return ShowDownCameraController && ShowDownCameraController->Object()->IsActive();
}

REGISTER_COMPONENT(HoldemMultiHandler);

}  // namespace quellin
