#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/cache_object.h"
#include "engine/base/decimal.h"
#include "net/http/routes/tournament.h"

namespace quellin {

class CanvasGroup;
class Image;
class InTournamentRankScrollView;
class RectTransform;
class Text;
class TournamentData;
class TournamentPrizeItem;

// The side panel of a tournament's table, opened from its overlay: what the tournament is and pays, the blinds now
// and next with the time between, the players and entries, the re-entries, the smallest, largest and average stack,
// and which places pay what, with the live ranking and the player's own place. Stacks are in chips, or in big blinds
// while the table shows big blinds.
class SideTournamentDetailInfo final : public CacheObject {
 public:
  static constexpr float PRIZE_BOX_SIZE = 312;
  using Stacks = std::tuple<Decimal, Decimal, Decimal>;  // smallest, largest, average

  void Describe(Fields& fields) override;

  void Init(const TournamentData& data);
  // A new ranking; the rank list follows only while the panel is shown, or when `Show` is true.
  void CallRenewalInfO(const std::vector<RankInfo>& list, bool isUpdate, bool Show);
  void UpdateMinMaxAvg(Decimal min, Decimal max, Decimal avg);
  void UpdateMinMaxAvg(const Stacks& stacks) {
    UpdateMinMaxAvg(std::get<0>(stacks), std::get<1>(stacks), std::get<2>(stacks));
  }
  Stacks GetMinMaxAvg() const { return {m_minRankValue, m_maxRankValue, m_avg}; }
  void UpdateLevelData(int level);
  void UpdateHour(const std::string& timer);
  void InitUpdatePlayer(const std::string& count, const TournamentData& data);
  void UpdatePlayerCountAvg(const std::string& count, int joinPlayer);
  void UpdateBB(Decimal cBB);
  void Show();
  void Close();
  void SetTextDecimal(Ref<Text> text, Decimal value, bool useBB) const;

  // Of a ranking, with `players` still in play: the average spreads the chips over them.
  Stacks ConvertMiniMaxAvg(const std::vector<RankInfo>& rank, int players);
  Decimal currentAvg() const { return m_avg; }
  Decimal currentGameBB() const { return m_currentGameBB; }
  std::string currentAvgToString() const;
  bool IsBB() const;
  bool IsActive() const;
  void SetPrizeTextScale(float scale);

  Callback<> ActionUpdateAvg;

 private:
  void SetRewardCoinValue(Decimal value);
  void SetTournamentPointValue(Decimal value);
  void ScaleFrom(Ref<Text> text);
  void SetPlayerInTheMoney();
  void GetPrizeRank(Ref<TournamentPrizeItem> row, int first, int last);
  Routine CoFadeOut();

  Ref<Text> titleText, m_tournamentNameText, m_joinPlayerCountText, m_rewardCoinText, m_rewardTpText, m_tournamentTags;
  Ref<Image> m_tournamentImage, m_rewardCoinImage;
  Ref<CanvasGroup> canvasGroup;
  Ref<Text> m_levelText, m_currentSBText, m_currentBBText, m_currentANTEText, m_nextLevelTimerText;
  Ref<Text> m_nextSBText, m_nextBBText, m_nextANTEText;
  Ref<Text> m_minChip, m_averageChip, m_maxChip, m_totalBuyInChip, m_totalReEntry;
  Ref<Text> m_guaranteeOverPrize, m_guaranteeEntryMax;
  Ref<SceneObject> m_reEntryObject, m_overPrizeObject, m_entryMaxObject;
  Ref<Text> m_prizeCOunt;
  Ref<RectTransform> m_prizeListParent;
  Ref<TournamentPrizeItem> m_prizeItem;
  std::vector<Ref<TournamentPrizeItem>> m_prizeItemList;
  Ref<InTournamentRankScrollView> m_rankScroll;

  std::vector<RankInfo> ranklistData;
  bool m_isUpdate = true;
  Routine m_coFade;
  Decimal m_currentGameBB = 1;
  Decimal m_minRankValue, m_maxRankValue, m_avg;
  float m_prizeTextScale = 1;
  bool m_isActiveTournamentPoint = false;
};

}  // namespace quellin
