#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "data/csv/script.h"
#include "data/csv/tournament_scripts.h"
#include "engine/base/format.h"
#include "engine/base/not_yet.h"
#include "net/http/routes/tournament.h"
#include "net/http/web_executer.h"
#include "net/nats/nats_executer.h"
#include "tables/common/betting/table_game_bet.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/common/popups/popup_cleaning_room.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tournament/ingame/tournament_ingame_ui.h"
#include "tournament/popup_tournament.h"
#include "tournament/tournament_winner.h"
#include "ui/popups/popup_manager.h"

// What a tournament or sit-and-go table adds: the answer to the join, the blind level of each hand, the live player
// numbers, elimination and winning. The moves between its tables are in holdem_table_change.cpp.
namespace quellin {
void HoldemMultiHandler::Receive_TOURNAMENTADD(const TOURNAMENTADD& cmd) { Start(Receive_TOURNAMENTADAsync(cmd)); }

// The popups of a refused or ended entry are up within the frame, so nothing here waits for them.
Task<> HoldemMultiHandler::Receive_TOURNAMENTADAsync(TOURNAMENTADD cmd) {
  if (cmd.Result != ERROR::OK) PopupCleaningRoom::CloseIfShown();
  switch (cmd.Result) {
    case ERROR::OK:
      if (const TournamentData* tournament = tournamentData(); tournament && m_holdemCanvas) {
        if (const Ref<TournamentIngameUI> overlay = m_holdemCanvas->tournamentIngameUI()) {
          overlay->Init(*tournament, true);
        }
      }
      break;
    case ERROR::NOROOM:
    case ERROR::NOJOIN:
      Exit(PopupAfterExit(POPUP_TYPE::TOURNAMENT_ERROR_NOJOIN));
      break;
    case ERROR::TIMEERROR:
      Exit(PopupAfterExit(POPUP_TYPE::TOURNAMENT_ERROR_TIMEOUT));
      break;
    case ERROR::LACKUSER:
      Exit(PopupAfterExit(POPUP_TYPE::TournamentEntranceDisable));
      break;
    case ERROR::END:
      ExitThroughPopup(POPUP_TYPE::TOURNAMENT_ERROR_NOJOIN);
      break;
    case ERROR::YOUWIN:
      if (Config::BRINDLE_BUILD()) {
        TournamentWinForBrindle();
      } else {
        TournamentWinForKX(cmd);
      }
      break;
    case ERROR::REBUYIN_OVER:
      ExitThroughPopup(POPUP_TYPE::TournamentReentryOver);
      break;
    case ERROR::OUT_PLAYER:
      ExitThroughPopup(POPUP_TYPE::TournamentOutPlayer);
      break;
    case ERROR::SAME_DEVICE:
      ExitThroughPopup(POPUP_TYPE::TournamentErrorSameDevice);
      break;
    case ERROR::FULL:
    case ERROR::HOUSE_ADMIN:
      break;
  }
  if (cmd.isGamePlaying) co_return;
  // Until it starts, the players of a tournament talk in its waiting room.
  if (const TournamentData* tournament = tournamentData(); cmd.Result == ERROR::OK && tournament) {
    const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
    if (const Ref<NatsExecuter> bus = master ? master->natsExecuter : nullptr) {
      Debug::Log("ADD Topic {}", tournament->WaitingChannel());
      bus->AddChatTopic(tournament->WaitingChannel());
    }
  }
  PopupCleaningRoom::CloseIfShown();
}

// The blinds of every hand tell the level. A big blind that the blind table lacks keeps the level as it was.
void HoldemMultiHandler::SetReadyForTournament() {
  const TournamentData* tournament = tournamentData();
  if (!tournament) return;
  SetMinBetValue(m_info->BigBlind - m_info->Ante);
  const TournamentBlindScriptData* row =
      GetScript<TournamentBlindScript>()->GET_BY_BB(tournament->blindType, minBetValue);
  if (row) {
    m_tournamentBlindLevel = row->level;
    GameData::Instance()->SetTournamentData(row->level);
    if (const Ref<TableGameBet> chips = m_holdemCanvas ? m_holdemCanvas->tableGameBet() : nullptr) {
      chips->SetTournamentBetValue(row->type, row->level);
    }
  }
  if (!tournament->IsSitAndGo() || tournament->state != TournamentData::State::Wait) return;
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master) return;
  // A failed answer keeps the tournament as it was.
  master->webExecuter->Request(TournamentGetInfo{.seq = tournament->seq},
                               {this, [](const TournamentGetInfoResponse& response) {
                                  if (!response.IsDone() || !tournamentData()) return;
                                  GameData::Instance()->tournamentData = response.t;
                                }});
}

