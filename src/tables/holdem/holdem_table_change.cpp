#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "data/lang.h"
#include "engine/base/finally.h"
#include "fx/sound_manager.h"
#include "net/socket/packets/client.h"
#include "scenes/scene_manager.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/cards/card_control.h"
#include "tables/common/hud/player_hud.h"
#include "tables/common/seats/base_player.h"
#include "tables/holdem/canvas/highlight_showdown.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_result_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tournament/ingame/tournament_ingame_ui.h"
#include "ui/stack/game_ui_manager.h"

// Moving to another channel without leaving the scene: a tournament's table moves, level changes and merges, and an
// observer's move to another table. The old table is cleared behind a black screen, which the new table's first `INFO`
// takes away.
namespace quellin {
namespace {

constexpr Seconds kMaskFade = 0.25s, kMaskHold = 1s;

struct ChangeNotice {
  std::string_view key;
  POPUP_ICON icon;
};

std::optional<ChangeNotice> NoticeOf(HoldemMultiHandler::CHANGE_CHANNEL_TYPE type) {
  using enum HoldemMultiHandler::CHANGE_CHANNEL_TYPE;
  switch (type) {
    case SAME_LEVEL:
      return ChangeNotice{"CHANGE_CHANNEL_SAME_LEVEL", POPUP_ICON::Tournament_1};
    case LEVEL_UP:
      return ChangeNotice{"CHANGE_CHANNEL_LEVEL_UP", POPUP_ICON::Tournament_1};
    case FINAL_TABLE:
      return ChangeNotice{"CHANGE_CHANNEL_FINAL_TABLE", POPUP_ICON::Tournament_0};
    case OBSERVE:
      return ChangeNotice{"CHANGE_CHANNEL_OBSERVE", POPUP_ICON::Tournament_1};
  }
  return std::nullopt;
}

}  // namespace

HoldemMultiHandler::CHANGE_CHANNEL_TYPE HoldemMultiHandler::ChangeTypeOf(ROOM_LEVEL level) {
  if (!IsLevelUpMoveScene(level)) return CHANGE_CHANNEL_TYPE::SAME_LEVEL;
  if (level == ROOM_LEVEL::START_3) return CHANGE_CHANNEL_TYPE::LEVEL_UP;
  if (level == ROOM_LEVEL::START_4) return CHANGE_CHANNEL_TYPE::FINAL_TABLE;
  return CHANGE_CHANNEL_TYPE::SAME_LEVEL;
}

bool HoldemMultiHandler::IsLevelUpMoveScene(ROOM_LEVEL level) {
  if (Config::BRINDLE_BUILD()) return true;
  const SceneType scene = level == ROOM_LEVEL::START_4   ? SceneType::Game_Holdem_T3
                          : level == ROOM_LEVEL::START_3 ? SceneType::Game_Holdem_T2
                                                         : SceneType::Game_Holdem_T1;
  return !SceneManager::IsCreateInstance() || scene != SceneManager::Instance()->CurrentSceneType();
}

// A server-ordered move to another table of the same level. The queue waits for the old table to be cleared.
void HoldemMultiHandler::Receive_ChangeChannel(std::shared_ptr<CHANGECHANNEL> cmd) { Start(CoChangeChannel(cmd)); }

Routine HoldemMultiHandler::CoChangeChannel(std::shared_ptr<CHANGECHANNEL> cmd) {
  const Finally release([cmd] { cmd->IsEnd = true; });
  if (cmd->Result == ERROR::OK) co_await CoResetForChangeTable(CHANGE_CHANNEL_TYPE::SAME_LEVEL);
}

// A second change while one runs adds nothing: its caller goes on at once.
Routine HoldemMultiHandler::CoResetForChangeTable(CHANGE_CHANNEL_TYPE type) {
  if (isChangeTableProcess) co_return;
  isChangeTableProcess = true;
  if (m_holdemCanvas && m_holdemCanvas->IsInitDone()) {
    // Only a tournament's table shows the notice of a coming move.
    const Ref<TournamentIngameUI> overlay = tournamentData() ? m_holdemCanvas->tournamentIngameUI() : nullptr;
    if (overlay) overlay->ActiveTableMoveNotice(false);
    m_holdemCanvas->SqueezeButtonHide();
  }
  if (GameUIManager::IsCreateInstance()) {
    const Ref<GameUIManager> screens = GameUIManager::Instance();
    screens->FadeInMask(kMaskFade, kMaskHold);
    if (const std::optional<ChangeNotice> notice = NoticeOf(type)) {
      screens->SetFadeText(Lang::GET_UI(notice->key), notice->icon);
    }
    co_await screens->IsFinishFadeAsync();
  }
  ResetForChangeTableData();
}

void HoldemMultiHandler::ResetForChangeTableData() {
  if (!m_info || m_info->userList.empty()) return;
  for (int i = 0; i < std::ssize(m_info->userList); ++i) {
    ChangeImmediate(i);
    std::erase(sitAniPosList, i);
  }
  newUserLsit.clear();
  m_leftInPot = 0;
  isStateShowdown = false;
  if (m_holdemCanvas && m_holdemCanvas->IsInitDone()) {
    m_holdemCanvas->ResetHUDs();
    if (const Ref<HoldemPublicCardPanel> board = m_holdemCanvas->PublicCardPanel()) {
      board->DeactiveTotalBetting();
      board->ResetCard();
    }
    // The end of the old table's hand goes with it, at once, so that nothing of it is left over the new table when
    // the screen clears. A panel that closed before is left as it is.
    if (const Ref<HoldemResultPanel> result = m_holdemCanvas->ResultPanel(); result && result->IsShow()) {
      result->Start(result->CoClose());
      result->Finish();
    }
    if (const Ref<HoldemShowdownPanel> showdown = m_holdemCanvas->ShowdownPanel()) showdown->Hide();
    if (const Ref<HighlightShowdown> highlight = m_holdemCanvas->highlightShowdown();
        highlight && highlight->IsActiveHighlight()) {
      highlight->EndShowdown();
    }
    if (const Ref<MainHUD> main = m_holdemCanvas->HoldemMainHUD()) {
      main->SetCam(nullptr, HUD_CAMERA_STATE::NONE);
      main->SetAllHide(false);
      main->SetHudState(MainHUD::ALL_HUD_STATE::NONE);
    }
    m_holdemCanvas->SetCardPanelType(HoldemCanvas::CARD_PANEL::NORMAL);
    if (const Ref<TableGameBettingUI> bar = m_holdemCanvas->tableGameBettingUI()) bar->ShowUI(false);
  }
  for (const Ref<SceneObject>& camera : {DealerCamera, HighlightDealerCamera}) {
    GameUtil::SafeActive(camera, false);
  }
  GameUtil::SafeActive(ShowDownCameraController, false);
  if (SoundManager::IsCreateInstance()) SoundManager::Instance()->StopAllFx();
  for (const Ref<HoldemPlayer>& seat : player) {
    seat->CloseCard();
    seat->ClearCard();
  }
  ClearCards();
}

// On the server's word: the next level's table, here or in the level's own scene.
void HoldemMultiHandler::Receive_LEVELUPCHANNEL(const LEVELUPCHANNEL& cmd) {
  GameData::Instance()->SetInGamePlayerState(GameData::InGamePlayerState::LevelUP);
  Start(CoDoChangeChannel(cmd.RoomLevel));
}

Routine HoldemMultiHandler::CoDoChangeChannel(ROOM_LEVEL level) {
  if (!IsLevelUpMoveScene(level)) {
    co_await CoResetForChangeTable(level == ROOM_LEVEL::START_4 ? CHANGE_CHANNEL_TYPE::FINAL_TABLE
                                                                : CHANGE_CHANNEL_TYPE::LEVEL_UP);
    Send_LevelUpComplete();
    co_return;
  }
  co_await CoResetForChangeTable(ChangeTypeOf(level));
  if (GameUIManager::IsCreateInstance()) co_await GameUIManager::Instance()->IsFinishFadeAsync();
  if (!IsObserverPlayer()) MoveToLevel(level);
}

// Where the level is played: the Brindle build has every level's table in one scene, the others a scene each.
void HoldemMultiHandler::MoveToLevel(ROOM_LEVEL level) {
  if (Config::BRINDLE_BUILD()) {
    UseChairsOfLevel(ToInt(level));
    return JoinAddCmd(false);
  }
  gameMaster()->SceneToGameHoldemTournament({}, GameData::EntranceTournamentSceneByLevel(level));
}

void HoldemMultiHandler::UseChairsOfLevel(int roomLevel) {
  for (const Ref<IngameTableAndChair>& set : m_ingameTableAndChairs) {
    set->SetActive(roomLevel);
    if (set->IsSameLevel(roomLevel)) Chairs = set->Chairs();
  }
}

void HoldemMultiHandler::Receive_MERGE(const MERGE& cmd) {
  Start(CoChangeObserveChannel(cmd.TargetName, cmd.RoomLevel, false));
}

Routine HoldemMultiHandler::CoChangeObserveChannel(std::string channel, ROOM_LEVEL level, bool isObserverMove) {
  const CHANGE_CHANNEL_TYPE type = ChangeTypeOf(level);
  co_await CoResetForChangeTable(isObserverMove ? CHANGE_CHANNEL_TYPE::OBSERVE : type);
  if (GameUIManager::IsCreateInstance()) co_await GameUIManager::Instance()->IsFinishFadeAsync();
  const Ref<GameData> data = GameData::Instance();
  data->SetJoinGameType(data->JoinGameType, channel, 0, level);
  // Only a watcher asks to watch at the next table. A seated player merged into another level's scene keeps the seat,
  // and is taken there as one: joined by the tournament's server, not the watchers'.
  if (isObserverMove || IsObserverPlayer()) {
    data->SetInGamePlayerState(GameData::InGamePlayerState::Observer_Player_Add);
  }
  if (type == CHANGE_CHANNEL_TYPE::SAME_LEVEL) {
    Send_ObserverPlayer(true);
    co_return;
  }
  data->SetInGamePlayerState(GameData::InGamePlayerState::LevelUP);
  MoveToLevel(level);
}

// The game master asks this when an observer picks another table; the server's `RELAYREMOVE` starts the move.
void HoldemMultiHandler::ChangeObserveChannel() {
  GameData::Instance()->SetInGamePlayerState(GameData::InGamePlayerState::Observer_Player_Add);
  Send_ObserverPlayer(false);
}

void HoldemMultiHandler::Send_LevelUpComplete() {
  if (IsObserverPlayer()) return;
  GameData::Instance()->RemoveInGamePlayerState(GameData::InGamePlayerState::LevelUP);
  Send(LEVELUPCOMPLETECMD{});
}

}  // namespace quellin
