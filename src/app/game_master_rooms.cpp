/*
 * Takes the player between world maps and into rooms that are loaded on top of a scene. The
 * fitting room and the club setting room share OpenRoom and CloseRoom, which receive the
 * MasterCanvas method to call. TryMoveWorldMap decides whether to ask about a download before a
 * move, and DownloadCompleteMove starts the move for a scene whose download is complete.
 */
#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "data/json/lobby_tables.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/side_panel.h"
#include "scenes/downloads.h"
#include "scenes/extra_contents_manager.h"
#include "scenes/scene_manager.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"
#include "ui/stack/game_ui_manager.h"
#include "world/character_nav.h"
#include "world/event_type.h"
#include "world/meta_executer.h"
#include "world/panels/auto_move_panel.h"

namespace quellin {
namespace {

using RoomChange = void (MasterCanvas::*)(Callback<>);

void FadeOut() { GameUIManager::GetInstance()->FadeOutMask(0.25s, 0.5s); }

void OpenRoom(Ref<GameMaster> master, RoomChange add, Callback<> onLoadAction) {
  FadeOut();
  // Taken before the load is started, so it is the spot the player left from; CloseRoom sets it
  // back to zero. playerParts must exist by now.
  master->lastPlayerPosition = master->playerParts->Object()->Position();
  std::invoke(add, *master->masterCanvas(), Callback<>(master, [master, onLoadAction] {
                master->masterCanvas()->mainMenu->ClearPanel(false);
                master->playerParts->ShowFittingRoom();
                // The caller's action comes last, when the menu panel is cleared and the character
                // has been switched to the fitting room.
                onLoadAction();
              }));
}

void CloseRoom(Ref<GameMaster> master, RoomChange unload) {
  FadeOut();
  master->lastPlayerPosition = Vec3(0);
  std::invoke(unload, *master->masterCanvas(), Callback<>(master, [master] {
                master->playerParts->HideFittingRoom();
                master->metaExecuter->Send_Change();
                master->playerParts->Show(false);
                master->playerParts->action->ResetDefaultAnimation();
              }));
}

}  // namespace

void GameMaster::SceneAddFittingRoom(Callback<> onLoadAction) {
  OpenRoom(this, &MasterCanvas::SceneAddFittingRoom, onLoadAction);
}

void GameMaster::UnloadAddFittingRoom() { CloseRoom(this, &MasterCanvas::UnloadAddFittingRoom); }

void GameMaster::SceneAddClubSettingRoom(Callback<> onLoadAction) {
  OpenRoom(this, &MasterCanvas::SceneAddClubSettingRoom, onLoadAction);
}

void GameMaster::UnloadAddClubSettingRoom() { CloseRoom(this, &MasterCanvas::UnloadAddClubSettingRoom); }

// Runs moveAction at once, hands it to a question popup, or drops it. It is dropped, not queued,
// when the question is already on top or this map is already being downloaded.
void GameMaster::TryMoveWorldMap(SceneType type, Callback<> moveAction) {
  const Ref<PopupManager> popups = PopupManager::GetInstance();
  const Ref<PopupBase> top = popups->GetCurrentPopup();
  if (top && top->IsCurrentType(POPUP_TYPE::AskDownloadingWorldMap)) return;

  const Ref<ExtraContentsManager> contents = ExtraContentsManager::Instance();
  const std::string name = EnumName(type);
  if (contents->IsContainDownload(name)) return;
  const int64_t bytes = contents->GetDownloadContentsBytes(CONTENTS_TYPE::Scene, name);
  // A player who is leaving a game has no place to stay in, so there is nothing to ask.
  const bool mustLeave =
      isTableGameScene() || SceneManager::Instance()->CurrentSceneType() == SceneType::Tournament_Intro;
  if (bytes <= 0 || mustLeave) return moveAction();

  const auto question =
      popups->ShowPopup<PopupMsg>(POPUP_TYPE::AskDownloadingWorldMap, {this, [moveAction] { moveAction(); }});
  // Bytes are still to be fetched at this point, so an existing record means the map was
  // downloaded before, and the question uses the text for that case.
  const bool isUpdate = ExtraContentsManager::HasDownloadRecord(CONTENTS_TYPE::Scene, name);
  const std::string pattern =
      Lang::GET_UI(isUpdate ? "POPUP_CHECK_ALEADY_DOWNLOAD_WORLDMAP" : question->DataProperty().MSG_String);
  question->SetMsgText(FormatText(pattern, ExtraContentsManager::GetLocalizeContentsName(CONTENTS_TYPE::Scene, name),
                                  Downloads::FormatBytes(bytes)));
}

// Home is the fallback whenever one condition fails. Street_Main, for example, is returned only if
// KOR() is false, the map is downloaded and its content option is on; without the download the
// result is Home.
SceneType GameMaster::GetMoveSceneFromSpawnOption(SceneType moveSceneType) const {
  const bool mayReturn = !KOR() && moveSceneType != SceneType::Home && IsMapDownload(moveSceneType) &&
                         IsSpawnWorld(EnumName(moveSceneType));
  return mayReturn ? moveSceneType : SceneType::Home;
}

bool GameMaster::IsMapDownload(SceneType type) const {
  return ExtraContentsManager::Instance()->IsAlreadyDownloaded(CONTENTS_TYPE::Scene, EnumName(type));
}

bool GameMaster::IsSpawnWorld(std::string_view type) const {
  return ExtraContentsManager::IsOnContentOption(CONTENTS_TYPE::Scene, std::string(type), true);
}

void GameMaster::DownloadCompleteMove(CONTENTS_TYPE type, std::string_view contentsName) {
  if (type != CONTENTS_TYPE::Scene) return;
  const SceneType scene = ExtraContentsData_Table::Instance()->ConvertContentNameToSceneType(std::string(contentsName));
  masterCanvas()->mainMenu->goButton->MoveScene(scene, {});
}

void GameMaster::FinishAutoMove() {
  // With no auto move under way nothing is touched, so a repeated call is harmless even when there
  // is no player.
  if (lastAutoMoveEvent == EVENT_TYPE::None) return;
  masterCanvas()->mainMenu->sidePanel->FinishAutoMove();
  // Reset only after the side panel has finished, so lastAutoMoveEvent still names the event
  // during that call.
  lastAutoMoveEvent = EVENT_TYPE::None;
  playerParts->action->SetMoveStop();
  AutoMovePanel::SetRecentering(false);
}

}  // namespace quellin
