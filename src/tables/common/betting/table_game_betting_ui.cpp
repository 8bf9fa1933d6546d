/*
 * Runs the action bar: which buttons can be pressed in each phase of a hand, the amounts above
 * them, and the action a player arms before the turn comes. SetHoldemState drives it, switching
 * between the turn's own buttons, the reserve buttons and a closed bar, while button presses leave
 * through the action callbacks. m_state holds the armed action, and flags such as amITurnEnd,
 * amIDieOrAllin, isRaise, canRaise and canBlink carry what one phase leaves for the next. Amounts
 * come from outside or from the slider through OnSliderAmount. Their texts depend on which buttons
 * are open, so buttons are switched before texts are written.
 */
#include "tables/common/betting/table_game_betting_ui.h"

#include <algorithm>
#include <array>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/scene/game_util.h"
#include "data/lang.h"
#include "data/stored_options.h"
#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/slider.h"
#include "lobby/menu/main_menu.h"
#include "net/models/tournament_data.h"
#include "tables/common/betting/table_game_bet.h"
#include "tables/common/cards/card_control.h"
#include "ui/effects/animation_one_executer.h"
#include "wallet/client_coin_manager.h"
#include "wallet/exchange_rate_for_coin.h"

namespace quellin {
namespace {

using BETSTATE = User::BETSTATE;

constexpr std::string_view kEmphasis = "Orl-Button-Emp";
constexpr Color ALLIN_ABLE_TEXT_COLOR = Color::FromRgb(0xF7BD00), ALLIN_DISABLE_TEXT_COLOR{0.5f, 0.5f, 0.5f, 1};
constexpr Color RAISE_ABLE_VALUE_COLOR = Color::FromRgb(0xDAE8F1), RAISE_DISABLE_VALUE_COLOR{0.5f, 0.5f, 0.5f, 1};
// An amount rises by kSplitHeight while the items below it sink by as much. Within kSlideDone of
// its goal a slide counts as finished.
constexpr float kSplitHeight = 17.5f, kSlideSpeed = 5.5f, kSlideDone = 0.1f;
constexpr Seconds kTimeChipCooldown = 1s;
constexpr std::string_view kTimeChipText = "+9 sec";

bool IsBetOrRaise(BETSTATE state) { return state == BETSTATE::BET || state == BETSTATE::RAISE; }
bool IsCheckOrCall(BETSTATE state) { return state == BETSTATE::CHECK || state == BETSTATE::CALL; }

}  // namespace

REGISTER_COMPONENT(TableGameBettingUI);

// TableGameBettingUI

void TableGameBettingUI::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_tableGameBet, m_foldButton, m_callCheckButton, m_betButton, m_allInButton, callValueText,
                  myBetValueText);
  OPTIONAL_FIELDS(m_buttonLayoutGroup, m_squeezeButton, m_passButton, m_sameButton, m_doubleButton, m_onlyAllInButton,
                  m_minBetButton, m_timeChipButton, m_foldReserveButton, m_callCheckReserveButton, m_raiseReserveButton,
                  m_bettingReserveButton, m_foldReserveCheck, m_callCheckReserveCheck, m_raiseCheckReserveCheck,
                  m_betCheckReserveCheck, m_betCustomButtons, m_allInText, m_sameBetTimer, m_doubleBetTimer,
                  callBottomList, betBottomList, m_callCurrency, m_betCurrency, m_callCurrencyValue, m_betCurrencyValue,
                  m_effect, m_timeChipCount, m_timeChipCover, timeChipAnimation, foldCards);
}

void TableGameBettingUI::OnCreate() {
  m_bettingReserveButton.AddListener(this, {this, [this] { OnClickBet(BETSTATE::BET); }});
  m_raiseReserveButton.AddListener(this, {this, [this] { OnClickBet(BETSTATE::RAISE); }});
  m_foldReserveButton.AddListener(this, {this, [this] { OnClickBet(BETSTATE::DIE); }});
  // Whether this arms a check or a call is read from isCheckBet at the click, not when the
  // listener is added.
  m_callCheckReserveButton.AddListener(this,
                                       {this, [this] { OnClickBet(isCheckBet ? BETSTATE::CHECK : BETSTATE::CALL); }});
  m_timeChipButton.SetActive(false);
  // Remembered because SetActiveButtons sets the outline to zero while the button is closed and
  // needs the drawn width to restore it.
  if (m_allInText) m_allInOutline = m_allInText->OutlineWidth();
  if (const Ref<MainMenu> menu = MainMenu::Instance()) {
    menu->onUpdateBetCustom.Add(this, &TableGameBettingUI::SetBetCustomButtons);
  }
  AddReserveCheck(BETSTATE::DIE, m_foldReserveCheck);
  // Check and call share one mark, so the same object is listed under two states; SetState copes
  // by hiding everything before it shows one.
  AddReserveCheck(BETSTATE::CHECK, m_callCheckReserveCheck);
  AddReserveCheck(BETSTATE::CALL, m_callCheckReserveCheck);
  AddReserveCheck(BETSTATE::RAISE, m_raiseCheckReserveCheck);
  AddReserveCheck(BETSTATE::BET, m_betCheckReserveCheck);
  SetState(BETSTATE::NO);
  m_tableGameBet->OnChangedValueBettingSlider({this, &TableGameBettingUI::OnSliderAmount});
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) {
    master->exchangeCoin->AddUpdateExchangeRate({this, &TableGameBettingUI::UpdateCurrency});
  }
}

