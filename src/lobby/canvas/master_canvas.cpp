/*
 * Moves the player between scenes on behalf of the lobby and holds the main menu that goes with
 * them. The SceneTo methods end in Load, which hands the scene to SceneManager together with a
 * flag that permits loading the current scene again. Table moves first pass the game through
 * GetTableGameScene, which reads the entrance kept in GameData, and take the flag from IsInGame.
 * SetMainMenuType has to run before InitWebGl, HideProfile and ShowProfile, since those use the
 * menu or the profile that it fills in.
 */
#include "lobby/master_canvas.h"

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/scene/game_util.h"
#include "data/assets/resource_table.h"
#include "engine/widgets/layout.h"
#include "lobby/alarms/reserve_entry_alarm.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/profile_bar/bottom_banners.h"
#include "scenes/scene_manager.h"
#include "ui/controls/cool_down_ui.h"
#include "ui/overlays/ui_loading.h"
#include "world/background.h"

namespace quellin {
namespace {

using enum SceneType;

void Load(SceneType scene, Callback<> loadCompleted, bool uncondition) {
  SceneManager::Instance()->LoadScene(ScenePathType::Default, scene, SceneType::None, std::move(loadCompleted),
                                      uncondition, true);
}

}  // namespace

REGISTER_COMPONENT(MasterCanvas);

// Two cases give an empty reference: no GameMaster while quitting, and a GameMaster that has not
// made its canvas yet. IsCreateMasterCanvas is asked before masterCanvas, so callers must test the
// result at either end of the program's life.
Ref<MasterCanvas> MasterCanvas::Instance() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master) return nullptr;
  return master->IsCreateMasterCanvas() ? master->masterCanvas() : nullptr;
}

void MasterCanvas::Describe(Fields& fields) {
  // The menu, the profile and the bottom banners are not listed here because SetMainMenuType sets
  // them from the loaded template.
  OPTIONAL_FIELDS(coolDownUI, createRoomAlarm, _activeSceneBridge);
  fields.Action("HideSceneBridge", &MasterCanvas::HideSceneBridge);
}

void MasterCanvas::SetMainMenuType() {
  mainMenu =
      ResourceData_ScriptableTable::Instance()->LoadResourcesAsync<MainMenu>(ResourceType::MainMenu_KX, Object());
  // A failed load stops here, before profile and bottomBanners are read through the menu and
  // before GameMaster is told the menu type.
  if (!mainMenu) throw DataError("MasterCanvas: the template MainMenu_KX has no MainMenu");
  profile = mainMenu->mainMenuProfile;
  bottomBanners = mainMenu->bottomBanners;
  // The match rows read this type when they pick a dealer, so it also decides which dealer list a
  // hold'em join draws from.
  GameMaster::Instance()->MainMenuType = GameMaster::MAIN_MENU_TYPE::KX;
  mainMenu->goButton->SetGoButtonIcon(GoButton::GO_BUTTON_ICON::DEACTIVE);
  mainMenu->SetForHide();
}

void MasterCanvas::InitWebGl() {
  if (const Ref<RectTransform> rect = GetComponent<RectTransform>()) rect->Stretch();
  GameUtil::SafeActive(bottomBanners, false);
  GameUtil::SafeActive(profile, false);
  mainMenu->InitWebGl();
}

bool MasterCanvas::IsInGame() {
  // The background may be empty, in which case the friend room flag alone decides. That flag
  // counts before the player has reached the table, so a move to a friend's room is already
  // treated as in game.
  const Ref<Background> background = GameMaster::Instance()->background;
  return (background && background->IsInGame()) || GameData::Instance()->IsFriendRoom;
}

