/*
 * Shows the leading hand and the board while a hand is played out, then marks the winning cards
 * and leaves. InitCardset clears what an earlier hand left and opens the panel; UpdatePanel,
 * SetDealerCard and ActiveTotalBetting change what it shows. Hide and Show take it away and bring
 * it back between streets, and SetResult frames or fades the cards. CoHide starts the final exit,
 * which goes on through MoveResultPanel, ClosePanel and DeactivePanel on named delayed calls.
 * m_isShow tells a panel on show from one on its way out.
 */
#include "tables/holdem/canvas/holdem_showdown_panel.h"

#include <algorithm>

#include "app/game_data.h"
#include "core/debug.h"
#include "data/csv/emotion_scripts.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/timers.h"
#include "engine/text/text.h"
#include "tables/holdem/canvas/holdem_wins_panel.h"
#include "tables/holdem/rules/card_set.h"

namespace quellin {

namespace {

constexpr Seconds kCloseAfter = 2s, kDeal = 0.35s;
// How far above its place a newly dealt card of the board comes in from.
constexpr float kDealDrop = 40;
// The window's height above the bottom, in the surround view and from above.
constexpr float kWindowY[] = {250, 420};

}  // namespace

REGISTER_COMPONENT(HoldemShowdownPanel);

void HoldemShowdownPanel::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_window, m_handNameText, m_playerCardImages, m_dealerCardImages, m_cardSprs, m_playerWinCardFrames,
                  m_dealerWinCardFrames, m_playerRakeText, m_playerPaybackText, m_addInfo, m_wins1Symbol, m_wins1Frame,
                  m_wins1NameText, m_potRect, m_potText, m_currency, m_currencyValue);
  fields.Action("MoveResultPanel", &HoldemShowdownPanel::MoveResultPanel);
}

std::string HoldemShowdownPanel::GetHandName(int rank) const { return HoldemWinsPanel::GetHandName(rank); }

// The pointer leads into m_allPlayerCards, so it holds only until InitCardset replaces the hands.
// A seat without cards gives null, which the callers check.
const std::vector<uint8_t>* HoldemShowdownPanel::CardsOf(int seat) const {
  const auto found = std::ranges::find(m_allPlayerCards, seat, &Hands::value_type::first);
  return found == m_allPlayerCards.end() ? nullptr : &found->second;
}

void HoldemShowdownPanel::ShowCard(Ref<Image> image, uint8_t card) {
  HoldemAmountPanel::ShowCard(image, card, m_cardSprs);
}

void HoldemShowdownPanel::UpdateHandName(const std::vector<uint8_t>& playerCards,
                                         const std::vector<uint8_t>& dealerCards) {
  std::vector<uint8_t> cards = playerCards;
  cards.insert(cards.end(), dealerCards.begin(), dealerCards.end());
  // Places not dealt yet are 0 and must not be scored as cards.
  std::erase(cards, 0);
  // Categories rise with strength while name ranks fall, so the scale is turned round: category 10
  // becomes rank 0, the royal flush, and category 1 becomes rank 9.
  m_handNameText->SetText(GetHandName(10 - ToInt(CardSet::CategoryOf(CardSet::GetValue(cards)))));
}

// Opening

void HoldemShowdownPanel::ResetUI() {
  // A trigger still pending from the last hand would otherwise play its clip over the new opening.
  if (const Ref<Animator> animator = MyAnimator()) {
    for (const char* trigger : {"FirstShow", "Show", "Close", "End", "Result"}) animator->ResetTrigger(trigger);
  }
  // Drops a ClosePanel or DeactivePanel still waiting from an earlier exit, which would clear or
  // switch off the panel in the middle of the new hand.
  CancelCalls(this);
  m_myCanvasGroup->SetAlpha(0);
  StandAsLaidOut();
  m_handNameText->SetText("");
  ResetCards();
}

void HoldemShowdownPanel::FirstShow() {
  m_addInfo->SetActive(false);
  Object()->SetActive(true);
  m_isShow = true;
  m_currentCardCount = 0;
  if (const Ref<Animator> animator = MyAnimator()) animator->SetTrigger("FirstShow");
}

