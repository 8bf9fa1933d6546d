#include "tables/holdem/canvas/holdem_result_panel.h"

#include <algorithm>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/debug.h"
#include "data/csv/emotion_scripts.h"
#include "data/lang.h"
#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/timers.h"
#include "engine/text/text.h"
#include "lobby/profile/main_menu_profile.h"
#include "tables/holdem/canvas/holdem_wins_panel.h"

namespace quellin {

namespace {

constexpr Seconds kCloseAfter = 2s, kBeforeWin = 1s;
// The board as this panel lays it out: the flop's three in reverse, then the turn and the river.
constexpr int kBoardOrder[] = {2, 1, 0, 3, 4};

const WINER* TopEntry(const RESULT& result) {
  if (result.list.empty()) return nullptr;
  // The highest `cardResult`; on a tie the first listed.
  return &*std::ranges::max_element(result.list,
                                    [](const WINER& a, const WINER& b) { return a.cardResult < b.cardResult; });
}

const UserInfo* InfoAt(const HoldemResultPanel::Users& users, int seat) {
  return seat >= 0 && seat < std::ssize(users) && users[seat] && users[seat]->userInfo ? &*users[seat]->userInfo
                                                                                       : nullptr;
}

}  // namespace

REGISTER_COMPONENT(HoldemResultPanel);

// What the winner took from the pot. Every chip of the hand is paid out or taken as rake, so what is paid beyond the
// pot came back to the one who put in more than anyone else matched; where that is the winner, their `coin` holds it
// too. `coin` is after the rake, as the amount shown for every other winner is.
Decimal HoldemResultPanel::WonFromThePot(const RESULT& result, const WINER& winner, Decimal pot) {
  Decimal paid;
  for (const WINER& entry : result.list) paid += entry.coin + entry.rake;
  const bool isTheMost = std::ranges::none_of(
      result.list, [&](const WINER& entry) { return &entry != &winner && entry.betting >= winner.betting; });
  if (pot <= 0 || !isTheMost) return winner.coin;
  return std::clamp(winner.coin - (paid - pot), Decimal(0), winner.coin);
}

void HoldemResultPanel::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_handNameText, m_playerCards, m_dealerCards, m_playerWinCardFrames, m_dealerWinCardFrames,
                  m_cardImageSprs, m_playerNameText, m_potValueText, m_playerRakeText, m_playerPaybackText, m_potRect,
                  m_currency, m_currencyValue, Symbol, Frame, m_window);
  OPTIONAL_FIELDS(m_potIcon);
  fields.Action("MoveResultPanel", &HoldemResultPanel::MoveResultPanel);
}

void HoldemResultPanel::ShowCard(Ref<Image> image, uint8_t card) {
  HoldemAmountPanel::ShowCard(image, card, m_cardImageSprs);
}

// Opening

void HoldemResultPanel::Show(const Users& users, int topPlayerIndex, int myIndex,
                             const std::vector<uint8_t>& dealerCard, const RESULT& result, bool isBBState, Decimal BB,
                             Decimal pot) {
  Debug::Log("Show ResultCardPanel");
  Object()->SetActive(true);
  m_isShow = true;
  ResetUI();
  SetSymbol(users, result);
  // At once, so that a close asked for in the same frame comes after it.
  if (const Ref<Animator> animator = MyAnimator()) animator->SetTrigger("Show");
  Restart(m_show, CoShow(users, topPlayerIndex, myIndex, dealerCard, result, isBBState, BB, pot));
}

void HoldemResultPanel::ResetUI() {
  StandAsLaidOut();
  CancelCalls(this);
  if (const Ref<Animator> animator = MyAnimator()) {
    for (const char* trigger : {"Show", "ActiveWin", "Close"}) animator->ResetTrigger(trigger);
  }
  ResetCards();
}

void HoldemResultPanel::SetSymbol(const Users& users, const RESULT& result) {
  const WINER* top = TopEntry(result);
  const UserInfo* info = top ? InfoAt(users, top->index) : nullptr;
  if (!info) return;
  if (const SymbolScript* symbols = GetScript<SymbolScript>())
    Symbol->SetSprite(symbols->GET_SYMBOL_ICON(info->symbol));
  Symbol->Object()->SetActive(true);
  if (const FrameScript* frames = GetScript<FrameScript>()) Frame->SetSprite(frames->GET_FRAME_ICON(info->frame));
  Frame->Object()->SetActive(true);
}

