/*
 * Keeps the big blind's value and the choice between chips and big blinds in step across the
 * table's displays, and opens and withdraws the hand ranking popup. SetBBInTableGame finds the
 * blind, from the tournament UI or from the joined room's bet rule, and passes it through
 * UpdateBBValue. The display mode goes through OnClickChnageBBFunc, which redraws the seats' boxes
 * with the value stored by then.
 */
#include "app/game_data.h"
#include "data/csv/bet_rule_scripts.h"
#include "engine/base/format.h"
#include "lobby/profile/main_menu_profile.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/popup_hand_ranking.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tournament/ingame/side_tournament_detail_info.h"
#include "tournament/ingame/tournament_ingame_ui.h"
#include "ui/popups/popup_manager.h"
#include "wallet/client_coin_manager.h"

namespace quellin {

// Amounts in big blinds, cut to two decimals and shown with one.
std::string HoldemCanvas::GetBBText(Decimal chip) const {
  // With a big blind of 200, 500 chips go in as 2.5.
  return ClientCoinManager::ConvertCoinToBBString(chip / CurrentBBValue(), 2, false);
}

// Reaches the panels but not the seats' boxes, which take the value in OnClickChnageBBFunc.
void HoldemCanvas::UpdateBBValue(Decimal value) {
  m_currentBBValue = value;
  if (m_publicCardPanel) m_publicCardPanel->UpdateBBValue(CurrentBBValue());
  if (const Ref<MainMenuProfile> bar = profile()) bar->UpdateBBValue(CurrentBBValue());
  if (m_tableGameBettingUI) m_tableGameBettingUI->UpdateBBValue(CurrentBBValue());
  if (m_tournamentIngameUI) m_tournamentIngameUI->UpdateTableBB(value);
}

// A cash table's big blind is its bet rule's.
void HoldemCanvas::SetBBInTableGame() {
  const Ref<GameData> data = GameData::Instance();
  if (data->PlayTournament()) {
    if (m_tournamentIngameUI) UpdateBBValue(m_tournamentIngameUI->CurrentBB());
    if (m_publicCardPanel) {
      m_publicCardPanel->UpdateBBValue(CurrentBBValue());
      m_publicCardPanel->SetBBState(data->isBBState);
    }
    // Comes after the new blind is stored, since this call converts every box it redraws with it.
    OnClickChnageBBFunc(data->isBBState);
    return;
  }
  const std::optional<BetRule2ScriptData> rule = data->BetRuleScript.GET(data->JoinRoomBetRuleID);
  // Without a rule the previous blind stays in force.
  if (rule) UpdateBBValue(rule->big_blind);
}

void HoldemCanvas::OnClickChnageBBFunc(bool isBBState) {
  m_isBBState = isBBState;
  if (const Ref<MainMenuProfile> bar = profile()) bar->UpdateBBState(isBBState);
  if (m_tableGameBettingUI) m_tableGameBettingUI->UpdateBB(isBBState);
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  for (int i = 0; i < std::ssize(PlayerHUDs); ++i) {
    // Seats listed in newUserLsit are passed over; without a table no seat is.
    if (!PlayerHUDs[i] || (table && std::ranges::find(table->newUserLsit, i) != table->newUserLsit.end())) continue;
    PlayerHUDs[i]->ChangeToeBB(CurrentBBValue(), isBBState);
  }
  // A tournament's figures follow the mode too.
  const GameData& data = *GameData::Instance();
  if (!table || !data.PlayTournament() || !m_tournamentIngameUI) return;
  const auto& users = table->info().userList;
  // With every seat empty the tournament's figures stay as they were.
  if (std::ranges::none_of(users, [](const std::optional<User>& user) { return user.has_value(); })) return;
  const Ref<SideTournamentDetailInfo> side = m_tournamentIngameUI->SideInfo();
  const SideTournamentDetailInfo::Stacks stacks = side->GetMinMaxAvg();
  m_tournamentIngameUI->UpdateBlindLevel(
      FormatText("{0} / {1}", data.tournamentData->playingUserCount, data.tournamentData->joinPlayer),
      side->currentAvgToString());
  side->UpdateMinMaxAvg(stacks);
}

void HoldemCanvas::OnClickShowHandRanking() {
  handRanking = PopupManager::Instance()->ShowPopup<PopupHandRanking>(POPUP_TYPE::HandRanking);
  // The action drops the handle, so a later CloseHandRanking finds nothing to withdraw.
  if (handRanking) handRanking->SetAction({this, [this] { handRanking = nullptr; }});
}

void HoldemCanvas::CloseHandRanking() {
  // The hand's end takes it away, whatever the player was reaching for on it.
  if (handRanking) PopupManager::Instance()->WithdrawPopup(handRanking);
  // Cleared here too, so a second call does nothing whether or not withdrawing runs the popup's
  // action.
  handRanking = nullptr;
}

}  // namespace quellin
