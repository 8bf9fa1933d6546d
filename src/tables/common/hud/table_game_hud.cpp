/*
 * Runs the seat box of a card table: what it says about the player's bet, which marks stand round
 * it, and when it may be seen. A betting state picks a word, a colour and a HUD state, while the
 * amounts arrive separately and are written into the same texts that the looping word, amount and
 * name cycle moves. Visibility calls pass through `Show`, which obeys the table-wide state held by
 * `MainHUD`; the local player's timer goes to `MainHUD` too. The bet pill, position badge and
 * crown are each remembered as wanted and shown through `ShowMarks`. User tags are read again from
 * `GameMaster` whenever a tag response is done.
 */
#include "tables/common/hud/table_game_hud.h"

#include <array>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/scene/game_util.h"
#include "core/text/color_util.h"
#include "data/assets/resource_table.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/slider.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/http/routes/interaction.h"
#include "net/http/web_executer.h"
#include "social/popup_interactions.h"
#include "ui/effects/animation_one_executer.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

using BETSTATE = User::BETSTATE;
using ALL = MainHUD::ALL_HUD_STATE;

// One round of the cycle has three slides of 0.25 s, each followed by a hold of 1.5 s, so it lasts
// 5.25 s. The offset is how far above or below the middle a text starts or ends.
constexpr float kCycleStep = 0.25f, kCycleHold = 1.5f, kCycleOffset = 40;
constexpr Seconds kFoldHide = 2s;
constexpr float kTaggedBadgeY = 7.73f;

void SetY(const Ref<Text>& text, float y) {
  if (text && text->Rectangle()) text->Rectangle()->SetAnchoredPosition({text->Rectangle()->AnchoredPosition().x, y});
}

Tween SlideY(const Ref<Text>& text, float from, float to) {
  return ValueFromTo(text, from, to, Seconds(kCycleStep), [text](float y) { SetY(text, y); });
}

}  // namespace

REGISTER_COMPONENT(TableGameHUD);

// The key is the number of participants, and the row, indexed by turn, gives the index into
// `m_blindStateSprs`. Sprites 4, 5 and 6 come in with the seventh, eighth and ninth participant,
// so smaller tables skip them.
const std::map<int, std::vector<int>> TableGameHUD::m_blindTitleDict{
    {2, {1, 2}},
    {3, {0, 1, 2}},
    {4, {0, 1, 2, 3}},
    {5, {0, 1, 2, 3, 8}},
    {6, {0, 1, 2, 3, 7, 8}},
    {7, {0, 1, 2, 3, 4, 7, 8}},
    {8, {0, 1, 2, 3, 4, 5, 7, 8}},
    {9, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
};

// Gives nothing for a participant count without a row or a turn outside it. With 6 participants,
// turn 1 gives sprite 1 on the `SBBB` back, and turn 4 gives sprite 7 on the `OTHERS` back.
std::optional<TableGameHUD::Badge> TableGameHUD::BadgeOf(int participants, int turn) {
  const auto row = m_blindTitleDict.find(participants);
  if (row == m_blindTitleDict.end() || turn < 0 || turn >= std::ssize(row->second)) return std::nullopt;
  const bool blinds = participants == 2 ? turn == 0 : turn == 1 || turn == 2;
  return Badge{row->second[turn], blinds ? BLIND_STATE_BACK::SBBB : BLIND_STATE_BACK::OTHERS};
}

// Takes a share of 1 and keeps at most one decimal: 0.256 reads "25.6%" and 0.5 reads "50%".
std::string TableGameHUD::WinRatioText(double ratio) { return Format("0.#", ratio * 100) + "%"; }

void TableGameHUD::Describe(Fields& fields) {
  PlayerHUD::Describe(fields);
  OPTIONAL_FIELDS(m_totalValue, m_crown, m_blindState, m_blindStateBack, m_bigCardSpr, m_blindStateSprs,
                  m_blindStateBackSprs, m_slideNickname, m_showDownCard, m_showDownCards, m_showDownHandName,
                  m_rankingObj, m_rankingText, m_winningPercentage, m_winningBG, m_winningBGs, m_slideBet, m_slideInfo,
                  m_autoFoldGroupWithHUD, m_autoFoldImagesWithHUD, m_tagMarks, m_tagMark, timechipAnimation,
                  m_interactionButton, m_betPill, m_betPillIcon, m_chancePill);
  fields.Action("OnClickInteration", &TableGameHUD::OnClickInteration);
}

void TableGameHUD::OnCreate() {
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting()) {
    const Ref<WebExecuter> web = master->webExecuter;
    web->AddNetworkResponse<AddOrUpdateUserTagResponse>({this, &TableGameHUD::Receive_AddOrUpdateUserTago});
    web->AddNetworkResponse<DeleteUserTagResponse>({this, &TableGameHUD::Receive_DeleteUserTag});
    web->AddNetworkResponse<UserTagInfoResponse>({this, &TableGameHUD::Receive_GetUserTagInfo});
  }
  // The badge's resting place has to be read before `RefreshTags` first moves it, because that is
  // where the badge returns when the player has no tags.
  if (m_blindState && m_blindState->Rectangle()) m_blindStateOripos = m_blindState->Rectangle()->AnchoredPosition();
  if (m_betPill && m_betPill->Rectangle()) m_betPillOripos = m_betPill->Rectangle()->AnchoredPosition();
  if (m_crown && m_crown->Rectangle()) m_crownOripos = m_crown->Rectangle()->AnchoredPosition();
  if (timechipAnimation) timechipAnimation->Init();
}

