/*
 * Fills a tournament's side panel from the joined tournament in GameData, the rankings passed in
 * and the blind script. Init writes the fixed facts and prize rows, and later calls refresh the
 * stacks, levels and player counts. A ranking goes through ConvertMiniMaxAvg, which stores the
 * smallest, largest and average stack, then UpdateMinMaxAvg, which shows them in the table's unit.
 * UpdateBB sets the divisor for that, so it belongs before the ranking that should use it. The
 * last non-empty ranking is kept, so Show can replay it when the panel opens.
 */
#include "tournament/ingame/side_tournament_detail_info.h"

#include <algorithm>

#include "app/game_data.h"
#include "core/debug.h"
#include "core/text/amounts.h"
#include "data/csv/script.h"
#include "data/csv/tournament_scripts.h"
#include "data/lang.h"
#include "engine/animation/fade.h"
#include "engine/base/clock.h"
#include "engine/base/format.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "net/models/tournament_data.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tournament/ingame/in_tournament_rank_scroll_view.h"
#include "tournament/ingame/tournament_prize_item.h"
#include "wallet/client_coin_manager.h"

namespace quellin {

namespace {

constexpr Seconds kFadeOut = 0.16s;
constexpr float kPrizeTextPadding = 45.6f, kMinPrizeTextScale = 0.6f;

}  // namespace

REGISTER_COMPONENT(SideTournamentDetailInfo);

void SideTournamentDetailInfo::Describe(Fields& fields) {
  REQUIRED_FIELDS(titleText, m_tournamentNameText, m_joinPlayerCountText, m_rewardCoinText, m_rewardTpText,
                  m_tournamentTags, m_tournamentImage, m_rewardCoinImage, canvasGroup, m_levelText, m_currentSBText,
                  m_currentBBText, m_currentANTEText, m_nextLevelTimerText, m_nextSBText, m_nextBBText, m_nextANTEText,
                  m_minChip, m_averageChip, m_maxChip, m_totalBuyInChip, m_totalReEntry, m_guaranteeOverPrize,
                  m_guaranteeEntryMax, m_reEntryObject, m_overPrizeObject, m_entryMaxObject, m_prizeCOunt,
                  m_prizeListParent, m_prizeItem, m_rankScroll);
}

// The table shows big blinds: only a hold'em table that is in that mode.
bool SideTournamentDetailInfo::IsBB() const {
  // Looked up on each call, so a change of table or mode is seen at the next refresh. Without a
  // hold'em canvas the answer is false and amounts stay in chips.
  const Ref<HoldemCanvas> canvas = Scenes::FindComponent<HoldemCanvas>();
  return canvas && canvas->IsBBState();
}

bool SideTournamentDetailInfo::IsActive() const { return Object()->IsActive(); }

void SideTournamentDetailInfo::SetTextDecimal(Ref<Text> text, Decimal value, bool useBB) const {
  // Picks the format and does no division: with `useBB`, the caller must already have divided the
  // value by the big blind when IsBB is true.
  text->SetText(useBB && IsBB() ? ClientCoinManager::ConvertCoinToBBString(value, 1, false)
                                : ClientCoinManager::ConvertCoinToString(value));
}

// Filling

void SideTournamentDetailInfo::Init(const TournamentData& data) {
  // The title and the removal of old prize rows come before the match check, so they happen even
  // when the rest is skipped.
  titleText->SetText(data.name);
  for (const Ref<TournamentPrizeItem>& row : m_prizeItemList) {
    if (row) row->Object()->Destroy();
  }
  m_prizeItemList.clear();
  const TournamentData* joined = GameData::Instance()->JoinedTournament();
  // The helpers called below read the joined tournament instead of `data`, so both must be the
  // same one or the panel would mix two tournaments.
  if (!joined || joined->seq != data.seq) {
    Debug::Log("Tournament Data Not Match");
    return;
  }
  m_tournamentNameText->SetText(data.NormalizationRound());
  m_tournamentTags->SetText(data.GetTournamentTags(TournamentData::TAG_TYPE::SIMPLE));
  m_rewardCoinImage->SetSprite(data.GetTournamentMainPrizeIcon());
  SetRewardCoinValue(data.GetActualPrizePool(PrizeType::Point));
  SetTournamentPointValue(data.GetActualPrizePool(PrizeType::TournamentPoint));
  m_tournamentImage->SetSprite(data.GetTournamentLogo(false));
  m_totalBuyInChip->SetText(std::to_string(joined->joinPlayer));
  if (data.HasTag(TournamentData::TAGS::GTD)) {
    m_guaranteeEntryMax->SetText(
        FormatText(Lang::GET_UI("SIDE_TOURNAMENT_ENTRYMAX_DESC"), data.GetGuaranteeMaxPlayer(PrizeType::Point)));
    // The overprize is a fraction: 0.25 reads as 25%.
    m_guaranteeOverPrize->SetText(FormatText("{0:N0}%", data.Overprize() * 100));
  }
  SetPlayerInTheMoney();
  m_reEntryObject->SetActive(data.HasTag(TournamentData::TAGS::ReEntry));
  m_overPrizeObject->SetActive(data.HasTag(TournamentData::TAGS::Overprize));
  m_entryMaxObject->SetActive(data.HasTag(TournamentData::TAGS::EntryMax));
}

void SideTournamentDetailInfo::SetRewardCoinValue(Decimal value) {
  // The parent is switched, so whatever else sits under it disappears together with a zero amount.
  m_rewardCoinText->Object()->Parent()->SetActive(value > 0);
  SetTextDecimal(m_rewardCoinText, value, false);
  ScaleFrom(m_rewardCoinText);
}

void SideTournamentDetailInfo::SetTournamentPointValue(Decimal value) {
  const TournamentData* data = GameData::Instance()->JoinedTournament();
  const bool paysPoints = data && std::ranges::any_of(data->PrizeDatas(), [](const PrizesInfo& prize) {
                            return prize.type == PrizeType::TournamentPoint;
                          });
  // Points get their own amount when the joined hold'em tournament pays them beside another main
  // prize. If points are the main prize, this second amount stays hidden.
  m_isActiveTournamentPoint = paysPoints && value > 0 && data->MainPrize().type != PrizeType::TournamentPoint &&
                              data->kind == TournamentData::Kind::Holdem;
  m_rewardTpText->Object()->Parent()->SetActive(m_isActiveTournamentPoint);
  // Leaving here also keeps the scale that the coin amount set, as a hidden text should not decide
  // it.
  if (!m_isActiveTournamentPoint) return;
  SetTextDecimal(m_rewardTpText, value, false);
  ScaleFrom(m_rewardTpText);
}

// A long amount shrinks to fit its box, down to 0.6; both amounts share the scale.
void SideTournamentDetailInfo::ScaleFrom(Ref<Text> text) {
  // The padding counts as part of the width. A text 344.4 wide gives 312 / 390 = 0.8; up to 266.4
  // it stays at full size, and from 474.4 on it is held at 0.6.
  SetPrizeTextScale(
      std::clamp(PRIZE_BOX_SIZE / (text->PreferredWidth() + kPrizeTextPadding), kMinPrizeTextScale, 1.0f));
}

void SideTournamentDetailInfo::SetPrizeTextScale(float scale) {
  m_prizeTextScale = scale;
  m_rewardCoinText->Object()->SetLocalScale(scale);
  m_rewardTpText->Object()->SetLocalScale(scale);
}

void SideTournamentDetailInfo::SetPlayerInTheMoney() {
  const TournamentData* data = GameData::Instance()->JoinedTournament();
  if (!data) return;
  const int paid = data->GetTotalRankCount(PrizeType::Point);
  m_prizeCOunt->SetText(paid == 0 ? "-" : Format("n0", paid));
  const std::vector<RankRange> ranks = data->GetTotalRank(PrizeType::Point);
  if (ranks.empty()) return;  // the rows made before stay
  // Rows are reused by position and new ones are cloned from m_prizeItem when the list is too
  // short. Going from five ranges to three refills rows 0 to 2 and hides 3 and 4.
  for (int i = 0; i < std::ssize(ranks); ++i) {
    if (std::ssize(m_prizeItemList) < i + 1) {
      const Ref<SceneObject> made = Instantiate(m_prizeItem->Object(), m_prizeListParent->Object());
      m_prizeItemList.push_back(made->GetComponent<TournamentPrizeItem>());
    }
    const Ref<TournamentPrizeItem>& row = m_prizeItemList[i];
    row->Init();
    GetPrizeRank(row, ranks[i].first, ranks[i].second);
    row->Object()->SetName(std::to_string(i + 1));
    // A reused row may have been hidden by an earlier, shorter list.
    row->Object()->SetActive(true);
  }
  for (int i = static_cast<int>(ranks.size()); i < std::ssize(m_prizeItemList); ++i)
    m_prizeItemList[i]->Object()->SetActive(false);
}

void SideTournamentDetailInfo::GetPrizeRank(Ref<TournamentPrizeItem> row, int first, int last) {
  // Dereferenced without a check: the caller, SetPlayerInTheMoney, has already returned if no
  // tournament is joined.
  const TournamentData& data = *GameData::Instance()->JoinedTournament();
  // Places 4 to 6 read as "4-6"; a range of one place gets its rank suffix instead.
  row->SetRank(first == last ? GameUtil::GetRankSuffix(first, false) : FormatText("{0}-{1}", first, last), first);
  const bool isPointsMain = data.MainPrize().type == PrizeType::TournamentPoint;
  const std::vector<PrizesInfo> prizes = data.PrizeDatas();
  for (const PrizesInfo& prize : prizes) {
    // Points are listed in the rows when they are the main prize, and left out otherwise.
    if (prize.type == PrizeType::TournamentPoint && !isPointsMain) continue;
    // The value is worked out for the first place of the range and stands for the whole row.
    const std::string value = prize.GetRankPrizeValue(first, data.GetPrizePool(prize.type, prize.houseSeq));
    switch (prize.type) {
      case PrizeType::Point:
      case PrizeType::PointFixed:
      case PrizeType::RankRate:
        row->SetData(prize.type, prize.houseSeq, value);
        break;
      case PrizeType::TournamentTicket:
        // A ticket passes its own value as the second argument, where the cases above pass the
        // house.
        row->SetData(prize.type, prize.value.ToInt(), value);
        break;
      case PrizeType::TournamentPoint:
        row->SetData(prize.type, 8, value);
        break;
      default:
        break;
    }
  }
  row->UpdatItem();
}

// Rankings and stacks

void SideTournamentDetailInfo::CallRenewalInfO(const std::vector<RankInfo>& list, bool isUpdate, bool Show) {
  const TournamentData* data = GameData::Instance()->JoinedTournament();
  // Done even while the panel is hidden, so GetMinMaxAvg and currentAvg stay current for other
  // callers. With no joined tournament the divisor is 1, and the average equals the sum.
  UpdateMinMaxAvg(ConvertMiniMaxAvg(list, data ? data->playingUserCount : 1));
  // An empty ranking shows the empty state but leaves ranklistData as it was, so the next Show
  // brings back the last real ranking.
  if (list.empty()) return m_rankScroll->SetRenewalInfo(nullptr, isUpdate, m_currentGameBB);
  // Show passes ranklistData itself as `list`; assigning a vector to itself leaves it intact.
  ranklistData = list;
  m_isUpdate = isUpdate;
  // Counts rows with a non-zero BC, one for each row whatever the number is.
  const auto reentered = std::ranges::count_if(list, [](const RankInfo& rank) { return rank.BC != 0; });
  m_totalBuyInChip->SetText(std::to_string(data ? data->joinPlayer : 0));
  m_totalReEntry->SetText(std::to_string(reentered));
  if (IsActive() || Show) m_rankScroll->SetRenewalInfo(&list, isUpdate, m_currentGameBB);
}

SideTournamentDetailInfo::Stacks SideTournamentDetailInfo::ConvertMiniMaxAvg(const std::vector<RankInfo>& rank,
                                                                             int players) {
  // The extremes let the first counted stack replace both. Stacks of 3000, 5000 and -1 with two
  // players give 3000, 5000 and an average of 8000 / 2 = 4000.
  Decimal min = Decimal::MaxValue(), max = Decimal::MinValue(), sum = 0;
  for (const RankInfo& row : rank) {
    if (row.C <= 0) continue;  // out of the tournament
    sum += row.C;
    min = std::min(min, row.C);
    max = std::max(max, row.C);
  }
  // Guards the division when no player is left.
  m_avg = players >= 1 ? sum / players : Decimal(0);
  // Just positive stacks are added, so a sum of 0 means none was counted and the starting extremes
  // must not leak out.
  if (sum == 0) min = max = 0;
  m_minRankValue = min;
  m_maxRankValue = max;
  return {min, max, m_avg};
}

void SideTournamentDetailInfo::UpdateMinMaxAvg(Decimal min, Decimal max, Decimal avg) {
  const bool bb = IsBB();
  // The divisor cannot be zero, since m_currentGameBB starts at 1 and UpdateBB keeps it positive.
  // At a big blind of 200, an average of 4000 becomes 20.
  const Decimal unit = bb ? m_currentGameBB : Decimal(1);
  SetTextDecimal(m_minChip, min / unit, true);
  SetTextDecimal(m_maxChip, max / unit, true);
  // Called before the return for a zero average, so the listener hears of that case too.
  if (ActionUpdateAvg) ActionUpdateAvg();
  if (avg == 0) {
    m_averageChip->SetText("-");
    return;
  }
  m_averageChip->SetText(
      bb ? ClientCoinManager::ConvertCoinToBBString(avg / unit, 2, false)
         : ClientCoinManager::ConvertCoinToString(avg, false, ClientCoinManager::COIN_STRING_FORMAT, 0));
  Debug::Log("Update Side Tournament Info : IsBB => {} MinChip => {}, MaxChip => {}, average => {}", bb,
             (min / unit).ToString(), (max / unit).ToString(), (avg / unit).ToString());
}

std::string SideTournamentDetailInfo::currentAvgToString() const {
  // No average yet, or no stacks left, gives an empty string instead of a zero.
  if (m_avg <= 0) return "";
  if (IsBB()) return ClientCoinManager::ConvertCoinToBBString(m_avg / m_currentGameBB, 0, false);
  return CalculateLongChips::ConvertChipsToString(m_avg, true);
}

// Levels, players and the big blind

// The last level of the blind table has no next: its blinds read "-".
void SideTournamentDetailInfo::UpdateLevelData(int level) {
  const TournamentData* data = GameData::Instance()->JoinedTournament();
  if (!data) return;
  const TournamentBlindScript* blinds = GetScript<TournamentBlindScript>();
  // Without the blind script both rows are null, and `show` then writes dashes for both levels.
  const TournamentBlindScriptData* now = blinds ? blinds->GET(data->blindType, level) : nullptr;
  const TournamentBlindScriptData* next = blinds ? blinds->GET(data->blindType, level + 1) : nullptr;
  m_levelText->SetText(FormatText("Level.{0}", level));
  const auto show = [this](const TournamentBlindScriptData* row, Ref<Text> sb, Ref<Text> bb, Ref<Text> ante) {
    if (!row) {
      for (const Ref<Text>& text : {sb, bb, ante}) text->SetText("-");
      return;
    }
    // Blinds and antes are shown in chips even while the table shows big blinds.
    SetTextDecimal(sb, row->sb, false);
    SetTextDecimal(bb, row->bb, false);
    SetTextDecimal(ante, row->ante, false);
  };
  show(now, m_currentSBText, m_currentBBText, m_currentANTEText);
  show(next, m_nextSBText, m_nextBBText, m_nextANTEText);
}

void SideTournamentDetailInfo::UpdateHour(const std::string& timer) {
  // A hidden panel keeps its old time, and the first call after opening replaces it.
  if (IsActive()) m_nextLevelTimerText->SetText(timer);
}

void SideTournamentDetailInfo::InitUpdatePlayer(const std::string& count, const TournamentData& data) {
  m_joinPlayerCountText->SetText(count);
  m_totalBuyInChip->SetText(std::to_string(data.joinPlayer));
}

void SideTournamentDetailInfo::UpdatePlayerCountAvg(const std::string& count, int joinPlayer) {
  m_joinPlayerCountText->SetText(count);
  m_totalBuyInChip->SetText(std::to_string(joinPlayer));
  const TournamentData* data = GameData::Instance()->JoinedTournament();
  if (!data) return;
  // The counts come from the arguments, but pools and paid places are read from the joined
  // tournament, so that has to be updated before this call.
  SetTournamentPointValue(data->GetActualPrizePool(PrizeType::TournamentPoint));
  SetTextDecimal(m_rewardCoinText, data->GetActualPrizePool(PrizeType::Point), false);
  SetPlayerInTheMoney();
}

// A missing or zero big blind becomes 1, which keeps the divisions above valid. The texts change
// at the next UpdateMinMaxAvg.
void SideTournamentDetailInfo::UpdateBB(Decimal cBB) { m_currentGameBB = cBB > 0 ? cBB : Decimal(1); }

// Opening and closing

void SideTournamentDetailInfo::Show() {
  Object()->SetActive(true);
  CallRenewalInfO(ranklistData, m_isUpdate, true);
  // A fade still running from Close would go on lowering the alpha and then hide the panel, so it
  // is stopped before the alpha is restored.
  m_coFade.Stop();
  canvasGroup->SetAlpha(1);
}

// The fade is held in m_coFade so that Show can stop it.
void SideTournamentDetailInfo::Close() { Restart(m_coFade, CoFadeOut()); }

Routine SideTournamentDetailInfo::CoFadeOut() {
  co_await FadeAlpha(canvasGroup, 1, 0, kFadeOut);
  // Comes after the fade, so IsActive stays true meanwhile and updates still reach the timer and
  // rank list.
  Object()->SetActive(false);
}

}  // namespace quellin