void TableGameBettingUI::OnDestroy() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  // While the application quits there may be no master left, and then there is nothing to
  // unsubscribe from.
  if (!master) return;
  if (const Ref<MainMenu> menu = MainMenu::Instance()) {
    menu->onUpdateBetCustom.Remove(this, &TableGameBettingUI::SetBetCustomButtons);
  }
  master->exchangeCoin->RemoveUpdateExchangeRate({this, &TableGameBettingUI::UpdateCurrency});
}

// The flag tells whether the player can move the slider. Passed on as slider control, it decides
// whether the new amount clears the chosen preset and sets the glow.
void TableGameBettingUI::OnSliderAmount(Decimal value, bool isTouch) { UpdateMyBetValue(value, false, isTouch); }

// Set-up

void TableGameBettingUI::Init(GAMETYPE type) {
  // Stored before anything else because IsHoldem, asked from here on, depends on it.
  m_gameType = type;
  const bool holdem = IsHoldem();
  const bool baccarat = type == GAMETYPE::BACCARA || type == GAMETYPE::BACCARA_MULTI;
  // A comparison by order: it relies on the baccarat and blackjack kinds standing together in
  // GAMETYPE, so a kind inserted between them would get these buttons too.
  const bool sameDouble = type >= GAMETYPE::BACCARA && type <= GAMETYPE::BLACKJACK_MULTI;
  m_squeezeButton.SetActive(holdem);
  m_foldButton.SetActive(holdem);
  m_callCheckButton.SetActive(holdem);
  m_passButton.SetActive(baccarat);
  m_sameButton.SetActive(sameDouble);
  m_doubleButton.SetActive(sameDouble);
  m_onlyAllInButton.SetActive(false);
  m_betButton.SetActive(true);
  // Pass open and bet closed is the state that SwapPassOrBet(false) gives: nothing has been bet
  // yet.
  m_betButton.SetDim(true);
  m_passButton.SetDim(false);
  if (const Ref<RowLayout> row = m_buttonLayoutGroup ? m_buttonLayoutGroup->GetComponent<RowLayout>() : nullptr) {
    Vec4 padding = row->Padding();
    padding.x = holdem ? HOLDEM_LAYOUT_PADDING : DEFAULT_LAYOUT_PADDING;
    row->SetPadding(padding);
  }
  // Comes after the general set-up because it overrides part of it. The call and bet buttons must
  // be hidden before the reserves are lined up, since the places are taken from the buttons still
  // shown.
  if (IsAnfGame()) {
    if (const Ref<RectTransform> panel = m_tableGameBet->MyRT()) panel->SetSizeDelta(Vec2(0));
    m_onlyAllInButton.SetActive(true);
    m_tableGameBet->ActiveBettingSlider(false);
    m_callCheckButton.SetActive(false);
    m_betButton.SetActive(false);
    LineUpReservesFromTheFold();
  }
  if (timeChipAnimation) timeChipAnimation->Init();
  m_squeezeButton.AddListener(this, {this, [this] {
                                       if (SqueezeAction) SqueezeAction();
                                     }});
  m_passButton.AddListener(this, {this, &TableGameBettingUI::OnClickPass});
  m_foldButton.AddListener(this, {this, [this] {
                                    if (FoldAction) FoldAction();
                                  }});
  m_sameButton.AddListener(this, {this, [this] {
                                    if (SameBetAction) SameBetAction();
                                  }});
  m_doubleButton.AddListener(this, {this, [this] {
                                      if (DoubleBetAction) DoubleBetAction();
                                    }});
  m_callCheckButton.AddListener(this, {this, &TableGameBettingUI::OnClickCallCheck});
  m_betButton.AddListener(this, {this, &TableGameBettingUI::OnClickBetButton});
  m_timeChipButton.AddListener(this, {this, &TableGameBettingUI::OnClickTimeChip});
  m_minBetButton.AddListener(this, {this, [this] {
                                      if (MinBetAction) MinBetAction();
                                    }});
  m_allInButton.AddListener(this, {this, [this] {
                                     if (AllInAction) AllInAction();
                                   }});
  m_onlyAllInButton.AddListener(this, {this, [this] {
                                         if (AllInAction) AllInAction();
                                       }});
  const StoredOptions::Option option = StoredOptions::LoadOption();
  // An empty stored selection falls back to the default presets, so it cannot stand for showing
  // none.
  SetBetCustomButtons(option.selectedBetCustom.empty() ? StoredOptions::DEFAULT_BET : option.selectedBetCustom);
  // SetGameMode loads the chip values that the chip count and the slider range on the next lines
  // are computed from.
  m_tableGameBet->SetGameMode(type);
  m_tableGameBet->RefreshChipCount(true, true, true);
  m_tableGameBet->SetBettingSliderValue(0, true);
  // Leaves the bar closed and nothing armed until a state arrives.
  ResetMyTurnEnd(BETSTATE::NO, true);
  UpdateCurrency();
}