Routine HoldemResultPanel::CoShow(Users users, int topPlayerIndex, int myIndex, std::vector<uint8_t> dealerCard,
                                  RESULT result, bool isBBState, Decimal BB, Decimal pot) {
  co_await NextFrame();
  if (result.list.empty() || result.list.front().cardSetList.empty()) {
    m_handNameText->SetText(Lang::GET_UI("WINSPANEL_UNCONTESTED"));
  } else {
    const auto best = std::ranges::min_element(result.list, {}, &WINER::GetRank);
    m_handNameText->SetText(HoldemWinsPanel::GetHandName(best->GetRank()));
  }
  const auto winner = std::ranges::find(result.list, topPlayerIndex, &WINER::index);
  const UserInfo* info = InfoAt(users, topPlayerIndex);
  m_playerNameText->SetText(info ? info->nickname : Lang::GET_UI("HOLDEM_DISCONNECTING_USER"));
  ActiveTotalBetting(winner != result.list.end() ? WonFromThePot(result, *winner, pot) : Decimal(), isBBState, BB);

  ShowViewersShare(result, myIndex, isBBState, BB, *m_playerRakeText, *m_playerPaybackText);

  std::vector<uint8_t> board;
  for (const int place : kBoardOrder) {
    if (place < std::ssize(dealerCard) && dealerCard[place] >= 1) board.push_back(dealerCard[place]);
  }
  const bool fullBoard = board.size() == 5;
  const std::vector<int> noCards;
  const std::vector<int>& cardSetList = winner == result.list.end() ? noCards : winner->cardSetList;
  const auto hand = std::ranges::find(result.cardList, topPlayerIndex, &CARD::index);
  m_cardRoutines.clear();
  for (int i = 0; i < std::ssize(m_playerCards); ++i) {
    m_playerWinCardFrames[i]->SetActive(false);
    if (result.cardList.empty()) continue;
    const uint8_t card = hand != result.cardList.end() && i < std::ssize(hand->list) ? hand->list[i] : 0;
    StartCard(m_playerCards[i], i, true, card, fullBoard, cardSetList);
  }
  for (int i = 0; i < std::ssize(m_dealerCards); ++i) {
    m_dealerWinCardFrames[i]->SetActive(false);
    StartCard(m_dealerCards[i], i, false, i < std::ssize(board) ? board[i] : 0, fullBoard, cardSetList);
  }
  co_await Delay(kBeforeWin);
  // A panel that is closing already is not called back.
  if (!m_isShow) co_return;
  if (const Ref<Animator> animator = MyAnimator()) animator->SetTrigger("ActiveWin");
}

// Only a whole board tells the winning five; before that every card is simply shown.
void HoldemResultPanel::StartCard(Ref<Image> image, int index, bool isPlayer, uint8_t card, bool fullBoard,
                                  const std::vector<int>& cardSetList) {
  ShowCard(image, card);
  if (card == 0 || !fullBoard) {
    m_cardRoutines.push_back(Start(coShowDefaultCard(image)));
  } else if (CheckMaskActive(card, cardSetList)) {
    m_cardRoutines.push_back(Start(coFadeCard(image)));
  } else {
    m_cardRoutines.push_back(
        Start(coOpenCard(image, (isPlayer ? m_playerWinCardFrames : m_dealerWinCardFrames).at(index))));
  }
}

Routine HoldemResultPanel::coShowDefaultCard(Ref<Image>) { co_await NextFrame(); }

// The pot

void HoldemResultPanel::ActiveTotalBetting(Decimal value, bool isBBState, Decimal BBValue) {
  m_potValue = value;
  const bool tournament = GameData::Instance()->PlayTournament();
  if (const Ref<MainMenuProfile> profile = MainMenuProfile::Instance(); m_potIcon && profile) {
    m_potIcon->SetSprite(profile->GetWalletCoinIcon(GameMaster::Instance()->GetWalletKind(), tournament));
  }
  // Each write stops the roll before it, and this panel rolls even an amount that it already shows.
  Restart(m_potRoll, CoRollAmount(isBBState ? BlindText(value, BBValue) : MoneyText(value)));
  if (tournament) {
    m_currency->SetActive(false);
  } else {
    UpdateCurrencyValue();
  }
}

Routine HoldemResultPanel::CoRollAmount(std::string amount) {
  m_potValueText->SetText("");
  co_await CoChangeAmountText(m_potValueText, amount);
}

// Closing

// Only a panel on show closes: the close of one that has closed already would play it, and its after-action, again.
Routine HoldemResultPanel::CoClose() {
  if (!m_isShow) co_return;
  Debug::Log("Close ResultCardPanel");
  m_isShow = false;
  if (const Ref<Animator> animator = MyAnimator()) animator->SetTrigger("Close");
  co_await NextFrame();
}

void HoldemResultPanel::MoveResultPanel() {
  SlideToTarget();
  CallLater(this, "ClosePanel", kCloseAfter, [this] { ClosePanel(); });
}

void HoldemResultPanel::ClosePanel() {
  if (m_afterAction) m_afterAction();
  ResetCards();
}

void HoldemResultPanel::Finish() {
  if (!Object()->IsActive() || m_isShow) return;
  CancelCalls(this);
  ClosePanel();
  Object()->SetActive(false);
}

void HoldemResultPanel::ResetCards() {
  m_cardRoutines.clear();
  HoldemAmountPanel::ResetCards({&m_playerCards, &m_dealerCards}, {&m_playerWinCardFrames, &m_dealerWinCardFrames},
                                m_cardImageSprs.front());
}

// What is shown

std::string HoldemResultPanel::HandNameText() const { return m_handNameText->GetText(); }
std::string HoldemResultPanel::PlayerNameText() const { return m_playerNameText->GetText(); }
std::string HoldemResultPanel::PotText() const { return m_potValueText->GetText(); }
std::string HoldemResultPanel::RakeText() const { return m_playerRakeText->GetText(); }
std::string HoldemResultPanel::PaybackText() const { return m_playerPaybackText->GetText(); }

std::vector<bool> HoldemResultPanel::WinningPlaces() const {
  return LitFrames({&m_playerWinCardFrames, &m_dealerWinCardFrames});
}

std::vector<float> HoldemResultPanel::CardAlphas() const {
  std::vector<float> alphas;
  for (const auto* images : {&m_playerCards, &m_dealerCards}) {
    for (const Ref<Image>& image : *images) alphas.push_back(image->GetColor().a);
  }
  return alphas;
}

}  // namespace quellin
