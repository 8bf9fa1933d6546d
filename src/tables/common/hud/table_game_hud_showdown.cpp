#include <algorithm>
#include <array>

#include "core/debug.h"
#include "core/scene/game_util.h"
#include "core/scene/placement_components.h"
#include "core/text/color_util.h"
#include "data/assets/resource_table.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/rules/card_set.h"
#include "ui/popups/popup_manager.h"

// The seat's plate at the baccarat and blackjack tables, and at the showdown: the hand's name, its rank, the odds of
// winning, the big cards and the winner.

namespace quellin {
namespace {

constexpr std::array<float, 9> kCardOffsetX{0, 0, 0, 0.1f, 0.1f, 0.1f, 0, 0, 0};
constexpr std::array<float, 9> kCardOffsetY{0.25f, 0, 0, 0, 0, 0, 0, 0, 0.25f};

}  // namespace

// Baccarat and blackjack

void TableGameHUD::UpdateState(BACCARA_INFO::BETTINGTYPE value) {
  using T = BACCARA_INFO::BETTINGTYPE;
  switch (value) {
    case T::NONE:
    case T::CANCEL:
      ResetState();
      if (m_betState) m_betState->SetColor(kWhite);
      if (m_subBetState) m_subBetState->SetColor(kWhite);
      break;
    case T::PLAYER_WIN:
      SetWord("BACCARA_HUD_PLAYER", ColorUtil::BACCARA_HUD_PLAYER);
      break;
    case T::BANKER_WIN:
      SetWord("BACCARA_HUD_BANKER", ColorUtil::BACCARA_HUD_BANKER);
      break;
    case T::TIE:
    case T::PLAYER_PAIR:
    case T::BANKER_PAIR:
      if (m_lastBetting == T::PLAYER_WIN || m_lastBetting == T::BANKER_WIN) return;
      SetWord("BACCARA_HUD_SIDE_BET", ColorUtil::BACCARA_HUD_SIDE_BET);
      break;
    default:
      break;
  }
  m_lastBetting = value;
}

void TableGameHUD::UpdateState(BlackjackUser::ACTION_STATE value) {
  using A = BlackjackUser::ACTION_STATE;
  switch (value) {
    case A::DOUBLEDOWN:
      SetWord("BLACKJACK_HUD_DOUBLE", ColorUtil::BLACKJACK_HUD_DOUBLE);
      break;
    case A::HIT:
      SetWord("BLACKJACK_HUD_HIT", ColorUtil::BLACKJACK_HUD_HIT);
      break;
    case A::SPLIT:
      SetWord("BLACKJACK_HUD_SPLIT", ColorUtil::BLACKJACK_HUD_SPLIT);
      break;
    case A::SURRENDER:
      SetWord("BLACKJACK_HUD_SURRENDER", ColorUtil::BLACKJACK_HUD_SURRENDER);
      break;
    case A::STAND:
    case A::STAND_FORCE:
      SetWord("BLACKJACK_HUD_STAY", ColorUtil::BLACKJACK_HUD_STAY);
      break;
    case A::BUST:
      return SetWord("BLACKJACK_HUD_BUST", ColorUtil::BLACKJACK_HUD_STAY);
    default:
      return;
  }
  EnterBet(false);
}

bool TableGameHUD::CheckWin(BACCARA_INFO::BETTINGTYPE type) {
  if (state() == HUD_STATE::EMPTY || type != m_lastBetting) return false;
  ActiveWin();
  return true;
}

// Showdown

int TableGameHUD::ActiveCard(const std::vector<uint8_t>& cards, bool isHandsName, bool isTop,
                             const std::vector<uint8_t>& publicCards, double ratio, int ranking) {
  if (m_showDownCard) {
    m_showDownCard->Object()->SetActive(true);
    m_showDownCard->SetAlpha(1);
  }
  m_originCards = cards;
  for (size_t i = 0; i < m_showDownCards.size() && i < cards.size(); ++i) {
    // Card bytes come from the server: one beyond the faces shows none.
    m_showDownCards[i]->SetSprite(cards[i] < m_bigCardSpr.size() ? m_bigCardSpr[cards[i]] : AssetRef<Sprite>());
  }
  if (state() != HUD_STATE::FOLD) Show();
  UpdateRanking(ranking);
  UpdateWinRatio(ratio);
  ShowChance(true);
  if (isHandsName) return UpdateHandsName(publicCards, isTop);
  GameUtil::SafeActive(m_showDownCard, false);
  GameUtil::SafeText(m_showDownHandName, "");
  return kNoHandName;
}

int TableGameHUD::UpdateHandsName(const std::vector<uint8_t>& cards, bool isTop) {
  if (m_originCards.empty()) {
    GameUtil::SafeText(m_showDownHandName, "");
    return kNoHandName;
  }
  std::vector<uint8_t> known;
  for (const std::vector<uint8_t>* part : {static_cast<const std::vector<uint8_t>*>(&m_originCards), &cards}) {
    for (const uint8_t card : *part) {
      if (IsCard(card)) known.push_back(card);
    }
  }
  const HandCategory category = CardSet::CategoryOf(CardSet::GetValue(known));
  if (m_winningBG && m_winningBGs.size() > 1) m_winningBG->SetSprite(m_winningBGs[isTop ? 1 : 0]->GetSprite());
  if (known.size() == 7) UpdateWinRatio(isTop ? 1 : 0);
  const std::string name = Lang::GET_UI(CardSet::NameKey(category));
  if (m_showDownHandName) {
    m_showDownHandName->SetText(name);
    m_showDownHandName->SetColor(isTop ? kBlack : kWhite);
  }
  Debug::LogWarning("Show HandName : {}", name);
  return 10 - ToInt(category);
}

void TableGameHUD::UpdateRanking(int ranking) {
  if (ranking == -1) {
    Debug::LogWarning("Reset Ranking & WinRatio");
    ResetRanking();
    ResetWinRatio();
    return;
  }
  GameUtil::SafeActive(m_rankingObj, true);
  ShowChance(false);
  if (m_rankingText) m_rankingText->SetText(FormatText(Lang::GET_UI(RANKING_KEY[std::min(ranking, 3)]), ranking + 1));
}

void TableGameHUD::ResetRanking() {
  GameUtil::SafeText(m_rankingText, "");
  GameUtil::SafeActive(m_rankingObj, false);
}

void TableGameHUD::UpdateWinRatio(double ratio) {
  if (ratio <= -1) {
    Debug::Log("ratio == -1");
    ResetRanking();
    ResetWinRatio();
    return;
  }
  GameUtil::SafeActive(m_rankingObj, false);
  if (m_winningPercentage) m_winningPercentage->SetText(WinRatioText(ratio));
  Debug::LogWarning("SetWinRatio:{}%", ratio * 100);
}

void TableGameHUD::ResetWinRatio() {
  GameUtil::SafeText(m_winningPercentage, "");
  ShowChance(false);
}

void TableGameHUD::ChangeHUDAndBigCard(bool isHUD) {
  const bool hud = isHUD && state() != HUD_STATE::WIN;
  GameUtil::SafeActive(m_hud, hud);
  GameUtil::SafeActive(m_showDownCard, !hud && state() != HUD_STATE::FOLD && !m_areBigCardsCovered);
  m_isBoxAway = !hud;
  ShowMarks();
}

void TableGameHUD::CoverBigCards() {
  m_areBigCardsCovered = true;
  GameUtil::SafeActive(m_showDownCard, false);
}

bool TableGameHUD::IsBigCardsShown() const { return m_showDownCard && m_showDownCard->Object()->IsActive(); }

void TableGameHUD::SetShowdownView(bool isShowdown) {
  if (!m_showDownCard) return;
  if (const Ref<PointLookAt> look = m_showDownCard->GetComponent<PointLookAt>()) look->SetEnabled(isShowdown);
  if (!isShowdown && m_showDownCard->Rectangle()) m_showDownCard->Rectangle()->SetAnchoredPosition({0, 0});
}

void TableGameHUD::SetShowDownCardPoint(Ref<Camera> cam, Ref<SceneObject> lookAt, int index) {
  if (!m_showDownCard) return;
  const Ref<PointLookAt> look = m_showDownCard->Object()->GetOrAddComponent<PointLookAt>();
  const bool known = index >= 0 && index < 9;
  look->SetTarget(cam, lookAt, known ? kCardOffsetX[index] : 0, known ? kCardOffsetY[index] : 0);
}

void TableGameHUD::SetWinner(bool isWinner) {
  if (!isWinner) return;
  SetSlideState(HUD_SLIDE_STATE::INFO);
  SetState(HUD_STATE::WIN);
}

void TableGameHUD::ShowWinner() {
  if (state() != HUD_STATE::WIN) return;
  ActiveWin();
  if (m_winningBG && m_winningBGs.size() > 1) m_winningBG->SetSprite(m_winningBGs[1]->GetSprite());
  if (m_showDownHandName) m_showDownHandName->SetColor(kBlack);
}

}  // namespace quellin