// The reserves stand over the actions from the fold on, the call's and the raise's (or the bet's) over the two places
// after it, each as wide as the action under it, and the amounts over the reserves that they go with. Where the call
// and the bet are not shown, the fold and the places after it move right, and the reserves with them.
void TableGameBettingUI::LineUpReservesFromTheFold() {
  const Ref<SceneObject> fold = m_foldButton.button ? m_foldButton.button->Object() : nullptr;
  const Ref<SceneObject> reserves =
      m_foldReserveButton.button ? m_foldReserveButton.button->Object()->Parent() : nullptr;
  const Ref<SceneObject> callCell = callValueText ? callValueText->Object()->Parent() : nullptr;
  const Ref<SceneObject> betCell = myBetValueText ? myBetValueText->Object()->Parent() : nullptr;
  if (!m_buttonLayoutGroup || !fold || !reserves || !callCell || !betCell || !callCell->Parent()) return;
  const Ref<SceneObject> actions = m_buttonLayoutGroup->Object();
  // The places are measured below, so the layout has to settle first with the buttons that are now
  // hidden.
  Layout::RebuildNow(actions);
  std::vector<Ref<SceneObject>> places;
  for (const Ref<SceneObject> action : actions->Children()) {
    // Collection starts at the fold and goes on with the active buttons after it, in the order of
    // the children. With fewer than three places the bar stays as it was drawn.
    if (action == fold || (!places.empty() && action->IsActive())) places.push_back(action);
  }
  if (places.size() < 3) return;
  // One row for each place. The reserves stand before the amount cell because the cell is shifted
  // by what the reserves in its row reported in `moved`. A reserve that is not found is skipped in
  // the loop.
  const std::array<std::vector<Ref<SceneObject>>, 3> over{{
      {reserves->Find("ReserveFold")},
      {reserves->Find("ReserveCall"), callCell},
      {reserves->Find("ReserveRaise"), reserves->Find("ReserveBet"), betCell},
  }};
  for (size_t place = 0; place < over.size(); ++place) {
    const float width = places[place]->Rectangle()->Size().x;
    float moved = 0;  // how far the labels' space starts further right, which the amount follows
    for (const Ref<SceneObject> item : over[place]) {
      if (!item) continue;
      if (item == callCell || item == betCell) {
        RectTransform& amount = *item->Find("Amount")->Rectangle();
        amount.SetOffsets(amount.OffsetMin() + Vec2(moved, 0), amount.OffsetMax());
      } else if (width < item->Rectangle()->Size().x) {
        moved = std::max(moved, KeepTheLabelClearOfTheBox(*item));
      }
      item->Rectangle()->SetWidth(width);
    }
  }
  const Ref<SceneObject> group = reserves->Parent();
  // Corners are compared in the space of the reserves' parent, so objects under different parents
  // can be measured against each other.
  const auto edge = [&](const SceneObject& object, int corner) {
    return group->ToLocal(object.Rectangle()->WorldCorners()[corner]).x;
  };
  // Stretches a row from the left edge of its first place to the right edge of the third, then
  // shifts it so that the left edges meet. Edges at 100 and 460 give a width of 360, and a row
  // whose own edge lies at 80 moves by 20. That edge is read after the width is set, because
  // resizing can move it.
  const auto span = [&](const Ref<SceneObject>& row, const SceneObject& first) {
    RectTransform& rect = *row->Rectangle();
    rect.SetWidth(edge(*places[2], 2) - edge(first, 0));
    rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2(edge(first, 0) - edge(*row, 0), 0));
    Layout::RebuildNow(row);
  };
  span(reserves, *places[0]);
  // The amounts start one place later than the reserves, since a fold has no amount.
  span(callCell->Parent(), *places[1]);
}

// A reserve made narrower than it was drawn for centres its label in what its check box leaves, so that the two do not
// meet; gives how much further right the label's space now starts.
float TableGameBettingUI::KeepTheLabelClearOfTheBox(SceneObject& reserve) {
  const Ref<SceneObject> box = reserve.Find("Box"), face = reserve.Find("Face");
  const Ref<RowLayout> row = face ? face->GetComponent<RowLayout>() : nullptr;
  if (!box || !row) return 0;
  Vec4 padding = row->Padding();
  const float was = padding.x;
  // The left padding grows if needed to the box's right edge plus the spacing, and never shrinks.
  // A padding of 10 with the box ending at 34 and a spacing of 4 becomes 38, and 28 is returned; a
  // padding of 50 stays and 0 is returned.
  padding.x = std::max(padding.x, box->Rectangle()->OffsetMax().x + row->Spacing());
  row->SetPadding(padding);
  return padding.x - was;
}

// The bar's own handlers run before the screen's callbacks.
void TableGameBettingUI::OnClickCallCheck() {
  if (CallCheckAction) CallCheckAction(isCheckBet);
}

void TableGameBettingUI::OnClickBetButton() {
  // At hold'em the bar stays as it is and just the callback runs.
  if (!IsHoldem()) {
    ShowUI(false);
    m_tableGameBet->OnClickRepeat();
  }
  if (BetAction) BetAction(false);
}

void TableGameBettingUI::OnClickPass() {
  ShowUI(false);
  m_tableGameBet->OnClickRepeat();
  if (PassAction) PassAction();
}

void TableGameBettingUI::OnClickTimeChip() {
  SetTimeChipCooltime();
  PlayTimeChipAnimation();
  if (TimeChipAction) TimeChipAction();
}

void TableGameBettingUI::SetBetCustomButtons(const std::vector<int>& selectedList) {
  for (int i = 0; i < std::ssize(m_betCustomButtons); ++i) {
    const Ref<BetCustomButton> custom = m_betCustomButtons[i];
    custom->buttonIndex = i;
    const bool shown = std::ranges::find(selectedList, i) != selectedList.end();
    custom->SetActive(shown);
    if (!shown) continue;
    // This runs at set-up and again with each change of the selection; without the removal a
    // button would collect listeners and answer one click several times.
    custom->RemoveAllListener();
    custom->AddListener({this, [this, i] { OnClickCustom(i); }});
  }
}

