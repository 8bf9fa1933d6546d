/*
 * Turns ranking rows into list cells and a separate row for the local player. SetRenewalInfo pairs
 * each rank with the big blind given, gathers the pairs in m_rankData, hands the list a copy and
 * then searches m_rankData for the player's name. The cells do the chip and big blind formatting
 * themselves.
 */
#include "tournament/ingame/in_tournament_rank_scroll_view.h"

#include "app/game_master.h"
#include "core/text/color_util.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/text/text.h"
#include "wallet/client_coin_manager.h"

namespace quellin {

REGISTER_COMPONENT(TournamentInGameRankItem);
REGISTER_COMPONENT(InTournamentRankScrollView);

void TournamentInGameRankItem::Describe(Fields& fields) { REQUIRED_FIELDS(m_rank, m_nickname, m_prize); }

void TournamentInGameRankItem::ShowEmpty() {
  for (const Ref<Text>& text : {m_rank, m_nickname, m_prize}) text->SetText("-");
}

void TournamentInGameRankItem::UpdateContent(const InGameTournamentRankInfo& row) {
  const RankInfo& rank = row.info;
  m_rank->SetText(rank.R != 0 ? std::to_string(rank.R) : "");
  m_nickname->SetText(rank.BC != 0 ? FormatText("{0}[{1}]", rank.N, rank.BC) : rank.N);
  // A table without a big blind yet counts in chips.
  const Decimal bigBlind = row.GameBBValue > 0 ? row.GameBBValue : Decimal(1);
  // A negative C reads as dropped out. Otherwise 3000 chips at a big blind of 200 show as 3000
  // with 15 big blinds in brackets.
  m_prize->SetText(rank.C < 0 ? Lang::GET_UI("UI_TOURNAMENT_DETAIL_INFO_RANK_DROP_OUT")
                              : ClientCoinManager::ConvertCoinToString(rank.C) + " (" +
                                    ClientCoinManager::ConvertCoinToBBStringByTournament(rank.C / bigBlind) + ")");
  // Ranks below third get a colour too, so a cell that is filled again does not keep a medal
  // colour.
  m_rank->SetColor(rank.R == 1   ? ColorUtil::KX_TOP1_RANKCOLOR
                   : rank.R == 2 ? ColorUtil::KX_TOP2_RANKCOLOR
                   : rank.R == 3 ? ColorUtil::KX_TOP3_RANKCOLOR
                                 : ColorUtil::KX_OTHER_RANKCOLOR);
}

void InTournamentRankScrollView::Describe(Fields& fields) {
  VirtualList::Describe(fields);
  REQUIRED_FIELDS(m_emptyRank, m_myRankItem);
}

void InTournamentRankScrollView::SetRenewalInfo(const std::vector<RankInfo>* list, bool isUpdate, Decimal cBB) {
  if (!list || list->empty()) {
    m_emptyRank->SetActive(true);
    m_myRankItem->ShowEmpty();
    return;
  }
  if (isUpdate) m_rankData.clear();
  for (const RankInfo& rank : *list) m_rankData.push_back({rank, cBB});
  m_emptyRank->SetActive(false);
  UpdateData(m_rankData);
  const std::string& own = GameMaster::PlayerName();
  // Names are compared exactly, and the first match wins. The player may be missing from the rows,
  // which gives dashes.
  const auto mine = std::ranges::find(m_rankData, own, [](const InGameTournamentRankInfo& row) { return row.info.N; });
  if (mine == m_rankData.end()) {
    m_myRankItem->ShowEmpty();
  } else {
    m_myRankItem->UpdateContent(*mine);
  }
}

void InTournamentRankScrollView::UpdateData(std::vector<InGameTournamentRankInfo> items) {
  UpdateContents(std::move(items));
}

// Empties the shown rows; m_rankData stays until SetRenewalInfo is called with `isUpdate`.
void InTournamentRankScrollView::ClearList() { UpdateContents({}); }

}  // namespace quellin