void TableGameHUD::OnDestroy() {
  // The game master can be gone when the application quits, and then there is nothing to
  // unregister from. Otherwise each handler added in `OnCreate` has to be removed here, or the
  // executer would keep a callback to a destroyed box.
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master) return;
  const Ref<WebExecuter> web = master->webExecuter;
  web->RemoveNetworkResponse<AddOrUpdateUserTagResponse>({this, &TableGameHUD::Receive_AddOrUpdateUserTago});
  web->RemoveNetworkResponse<DeleteUserTagResponse>({this, &TableGameHUD::Receive_DeleteUserTag});
  web->RemoveNetworkResponse<UserTagInfoResponse>({this, &TableGameHUD::Receive_GetUserTagInfo});
}

void TableGameHUD::SetState(HUD_STATE value) {
  m_state = value;
  // Any state change ends the running turn timer, even when the value is the same as before. For
  // the local player this stops the gauge in `MainHUD`.
  TimerDeactive();
  ChangeHUDState();
}

void TableGameHUD::InitData() {
  DeactiveWin();
  m_isBadgeWanted = false;
  ShowMarks();
  if (m_blindStateBack && m_blindStateBackSprs.size() > 1)
    m_blindStateBack->SetSprite(m_blindStateBackSprs[ToInt(BLIND_STATE_BACK::OTHERS)]);
  GameUtil::SafeActive(m_playerSymbol, true);
  GameUtil::SafeActive(m_tagMark, false);
  GameUtil::SafeActive(m_hud, true);
  m_areBigCardsCovered = false;
  if (m_showDownCard) {
    m_showDownCard->Object()->SetActive(false);
    m_showDownCard->SetAlpha(0);
  }
  if (m_winningBG && !m_winningBGs.empty()) m_winningBG->SetSprite(m_winningBGs[0]->GetSprite());
  if (m_showDownHandName) {
    m_showDownHandName->SetColor(kWhite);
    m_showDownHandName->SetText("");
  }
  SetSlideState(HUD_SLIDE_STATE::INFO);
  // Set directly instead of faded, so that the box is invisible at once while the rest is reset.
  m_canvasGroup->SetAlpha(0);
  SetState(HUD_STATE::HIDE);
  ResetBetInfo();
  GameUtil::SafeText(m_slideNickname, "");
  GameUtil::SafeText(m_totalValue, "");
  m_totalBet = 0;
  if (m_blindState) m_blindState->SetSprite(nullptr);
  if (m_timer) m_timer->SetValueSilently(0);
  Object()->SetLocalScale(1);
  // The gauge in `MainHUD` belongs to the local player, so resetting another seat's box must not
  // touch it.
  if (isMyHUD && m_mainHUD) m_mainHUD->ResetHUD();
  // The first call stops the cycle and hides its moving texts; the second brings back the plain
  // name. In the other order the result for the name would be the same, but the word and amount
  // would be switched off twice for nothing.
  ConvertWithBetStateAndValue(false);
  ChangeBetStateToNickname();
}

void TableGameHUD::Deactive() {
  PlayerHUD::Deactive();
  Hide();
}

