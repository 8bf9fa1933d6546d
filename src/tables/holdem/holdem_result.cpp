#include <algorithm>

#include "app/game_data.h"
#include "core/debug.h"
#include "engine/base/finally.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/highlight_showdown.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/rules/ratio_manager.h"

namespace quellin {

void HoldemMultiHandler::Receive_ShowdownResult(std::shared_ptr<SHOWDOWNRESULT> cmd) {
  m_rotation.RotatePos(*cmd);
  isStateShowdown = true;
  Start(Hold(cmd, CoDoShowdownResult(cmd->cardList)));
}

// The hands of those all in, face up, before the streets that are left: each with its hand so far and its chance.
Routine HoldemMultiHandler::CoDoShowdownResult(std::vector<CARD> hands) {
  isStateShowdown = true;
  if (m_holdemCanvas) {
    m_holdemCanvas->Start(m_holdemCanvas->ActiveShowDownView());
    m_holdemCanvas->SetCardPanelType(HoldemCanvas::CARD_PANEL::SHOWDOWN);
  }
  std::erase_if(hands, [](const CARD& hand) { return !SeatRotation::IsSeat(hand.index) || hand.list.size() < 2; });
  // Clockwise from the seat after the button, which comes last.
  const int dealer = m_info->dealerIndex;
  std::ranges::stable_sort(hands, {},
                           [dealer](const CARD& hand) { return (hand.index - dealer + 2 * MAX_USER - 1) % MAX_USER; });
  const std::vector<int> topList = getTopCardSetIndexs(hands);
  const Cards board(dealerCard.begin(), dealerCard.end());
  std::vector<std::vector<uint8_t>> cards;
  for (const CARD& hand : hands) cards.push_back(hand.list);
  const Cards dealt = DealtBoard();
  std::vector<double> ratios = RatioManager::GetShowdown(cards, dealt);
  if (!ratios.empty()) ratios = HighlightShowdown::ReCalculateRatioDict(ratios);
  for (size_t j = 0; j < hands.size(); ++j) {
    const bool isTop = std::ranges::find(topList, hands[j].index) != topList.end();
    const double ratio = j < ratios.size() ? ratios[j] : -1;
    if (const Ref<TableGameHUD> hud = HUD(hands[j].index))
      hud->ActiveCard(hands[j].list, true, isTop, board, ratio, -1);
    if (IsMyPosIndex(hands[j].index) && m_holdemCanvas && m_holdemCanvas->PublicCardPanel()) {
      m_holdemCanvas->PublicCardPanel()->SetShowdownCard(hands[j].list, true, isTop, board, ratio);
    }
  }
  const Ref<HoldemShowdownPanel> panel = m_holdemCanvas ? m_holdemCanvas->ShowdownPanel() : nullptr;
  if (panel && !topList.empty()) {
    HoldemShowdownPanel::Hands shown;
    for (const CARD& hand : hands) shown.emplace_back(hand.index, hand.list);
    const auto top = std::ranges::find(hands, topList.front(), &CARD::index);
    const size_t j = static_cast<size_t>(top - hands.begin());
    panel->InitCardset(shown, board, topList.front(), j < ratios.size() ? ratios[j] : -1);
    if (const User* leader = GetUser(topList.front()); leader && leader->userInfo) {
      panel->UpdatePanel(*leader->userInfo, topList.front());
    }
    panel->ActiveTotalBetting(WinResult::CHIP_KIND::GOLD, m_info->stake.GetCoin(), m_holdemCanvas->IsBBState(),
                              m_holdemCanvas->CurrentBBValue());
  }
  co_await Delay(1s);
  SendAniTurn(2);
}

void HoldemMultiHandler::Receive_Result(std::shared_ptr<RESULT> cmd) {
  SetMyHoldemState(HoldemState::Result, User::BETSTATE::NO);
  m_rotation.RotatePos(*cmd);
  for (std::optional<User>& user : m_info->userList) {
    if (user) user->betState = User::BETSTATE::NO;
  }
  m_IsStart = true;
  m_info->state = INFO::STATE::RESULT;
  Start(Hold(cmd, CoDoResult(*cmd)));
}

Routine HoldemMultiHandler::CoDoResult(RESULT result) {
  m_isResultProcess = true;
  // However the result ends, the departures that wait for it go on.
  const Finally ended([this] { EndResult(); });
  const Ref<GameData> data = GameData::Instance();
  // The player asked to leave during the hand: the server lets go of the seat while the result is shown.
  if (data->ReserveExitGame && !m_blockExitButton) LeaveGame();
  if (result.list.empty()) {
    Debug::LogWarning("winner list NULL!!!");
    SendNextTurn();
    ClearCards();
    co_return;
  }
  data->isGameResultPlaying = true;
  // The best hand first; equal hands keep the packet's order, so the first of a split is the top winner.
  std::vector<WINER> ranked = result.list;
  std::ranges::stable_sort(ranked, std::greater<>(), &WINER::cardResult);
  const int topPlayerIndex = ranked.front().index;
  ShowOutcome(result, topPlayerIndex, false);
  SettleChips(result, 0);
  co_await Delay(2s);
  if (m_holdemCanvas && m_holdemCanvas->ShowdownPanel() &&
      m_holdemCanvas->CardPanelType() != HoldemCanvas::CARD_PANEL::RESULT) {
    m_holdemCanvas->Start(m_holdemCanvas->ShowdownPanel()->CoHide());
  }
  co_await Delay(1s);
  if (m_holdemCanvas) m_holdemCanvas->ResetHUDs();
  SendNextTurn();
  ClearCards();
}

// The winners marked, each place of the result on its seat, and the hand's end on the showdown panel.
void HoldemMultiHandler::ShowOutcome(const RESULT& result, int topPlayerIndex, bool) {
  std::vector<WINER> ranked = result.list;
  std::ranges::stable_sort(ranked, std::greater<>(), &WINER::cardResult);
  const int64_t best = ranked.front().cardResult;
  for (const WINER& entry : result.list) {
    const Ref<TableGameHUD> hud = HUD(entry.index);
    if (!hud) continue;
    if (entry.cardResult == best) hud->SetWinner(true);
    const auto place = std::ranges::find(ranked, entry.index, &WINER::index);
    hud->UpdateRanking(entry.coin > 0 ? static_cast<int>(place - ranked.begin()) : -1);
  }
  if (!m_holdemCanvas || !isStateShowdown || !m_holdemCanvas->ShowdownPanel()) return;
  m_holdemCanvas->ShowdownPanel()->SetResult(topPlayerIndex, PosIndex, result, m_holdemCanvas->IsBBState(),
                                             m_holdemCanvas->CurrentBBValue());
}

// The stacks after the hand, by seat.
void HoldemMultiHandler::SettleChips(const RESULT& result, Decimal) {
  for (size_t i = 0; i < result.coinList.size() && i < m_info->userList.size(); ++i) {
    std::optional<User>& user = m_info->userList[i];
    if (!user) continue;
    user->coin.Set(result.coinList[i]);
    const Ref<TableGameHUD> hud = HUD(static_cast<int>(i));
    if (!hud || !m_holdemCanvas) continue;
    if (m_holdemCanvas->IsBBState()) {
      hud->UpdateBBWalletValue(m_holdemCanvas->GetBBText(user->coin.GetCoin()));
    } else {
      hud->UpdateChip(user->coin, false, 1);
    }
  }
}

void HoldemMultiHandler::EndResult() {
  m_isResultProcess = false;
  GameData::Instance()->isGameResultPlaying = false;
}

}  // namespace quellin