void TableGameBettingUI::OnClickCustom(int index) {
  const Ref<BetCustomButton> custom = m_betCustomButtons.at(index);
  // The kind of preset chooses the callback, which receives the index along with the multiple and
  // so knows which button was pressed.
  const auto& action = custom->betType == BetCustomButton::BET_TYPE::POT ? PotBetAction : BBBetAction;
  if (action) action(index, custom->Multiple());
}

// The turn

void TableGameBettingUI::SetHoldemState(HoldemState state, BETSTATE betState) {
  // Closed for each state first, so the time chip is open during the player's own turn and at no
  // other step.
  InteractableTimeChip(false);
  switch (state) {
    case HoldemState::NetworkError:
      // Returns without CloseSteps; ResetMyTurnEnd has already locked the slider.
      return ResetMyTurnEnd(betState, false);
    case HoldemState::Start:
      // A new hand is where a fold or an all-in stops counting. ResetMyTurnEnd sets amIDieOrAllin
      // but does not clear it.
      amITurnEnd = amIDieOrAllin = _isFoldBlock = false;
      ShowUI(true);
      break;
    case HoldemState::OtherTurn:
      // A player whose turn has ended gets no reserve buttons here until a bet or raise, or the
      // next round, clears amITurnEnd.
      if (!amIDieOrAllin && !amITurnEnd) OpenReservePhase();
      break;
    case HoldemState::MyTurn:
      if (amIDieOrAllin) break;
      canBlink = true;
      // The buttons are switched before the two amounts are written, because an amount shows only
      // over a button that is open. UpdateMyBetValue is given the value it already holds, just to
      // redraw it.
      SetActiveButtons(true, canRaise);
      SetActiveReserveBtn(false, false);
      SetActiveCallReserveBtn(false);
      SetActiveFoldReserveBtn(false);
      UpdateMyBetValue(m_myBetValue, false, false);
      SetTextCallValue();
      m_tableGameBet->BlockBetting(false);
      InteractableTimeChip(true);
      break;
    case HoldemState::OtherTurnAction:
      // Set before OpenReservePhase can run below, which uses it to choose between the bet and the
      // raise reserve.
      isRaise = IsBetOrRaise(betState);
      _isFoldBlock = Config::BRINDLE_BUILD();
      if (Config::BRINDLE_BUILD() && m_state == BETSTATE::DIE) SetState(BETSTATE::NO);
      // A check, call or fold by another player marks the turn as ended. A bet or raise makes this
      // player answer again, so an ended turn reopens the reserves at once.
      if (!isRaise) {
        amITurnEnd = true;
      } else if (amITurnEnd && !amIDieOrAllin) {
        OpenReservePhase();
        amITurnEnd = false;
      } else {
        amITurnEnd = false;
        // The reserve phase that this seat's turn opened offers what the player now faces: a raise of this bet.
        if (canBlink && !amIDieOrAllin) SetActiveReserveBtn(false, canRaise);
      }
      break;
    case HoldemState::MyTurnAction:
    case HoldemState::RoundEnd:
    case HoldemState::Result:
      _isFoldBlock = false;
      // At the end of a round the flag passed here drops isRaise, so the next round starts by
      // offering a bet and not a raise.
      ResetMyTurnEnd(betState, state == HoldemState::RoundEnd);
      break;
    case HoldemState::NextRound:
      // Undoes the ended turn that ResetMyTurnEnd left, so reserves can open in the new round; a
      // player who folded or is all-in stays out.
      if (!amIDieOrAllin) amITurnEnd = _isFoldBlock = false;
      break;
    case HoldemState::ShowDown:
      m_tableGameBet->BlockBetting(true);
      SetActiveReserveBtn(false, false);
      IsShowdownView = true;
      break;
    default:
      break;
  }
  CloseSteps(state);
}

void TableGameBettingUI::CloseSteps(HoldemState state) {
  // Runs after the switch because the cases above change canBlink and canRaise. The slider can be
  // moved in the player's turn or a reserve phase, and only if raising is allowed.
  m_tableGameBet->SetCanControlBettingSlider(canBlink && canRaise);
  if (state == HoldemState::NextRound || state == HoldemState::Result || state == HoldemState::End) {
    m_tableGameBet->SetBettingSliderValue(0, true);
  }
}

void TableGameBettingUI::OpenReservePhase() {
  canBlink = true;
  SetActiveButtons(false, false);
  // At most one of the two shows: the bet while nobody has bet, the raise once someone has, and
  // neither when canRaise is false.
  SetActiveReserveBtn(canRaise && !isRaise, canRaise && isRaise);
  SetActiveCallReserveBtn(true);
  SetActiveFoldReserveBtn(true);
  UpdateMyBetValue(m_myBetValue, false, false);
  SetTextCallValue();
  m_tableGameBet->BlockBetting(false);
}

void TableGameBettingUI::ResetMyTurnEnd(BETSTATE betState, bool isRoundEnd) {
  canBlink = false;
  amITurnEnd = true;
  isRaise = betState == BETSTATE::RAISE && !isRoundEnd;
  SetActiveReserveBtn(false, false);
  SetActiveCallReserveBtn(false);
  SetActiveFoldReserveBtn(false);
  SetActiveButtons(false, false);
  // The call amount is really set to zero, whereas the player's own amount is kept and just its
  // text disappears, because the buttons under it are closed by now.
  UpdateCallValue(0);
  SetTextBetValue();
  // Raising is allowed again by default, so a limit set with SetCanRaiseOrBet lasts until the turn
  // ends and has to be set anew.
  SetCanRaiseOrBet(true);
  m_tableGameBet->SetCanControlBettingSlider(false);
  PlaySplit(callValueText, callBottomList, false, m_CallCrt);
  PlaySplit(myBetValueText, betBottomList, false, m_BetCrt);
  // Also withdraws an all-in question that is still open.
  m_tableGameBet->BlockBetting(true);
  SetActiveEffect(false);
  SetState(BETSTATE::NO);
  // -1 stands for the minimum bet and 0 upwards for the presets, so -2 matches none and clears the
  // selection.
  SetButtonSelectedState(-2);
  if (betState == BETSTATE::ALLIN || betState == BETSTATE::DIE) amIDieOrAllin = true;
}