void TableGameHUD::SetNameBoxData(const std::string& nickname, const Chips& chips, int level, int symbol, int frame,
                                  bool isBB, Decimal bbValue) {
  PlayerHUD::SetNameBoxData(nickname, chips, level, symbol, frame, isBB, bbValue);
  // In the top view the boxes stay up, so a newly filled seat shows its box at once, unless the
  // player has folded or the seat is empty.
  if (m_mainHUD && m_mainHUD->cameraState == HUD_CAMERA_STATE::TOP_VIEW && state() != HUD_STATE::FOLD &&
      state() != HUD_STATE::EMPTY) {
    Show();
  }
  // Tags are looked up by the text of `m_playerName`, so this has to follow the base call that
  // takes the nickname.
  RefreshTags();
}

void TableGameHUD::SetNameNpc() {
  if (m_playerCollider) m_playerCollider->SetEnabled(true);
  m_playerName->SetText(Lang::GET_UI("BACCARA_DUMMY_USER_NPC"));
}

// Visibility

void TableGameHUD::Show() {
  // A box without a `MainHUD` is treated as if the table had no special state.
  const ALL group = m_mainHUD ? m_mainHUD->hudState() : ALL::NONE;
  if (group == ALL::ALL_HIDE) return;
  // The local player's own box appears just for an all-in or a result.
  if (isMyHUD && group != ALL::ALL_IN && group != ALL::RESULT) return;
  PlayerHUD::Show();
}

void TableGameHUD::ShowTurnHUD() {
  // The turn is recorded even if the box may not show now, since `HideTopViewHUD` and
  // `CurrentShowHUD` decide by it later.
  m_isTurn = true;
  const ALL group = m_mainHUD ? m_mainHUD->hudState() : ALL::NONE;
  if (group != ALL::ALL_IN && state() != HUD_STATE::FOLD) Show();
}

void TableGameHUD::HideTurnHUD() {
  m_isTurn = false;
  // While the table is in a state such as `ALL_SHOW` or `RESULT`, the end of a turn leaves the box
  // up.
  if (!m_mainHUD || m_mainHUD->hudState() == ALL::NONE) Hide();
}

void TableGameHUD::ShowTopViewTurnHUD(bool isTurn) {
  m_isTurn = isTurn;
  if (m_mainHUD && m_mainHUD->hudState() == ALL::ALL_IN) return;
  if (state() != HUD_STATE::FOLD && state() != HUD_STATE::EMPTY) Show();
}

void TableGameHUD::ShowTopViewHUD() {
  if (state() != HUD_STATE::FOLD && state() != HUD_STATE::EMPTY) Show();
}

void TableGameHUD::HideTopViewHUD() {
  // Leaving the top view keeps the box of the player whose turn it is, and keeps every box during
  // an all-in.
  if (!m_isTurn && !(m_mainHUD && m_mainHUD->hudState() == ALL::ALL_IN)) Hide();
}

void TableGameHUD::CurrentShowHUD() {
  if ((m_mainHUD && m_mainHUD->hudState() == ALL::ALL_IN) || m_isTurn) Show();
}

// Hold'em betting

void TableGameHUD::SetWordColor(Color color) {
  for (const Ref<Text>& text : {m_betState, m_subBetState, m_betValue, m_subBetValue}) {
    if (text) text->SetColor(color);
  }
}

void TableGameHUD::SetWord(std::string_view key, Color color) {
  const std::string word = Lang::GET_UI(key);
  GameUtil::SafeText(m_betState, word);
  GameUtil::SafeText(m_subBetState, word);
  SetWordColor(color);
}

void TableGameHUD::EnterBet(bool cycle) {
  // A box that has already folded or bet keeps its state, its slide and its timer, and the cycle
  // is not started again.
  if (state() == HUD_STATE::FOLD || state() == HUD_STATE::BET) return;
  SetSlideState(HUD_SLIDE_STATE::BET);
  SetState(HUD_STATE::BET);
  if (cycle) ConvertWithBetStateAndValue(true);
}

