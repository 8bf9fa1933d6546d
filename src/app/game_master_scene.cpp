/*
 * Sets up the game master for a scene that has just started and answers which kind of scene the
 * player is in. SceneStart prepares the master canvas, binds the scene's root objects and then
 * brings menu, chat, wallet, camera and cash machines into line with them. The scene tests work
 * either from fixed lists checked against the scene manager or from the bound background, so the
 * latter are valid for the new scene only after BindScene.
 */
#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "avatar/owned_items.h"
#include "core/config.h"
#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/player_info.h"
#include "net/socket/network_connection_checker.h"
#include "profile/player_symbol_info.h"
#include "scenes/scene_manager.h"
#include "social/chat_manager.h"
#include "tables/common/popups/popup_cleaning_room.h"
#include "tournament/tournament_point_rating.h"
#include "ui/stack/game_ui_manager.h"
#include "ui/stack/world_canvas_manager.h"
#include "world/background.h"
#include "world/cameras/player_cameras.h"
#include "world/character_ground.h"
#include "world/character_ground_hud.h"
#include "world/character_hud.h"
#include "world/character_nav.h"
#include "world/event_collider.h"
#include "world/hlod_manager.h"
#include "world/input/player_raycast.h"
#include "world/room_character_handler.h"

namespace quellin {
namespace {

using enum SceneType;
using GameType = Background::GameType;

bool IsIn(std::initializer_list<SceneType> scenes) {
  return IsOneOf(SceneManager::Instance()->CurrentSceneType(), scenes);
}

template <class T>
Ref<T> OnRoot(std::string_view path) {
  const Ref<SceneObject> root = Scenes::Find(path);
  // A scene without the object, or an object without the component, gives null, so callers must
  // check before use.
  return root ? root->GetComponent<T>() : nullptr;
}

void SettleJoinContext(Ref<MainMenuProfile> profile) {
  const Ref<GameData> join = GameData::Instance();
  // The old replays are cleared before SetReplayTournament is called, so these lines cannot wipe
  // what it sets up.
  join->replayTournamentData.reset();
  join->replaySitAndGoData.reset();
  join->isGameResultPlaying = false;
  if (join->tournamentData && !GameMaster::IsTournamentScene()) {
    join->SetReplayTournament(join->tournamentData);
    // Dropped once handed over, so the next scene start does not enter this block again for the
    // same tournament.
    join->tournamentData.reset();
    profile->HideHoldemBuyIN();
  }
  if (!GameMaster::isTableGameScene()) join->replayRoomData.reset();
}

void BindScene(GameMaster& master) {
  // Each member is overwritten at every scene start and becomes null where the scene lacks the
  // object, so nothing keeps pointing into the previous scene.
  master.background = OnRoot<Background>("/Background");
  master.hlodManager = OnRoot<HLODManager>("/Background");
  master.characterGround = OnRoot<CharacterGround>("/CharacterGround");
  master.characterGroundHUD = OnRoot<CharacterGroundHUD>("/CharacterGround");
  master.roomCharacterHandler = OnRoot<RoomCharacterHandler>("/CharacterGround");
  if (master.roomCharacterHandler) master.roomCharacterHandler->Init();
}

void LayOutMenu(Ref<MainMenu> menu, Ref<Background> background) {
  menu->ClearPanel(true);
  menu->SetUIByGameType(background ? background->gameType : GameType::None);
  menu->goButton->DeactiveAllSelectedIcon(true);
  menu->sidePanel->ShowRightTop();
}

void SelectChat(const GameMaster& master) {
  using Channel = ChatManager::TOPIC_KIND;
  const Ref<ChatManager> chat = ChatManager::Instance();
  // Runs before a channel is chosen. The tests below are separate, so a later match would win over
  // an earlier one; without a background the channel stays as it was.
  chat->ResetGameChat();
  if (master.background && master.background->IsInGame()) chat->UpdateChannel(Channel::GAME);
  if (master.isHomeScene()) chat->UpdateChannel(Channel::HOME);
  if (master.isWorldScene()) chat->UpdateChannel(Channel::WORLD);
}

void CoverTableWhileItIsLaid() {
  // Scenes without the cleaning popup close one that is still shown from before. At a table the
  // popup comes up first and the mask is dropped after it, so the table is not seen in between.
  if (!GameMaster::isCleaningRoomPopup()) return PopupCleaningRoom::CloseIfShown();
  PopupCleaningRoom::ShowAtOnce();
  GameUIManager::GetInstance()->FadeOutMask(0s);
}

// Needs a bound background. One failed condition turns the machines off; zones for other events
// are left alone.
void OpenCashMachines(const GameMaster& master) {
  const bool mayWithdraw = !GameMaster::BLOCK_IP() && !GameMaster::WITHDRAWAL_RESTRICTED() &&
                           !Config::APPLE_PLATFORM_KX() && master.agentState == AgentState::Normal;
  for (const Ref<EventCollider> zone : master.background->GetComponentsInChildren<EventCollider>()) {
    if (zone->eventType == EVENT_TYPE::ATM) zone->SetActive(mayWithdraw);
  }
}

}  // namespace

// The order matters: the master canvas must exist before the profile and menu are used, and
// BindScene must come before the steps that read background. The player parts and emotion infos
// can still be null here, hence the checks.
Task<> GameMaster::SceneStart() {
  Debug::Log("SceneStart");
  if (playerEmotionInfo) playerEmotionInfo->CheckLimiteEmotion_All(false);
  if (playerQuickEmotionInfo) playerQuickEmotionInfo->CheckLimiteEmotion_All(true);
  co_await InitMasterCanvas();
  Profile()->SetActive(true);
  SettleJoinContext(Profile());
  co_await EndOfFrame();

  BindScene(*this);
  LayOutMenu(masterCanvas()->mainMenu, background);
  SelectChat(*this);
  if (isResetWalletKindScene()) Profile()->ChangeWalletKind(WalletKind::Gold, 0, true);
  Profile()->UpdateWalletActive(true);
  currentTableGameInfo.reset();
  if (playerParts) {
    playerItemInfo->CheckEquipItemTime(playerParts);
    playerParts->action->ClearMoveParameter();
  }
  CheckOpenTournament(GameData::kDefaultCoinSeq);
  playerSymbolInfo->CheckEquipSymbolTime();
  CoverTableWhileItIsLaid();
  // Looks at lastScene, not at the scene now starting.
  if (isStreetForLastScene()) indoorLastPosition = {};
  if (isWorldScene() && playerParts) raycastInputController()->Enable(playerParts->playerCameras->mainCamera);
  NetworkConnectChecker->Reset();
  if (background) OpenCashMachines(*this);
  if (playerParts) WorldCanvasManager::GetInstance()->SetCamera(playerParts->playerCameras->mainCamera);
  tpRating->CheckTournamentResult();
}

// The three table tests are nested: the multi-table scenes count as cleaning-popup scenes, and
// those count as table games. Game_Holdem_1F passes all three, Game_Holdem_T1 the wider two and
// Game_Holdem_Tournament this one alone, so a new scene belongs in the narrowest list that fits.
bool GameMaster::isTableGameScene() {
  return isCleaningRoomPopup() || IsIn({Game_Holdem_Tournament, Game_Holdem_Tournament_2, Game_Holdem_Tournament_3});
}

bool GameMaster::isCleaningRoomPopup() {
  return isMultiTableGameScene() || IsIn({Game_Baccara, Game_Baccara_Paradise, Game_Holdem_Pub_1, Game_Holdem_T1,
                                          Game_Holdem_T2, Game_Holdem_T3, Game_Holdem_KR_T1});
}

bool GameMaster::isMultiTableGameScene() {
  return IsIn({Game_Baccara_Multi, Game_Holdem_Multi, Game_Blackjack_Multi, Game_Baccara_Multi_Paradise,
               Game_Holdem_Multi_Paradise, Game_Blackjack_Multi_Paradise, Game_Holdem_1F, Game_Holdem_2F});
}

bool GameMaster::isResetWalletKindScene() {
  return IsIn({Street_Main, Indoor_Main, Indoor_Stadium, Indoor_KX_1F, Indoor_Paradise, Street_Holdem_Pub});
}

bool GameMaster::isStreetForLastScene() const {
  return IsOneOf(lastScene, {Street_Main, Indoor_KX_1F, Indoor_KX_2F, Indoor_KX_3F, Street_Holdem_Pub});
}

bool GameMaster::isStreetScene() { return IsIn({Street_Main, Street_Holdem_Pub}); }
bool GameMaster::IsIndoorHoldemPub() { return IsIn({Indoor_Holdem_Pub_1}); }
bool GameMaster::IsPubScene() { return IsIn({Indoor_Holdem_Pub_1, Game_Holdem_Pub_1, Street_Holdem_Pub}); }
bool GameMaster::IsTournamentScene() { return SceneManager::Instance()->IsTourmentScene(); }
bool GameMaster::IsPaidToMailboxtScene() {
  return IsIn({Game_Holdem_Multi, Game_Holdem_Multi_Paradise, Game_Holdem_1F});
}
bool GameMaster::isWorldScene() const { return background && background->gameType == GameType::Street; }
bool GameMaster::isHomeScene() const { return background && background->gameType == GameType::Home; }
bool GameMaster::IsTableGamePub() const {
  return GetWalletKind() > ToInt(WalletKind::Club) || IsIn({Game_Holdem_Pub_1});
}

int GameMaster::CurrentTableGameInfo::GetReverseRotate() const {
  // Decided by the enumerator's name, so renaming a scene can change the result.
  const bool isHoldem = Contains(EnumName(SceneManager::Instance()->CurrentSceneType()), "Holdem");
  if (!isHoldem || playerTableGamePosIndex == INVALID_VALUE) return playerTableGamePosIndex;
  // Turns the seats so that centerPosIndex becomes 0. Adding tableGameMaxUser first keeps the
  // value from going negative: with 9 seats and center 5, seat 2 gives 2 + 9 - 5 = 6, and seat 7
  // gives 11, which wraps to 2. The zero test below avoids a division by zero.
  const int turned = playerTableGamePosIndex + tableGameMaxUser - centerPosIndex;
  return tableGameMaxUser == 0 ? turned : turned % tableGameMaxUser;
}

}  // namespace quellin