void TableGameBettingUI::SetReplayMyBettingStatus(BETSTATE betState) {
  // Assigned both ways, unlike in ResetMyTurnEnd: a replay may step back to a point before the
  // fold or the all-in.
  amIDieOrAllin = betState == BETSTATE::ALLIN || betState == BETSTATE::DIE;
}

void TableGameBettingUI::ShowUI(bool isShow) {
  // Asking for the state already shown must not play the animation again.
  if (isShow == IsShowBettingUI) return;
  IsShowBettingUI = isShow;
  if (const Ref<Animator> animator = MyAnimator()) animator->Play(isShow ? "BettingGroup-Show" : "BettingGroup-Hide");
}

void TableGameBettingUI::SetActiveButtons(bool isActive, bool isBetActive) {
  if (IsAnfGame()) m_onlyAllInButton.SetDim(!isActive);
  // During the player's own turn the fold can still be closed, when isFoldBlock says so.
  m_foldButton.SetDim(isActive ? isFoldBlock() : true);
  m_callCheckButton.SetDim(!isActive);
  m_betButton.SetDim(!(isActive && isBetActive));
  if (m_allInText) {
    m_allInText->SetColor(isActive ? ALLIN_ABLE_TEXT_COLOR : ALLIN_DISABLE_TEXT_COLOR);
    m_allInText->SetOutline(isActive ? m_allInOutline : 0, m_allInText->OutlineColor());
  }
  m_allInButton.button->SetInteractable(isActive);
  GameUtil::SafeActive(m_allInButton.dim, !isActive);
}

void TableGameBettingUI::SetActiveReserveBtn(bool isBet, bool isRaise) {
  if (!IsHoldem()) return;
  if (Config::BRINDLE_BUILD()) isBet = isRaise = false;
  if (isRaise) m_raiseReserveButton.ResetScale();
  if (isBet) m_bettingReserveButton.ResetScale();
  m_raiseReserveButton.SetActive(isRaise);
  m_bettingReserveButton.SetActive(isBet);
}

void TableGameBettingUI::SetActiveCallReserveBtn(bool isActive) {
  if (!IsHoldem()) return;
  if (Config::BRINDLE_BUILD()) isActive = false;
  if (isActive) m_callCheckReserveButton.ResetScale();
  m_callCheckReserveButton.SetActive(isActive);
}

void TableGameBettingUI::SetActiveFoldReserveBtn(bool isActive) {
  if (!IsHoldem()) return;
  if (Config::BRINDLE_BUILD()) {
    // In this build the fold reserve is not shown, and the request to open it blocks the fold
    // instead; asking to close it lifts the block.
    m_foldReserveButton.SetActive(false);
    SetFoldBlock(isActive);
  } else {
    if (isActive) m_foldReserveButton.ResetScale();
    m_foldReserveButton.SetActive(isActive);
  }
  GameUtil::SafeActive(m_foldReserveButton.dim, isFoldBlock());
}

bool TableGameBettingUI::isFoldBlock() const {
  // The flag alone is not enough: in a cash game of the other builds it has no effect.
  return _isFoldBlock && (GameData::Instance()->PlayTournament() || Config::BRINDLE_BUILD());
}

void TableGameBettingUI::SetFoldBlock(bool block) {
  _isFoldBlock = block;
  // A fold armed before the block would otherwise stay armed, so it is dropped.
  if (block && m_state == BETSTATE::DIE) SetState(BETSTATE::NO);
}

void TableGameBettingUI::SetCanRaiseOrBet(bool canRaiseNow) {
  canRaise = canRaiseNow;
  myBetValueText->SetColor(canRaise ? RAISE_ABLE_VALUE_COLOR : RAISE_DISABLE_VALUE_COLOR);
}

void TableGameBettingUI::UpdateCallCheck(bool isCheck) {
  // Check goes with bet, and call with raise, so one flag sets the labels of the turn's buttons
  // and of the call reserve.
  isCheckBet = isCheck;
  isCallRaise = !isCheck;
  const std::string callLabel = Lang::GET_UI(isCheck ? "BETTING_UI_CHECK" : "BETTING_UI_CALL");
  GameUtil::SafeText(m_callCheckButton.buttonText, callLabel);
  if (m_betButton.buttonText)
    m_betButton.buttonText->SetText(Lang::GET_UI(isCheck ? "BETTING_UI_BET" : "BETTING_UI_RAISE"));
  GameUtil::SafeText(m_callCheckReserveButton.buttonText, callLabel);
}

void TableGameBettingUI::UpdateCallValue(Decimal value) {
  // An unchanged amount returns before the text is written. When a button opens or closes under
  // the same amount, SetTextCallValue has to be called directly, as the turn states do.
  if (value == m_callValue) return;
  SetCallValue(value);
  SetTextCallValue();
}

void TableGameBettingUI::SetCallValue(Decimal value) {
  m_callValue = value;
  UpdateCurrency();
}