void HoldemMultiHandler::Receive_TOURNAMENTINFO(const TOURNAMENTINFO& cmd) {
  TournamentData* tournament = tournamentData();
  if (!tournament) return;
  tournament->joinPlayer = cmd.JoinCount;
  tournament->playingUserCount = cmd.UserCount;
  tournament->playerCount = cmd.JoinUserCount;
  m_lastcmdInfo = {cmd.UserCount, cmd.JoinCount};
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master) return;
  // The answer is heard by `Receive_TounamentRealtimeRankingGetResponse`, like every other of its kind.
  master->webExecuter->Request(TounamentRealTimeRankingGetRequest{.seq = tournament->seq},
                               {this, [](const TounamentRealtimeRankingGetResponse&) {}});
}

void HoldemMultiHandler::Receive_TounamentRealtimeRankingGetResponse(
    const TounamentRealtimeRankingGetResponse& response) {
  if (!response.IsDone() || !tournamentData() || !m_holdemCanvas) return;
  if (const Ref<TournamentIngameUI> overlay = m_holdemCanvas->tournamentIngameUI()) {
    overlay->RefreshTournamentData(m_lastcmdInfo.first, m_lastcmdInfo.second, response);
  }
}

void HoldemMultiHandler::Receive_TOURNAMENTREMOVE(const TOURNAMENTREMOVE& cmd) {
  // The answer to the leave of a table that gave up its start, which is left already.
  if (m_hasGivenUpStart) return;
  switch (cmd.Result) {
    case ERROR::OK:
      return Exit(std::exchange(removeAction, {}));
    case ERROR::NOROOM:
    case ERROR::NOJOIN:
      return Exit(PopupAfterExit(POPUP_TYPE::TOURNAMENT_ERROR_NOJOIN));
    case ERROR::TIMEERROR:
      return Exit(PopupAfterExit(POPUP_TYPE::TOURNAMENT_ERROR_TIMEOUT));
    case ERROR::END:
      return ExitThroughPopup(POPUP_TYPE::TOURNAMENT_ERROR_NOJOIN);
    case ERROR::YOUWIN:
      return TournamentWin();
    case ERROR::REBUYIN_OVER:
      return ExitThroughPopup(POPUP_TYPE::TournamentReentryOver);
    case ERROR::OUT_PLAYER:
      return ExitThroughPopup(POPUP_TYPE::TournamentOutPlayer);
    default:
      Debug::LogError("Cmd Result : {}", EnumName(cmd.Result));
  }
}

// After the move, the player learns whether the chips were too few for the blinds or simply gone.
void HoldemMultiHandler::RemoveTournamentExit(const REMOVE& cmd) {
  const TournamentData* tournament = tournamentData();
  if (!tournament || !m_isEnterGame) return;
  const Ref<HoldemPlayer> seat = GetPlayer(GetRotate(cmd.index)).As<HoldemPlayer>();
  const Decimal chips = seat && seat->MyChips ? seat->MyChips->_Chips().GetCoin() : Decimal();
  const Ref<TournamentIngameUI> overlay = m_holdemCanvas ? m_holdemCanvas->tournamentIngameUI() : nullptr;
  const TournamentBlindScriptData* row =
      GetScript<TournamentBlindScript>()->GET(tournament->blindType, overlay ? overlay->Level() : 0);
  // Chips equal to the big blind could still have paid it. A stack lost whole is simply out: "the big blind was
  // more than your 0 chips" would give a wrong reason.
  const bool isChipShort = row && chips > 0 && row->bb > chips;
  const Decimal bigBlind = row ? row->bb : Decimal();
  removeAction = {GameData::Instance(), [isChipShort, bigBlind, chips, tournament = *tournament] {
                    const auto popup = PopupManager::Instance()->ShowPopup<PopupTournament>(
                        isChipShort ? POPUP_TYPE::PopupTournamentChipEnough : POPUP_TYPE::PopupTournamentEliminate);
                    if (!popup) return;
                    popup->SetTournament(tournament, tournament.IsTournamentReentry());
                    if (isChipShort) popup->SetChipsShort(bigBlind, chips);
                  }};
}