// Every call starts from the same layout: cycle paused, the state word alone in the middle, name
// and amount hidden. The cases then choose the word and, where the name should stay, swap it back
// in.
void TableGameHUD::UpdateBettingState(BETSTATE betState) {
  ConvertWithBetStateAndValue(false);
  GameUtil::SafeActive(m_betState, true);
  GameUtil::SafeActive(m_betValue, false);
  GameUtil::SafeActive(m_slideNickname, false);
  GameUtil::SafeActive(m_playerName, false);
  // A cycle paused in mid-slide leaves its texts up to 40 units off the middle, so they are put
  // back before one is shown still.
  for (const Ref<Text>& text : {m_betState, m_betValue, m_slideNickname}) SetY(text, 0);
  const int value = ToInt(betState);
  if (value < 1 || value > 10) return;
  switch (betState) {
    case BETSTATE::DIE:
      SetWord("HOLDEM_HUD_FOLD", ColorUtil::HOLDEM_HUD_RED);
      if (state() == HUD_STATE::FOLD || state() == HUD_STATE::BET) break;
      SetSlideState(HUD_SLIDE_STATE::BET);
      SetState(HUD_STATE::FOLD);
      // `ShowTurnHUD` and the top view calls refuse a folded box, so once this wait hides it they
      // do not bring it back.
      Restart(m_hideLater, HideLater());
      break;
    // For another player this marks the turn and shows the box, then goes on as `DOUBLE` does,
    // with the name in place of a word.
    case BETSTATE::ONE:
      if (isMyHUD) break;
      ShowTurnHUD();
      [[fallthrough]];
    case BETSTATE::DOUBLE:
      GameUtil::SafeActive(m_betState, false);
      GameUtil::SafeActive(m_playerName, true);
      break;
    // The word is written to both state texts, but the main line goes on showing the name.
    case BETSTATE::ANTE:
      SetWord("HOLDEM_HUD_ANTE", kWhite);
      GameUtil::SafeActive(m_betState, false);
      GameUtil::SafeActive(m_playerName, true);
      break;
    // Check and call show their word standing still; bet, raise and all-in pass true and cycle
    // through word, amount and name.
    case BETSTATE::CHECK:
      SetWord("HOLDEM_HUD_CHECK", ColorUtil::HOLDEM_HUD_GREEN);
      EnterBet(false);
      break;
    case BETSTATE::CALL:
      SetWord("HOLDEM_HUD_CALL", ColorUtil::HOLDEM_HUD_GREEN);
      EnterBet(false);
      break;
    case BETSTATE::BET:
      SetWord("HOLDEM_HUD_BET", ColorUtil::HOLDEM_HUD_YELLOW);
      EnterBet(true);
      break;
    case BETSTATE::RAISE:
      SetWord("HOLDEM_HUD_RAISE", ColorUtil::HOLDEM_HUD_YELLOW);
      EnterBet(true);
      break;
    // Values outside 1 to 10 have already returned, so what arrives here is an in-range state
    // without a case of its own.
    default:
      SetWord("HOLDEM_HUD_ALLIN", ColorUtil::HOLDEM_HUD_YELLOW);
      EnterBet(true);
      break;
  }
}

Routine TableGameHUD::HideLater() {
  co_await Delay(kFoldHide);
  Hide();
}

void TableGameHUD::UpdateBettingValue(const Chips& currentChips, const Chips& totalChips, Decimal BBValue, bool isBB) {
  // A bet of zero clears the pill and the amounts but leaves `m_totalBet` and its text as they
  // were, so the total outlasts a round without a bet.
  if (currentChips.GetCoin() <= 0) return ClearBet();
  m_isBetWanted = true;
  ShowMarks();
  GameUtil::SafeActive(m_subBetValue, true);
  // The stack is not lowered here: every figure the table hands the box for it already leaves the bet out.
  m_totalBet = totalChips.GetCoin();
  // The pill holds this round's bet, while `m_totalBet` holds the total. With 50 bet now and 300
  // in all, they are 50 and 300.
  m_pillBet = currentChips.GetCoin();
  const std::string amount = CoinText(currentChips.GetCoin(), isBB, BBValue);
  GameUtil::SafeText(m_betValue, amount);
  GameUtil::SafeText(m_subBetValue, amount);
  // The total is asked for in coins even when the bet beside it is written in big blinds.
  if (m_totalValue) m_totalValue->SetText(CoinText(m_totalBet, false, 1));
  const Ref<MainMenuProfile> profile = MainMenuProfile::Instance();
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (m_betPillIcon && profile && master) {
    m_betPillIcon->SetSprite(
        profile->GetWalletCoinIcon(master->GetWalletKind(), GameData::Instance()->PlayTournament()));
  }
}