void TableGameBettingUI::SetMyBetValue(Decimal value) {
  m_myBetValue = value;
  UpdateCurrency();
}

void TableGameBettingUI::UpdateMyBetValue(Decimal value, bool isOnlyTextUpdate, bool isSliderControl) {
  // With a text-only update `value` is not stored, and the text shows the amount held before.
  if (!isOnlyTextUpdate) SetMyBetValue(value);
  SetTextBetValue();
  if (IsHoldem() && isSliderControl) {
    // An amount from the slider no longer belongs to a preset, so the selection is cleared; code
    // that wants a preset marked has to select it after this call. The glow appears only above the
    // slider's minimum.
    SetButtonSelectedState(-2);
    SetActiveEffectFromBettingSlider(m_tableGameBet->GetBettingSliderMinValue() < value.ToFloat());
  }
}

void TableGameBettingUI::SetButtonSelectedState(int index) {
  GameUtil::SafeActive(m_minBetButton.selected, index == -1);
  for (int i = 0; i < std::ssize(m_betCustomButtons); ++i) m_betCustomButtons[i]->SetSelected(i == index);
}

void TableGameBettingUI::UpdateBetCustomGroup(Decimal betValue, Decimal currentPot) {
  const Decimal wallet = m_tableGameBet->Wallet();
  for (const Ref<BetCustomButton>& custom : m_betCustomButtons) {
    const Decimal amount = custom->Amount(m_currentBBValue, currentPot);
    // True for a preset that cannot be played. With a bet value of 400 and a wallet of 5,000, a
    // preset worth 300 is too low and one worth 6,000 too high, while 500 passes. The amounts use
    // m_currentBBValue, so UpdateBBValue has to come first.
    custom->UpdateBetCustomState(betValue > amount || amount > wallet);
  }
}

// Kept above zero because AmountText divides by it.
void TableGameBettingUI::UpdateBBValue(Decimal value) { m_currentBBValue = value > 0 ? value : Decimal(1); }

void TableGameBettingUI::UpdateBB(bool bbstate) {
  m_isBBState = bbstate;
  // Rewrites the texts without asking whether the buttons are open: an amount hidden by PlaySplit
  // stays hidden, as its object is inactive.
  callValueText->SetText(m_callValue > 0 ? AmountText(m_callValue) : "");
  myBetValueText->SetText(m_myBetValue > 0 ? AmountText(m_myBetValue) : "");
}

void TableGameBettingUI::UpdateCurrency() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master) return;
  const bool shown = master->exchangeCoin->IsEnableExchangeRate() && !GameData::Instance()->PlayTournament();
  GameUtil::SafeActive(m_callCurrency, shown);
  GameUtil::SafeActive(m_betCurrency, shown);
  // The time chip button moves up by 40 to make room for the currency lines, and back when they
  // are hidden.
  if (m_timeChipButton.button) SlideYTo(m_timeChipButton.button, shown ? 40 : 0, 0.2s);
  if (!shown) return;
  const int kind = master->GetWalletKind();
  if (m_callCurrencyValue) {
    m_callCurrencyValue->SetText(master->exchangeCoin->GetCurrencyValue(kind, std::max(m_callValue, Decimal()), 2));
  }
  if (m_betCurrencyValue) {
    m_betCurrencyValue->SetText(master->exchangeCoin->GetCurrencyValue(kind, std::max(m_myBetValue, Decimal()), 2));
  }
}

void TableGameBettingUI::BlockSqueezeButton(bool isBlock) {
  if (m_squeezeButton.button) SlideYTo(m_squeezeButton.button, isBlock ? -290 : -50, 0.1s);
}

void TableGameBettingUI::IsClickSqueezeButton(bool isClick) { GameUtil::SafeActive(m_squeezeButton.dim, !isClick); }

// Amounts

std::string TableGameBettingUI::AmountText(Decimal value) const {
  // In big blinds, 250 at a blind of 100 is formatted as 2.5.
  if (m_isBBState) return ClientCoinManager::ConvertCoinToBBString(value / m_currentBBValue, 2, false);
  return ClientCoinManager::ConvertCoinToString(value, GameData::Instance()->PlayTournament());
}

// An amount shows over its action only while the action itself is there to press: the amounts stand apart from the
// buttons, and an all-in-or-fold game hides the call and the bet.
void TableGameBettingUI::SetTextCallValue() {
  const bool shown = m_callValue > 0 && ((m_callCheckButton.activeSelf() && !m_callCheckButton.IsDim()) ||
                                         m_callCheckReserveButton.activeSelf());
  callValueText->SetText(shown ? AmountText(m_callValue) : "");
  PlaySplit(callValueText, callBottomList, shown, m_CallCrt);
}

void TableGameBettingUI::SetTextBetValue() {
  const bool shown = m_myBetValue > 0 && ((m_betButton.activeSelf() && !m_betButton.IsDim()) ||
                                          m_bettingReserveButton.activeSelf() || m_raiseReserveButton.activeSelf());
  myBetValueText->SetText(shown ? AmountText(m_myBetValue) : "");
  PlaySplit(myBetValueText, betBottomList, shown, m_BetCrt);
}

std::string TableGameBettingUI::CallValueText() const { return callValueText->GetText(); }
std::string TableGameBettingUI::MyBetValueText() const { return myBetValueText->GetText(); }

