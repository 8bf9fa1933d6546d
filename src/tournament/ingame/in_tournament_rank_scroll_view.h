#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/virtual_list.h"
#include "net/http/routes/tournament.h"

namespace quellin {

class Text;

// A row of the live ranking at a tournament's table, with the table's big blind to show the chips in.
struct InGameTournamentRankInfo {
  RankInfo info;
  Decimal GameBBValue;
};

// A player's rank, name and chips, in chips and in big blinds.
class TournamentInGameRankItem final : public ListCell<InGameTournamentRankInfo> {
 public:
  void Describe(Fields& fields) override;
  void UpdateContent(const InGameTournamentRankInfo& row) override;
  // The row of nobody: dashes.
  void ShowEmpty();

 private:
  Ref<Text> m_rank, m_nickname, m_prize;
};

// The live ranking of the tournament side panel, and the player's own row below it.
class InTournamentRankScrollView final : public VirtualList<InGameTournamentRankInfo> {
 public:
  void Describe(Fields& fields) override;

  // Rows replace the kept ones with `isUpdate`, else join them. No rows shows the empty state and keeps the rows.
  void SetRenewalInfo(const std::vector<RankInfo>* list, bool isUpdate, Decimal cBB);
  void UpdateData(std::vector<InGameTournamentRankInfo> items);
  void ClearList();
  void ResetScroller() { UpdateScrollerValue(0); }

  const std::vector<InGameTournamentRankInfo>& rankList() const { return Items(); }

 private:
  std::vector<InGameTournamentRankInfo> m_rankData;
  Ref<SceneObject> m_emptyRank;
  Ref<TournamentInGameRankItem> m_myRankItem;
};

}  // namespace quellin