void TableGameHUD::ClearBet() {
  m_isBetWanted = false;
  ShowMarks();
  GameUtil::SafeActive(m_subBetValue, false);
  GameUtil::SafeText(m_betValue, "");
  GameUtil::SafeText(m_subBetValue, "");
  m_pillBet = 0;
}

// Each step slides one text out to -40 while the next comes in from 40: first the word replaces
// the name, then the amount replaces the word, then the name replaces the amount.
void TableGameHUD::BuildSequence() {
  // Built once and never killed; it loops, and is paused whenever it is not wanted.
  m_currentBetStateAndValueSequence =
      Sequence(this)
          .Append(SlideY(m_betState, kCycleOffset, 0))
          .Join(SlideY(m_slideNickname, 0, -kCycleOffset)
                    .OnComplete(this,
                                [this] {
                                  // The amount is switched on ahead of its own slide, so it is
                                  // parked off the middle, where it does not cover the word that
                                  // has just arrived.
                                  GameUtil::SafeActive(m_betValue, true);
                                  SetY(m_betValue, -kCycleOffset);
                                }))
          .AppendInterval(Seconds(kCycleHold))
          .Append(SlideY(m_betState, 0, -kCycleOffset))
          .Join(SlideY(m_betValue, kCycleOffset, 0)
                    .OnComplete(this, [this] { GameUtil::SafeActive(m_slideNickname, true); }))
          .AppendInterval(Seconds(kCycleHold))
          .Append(SlideY(m_betValue, 0, -kCycleOffset))
          .Join(SlideY(m_slideNickname, kCycleOffset, 0))
          .AppendInterval(Seconds(kCycleHold))
          .SetLoops(kEndless)
          .SetReusable()
          .OnStart(this,
                   [this] {
                     // The round opens with the word alone; the amount and the name are switched
                     // on by the first two steps as they finish.
                     GameUtil::SafeActive(m_betState, true);
                     GameUtil::SafeActive(m_betValue, false);
                     GameUtil::SafeActive(m_slideNickname, false);
                   })
          .Pause();
}

// The cycle moves its own copy of the name, so the copy is refreshed on each call, even one that
// stops the cycle. Without all three moving texts there is no cycle, and this returns before
// building or hiding anything.
void TableGameHUD::ConvertWithBetStateAndValue(bool isActive) {
  if (m_slideNickname) m_slideNickname->SetText(m_playerName->GetText());
  if (!m_betState || !m_betValue || !m_slideNickname) return;
  if (!m_currentBetStateAndValueSequence.IsAlive()) BuildSequence();
  if (isActive) {
    m_currentBetStateAndValueSequence.Restart();
  } else {
    m_currentBetStateAndValueSequence.Pause();
    GameUtil::SafeActive(m_betState, false);
    GameUtil::SafeActive(m_betValue, false);
    GameUtil::SafeActive(m_slideNickname, false);
  }
}

void TableGameHUD::ChangeBetStateToNickname() {
  GameUtil::SafeActive(m_betState, false);
  GameUtil::SafeActive(m_betValue, false);
  GameUtil::SafeActive(m_playerName, true);
  // The sequence is built on the first full `ConvertWithBetStateAndValue`, so a box may not have
  // one yet.
  if (m_currentBetStateAndValueSequence.IsAlive()) m_currentBetStateAndValueSequence.Pause();
}

void TableGameHUD::ResetBetInfo() {
  m_isBetWanted = false;
  ShowMarks();
  for (const Ref<Text>& text : {m_betState, m_subBetState, m_betValue, m_subBetValue}) {
    GameUtil::SafeText(text, "");
  }
}

// Clears just the words; the amounts and the bet pill stay, unlike in `ResetBetInfo`.
void TableGameHUD::ResetState() {
  GameUtil::SafeText(m_betState, "");
  GameUtil::SafeText(m_subBetState, "");
}