void TableGameBettingUI::PlaySplit(Ref<Text> text, const std::vector<Ref<RectTransform>>& bottomList, bool split,
                                   Routine& routine) {
  // The text goes at once when it is not wanted, while the items below still slide back.
  text->Object()->SetActive(split);
  const float target = split ? kSplitHeight : 0;
  const Ref<RectTransform> rect = text->Rectangle();
  // Already in place, so no new slide starts.
  if (!rect || std::abs(rect->AnchoredPosition().y - target) < kSlideDone) return;
  // The old slide is stopped first, or two routines would pull the same text towards different
  // goals. On an inactive bar no slide starts, and the position is corrected by a later call.
  routine.Stop();
  if (IsActiveInHierarchy()) routine = Start(Slide(text, bottomList, target));
}

Routine TableGameBettingUI::Slide(Ref<Text> text, std::vector<Ref<RectTransform>> bottomList, float target) {
  while (text) {
    const Ref<RectTransform> rect = text->Rectangle();
    Vec2 at = rect->AnchoredPosition();
    const float left = target - at.y;
    // Each frame covers a share of what is left, so the movement slows towards the end. At 0.02 s
    // the share is 0.11, and the first step from 0 to 17.5 is 1.925. The clamp keeps a long frame
    // from overshooting, and snapping to the target makes the equality test below come true.
    at.y = std::abs(left) < kSlideDone ? target : at.y + left * Clamp01(Time::Delta() * kSlideSpeed);
    rect->SetAnchoredPosition(at);
    for (const Ref<RectTransform>& bottom : bottomList) {
      if (bottom) bottom->SetAnchoredPosition({bottom->AnchoredPosition().x, -at.y});
    }
    if (at.y == target) co_return;
    co_await NextFrame();
  }
}

// Reserving

void TableGameBettingUI::SetState(BETSTATE state) {
  m_state = state;
  // Everything is hidden before one mark is shown; done in one pass, the entry for call could hide
  // the mark just shown for check.
  for (const auto& [key, mark] : m_checkList) {
    GameUtil::SafeActive(mark, false);
  }
  const auto shown = m_checkList.find(state);
  if (shown != m_checkList.end() && shown->second) shown->second->SetActive(true);
}

void TableGameBettingUI::OnClickBet(BETSTATE newState) {
  // A second click on the armed action disarms it.
  if (newState == m_state) return SetState(BETSTATE::NO);
  SetState(newState);
  if (IsBetOrRaise(newState)) {
    // The amount at the time of the click is the most the player agreed to; CheckReserveState
    // compares later demands with it.
    m_currentReservedBetValue = m_myBetValue;
    SetActiveEffect(false);
  } else if (IsCheckOrCall(newState)) {
    m_currentReservedCallValue = m_callValue;
  }
}

// The button's own listener, set up at creation, chooses the state to arm, so that a key and a click agree.
bool TableGameBettingUI::ClickReserve(BETSTATE action) {
  const auto click = [](const BettingButton& button) {
    if (!button.activeSelf() || button.IsDim()) return false;
    button.button->Clicked();
    return true;
  };
  switch (action) {
    case BETSTATE::DIE:
      return click(m_foldReserveButton);
    case BETSTATE::CHECK:
    case BETSTATE::CALL:
      return click(m_callCheckReserveButton);
    case BETSTATE::BET:
    case BETSTATE::RAISE:
      // OpenReservePhase shows at most one of these, and the second is tried only if the first was
      // not clicked.
      return click(m_raiseReserveButton) || click(m_bettingReserveButton);
    default:
      return false;
  }
}

void TableGameBettingUI::CheckReserveState(Decimal callValue, Decimal raiseValue) {
  // A higher demand cancels the reserve, an equal or lower one does not: a call armed at 200
  // survives 200, but at 400 it is dropped and 400 is shown.
  const bool cancel = (IsBetOrRaise(m_state) && raiseValue > m_currentReservedBetValue) ||
                      (IsCheckOrCall(m_state) && callValue > m_currentReservedCallValue);
  if (!cancel) return;
  UpdateCallValue(callValue);
  SetState(BETSTATE::NO);
}

void TableGameBettingUI::UpdateReserveCallCheck(Decimal callValue, BETSTATE betState) {
  // An armed fold, bet or raise does not depend on the call amount, so it is left alone.
  if (m_state == BETSTATE::DIE || IsBetOrRaise(m_state) || betState == BETSTATE::DIE) return;
  GameUtil::SafeActive(m_callCheckReserveCheck, false);
  if (betState == BETSTATE::CALL || callValue <= 0 || m_currentReservedCallValue >= callValue) return;
  UpdateCallValue(callValue);
  SetState(BETSTATE::NO);
}

void TableGameBettingUI::UpdateReserveBetRaise(Decimal raiseValue, BETSTATE betState) {
  // The counterpart for bets and raises: a fold, check or call that is armed stays.
  if (m_state == BETSTATE::DIE || IsCheckOrCall(m_state)) return;
  if (betState == BETSTATE::DIE || betState == BETSTATE::CALL || raiseValue <= 0) return;
  // A bet armed at 600 holds while the raise asked for is 600 or less and is dropped at 800.
  if (m_currentReservedBetValue >= raiseValue) return;
  SetState(BETSTATE::NO);
}

// Time chips

void TableGameBettingUI::InitTimeChipUI(int count, int maxCount) {
  // The maximum is stored first because SetTimeChip writes it into the label, as in 2/5.
  timechipMaxCount = maxCount;
  SetTimeChip(count);
}

void TableGameBettingUI::SetTimeChip(int remainCount) {
  m_currentTimeChipCount = remainCount;
  // Running out hides the button, but a new count does not bring it back; SetActiveTimeChip does
  // that.
  if (remainCount < 1) m_timeChipButton.SetActive(false);
  if (m_timeChipCount) m_timeChipCount->SetText(fmt::format("{}/{}", remainCount, timechipMaxCount));
}

