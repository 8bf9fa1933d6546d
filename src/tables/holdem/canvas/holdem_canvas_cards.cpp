/*
 * Shows the board street by street and, once the hands are face up, marks the leaders and turns
 * the view to them. EndFlopCard either fills the board panel and passes the turn on, or hands the
 * board to ShowdownAnalysis, which ranks the hands held in showdownUserCardDic. ShowCardRatio
 * keeps the player's own cards and the board in m_myHandCards and m_dealerCards, whichever arrives
 * first, and works out the hand's name and m_odds from them. The view button and TurnToTheHands
 * both switch cameras through ActiveShowDownCamera. EndFlopCard and ShowdownAnalysis need
 * CurrentInGameHandler to be set.
 */
#include <algorithm>

#include "avatar/character_parts.h"
#include "core/scene/game_util.h"
#include "data/csv/bet_rule_scripts.h"
#include "data/csv/script.h"
#include "engine/base/format.h"
#include "engine/text/text.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/highlight_showdown.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tables/holdem/rules/card_set.h"

namespace quellin {

using ALL_HUD_STATE = MainHUD::ALL_HUD_STATE;

// Without a table handler the answer is false, so callers may ask before a table is attached.
bool HoldemCanvas::IsShowdown() const { return CurrentInGameHandler && CurrentInGameHandler->isStateShowdown; }

// The type is stored even when there is no board panel yet. Choosing SHOWDOWN does not open the
// showdown panel here; it only leaves that panel alone and hides the board panel.
void HoldemCanvas::SetCardPanelType(CARD_PANEL type) {
  m_currentCardPanel = type;
  if (!m_publicCardPanel) return;
  if (m_showdownPanel && type != CARD_PANEL::SHOWDOWN) m_showdownPanel->Hide();
  if (type == CARD_PANEL::NORMAL) {
    m_publicCardPanel->Show();
  } else {
    m_publicCardPanel->Hide();
    // The own cards beside the board go with it: the seat's HUD shows them face up now.
    m_publicCardPanel->ActiveShowdownCard(false);
  }
}

// A new street: the bets of the last one are in the pot now.
void HoldemCanvas::StartFlopCard() {
  // The last street's bets are in the pot now, also when every hand is face up.
  for (const Ref<TableGameHUD>& hud : PlayerHUDs) {
    if (hud) hud->ClearBet();
  }
  // In a showdown the users' stored street bets stay as they are; only the HUDs were cleared
  // above.
  if (IsShowdown()) return;
  for (std::optional<User>& user : CurrentInGameHandler->info().userList) {
    if (user) user->nowTurnBet.Set(0);
  }
}

// The order matters: the board is shown or ranked first, PrepareStreet then resets the betting
// figures, and only after that is the turn handed to the next seat, whose buttons depend on those
// figures.
void HoldemCanvas::EndFlopCard(const CARD& cmd) {
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  if (!IsShowdown()) {
    if (m_publicCardPanel) {
      // The list is the whole board so far, not just the new card: three cards lay the flop, four
      // or five go to AddCard complete. Any other length leaves the panel unchanged.
      if (cmd.list.size() == 3) {
        std::vector<uint8_t> flop = cmd.list;
        m_publicCardPanel->SetCard(flop);
      } else if (cmd.list.size() == 4 || cmd.list.size() == 5) {
        m_publicCardPanel->AddCard(cmd.list);
      }
    }
  } else {
    ShowdownAnalysis(cmd);
  }
  PrepareStreet();

  const Ref<MainHUD> main = HoldemMainHUD();
  if (main) main->SetAllHide(false);
  if (IsShowdown()) {
    // This state also closes the turn branch below: with the main HUD on ALL_IN nobody is given a
    // timer or a turn.
    if (main) main->SetHudState(ALL_HUD_STATE::ALL_IN);
    ShowAllHUD();
  }
  ResetHUDsState();
  const int next = betting.nextBettingIndex;
  const User* nextUser = table->GetUser(next);
  // A next index without a user, for which GetUser gives null, starts no turn at all.
  if ((!main || main->hudState() != ALL_HUD_STATE::ALL_IN) && nextUser) {
    if (m_publicCardPanel) {
      m_publicCardPanel->Show();
      m_publicCardPanel->SetCurrentTurn(nextUser->userInfo ? nextUser->userInfo->nickname : "");
    }
    ActiveTurnHUD(next, true);
    if (const Ref<TableGameHUD> hud = HUD(next)) hud->TimerActive(0, table->roundBetTimer, false);
    if (table->IsMyPosIndex(next) && m_publicCardPanel) m_publicCardPanel->DoTimerActiveAction();
    // Compared again although PrepareStreet has done so, because there the comparison came before
    // SetStartRaiseChips.
    if (m_tableGameBettingUI) m_tableGameBettingUI->SetCanRaiseOrBet(betting.startRaiseChips() <= MyChips());
    table->SetMyHoldemState(table->IsMyPosIndex(next) ? HoldemState::MyTurn : HoldemState::OtherTurn);
  }
  // Sent in a showdown too, with the number of board cards: 4 once the fourth card is out.
  table->SendAniTurn(static_cast<int>(cmd.list.size()));
}

// The bar starts the street afresh: nothing to call, and a bet of the minimum.
void HoldemCanvas::PrepareStreet() {
  const Decimal minimum = CurrentInGameHandler->minBetValue;
  if (const Ref<TableGameBettingUI> bar = m_tableGameBettingUI) {
    bar->SetCanRaiseOrBet(betting.startRaiseChips() <= MyChips());
    bar->UpdateCallCheck(true);
    AddBettingValue(minimum);
    bar->ResetState();
    bar->UpdateCallValue(0);
  }
  // These resets stand outside the check for the bar, so the street's figures start over even when
  // no bar exists.
  betting.callBettingChips = 0;
  SetStartRaiseChips(minimum);
  BetValueClear();
}

// Every hand is face up: after each street the leaders are marked, and whoever is no longer among them loses.
void HoldemCanvas::ShowdownAnalysis(const CARD& cmd) {
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  const std::vector<int> topList = getTopCardSetIndexs(cmd);
  Debug::Log("EndFlopCard topList: {}", fmt::join(topList, ","));
  const INFO& info = table->info();
  for (int i = 0; i < std::ssize(info.userList); ++i) {
    if (!info.IsPlayGameUserByIndex(i)) continue;
    if (const Ref<TableGameHUD> hud = HUD(i))
      hud->UpdateHandsName(cmd.list, std::ranges::find(topList, i) != topList.end());
  }
  std::vector<uint8_t> board = cmd.list;
  if (m_showdownPanel) m_showdownPanel->SetDealerCard(board);
  // The last argument is true once the board has its five cards, when no later street can change
  // the leaders.
  if (m_highlightShowdown) m_highlightShowdown->UpdatePanel(board, topList, board.size() >= 5);
  const auto seat = [&table](int index) { return table->GetPlayer(index).As<HoldemPlayer>(); };
  if (cmd.list.size() >= 5) {
    // The river crowns the winners, but only while the all-in overlay shows whose hand it is.
    if (m_highlightShowdown && m_highlightShowdown->IsActiveHighlight()) {
      for (const int top : topList) {
        if (const Ref<HoldemPlayer> winner = seat(top)) winner->StartActionWin(true);
      }
      if (!topList.empty()) table->ShowWinEffectFX(topList.front());
    }
  } else {
    // Leaders that stay leaders are left as they are; a new leader cheers and only those who fell behind lose.
    std::vector<int> fallen = m_currentWinnerForHighlightShowdown;
    // With seats 2 and 5 leading before and 5 and 7 now, seat 5 is struck from fallen without a
    // new gesture, seat 7 cheers, and seat 2 is left over and loses.
    for (const int top : topList) {
      if (std::ranges::find(fallen, top) == fallen.end()) {
        if (const Ref<HoldemPlayer> winner = seat(top)) winner->StartActionWin(true);
      }
      std::erase(fallen, top);
    }
    for (const int behind : fallen) {
      if (const Ref<HoldemPlayer> loser = seat(behind)) loser->StartActionLose();
    }
    Debug::Log("EndFlopCard leaders {} behind {}", fmt::join(topList, ","), fmt::join(fallen, ","));
    m_currentWinnerForHighlightShowdown = topList;
  }
  // On a tie the panel, and the camera below, follow the first seat in topList; the others still
  // count as leaders.
  const User* leader = topList.empty() ? nullptr : table->GetUser(topList.front());
  if (m_showdownPanel && leader && leader->userInfo) m_showdownPanel->UpdatePanel(*leader->userInfo, topList.front());
  // All win cameras go off before one goes on, so that the previous leader's camera does not stay
  // active beside the new one.
  table->DeactiveAllWinCamera();
  if (!topList.empty()) {
    if (const Ref<HoldemPlayer> winner = seat(topList.front())) winner->SetWinCamera(true);
  }
}

// Rates each hand's hole cards together with the board and returns all seats sharing the best
// value, in the order showdownUserCardDic is walked. With no hands the result is empty, which
// callers must allow for.
std::vector<int> HoldemCanvas::getTopCardSetIndexs(const CARD& cmd) const {
  std::vector<int> top;
  int64_t best = -1;
  for (const auto& [seat, hole] : showdownUserCardDic) {
    std::vector<uint8_t> cards = hole;
    cards.insert(cards.end(), cmd.list.begin(), cmd.list.end());
    const int64_t value = CardSet::GetValue(cards);
    if (value > best) {
      best = value;
      top.clear();
    }
    // A new best has just cleared the list and set best, so this line adds it as well as ties.
    // Values 50, 80, 80 for seats 0, 3, 4 give first 0, then 3, then 3 and 4.
    if (value == best) top.push_back(seat);
  }
  return top;
}

// The player's hand and chance of winning, from the tables before the flop and by counting after it.
void HoldemCanvas::ShowCardRatio(const CARD& card) {
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  const User* mine = MyUser();
  if (!mine || mine->state != User::STATE::GAME) {
    Debug::Log("holdemMultiHandler.GetMyUser()?.state != BaseUser.STATE.GAME");
    return;
  }
  // Emptied before the later early returns, so that a hand joined with an older board is not left
  // behind.
  m_myAddDealerCards.clear();
  const int players = table->GetBettingUser();
  // Two cards for the player's own seat are the hole cards; more than two are the board. Two cards
  // for another seat change neither and fall through to the refresh below.
  if (card.list.size() == 2 && table->IsMyPosIndex(card.index)) {
    m_myHandCards = card.list;
    // A value that is not a card makes the hand count as offsuit, and its kind is not asked for.
    const bool suited =
        IsCard(card.list[0]) && IsCard(card.list[1]) && GetCardKind(card.list[0]) == GetCardKind(card.list[1]);
    if (suited) {
      const auto* odds = GetScript<PreFlopOdds_SUITED>();
      m_odds = odds ? odds->GetPreFlopSuitedOdds(players, card.list) : 0;
    } else {
      const auto* odds = GetScript<PreFlopOdds_OFFSUIT>();
      m_odds = odds ? odds->GetPreFlopOffsuitOdds(players, card.list) : 0;
    }
    // The board can be known before the hole cards. The counted chance then replaces the table's
    // figure, unless the count comes back empty.
    if (!m_dealerCards.empty()) {
      const std::vector<double> chance = ratioManager->GetNoShowdown(m_myHandCards, m_dealerCards, players);
      if (!chance.empty()) m_odds = chance.front();
    }
  } else if (card.list.size() > 2) {
    // Stored before the check below, so a hand that arrives later can still be counted against
    // this board.
    m_dealerCards = card.list;
    if (players < 2 || m_myHandCards.size() < 2) {
      Debug::Log("m_myHandCards.Count < 2 || playerCount < 2");
      return;
    }
    const std::vector<double> chance = ratioManager->GetNoShowdown(m_myHandCards, m_dealerCards, players);
    if (!chance.empty()) m_odds = chance.front();
  }
  if (m_myHandCards.size() < 2) {
    Debug::Log("m_myHandCards.Count < 2");
    return;
  }
  m_myAddDealerCards = m_myHandCards;
  m_myAddDealerCards.insert(m_myAddDealerCards.end(), m_dealerCards.begin(), m_dealerCards.end());
  // Zero entries are empty places, not cards, and must be gone before the hand is valued.
  std::erase(m_myAddDealerCards, 0);
  // HAND_NAMES runs against the category numbers: category 10 reads entry 0, category 1 reads
  // entry 9. Both must keep that order.
  const int index = 10 - ToInt(CardSet::CategoryOf(CardSet::GetValue(m_myAddDealerCards)));
  m_odds = std::clamp(m_odds, 0.0, 1.0);
  // The own cards beside the board, with the hand and the chance, readable whatever the view. A folded hand has no
  // chance left to show: its odds line is seen only with the squeeze view, which the fold has closed.
  if (m_publicCardPanel && !IsShowdown()) {
    m_publicCardPanel->ActiveShowdownCard(true);
    m_publicCardPanel->SetShowdownCard(m_myHandCards, true, false, m_dealerCards,
                                       mine->betState == BETSTATE::DIE ? -1 : m_odds);
  }
  if (m_handNameText) m_handNameText->SetText(std::string(HAND_NAMES[index]));
  if (m_cardRatioText) m_cardRatioText->SetText(OddsText());
  Debug::Log("HandName: {}, Odds: {:.1f}%", HAND_NAMES[index], m_odds * 100);
}

// A folded hand still counts here, since betState is not looked at; a showdown or the RESULT state
// ends it.
bool HoldemCanvas::IsOwnHandInPlay() const {
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  const User* mine = MyUser();
  return table && mine && mine->state == User::STATE::GAME && m_myHandCards.size() >= 2 && !IsShowdown() &&
         table->InfoState() != INFO::STATE::RESULT;
}

void HoldemCanvas::ShowDownGroupShow() {
  if (IsShowdown() && CurrentInGameHandler->InfoState() != INFO::STATE::RESULT) {
    CurrentInGameHandler->SetMyHoldemState(HoldemState::ShowDown);
    GameUtil::SafeActive(ShowdownViewButton, true);
  }
}

void HoldemCanvas::ShowDownGroupHide() {
  if (m_tableGameBettingUI) m_tableGameBettingUI->HideShowdownGroup(true);
  GameUtil::SafeActive(ShowdownViewButton, false);
}

// The player turns the view on the hands into the table's own and back.
void HoldemCanvas::OnClickChangeShowdownView() {
  if (const Ref<MainHUD> main = HoldemMainHUD(); main && main->isAllHide()) return;
  Start(coChangeShowDownCamera());
}

Routine HoldemCanvas::coChangeShowDownCamera() {
  // The switch waits until the fade has covered the picture; the fade back is started without
  // waiting for it.
  co_await CoCameraFadeIn(0);
  if (m_tableGameBettingUI) {
    m_tableGameBettingUI->ChangeCameraView();
    // Read after ChangeCameraView, so the camera follows the bar's view as it stands after that
    // call.
    ActiveShowDownCamera(m_tableGameBettingUI->IsShowdownView);
  }
  Start(CoCameraFadeOut(0));
}

Routine HoldemCanvas::ActiveShowDownView() {
  // With the showdown camera already on there is no fade: the HUDs are set in place and the
  // routine holds for m_showdownViewDelay.
  if (CurrentInGameHandler->isShowDownCameraActive()) {
    for (const Ref<TableGameHUD>& hud : PlayerHUDs) {
      if (hud && hud->state() == PlayerHUD::HUD_STATE::WIN) hud->ShowWinner();
    }
    for (const Ref<TableGameHUD>& hud : PlayerHUDs) {
      if (!hud) continue;
      hud->SetShowdownView(true);
      hud->ChangeHUDAndBigCard(false);
    }
    co_await Delay(Seconds(m_showdownViewDelay));
    co_return;
  }
  co_await CoCameraFadeIn(0);
  TurnToTheHands();
  co_await CoCameraFadeOut(0);
}

void HoldemCanvas::TurnToTheHands() {
  SetActiveBettingBar(false);
  ShowDownGroupShow();
  ActiveShowDownCamera(true);
}

void HoldemCanvas::ActiveShowDownCamera(bool isActive) {
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  // A repeated request for the current view stops here, so the HUDs are not switched twice.
  if (isActive == table->isShowDownCameraActive() || !table->ShowDownCameraController) return;
  table->ShowDownCameraController->Object()->SetActive(isActive);
  // A change of view still under way would take the boxes back to its own camera.
  table->StopCameraChange();
  const Ref<MainHUD> main = HoldemMainHUD();
  const Ref<CameraControl> rig = isActive ? table->ShowDownCameraController : main ? main->cam() : nullptr;
  const Ref<Camera> camera = rig ? rig->MyCamera() : nullptr;
  for (const Ref<TableGameHUD>& hud : PlayerHUDs) {
    if (!hud) continue;
    hud->SetCamera(camera);
    hud->ChangeHUDAndBigCard(!isActive);
  }
}

void HoldemCanvas::SetShowdownCard(int index) {
  const Ref<TableGameHUD> hud = HUD(index);
  const Ref<BasePlayer> seat = CurrentInGameHandler ? CurrentInGameHandler->GetPlayer(index) : nullptr;
  const Ref<CharacterParts> parts = seat ? seat->_Parts() : nullptr;
  if (!hud || !parts) return;
  // Seats 3 to 5 hang their cards on the BodyDown part, the others on Eyebrows: seat 4 takes the
  // first, seat 2 the second.
  const bool nearest = index >= 3 && index <= 5;
  const PlayerPartsInfo* part =
      parts->GetPartsInfo(nearest ? CharacterParts::Kind::BodyDown : CharacterParts::Kind::Eyebrows);
  const Ref<SceneObject> bone = part ? part->tf_Bone : nullptr;
  // The cards are anchored to the bone's first child; without one the HUD keeps the point it had.
  if (!bone || bone->ChildCount() == 0) return;
  const Ref<CameraControl> showdown = CurrentInGameHandler->ShowDownCameraController;
  hud->SetShowDownCardPoint(showdown ? showdown->MyCamera() : nullptr, bone->Child(0), index);
}

void HoldemCanvas::ResetShowdownCard(int index) {
  // A null camera and a null anchor undo what SetShowdownCard set for this seat.
  if (const Ref<TableGameHUD> hud = HUD(index)) hud->SetShowDownCardPoint(nullptr, nullptr, index);
}

std::string HoldemCanvas::HandNameText() const { return m_handNameText ? m_handNameText->GetText() : ""; }

// m_odds is a fraction: 0.4567 reads as 45.7%.
std::string HoldemCanvas::OddsText() const { return fmt::format("{:.1f}%", m_odds * 100); }

}  // namespace quellin