// The winner's ceremony has no scene yet: the winner leaves for the place the table was entered from and is told
// there, as in the edition without a ceremony, instead of waiting on a scene that cannot load.
void HoldemMultiHandler::TournamentWin() {
  NotYet("TournamentWinCanvas");
  TournamentWinForBrindle();
}

// The winner's scene shows the one player left at the table.
void HoldemMultiHandler::TournamentWinForKX(const TOURNAMENTADD& cmd) {
  const auto seated =
      std::ranges::find_if(player, [](const Ref<HoldemPlayer>& seat) { return seat && seat->_Player(); });
  const bool isAlone = seated != player.end() && std::ranges::count_if(player, [](const Ref<HoldemPlayer>& seat) {
                                                   return seat && seat->_Player();
                                                 }) == 1;
  if (!isAlone) return Exit(PopupAfterExit(POPUP_TYPE::TOURNAMENT_ERROR_NOJOIN));
  const Ref<GameData> data = GameData::Instance();
  auto winner = std::make_shared<TournamentWinner>();
  if (const TournamentData* tournament = tournamentData()) winner->tournamentData = *tournament;
  if (const std::optional<User>& user = (*seated)->user; user && user->userInfo) {
    const UserInfo& info = *user->userInfo;
    winner->symbol = info.symbol;
    winner->frame = info.frame;
    winner->nickname = info.nickname;
    winner->gender = static_cast<CharacterAssembler::Gender>(info.gender);
    winner->partsDict = CharacterAssembler::ConvertPlayerPartsInfo(info);
  }
  auto prize = cmd.pointList.begin();
  if (prize != cmd.pointList.end()) {
    winner->prizeCoinHouseSeq = prize->first;
    winner->prizeCoinValue = prize->second;
    if (++prize != cmd.pointList.end()) {
      winner->prizeCoin2HouseSeq = prize->first;
      winner->prizeCoin2Value = prize->second;
    }
  }
  winner->tournamentTicketType = cmd.ticketType;
  winner->tournamentTicketCount = cmd.ticketCount;
  data->WinnerPlayer = std::move(winner);
  // Either of the two observer flags.
  if (data->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Start)) {
    data->ResetInGamePlayerState(GameData::InGamePlayerState::None);
  }
  TournamentWin();
}

// This edition has no winner's scene: the winner goes back to the lobby and is told there.
void HoldemMultiHandler::TournamentWinForBrindle() {
  const Ref<GameData> data = GameData::IsCreateInstance() ? GameData::Instance() : nullptr;
  if (!data) {
    const PopupManager::Delegate title(this, [](const Parameters&) { GameMaster::Instance()->SceneToIntro(); });
    PopupManager::Instance()->ShowPopup(POPUP_TYPE::NetworkMessage_Error, title, title, title);
    return;
  }
  const std::optional<TournamentData> won = std::exchange(data->tournamentData, std::nullopt);
  SetMoveSceneType(gameMaster()->GetMoveSceneFromSpawnOption(data->entranceTableLocation));
  Exit({GameData::Instance(), [won] {
          const auto popup = PopupManager::Instance()->ShowPopup<PopupTournament>(POPUP_TYPE::PopupTournamentWin);
          if (popup && won) popup->SetTournament(*won, false);
        }});
}

}  // namespace quellin