void TableGameHUD::UpdateRoleName(int participants, int turn) {
  m_isBadgeWanted = true;
  ShowMarks();
  GameUtil::SafeActive(m_playerSymbol, false);
  GameUtil::SafeActive(m_tagMark, true);
  SetWordColor(kWhite);
  const std::optional<Badge> badge = BadgeOf(participants, turn);
  if (!badge || !m_blindState) return;
  // The sprite numbers run up to 8, and the lists are filled outside this code, so a list that is
  // too short leaves the picture unchanged.
  if (badge->sprite < std::ssize(m_blindStateSprs)) m_blindState->SetSprite(m_blindStateSprs[badge->sprite]);
  if (m_blindStateBack && ToInt(badge->back) < std::ssize(m_blindStateBackSprs)) {
    m_blindStateBack->SetSprite(m_blindStateBackSprs[ToInt(badge->back)]);
  }
}

// Tells what is on screen, not what is wanted: a badge hidden by `ShowMarks` while the box is away
// counts as not shown.
bool TableGameHUD::IsBadgeShown() const { return m_blindState && m_blindState->Object()->IsActive(); }

void TableGameHUD::ActiveCrown(bool isActive) {
  m_isCrownWanted = isActive;
  ShowMarks();
}

// The bet, the position badge and the crown stand round the box, and go with it while the big cards take its place.
void TableGameHUD::ShowMarks() {
  // Each wish is kept apart from `m_isBoxAway`, so a bet or crown that changes while the box is
  // away comes out right when it returns. Call this after changing any of these flags.
  GameUtil::SafeActive(m_betPill, m_isBetWanted && !m_isBoxAway);
  GameUtil::SafeActive(m_blindState, m_isBadgeWanted && !m_isBoxAway);
  GameUtil::SafeActive(m_crown, m_isCrownWanted && !m_isBoxAway);
}

void TableGameHUD::SetAutoFoldState(bool isActive) {
  m_onAutoFoldState = isActive;
  GameUtil::SafeActive(m_autoFoldGroupWithHUD, isActive);
  if (!isActive) {
    // -1 means that no picture is chosen. Repeated calls with true keep the same picture, and
    // switching off lets the next spell draw a new one.
    m_autoFoldStateRandomIndex = -1;
    return;
  }
  if (m_autoFoldImagesWithHUD.empty()) return;
  if (m_autoFoldStateRandomIndex < 0) {
    m_autoFoldStateRandomIndex = Random::Shared().Range(0, static_cast<int>(m_autoFoldImagesWithHUD.size()));
  }
  for (int i = 0; i < std::ssize(m_autoFoldImagesWithHUD); ++i) {
    m_autoFoldImagesWithHUD[i]->SetActive(i == m_autoFoldStateRandomIndex);
  }
}

// Seat timer

void TableGameHUD::TimerActive(float current, float max, bool isTimeChip) {
  // The local player's time runs on the gauge in `MainHUD`, so the bar on this box is left alone.
  if (isMyHUD) {
    if (m_mainHUD) m_mainHUD->TimerActive(current, max, isTimeChip);
    return;
  }
  if (isTimeChip) {
    if (timechipAnimation) timechipAnimation->PlayAnimation("+9 sec");
    // Time from a chip counts as a full span of its own: 9 seconds left of 20 is passed on as 9 of
    // 9.
    max = current;
  }
  PlayerHUD::TimerActive(current, max, isTimeChip);
}

void TableGameHUD::TimerDeactive() {
  if (isMyHUD) {
    if (m_mainHUD) m_mainHUD->TimerDeactive();
    return;
  }
  // `SetState` also comes through here for boxes that are switched off, and those skip the base
  // call.
  if (IsActiveInHierarchy()) PlayerHUD::TimerDeactive();
}

// Slides, tags and interactions

void TableGameHUD::SlideHUD() {
  if (!m_slideBet || !m_slideInfo) return;
  const bool bet = slideState() == HUD_SLIDE_STATE::BET;
  Start(CoSlideHUD(bet ? m_slideBet : m_slideInfo, bet ? m_slideInfo : m_slideBet));
}

