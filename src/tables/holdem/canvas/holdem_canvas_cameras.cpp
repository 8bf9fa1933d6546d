#include "avatar/animation/dealer_action.h"
#include "core/scene/game_util.h"
#include "data/json/animation_tables.h"
#include "engine/animation/fade.h"
#include "engine/animation/tween.h"
#include "engine/base/clock.h"
#include "engine/render/3d/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/tasks/bounded_wait.h"
#include "engine/text/text.h"
#include "tables/common/betting/table_game_bet.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/cards/card_control.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/common/seats/dealer_setting.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_result_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"

namespace quellin {

using BETSTATE = User::BETSTATE;

// Fades take a quarter of a second of real time, however fast the table plays.
constexpr Seconds kCameraFade = 0.25s;

Routine HoldemCanvas::CoCameraFadeIn(float delay) {
  if (delay > 0) co_await RealDelay(Seconds(delay));
  if (!FadeMask) co_return;
  FadeMask->Object()->SetActive(true);
  co_await RealStepped(kCameraFade, [this](float shown) { FadeMask->SetColor(Color(0, 0, 0, shown)); });
}

bool HoldemCanvas::IsFadeMaskClear() const {
  return !FadeMask || !FadeMask->Object()->IsActive() || FadeMask->GetColor().a <= 0;
}

bool HoldemCanvas::IsFadeMaskOpaque() const {
  return FadeMask && FadeMask->Object()->IsActive() && FadeMask->GetColor().a >= 1;
}

Routine HoldemCanvas::CoCameraFadeOut(float delay) {
  if (delay > 0) co_await RealDelay(Seconds(delay));
  if (!FadeMask) co_return;
  co_await RealStepped(kCameraFade, [this](float gone) { FadeMask->SetColor(Color(0, 0, 0, 1 - gone)); });
  FadeMask->Object()->SetActive(false);
}

Routine HoldemCanvas::CoFadeToTheOutcome() {
  // A fade still under way, such as the view's as the first hand was turned, ends first: its fade back, stepping the
  // mask beside a new fade in, would let the outcome show before the black. One stopped half way, as a change of view
  // is when the view on the hands comes on, is waited for no longer than a fade and its fade back take.
  co_await RealUntilOrAfter(0.5s, [this] { return IsFadeMaskClear() || IsFadeMaskOpaque(); });
  if (!IsFadeMaskOpaque()) co_await CoCameraFadeIn(0);
  if (!CurrentInGameHandler->isShowDownCameraActive()) TurnToTheHands();
}

// Squeezing the own cards: the view opens on the server's echo, not on the click.

void HoldemCanvas::OnClickSqueeze() {
  const INFO::STATE state = CurrentInGameHandler->InfoState();
  if (!isSqueezeShow || betting.isBettingWait || isSqueezeCamera || state == INFO::STATE::READY ||
      state == INFO::STATE::RESULT) {
    return;
  }
  isSqueezeCamera = true;
  CheckAutoFoldState();
  CurrentInGameHandler->Send(USERACTIONCMD{.action = HoldemMultiHandler::kSqueezeAction});
}

Routine HoldemCanvas::ActiveSqueezeCamera(int index) {
  Debug::Log("ActiveSqueezeCamera -> index : {}, isSqueeze : {}", index, isSqueeze);
  if (isSqueeze) co_return;
  const Ref<HoldemPlayer> seat = CurrentInGameHandler->GetPlayer(index).As<HoldemPlayer>();
  if (!seat) co_return;
  isSqueeze = true;
  squeezeIndex = index;
  SetSqueezeCameraUI(true);
  if (m_cardRatioText) {
    m_cardRatioText->SetAlpha(0);
    FadeTo(m_cardRatioText, 1, 0.25s).SetDelay(1s);
  }
  seat->ActiveSqueezeCamera();
  if (m_tableGameBettingUI) m_tableGameBettingUI->IsClickSqueezeButton(false);
  seat->StartActionSqueeze();
  co_await Until([seat] { return !seat || !seat->IsSqueeze; });
  DeactiveSqueezeCamera(true);
  co_await Delay(0.5s);
  if (m_tableGameBettingUI) m_tableGameBettingUI->IsClickSqueezeButton(true);
}

void HoldemCanvas::DeactiveSqueezeCamera(bool isPlayAnotherAni) {
  if (!isSqueeze) return;
  const Ref<HoldemPlayer> seat = CurrentInGameHandler->GetPlayer(squeezeIndex).As<HoldemPlayer>();
  if (isPlayAnotherAni && seat) {
    for (const Ref<CardControl_Holdem>& card : seat->HoleCards()) {
      if (card) card->SetNormalizeTime(1);
    }
  }
  SetSqueezeCameraUI(false);
  if (seat) {
    seat->DeactiveSqueezeCamera();
    // Cut short by an action of the player's own, the emote never reaches the end of its drag: the seat would go on
    // following the pointer, bending the cards and telling the table, through the rest of the hand.
    seat->DragOff();
  }
  isSqueeze = false;
}

void HoldemCanvas::SetSqueezeCameraUI(bool isActive) {
  if (!isActive) isSqueezeCamera = false;
  GameUtil::SafeActive(SqueezeCameraUIObject, isActive);
  FitSqueezeView();
}

void HoldemCanvas::SetSqueezeButton() {
  const User* mine = MyUser();
  const bool dealt = mine && CurrentInGameHandler->myCard0 != 0;
  dealt ? SqueezeButtonShow() : SqueezeButtonHide();
}

void HoldemCanvas::SqueezeButtonShow() {
  if (IsShowdown() || isSqueezeShow || !m_tableGameBettingUI) return;
  const User* mine = MyUser();
  if (!mine || mine->state != User::STATE::GAME || mine->betState == BETSTATE::DIE) return;
  isSqueezeShow = true;
  m_tableGameBettingUI->BlockSqueezeButton(false);
}

void HoldemCanvas::SqueezeButtonHide() {
  if (!isSqueezeShow || !m_tableGameBettingUI) return;
  isSqueezeShow = false;
  m_tableGameBettingUI->BlockSqueezeButton(true);
}

// The dealer's view while a street is dealt.
Routine HoldemCanvas::ActiveDealerCamera(bool isOn, Callback<> fadeAction) {
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  if (isOn) HideAllHUD();
  co_await CoCameraFadeIn(0);
  GameUtil::SafeActive(table->DealerCamera, isOn);
  if (fadeAction) fadeAction();
  Start(CoCameraFadeOut(0));
  if (isOn) co_return;
  ShowDownGroupShow();
  if (table->InfoState() != INFO::STATE::RESULT) SetSqueezeButton();
  // The boxes that the cut hid come back as the table's view lays them out.
  SetHUDActive(table->CurrentCameraIndex());
}

// An action as the table shows it. All-ins are told with a close-up of the seat and answered with `NEXTCMD`; the big
// blind brings the antes with it.
Routine HoldemCanvas::ActiveAllinCamera(int index, HOLDEM_BETTING cmd) {
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  // The blinds hold nothing up, so the small blind of a seat still sitting down would come after the big blind: the
  // pot takes each as it comes. It counts up to the dealer's pot after the blind, which holds every ante with the big
  // blind.
  const bool isBlind = cmd.betState == BETSTATE::ONE || cmd.betState == BETSTATE::DOUBLE;
  if (isBlind && table->InfoState() != INFO::STATE::RESULT && m_publicCardPanel) {
    const Decimal put =
        cmd.stake.GetCoin() > 0 ? cmd.stake.GetCoin() - m_publicCardPanel->PotValue() : cmd.coin.GetCoin();
    m_publicCardPanel->ActiveTotalBetting(put, false);
  }
  const int hand = table->info().gameIndex;
  co_await Until([table, index] { return !table->IsSitAniPlaying(index); });
  // Nor does the hand wait for the blind's seat to sit down, and it may be over by then: the result has settled the
  // blind and every ante, and what is left here would put them on the stacks and the boxes again.
  if (isBlind && table->IsHandOver(hand)) co_return;
  const Ref<MainHUD> main = HoldemMainHUD();
  const Ref<HoldemPlayer> seat = table->GetPlayer(index).As<HoldemPlayer>();
  if (cmd.betState == BETSTATE::MAX || cmd.betState == BETSTATE::ALLIN) {
    if (main) main->SetAllHide(true);
    HideAllHUD();
    BettingGroupHide(false);
    co_await CoCameraFadeIn(0);
    // The close-up has the screen to itself: the bar goes behind the black and comes back with the table.
    SetActiveBettingBar(false);
    Start(CoCameraFadeOut(0));
    if (seat) seat->SetAllinCamera(true);
    ShowEffects(seat ? seat->AllinCamera : nullptr);
    if (table->IsMyPosIndex(index)) FloatingSilver(-cmd.coin.GetCoin(), 0);
    if (seat) {
      co_await seat->CoSetTurn(cmd);
      if (seat->MyChips) seat->MyChips->SetCoin(cmd.userCoin, false);
    }
    ShowBet(index, cmd);
    co_await CoCameraFadeIn(0);
    if (seat) seat->SetAllinCamera(false);
    ShowEffects(nullptr);
    if (isSqueeze) SetSqueezeCameraUI(true);
    if (!IsShowdown()) SetActiveBettingBar(true);
    Start(CoCameraFadeOut(0));
    if (main) main->SetAllHide(false);
    if (cmd.bettingType != 1) {
      if (m_publicCardPanel) m_publicCardPanel->ActiveTotalBetting(cmd.coin.GetCoin(), false);
      SetHUDActive(table->CurrentCameraIndex());
      SetSqueezeButton();
    }
    table->SendNextTurn(cmd.turn);
    co_return;
  }
  Debug::Log("nowBetting {} userNowTurnBet {}", cmd.nowBetting.GetCoin().ToString(),
             cmd.userNowTurnBet.GetCoin().ToString());
  if (cmd.betState == BETSTATE::DIE && table->IsMyPosIndex(index)) {
    betting.isBettingWait = true;
    SqueezeButtonHide();
    if (m_tableGameBettingUI && m_tableGameBettingUI->foldCards) m_tableGameBettingUI->foldCards->ActiveFoldCards();
  }
  const bool acts = cmd.betState == BETSTATE::CHECK || cmd.betState == BETSTATE::CALL ||
                    cmd.betState == BETSTATE::BET || cmd.betState == BETSTATE::RAISE;
  if (acts && cmd.CardOpenType == CARD::CardOpenType::GET_CARD && cmd.index >= 0 && cmd.index < DealerReactions()) {
    table->CoDealerAction(cmd.index);
  }
  if (table->IsMyPosIndex(index) && cmd.coin.GetCoin() > 0) FloatingSilver(-cmd.coin.GetCoin(), 0);
  if (table->InfoState() != INFO::STATE::RESULT) {
    ShowBet(index, cmd);
    // A bet that nobody matched stays in the pot until the result gives it back.
    if (m_publicCardPanel && !isBlind) m_publicCardPanel->ActiveTotalBetting(cmd.coin.GetCoin(), false);
  }
  if (cmd.betState == BETSTATE::DOUBLE && table->CurrentAnte > 0) {
    co_await CoAnte(cmd);
  } else if (seat) {
    co_await seat->CoSetTurn(cmd);
  }
  const bool mucked = cmd.betState == BETSTATE::CALL && cmd.CardOpenType == CARD::CardOpenType::OPEN_ALL_BACK;
  if (!mucked && seat && seat->MyChips) seat->MyChips->SetCoin(cmd.userCoin, false);
}

// How many seats the dealer has a nod for.
int HoldemCanvas::DealerReactions() {
  const Ref<Holdem_DealerAnim_Table> clips = Holdem_DealerAnim_Table::Instance();
  const AnimationClipList* row = clips ? clips->GetDealerAnimProperty(Holdem_DealerAnimType::HoldemAction) : nullptr;
  return row ? static_cast<int>(row->ConditionList.size()) : 0;
}

void HoldemCanvas::ShowBet(int index, const HOLDEM_BETTING& cmd) {
  const Ref<TableGameHUD> hud = HUD(index);
  if (!hud) return;
  hud->UpdateBettingState(cmd.betState);
  hud->UpdateBettingValue(cmd.coin, Chips(cmd.UserTotalBetContainTurnBet()), CurrentBBValue(), m_isBBState);
}

// Everyone else dealt in puts in the ante, or what is left of a stack that is shorter.
Routine HoldemCanvas::CoAnte(HOLDEM_BETTING cmd) {
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  const Decimal ante = table->CurrentAnte;
  const int hand = table->info().gameIndex;
  for (int i = 0; i < MAX_USER && i < std::ssize(table->info().userList); ++i) {
    INFO& info = table->info();
    if (!info.userList[i]) continue;
    if (i == cmd.index) {
      if (const Ref<HoldemPlayer> seat = table->GetPlayer(i).As<HoldemPlayer>()) co_await seat->CoSetTurn(cmd);
      // The blind holds nothing up: a table state may have replaced the record during its gesture, and the hand may
      // be over by now. The seats after it are read afresh.
      if (table->IsHandOver(hand)) co_return;
      continue;
    }
    User& user = *info.userList[i];
    if (user.betState != BETSTATE::NO || user.state != User::STATE::GAME) continue;
    const Decimal stack = user.coin.GetCoin();
    const Decimal posted = std::min(ante, stack);
    user.betState = stack <= ante ? BETSTATE::ALLIN : BETSTATE::ANTE;
    user.coin.Set(stack - posted);
    user.nowTurnBet.Set(posted);
    table->HoldAnteInStake(i);
    if (const Ref<TableGameHUD> hud = HUD(i)) {
      hud->UpdateBettingState(user.betState);
      hud->UpdateBettingValue(Chips(posted), Chips(posted), CurrentBBValue(), m_isBBState);
      hud->UpdateChip(user.coin, m_isBBState, CurrentBBValue());
    }
    // The big blind's packet has put the antes in the pot already where it told the pot.
    if (m_publicCardPanel && cmd.stake.GetCoin() <= 0) m_publicCardPanel->ActiveTotalBetting(posted, false);
    if (const Ref<HoldemPlayer> seat = table->GetPlayer(i).As<HoldemPlayer>()) {
      // The player's own ante comes in no packet of its own, and is a bet of the game like the blinds' antes.
      if (table->IsMyPosIndex(i)) seat->TotalBettingLimit.UpdateTotalBetting(posted);
      HOLDEM_BETTING ante;
      ante.betState = BETSTATE::ANTE;
      ante.coin.Set(posted);
      ante.userCoin = user.coin;
      seat->Start(seat->CoSetTurn(ante));
    }
  }
  betting.nextIndexNeedCallValue = cmd.nowBetting.GetCoin() - ante;
  if (const Ref<TableGameBet> chips = tableGameBet()) {
    chips->SetDefaultBettingValue(table->minBetValue + betting.nextIndexNeedCallValue, true);
  }
  table->info().stake = cmd.stake;
  table->info().nowBetting = cmd.nowBetting;
  co_await NextFrame();
}

// The winner's view; -1 closes it and asks for the next hand.
Routine HoldemCanvas::coActiveWinCamera(int index) {
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  if (index >= 0) {
    SqueezeButtonHide();
    if (m_publicCardPanel) m_publicCardPanel->Hide();
    // Already looking at the winner: no cut to black and back for nothing.
    const Ref<HoldemPlayer> seat = table->GetPlayer(index).As<HoldemPlayer>();
    if (seat && seat->IsActiveWinCamera()) co_return;
  }
  co_await CoCameraFadeIn(0);
  const Ref<TableGameTopUI> top = tableGameTopUI();
  // The winner's close-up has the table to itself: no shuffler, no dealer, no top bar.
  const Ref<SceneObject> shuffler = table->cardSuffle() ? table->cardSuffle()->Object() : nullptr;
  const Ref<Holdem_DealerAction> seated = table->TableDealer();
  const Ref<SceneObject> dealer = seated ? seated->Object() : nullptr;
  GameUtil::SafeActive(shuffler, index < 0);
  GameUtil::SafeActive(dealer, index < 0);
  if (index < 0) {
    table->SendNextTurn();
    GameUtil::SafeActive(top, true);
    ActiveShowDownCamera(false);
    // The table comes back from black, not the winner with the table's controls over them, nor what the hand's panels
    // still show on their way out towards the winner's close-up.
    table->DeactiveAllWinCamera();
    ShowEffects(nullptr);
    if (m_showdownPanel) m_showdownPanel->Finish();
    if (m_holdemResultPanel) m_holdemResultPanel->Finish();
  } else {
    GameUtil::SafeActive(top, false);
    const Ref<HoldemPlayer> seat = table->GetPlayer(index).As<HoldemPlayer>();
    ShowEffects(seat ? seat->WinCamera : nullptr);
    ClearForCloseUp();
  }
  // The bar comes back with the table, not over the winner.
  if (index < 0) SetActiveBettingBar(true);
  table->ResetCardChips();
  co_await CoCameraFadeOut(0);
  if (index >= 0) HideAllHUD();
}

// The effects belong to the close-up that shows them: its camera draws them, in its view alone.
void HoldemCanvas::ShowEffects(const Ref<CameraControl>& closeUp) {
  if (!EffectCanvas) return;
  const Ref<Camera> camera = closeUp ? closeUp->MyCamera() : nullptr;
  if (const Ref<Canvas> layer = EffectCanvas->GetComponent<Canvas>()) layer->SetCamera(camera);
  EffectCanvas->SetActive(camera != nullptr);
}

std::shared_ptr<RenderTexture> HoldemCanvas::GetHighlightShowdownTexture(int index) const {
  return index >= 0 && index < std::ssize(m_highlightRenderTextures) ? m_highlightRenderTextures[index] : nullptr;
}

void HoldemCanvas::OnClickChangeCamera() {
  if (const Ref<MainHUD> main = HoldemMainHUD(); main && main->isAllHide()) return;
  CurrentInGameHandler->OnClickChangeCamera();
}

}  // namespace quellin