void TableGameBettingUI::SetActiveTimeChip() { m_timeChipButton.SetActive(true); }
void TableGameBettingUI::DisableTimeChipButton() { m_timeChipButton.SetActive(false); }

void TableGameBettingUI::InteractableTimeChip(bool isActive) {
  // A cooldown still running is cut short and the cover filled again, so the next one starts from
  // a full cover.
  if (m_timeChipTween.IsAlive()) {
    m_timeChipTween.Kill();
    if (m_timeChipCover) m_timeChipCover->SetFillAmount(1);
  }
  if (!m_timeChipButton.button) return;
  m_timeChipButton.SetDim(!(isActive && m_currentTimeChipCount >= 1));
}

void TableGameBettingUI::SetTimeChipCooltime() {
  if (!m_timeChipCover) return;
  m_timeChipCover->Object()->SetActive(true);
  m_timeChipCover->SetFillAmount(1);
  // The callbacks hold their own reference to the cover instead of reaching it through this
  // object.
  const Ref<Image> cover = m_timeChipCover;
  m_timeChipTween = ValueFromTo(this, 1, 0, kTimeChipCooldown, [cover](float fill) {
                      cover->SetFillAmount(fill);
                    }).OnComplete(this, [cover] {
    cover->Object()->SetActive(false);
    cover->SetFillAmount(1);
  });
}

void TableGameBettingUI::PlayTimeChipAnimation() {
  if (timeChipAnimation) timeChipAnimation->PlayAnimation(kTimeChipText);
}

// Baccarat and blackjack

void TableGameBettingUI::CheckSameDoubleState(bool isActive, bool withDoubleBet) {
  m_sameButton.SetDim(!isActive);
  m_doubleButton.SetDim(!(isActive && withDoubleBet));
  if (isActive) {
    m_currentTimer = 0;
    // Each activation starts the countdown from zero, replacing one that is still running.
    Restart(m_countDown, CountDown(withDoubleBet));
  } else {
    m_countDown.Stop();
    GameUtil::SafeActive(m_sameBetTimer, false);
    GameUtil::SafeActive(m_doubleBetTimer, false);
  }
}

Routine TableGameBettingUI::CountDown(bool withDoubleBet) {
  GameUtil::SafeActive(m_sameBetTimer, true);
  GameUtil::SafeActive(m_doubleBetTimer, withDoubleBet);
  while (m_currentTimer < m_betTimer) {
    co_await NextFrame();
    m_currentTimer += Time::RealDelta();
    // The share of time left: 3 of 12 seconds gone gives 0.75.
    const float left = m_betTimer > 0 ? 1 - m_currentTimer / m_betTimer : 0;
    if (m_sameBetTimer) m_sameBetTimer->SetValueSilently(left);
    if (m_doubleBetTimer) m_doubleBetTimer->SetValueSilently(left);
  }
  // This stops m_countDown, which is this very routine, so nothing may be added after it.
  CheckSameDoubleState(false, false);
}

void TableGameBettingUI::SwapPassOrBet(bool isBetButtonOpen) {
  // The two are switched as opposites, so exactly one of them is open after this call.
  m_passButton.SetDim(isBetButtonOpen);
  m_betButton.SetDim(!isBetButtonOpen);
}

// The glow

void TableGameBettingUI::SetActiveEffectFromBettingSlider(bool isActive) {
  if (!isActive) {
    // Hidden without comparing with isPlaying, so the object and the flag agree afterwards.
    GameUtil::SafeActive(m_effect, false);
    isPlaying = false;
    return;
  }
  // The glow invites a raise, so it needs a slider that can be moved, a phase in which the player
  // may choose, and no bet or raise already armed.
  if (isPlaying || !m_tableGameBet->IsActivateBettingSlider() || !canBlink || IsBetOrRaise(m_state)) return;
  SetActiveEffect(true);
}

void TableGameBettingUI::SetActiveEffect(bool isActive) {
  // Also keeps an animation that is running from starting over with each new amount.
  if (isActive == isPlaying) return;
  isPlaying = isActive;
  if (!m_effect) return;
  m_effect->SetActive(isActive);
  if (const Ref<Animator> animator = m_effect->GetComponent<Animator>(); animator && isActive)
    animator->Play(kEmphasis);
}

bool TableGameBettingUI::IsBlockedUI() const {
  // The all-in button is not looked at, and hidden buttons count by their dim state.
  return m_foldButton.IsDim() && m_callCheckButton.IsDim() && m_betButton.IsDim();
}

bool TableGameBettingUI::IsTurnButtonOpen(BETSTATE action) const {
  // A hidden button counts as closed whatever its dim state, so in an all-in-or-fold game the call
  // and the bet give false.
  const auto open = [](const BettingButton& button) { return button.activeSelf() && !button.IsDim(); };
  switch (action) {
    case BETSTATE::DIE:
      return open(m_foldButton);
    case BETSTATE::CHECK:
    case BETSTATE::CALL:
      return open(m_callCheckButton);
    case BETSTATE::BET:
    case BETSTATE::RAISE:
      return open(m_betButton);
    default:
      return false;
  }
}

bool TableGameBettingUI::IsAnfGame() {
  const auto& tournament = GameData::Instance()->tournamentData;
  // Without tournament data the answer is false, so a cash table keeps the full bar.
  return tournament && tournament->kind == TournamentData::Kind::SitNGoANF;
}

}  // namespace quellin