void MasterCanvas::SceneToIntro(Callback<> loadCompleted, bool uncondition) {
  // The banner is for signed-in players only, so it goes off before the title loads. SceneToHome
  // turns it on again.
  GameUtil::SafeActive(createRoomAlarm, false);
  // The seat was reserved for the account that is leaving: the title must not offer to take it.
  if (const Ref<ReserveEntryAlarm> reserved = GetComponentInChildren<ReserveEntryAlarm>())
    reserved->CancelReserveAtOnce();
  Load(Intro, std::move(loadCompleted), uncondition);
}
void MasterCanvas::SceneToHome(Callback<> loadCompleted, bool uncondition) {
  GameUtil::SafeActive(createRoomAlarm, true);
  Load(Home, std::move(loadCompleted), uncondition);
}
void MasterCanvas::SceneToStreet(Callback<> loadCompleted) { Load(Street_Main, std::move(loadCompleted), false); }
void MasterCanvas::SceneToIndoor(Callback<> loadCompleted) { Load(Indoor_Main, std::move(loadCompleted), false); }
void MasterCanvas::SceneToStadium(Callback<> loadCompleted) { Load(Indoor_Stadium, std::move(loadCompleted), false); }
// Entering and winning lead to the same scene and differ only in the flag. Entering loads
// Tournament_Intro again even when the player is there, while the winner's move is then refused
// and its callback does not run.
void MasterCanvas::SceneToTournamentEnter(Callback<> loadCompleted) {
  Load(Tournament_Intro, std::move(loadCompleted), true);
}
void MasterCanvas::SceneToTournamentWinner(Callback<> loadCompleted) {
  Load(Tournament_Intro, std::move(loadCompleted), false);
}
void MasterCanvas::SceneToParadise(Callback<> loadCompleted) { Load(Indoor_Paradise, std::move(loadCompleted), false); }
void MasterCanvas::SceneToKX_1F(Callback<> loadCompleted) { Load(Indoor_KX_1F, std::move(loadCompleted), false); }
void MasterCanvas::SceneToKX_2F(Callback<> loadCompleted) { Load(Indoor_KX_2F, std::move(loadCompleted), false); }
void MasterCanvas::SceneToKX_3F(Callback<> loadCompleted) { Load(Indoor_KX_3F, std::move(loadCompleted), true); }
void MasterCanvas::SceneToPubStreet(Callback<> loadCompleted) {
  Load(Street_Holdem_Pub, std::move(loadCompleted), false);
}
void MasterCanvas::SceneToHoldemPub(Callback<> loadCompleted, int index) {
  Load(GetHoldemPub(index), std::move(loadCompleted), false);
}
void MasterCanvas::SceneToClubSettingRoom(Callback<> loadCompleted) {
  Load(Club_Setting_Room, std::move(loadCompleted), false);
}
// IsInGame is read at the moment of the call. A player at Game_Baccara who moves to another
// baccara table asks for the scene already shown, and the true flag lets it reload; from the lobby
// the flag is false.
void MasterCanvas::SceneToGameBaccara(Callback<> loadCompleted) {
  Load(GetTableGameScene(Game_Baccara), std::move(loadCompleted), IsInGame());
}
void MasterCanvas::SceneToGameBaccaraMulti(Callback<> loadCompleted) {
  Load(GetTableGameScene(Game_Baccara_Multi), std::move(loadCompleted), IsInGame());
}
// Not `Game_Holdem_Multi`: only the pub changes the hold'em scene.
void MasterCanvas::SceneToGameHoldemMulti(Callback<> loadCompleted) {
  Load(GetTableGameScene(Game_Holdem_1F), std::move(loadCompleted), IsInGame());
}
void MasterCanvas::SceneToGameBlackjackMulti(Callback<> loadCompleted) {
  Load(GetTableGameScene(Game_Blackjack_Multi), std::move(loadCompleted), IsInGame());
}
// The caller names the table scene itself, so the place of entrance does not change it.
void MasterCanvas::SceneToGameHoldemTournament(Callback<> loadCompleted, SceneType changeScene) {
  Load(changeScene, std::move(loadCompleted), IsInGame());
}

void MasterCanvas::SceneAddFittingRoom(Callback<> loadCompleted) {
  SceneManager::Instance()->LoadAddScene(ScenePathType::Default, Fitting_Room, std::move(loadCompleted), false);
}
void MasterCanvas::SceneAddClubSettingRoom(Callback<> loadCompleted) {
  SceneManager::Instance()->LoadAddScene(ScenePathType::Default, Club_Setting_Room, std::move(loadCompleted), false);
}
void MasterCanvas::UnloadAddFittingRoom(Callback<> loadCompleted) {
  SceneManager::Instance()->UnloadAddScene(Fitting_Room, std::move(loadCompleted));
}
void MasterCanvas::UnloadAddClubSettingRoom(Callback<> loadCompleted) {
  SceneManager::Instance()->UnloadAddScene(Club_Setting_Room, std::move(loadCompleted));
}

// The pub is tested first and overrides the game asked for. Paradise then swaps four of the games
// for their own scenes, and other values pass through unchanged. Entering from Indoor_Paradise,
// Game_Baccara becomes Game_Baccara_Paradise, but Game_Holdem_1F has no such variant and depends
// on the build alone.
SceneType MasterCanvas::GetTableGameScene(SceneType game) {
  const SceneType entrance = GameData::Instance()->entranceTableLocation;
  if (entrance == Indoor_Holdem_Pub_1) return Game_Holdem_Pub_1;
  const bool paradise = entrance == Indoor_Paradise;
  switch (game) {
    case Game_Baccara:
      return paradise ? Game_Baccara_Paradise : game;
    case Game_Baccara_Multi:
      return paradise ? Game_Baccara_Multi_Paradise : game;
    case Game_Holdem_Multi:
      return paradise ? Game_Holdem_Multi_Paradise : game;
    case Game_Blackjack_Multi:
      return paradise ? Game_Blackjack_Multi_Paradise : game;
    case Game_Holdem_1F:
      return Config::BRINDLE_BUILD() ? Game_Holdem_2F : game;
    default:
      return game;
  }
}

void MasterCanvas::Rebuilding(Ref<RectTransform> rt, Callback<> moreAction) {
  Start(Rebuild(std::move(rt), std::move(moreAction)));
}

// Both parameters are taken by value, so the routine still owns them after Rebuilding has
// returned. The rectangle is tested after the wait because it can go away during the frame; the
// action is then skipped too. The action runs before the layout so that what it changes is
// measured.
Routine MasterCanvas::Rebuild(Ref<RectTransform> rt, Callback<> moreAction) {
  co_await EndOfFrame();
  if (!rt) co_return;
  moreAction();
  Layout::RebuildNow(rt->Object());
}

void MasterCanvas::HideSceneBridge() {
  if (_activeSceneBridge) _activeSceneBridge->End();
}

void MasterCanvas::HideProfile() { profile->SetActive(false); }
void MasterCanvas::ShowProfile() { profile->SetActive(true); }

}  // namespace quellin