void HoldemShowdownPanel::InitCardset(const Hands& allPlayerCards, std::vector<uint8_t> dealerCards, int topIndex,
                                      double) {
  // The reset has to come first: it clears the FirstShow trigger that FirstShow then sets.
  ResetUI();
  FirstShow();
  m_allPlayerCards = allPlayerCards;
  m_dealerCards = dealerCards;
  // Works on this method's own copy, so the caller's list stays whole. The call also stores the
  // board without its zeros, and the count below relies on that: three cards make it 2, the last
  // place filled.
  if (!dealerCards.empty()) SetDealerCard(dealerCards);
  // The board that the panel opens with is in place; what a later street adds comes in when the panel is back.
  m_currentCardCount = std::max(static_cast<int>(m_dealerCards.size()) - 1, 0);
  // With no cards for the leading seat both places show card 0, and the hand name stays blank from
  // the reset.
  const std::vector<uint8_t>* leader = CardsOf(topIndex);
  for (int i = 0; i < std::ssize(m_playerCardImages); ++i) {
    ShowCard(m_playerCardImages[i], leader && i < std::ssize(*leader) ? (*leader)[i] : 0);
  }
  if (leader) UpdateHandName(*leader, m_dealerCards);
}

void HoldemShowdownPanel::UpdatePanel(const UserInfo& user, int topIndex) {
  if (const SymbolScript* symbols = GetScript<SymbolScript>()) {
    m_wins1Symbol->SetSprite(symbols->GET_SYMBOL_ICON(user.symbol));
  }
  if (const FrameScript* frames = GetScript<FrameScript>()) m_wins1Frame->SetSprite(frames->GET_FRAME_ICON(user.frame));
  m_wins1NameText->SetText(user.nickname);
  const std::vector<uint8_t>* leader = CardsOf(topIndex);
  // The name, symbol and frame have changed by now; for a seat without cards the hole cards and
  // the hand name stay as they were.
  if (!leader) return;
  for (int i = 0; i < std::ssize(m_playerCardImages); ++i) {
    ShowCard(m_playerCardImages[i], i < std::ssize(*leader) ? (*leader)[i] : 0);
  }
  UpdateHandName(*leader, m_dealerCards);
}

void HoldemShowdownPanel::SetDealerCard(std::vector<uint8_t>& cards) {
  // Taking out zeros closes the gaps, so the cards fill the places from the left and the places
  // left over show card 0.
  std::erase(cards, 0);
  m_dealerCards = cards;
  for (int i = 0; i < std::ssize(m_dealerCardImages); ++i) {
    ShowCard(m_dealerCardImages[i], i < std::ssize(cards) ? cards[i] : 0);
  }
}

// The pot

void HoldemShowdownPanel::ActiveTotalBetting(WinResult::CHIP_KIND, Decimal value, bool isBBState, Decimal BBValue) {
  m_potValue = value;
  const std::string text = isBBState ? BlindText(value, BBValue) : MoneyText(value);
  // Restarting replaces a roll still running, so that two of them do not write to the same text.
  Restart(m_potRoll, CoChangeAmountText(m_potText, text));
  if (GameData::Instance()->PlayTournament()) {
    m_currency->SetActive(false);
    m_potRect->SetLocalScale(1);
  } else {
    UpdateCurrencyValue();
  }
}

std::string HoldemShowdownPanel::PotText() const { return m_potText->GetText(); }
std::string HoldemShowdownPanel::HandNameText() const { return m_handNameText->GetText(); }
std::string HoldemShowdownPanel::WinnerNameText() const { return m_wins1NameText->GetText(); }

// Showing again and the result

void HoldemShowdownPanel::Show() {
  Object()->SetActive(true);
  // Back before a hide has run its course: the panel stays.
  CancelCalls(this, "DeactivePanel");
  // A panel that never left plays no clip and deals nothing again.
  if (m_isShow) return;
  m_isShow = true;
  if (const Ref<Animator> animator = MyAnimator()) animator->SetTrigger("Show");
  // Only places beyond the last one filled drop in. Opened on the flop the count is 2; if the turn
  // came while the panel was hidden, the board has four cards and only place 3 is dealt. The count
  // moves along, so the next Show does not deal that card again.
  for (int i = m_currentCardCount + 1; i < std::ssize(m_dealerCardImages) && i < std::ssize(m_dealerCards); ++i) {
    m_currentCardCount = i;
    m_cardRoutines.push_back(Start(CoDealCard(m_dealerCardImages[i])));
  }
}

// The card starts 40 above its place and fully transparent, keeping its x. The fade is not
// awaited, so it runs together with the slide, both over 0.35 seconds.
Routine HoldemShowdownPanel::CoDealCard(Ref<Image> card) {
  const Ref<RectTransform> rect = card->Rectangle();
  rect->SetAnchoredPosition({rect->AnchoredPosition().x, kDealDrop});
  card->SetColor(Color(1, 1, 1, 0));
  FadeTo(Ref<Graphic>(card), 1, kDeal);
  co_await SlideYTo(card->Object(), 0, kDeal).SetEase(Ease::OutCubic);
}