// The incoming panel takes the place of the outgoing one, which leaves by its own width and is
// then put where the incoming one began. With the incoming at -200 and the outgoing at 0, 200
// wide, they slide to 0 and 200, and the outgoing then jumps to -200, ready for the next slide.
Routine TableGameHUD::CoSlideHUD(Ref<RectTransform> showPanel, Ref<RectTransform> hidePanel) {
  // A slide asked for during another waits for it, since both read their end points from where the
  // panels stand.
  co_await Until([this] { return m_isEndSlide; });
  m_isEndSlide = false;
  // Taken before the slide starts, because the panel moves away from it.
  const Vec2 shown = showPanel->AnchoredPosition();
  SlideXTo(showPanel, hidePanel->AnchoredPosition().x, Seconds(SLIDE_TIME));
  SlideXTo(hidePanel, hidePanel->AnchoredPosition().x + hidePanel->Size().x, Seconds(SLIDE_TIME));
  co_await Delay(Seconds(SLIDE_TIME));
  hidePanel->SetAnchoredPosition(shown);
  hidePanel->Object()->SetAsFirstSibling();
  m_isEndSlide = true;
}

void TableGameHUD::RefreshTags() {
  // Switched off before the early returns, so that a box without a name shows no marks from its
  // last player.
  for (const Ref<Image>& mark : m_tagMarks) mark->Object()->SetActive(false);
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master || m_playerName->GetText().empty()) return;
  const std::array<int, 3> tags = master->GetUserTagInfo(m_playerName->GetText()).GetTagIndex();
  bool any = false;
  for (size_t j = 0; j < tags.size() && j < m_tagMarks.size(); ++j) {
    // A tag of 0 is no tag and leaves its slot empty; the others use the sprite one lower, so tag
    // 3 loads "Tag-Mark-2".
    if (tags[j] == 0) continue;
    m_tagMarks[j]->SetSprite(ResourceData_ScriptableTable::Instance()->GetSpriteAsync(
        ResourceType::Atlas_UI_Icons, fmt::format("Tag-Mark-{}", tags[j] - 1)));
    m_tagMarks[j]->Object()->SetActive(true);
    any = true;
  }
  if (!m_blindState || !m_blindState->Rectangle()) return;
  const Ref<RectTransform> badge = m_blindState->Rectangle();
  // With a tag showing, the badge moves to another height and keeps its x; without one it returns
  // to the place saved in `OnCreate`.
  badge->SetAnchoredPosition(any ? Vec2(badge->AnchoredPosition().x, kTaggedBadgeY) : m_blindStateOripos);
}

void TableGameHUD::SetUserTagInfo() { RefreshTags(); }

void TableGameHUD::Receive_GetUserTagInfo(const UserTagInfoResponse& response) {
  // The response is read just for success; the tags come from `GameMaster`, looked up by this
  // box's name. The other two handlers work the same way.
  if (response.IsDone()) RefreshTags();
}

void TableGameHUD::Receive_DeleteUserTag(const DeleteUserTagResponse& response) {
  if (response.IsDone()) RefreshTags();
}

void TableGameHUD::Receive_AddOrUpdateUserTago(const AddOrUpdateUserTagResponse& response) {
  if (response.IsDone()) RefreshTags();
}

void TableGameHUD::OnClickInteration() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master) return;
  const std::string nickname = m_playerName->GetText();
  // No popup opens for the local player's own name, or from a box that is fully faded out.
  if (nickname == master->GetPlayerName() || m_canvasGroup->Alpha() <= 0) return;
  const Ref<PopupInteractions> popup =
      PopupManager::Instance()->ShowPopup<PopupInteractions>(POPUP_TYPE::HUDInteraction);
  if (!popup) return;
  UserTagInfo info = master->GetUserTagInfo(nickname);
  // The symbol and frame come from what this box holds, so the popup gets them along with the
  // tags.
  info.symbol = m_playerSymbolValue;
  info.frame = m_playerFrameValue;
  popup->InteractionsSetting(info);
}

void TableGameHUD::ShowChance(bool isShown) {
  GameUtil::SafeActive(m_winningPercentage, isShown);
  GameUtil::SafeActive(m_chancePill, isShown);
}

std::string TableGameHUD::BetStateText() const { return m_betState ? m_betState->GetText() : ""; }
// Read from the second amount text, which `UpdateBettingValue`, `ClearBet` and `ResetBetInfo`
// write together with `m_betValue`.
std::string TableGameHUD::BetValueText() const { return m_subBetValue ? m_subBetValue->GetText() : ""; }
std::string TableGameHUD::HandNameText() const { return m_showDownHandName ? m_showDownHandName->GetText() : ""; }
std::string TableGameHUD::WinningText() const { return m_winningPercentage ? m_winningPercentage->GetText() : ""; }

}  // namespace quellin