void HoldemShowdownPanel::SetResult(int topPlayerIndex, int myIndex, const RESULT& result, bool isBBstate, Decimal BB) {
  if (const Ref<Animator> animator = MyAnimator()) animator->SetTrigger("Result");
  ShowViewersShare(result, myIndex, isBBstate, BB, *m_playerRakeText, *m_playerPaybackText);
  m_addInfo->SetActive(true);

  const auto winner = std::ranges::find(result.list, topPlayerIndex, &WINER::index);
  // Both outcomes below are named vectors, so the reference binds without a copy; noCards has to
  // live as long as cardSetList is used.
  const std::vector<int> noCards;
  const std::vector<int>& cardSetList = winner == result.list.end() ? noCards : winner->cardSetList;
  const auto hand = std::ranges::find(result.cardList, topPlayerIndex, &CARD::index);
  m_cardRoutines.clear();
  for (int i = 0; i < std::ssize(m_playerCardImages); ++i) {
    m_playerWinCardFrames[i]->SetActive(false);
    // The hole cards come from the result, not from the hands given at the opening; a seat it does
    // not list gets 0.
    const uint8_t card = hand != result.cardList.end() && i < std::ssize(hand->list) ? hand->list[i] : 0;
    ShowCard(m_playerCardImages[i], card);
    // A true mask fades the card; otherwise the card opens and is given its frame.
    m_cardRoutines.push_back(Start(CheckMaskActive(card, cardSetList)
                                       ? coFadeCard(m_playerCardImages[i])
                                       : coOpenCard(m_playerCardImages[i], m_playerWinCardFrames[i])));
  }
  for (int i = 0; i < std::ssize(m_dealerCardImages); ++i) {
    m_dealerWinCardFrames[i]->SetActive(false);
    // The board is the one stored here, not one from the result, so the last street must have gone
    // through SetDealerCard before this.
    const uint8_t card = i < std::ssize(m_dealerCards) ? m_dealerCards[i] : 0;
    ShowCard(m_dealerCardImages[i], card);
    m_cardRoutines.push_back(Start(CheckMaskActive(card, cardSetList)
                                       ? coFadeCard(m_dealerCardImages[i])
                                       : coOpenCard(m_dealerCardImages[i], m_dealerWinCardFrames[i])));
  }
}

std::vector<bool> HoldemShowdownPanel::WinningPlaces() const {
  return LitFrames({&m_playerWinCardFrames, &m_dealerWinCardFrames});
}

void HoldemShowdownPanel::ResetCards() {
  // Takes the first card sprite, so m_cardSprs must not be empty.
  HoldemAmountPanel::ResetCards({&m_playerCardImages, &m_dealerCardImages},
                                {&m_playerWinCardFrames, &m_dealerWinCardFrames}, m_cardSprs.front());
}

// Closing

void HoldemShowdownPanel::Hide() {
  if (!m_isShow) return;
  m_isShow = false;
  if (const Ref<Animator> animator = MyAnimator()) animator->SetTrigger("Close");
  // Show cancels this call by its name, which is why a panel brought back within the two seconds
  // stays on.
  CallLater(this, "DeactivePanel", kCloseAfter, [this] { DeactivePanel(); });
}

Routine HoldemShowdownPanel::CoHide() {
  if (!m_isShow) co_return;
  // Cleared before the clip starts, so a second call does nothing and Finish may cut the exit
  // short.
  m_isShow = false;
  Debug::Log("Close ShowdownCardPanel");
  if (const Ref<Animator> animator = MyAnimator()) animator->SetTrigger("End");
  co_await NextFrame();
}

// Started by the end of the closing clip: towards the winner's seat.
void HoldemShowdownPanel::MoveResultPanel() {
  Debug::Log("MoveResultPanel");
  SlideToTarget();
  CallLater(this, "ClosePanel", kCloseAfter, [this] { ClosePanel(); });
}

void HoldemShowdownPanel::ClosePanel() {
  ResetCards();
  // The object goes off two seconds after the cards are cleared, so four seconds after the slide
  // began.
  CallLater(this, "DeactivePanel", kCloseAfter, [this] { DeactivePanel(); });
}

void HoldemShowdownPanel::DeactivePanel() { Object()->SetActive(false); }

void HoldemShowdownPanel::Finish() {
  // Does nothing for a panel that is on show or already off; it only shortens an exit under way.
  if (!Object()->IsActive() || m_isShow) return;
  // Without this a delayed call could still fire later and switch off a panel opened since.
  CancelCalls(this);
  ResetCards();
  DeactivePanel();
}

void HoldemShowdownPanel::ChangePosY(bool isTopView) {
  // The flag is the index: false gives 250, true gives 420.
  if (const Ref<RectTransform> rect = m_window->Rectangle()) rect->SetAnchoredPosition({0, kWindowY[isTopView]});
}

}  // namespace quellin
