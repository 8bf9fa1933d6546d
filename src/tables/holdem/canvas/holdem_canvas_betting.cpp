#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "engine/base/finally.h"
#include "fx/sound_manager.h"
#include "lobby/profile/main_menu_profile.h"
#include "tables/common/betting/table_game_bet.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/common/seats/base_player.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "ui/popups/popup_manager.h"

namespace quellin {

using ALL_HUD_STATE = MainHUD::ALL_HUD_STATE;

void HoldemCanvas::SetStartRaiseChips(Decimal value) {
  betting.SetStartRaiseChips(value);
  if (m_tableGameBettingUI) m_tableGameBettingUI->UpdateBetCustomGroup(value, betting.potBettingChips);
}

void HoldemCanvas::Send(const std::optional<HOLDEMBETTINGCMD>& packet) {
  if (packet) CurrentInGameHandler->Send(*packet);
}

// The player's actions

void HoldemCanvas::OnClickDie(bool isReserved) {
  if (betting.isBettingWait) return;
  BettingGroupHide(false);
  CheckAutoFoldState();
  SendDie(isReserved);
}

void HoldemCanvas::SendDie(bool isReserved) {
  const int inHand = CurrentInGameHandler->GetBettingUser();
  Send(betting.Fold(isReserved));
  // The fold ends the hand.
  if (inHand == 2 && m_publicCardPanel) {
    m_publicCardPanel->Hide();
    m_publicCardPanel->InitCard();
  }
}

void HoldemCanvas::OnClickCheck(bool isReserved) {
  if (betting.isBettingWait || !betting.IsMyTurn(CurrentInGameHandler->PosIndex) ||
      betting.nextIndexNeedCallValue != 0) {
    return;
  }
  CheckAutoFoldState();
  BettingGroupHide(false);
  SendCheck(isReserved);
}

void HoldemCanvas::SendCheck(bool isReserved) { Send(betting.Check(isReserved, CurrentInGameHandler->PosIndex)); }

void HoldemCanvas::OnClickCall(bool isReserved) {
  const int mySeat = CurrentInGameHandler->PosIndex;
  if (betting.isBettingWait || !betting.IsMyTurn(mySeat)) return;
  // The press is the player's action, also where it becomes an all-in that waits for its confirmation: the table's
  // own fold must not come in the meantime.
  CheckAutoFoldState();
  if (CheckMaxCallCoin()) return;
  BettingGroupHide(false);
  Send(betting.Call(isReserved, mySeat, AvailableChips()));
  if (m_tableGameBettingUI) m_tableGameBettingUI->UpdateCallValue(0);
}

// A call of every chip is an all-in, which the player may have to confirm. The answer counts only in the turn in
// which it was asked, and only while nothing else is on its way.
bool HoldemCanvas::CheckMaxCallCoin() {
  if (betting.callBettingChips < AvailableChips()) return false;
  const HoldemBetting::TurnTicket ticket = betting.Ticket();
  const Ref<TableGameBet> chips = tableGameBet();
  if (!chips) {
    CallMaxBet(ticket);
    return true;
  }
  chips->ConfirmAllIn({this, [this, ticket] { CallMaxBet(ticket); }}, {}, TableGameBet::AllInSparing::AnyOk);
  return true;
}

void HoldemCanvas::CallMaxBet(HoldemBetting::TurnTicket openedIn) {
  const std::optional<HOLDEMBETTINGCMD> packet = betting.AllInCall(openedIn, CurrentInGameHandler->PosIndex);
  if (!packet) return;
  Send(packet);
  if (m_tableGameBettingUI) m_tableGameBettingUI->UpdateCallValue(0);
  BettingGroupHide(false);
}

void HoldemCanvas::OnClickMax() {
  const int mySeat = CurrentInGameHandler->PosIndex;
  if (betting.isBettingWait || !betting.IsMyTurn(mySeat)) return;
  Debug::Log("max3");
  BettingGroupHide(false);
  CheckAutoFoldState();
  Send(betting.AllIn(mySeat, HoldemBetting::AllInAmount(MyChips(), Chips::Chip1())));
}

bool HoldemCanvas::CheckMaxBetCoin() {
  const Ref<TableGameBet> chips = tableGameBet();
  if (!chips || chips->GetTotalValue() < AvailableChips()) return false;
  chips->OnClickMax();
  return true;
}

void HoldemCanvas::ChipBetting(bool isReserved) {
  if (CheckMaxBetCoin()) return;
  const int mySeat = CurrentInGameHandler->PosIndex;
  const Ref<TableGameBet> chips = tableGameBet();
  if (!chips || betting.isBettingWait || !betting.IsMyTurn(mySeat)) return;
  BettingGroupHide(false);
  CheckAutoFoldState();
  Send(betting.ChipBet(betting.currentBet, chips->GetTotalValue(), isReserved, mySeat));
}

Decimal HoldemCanvas::Minimum() const {
  return betting.Minimum(m_tableGameBettingUI && m_tableGameBettingUI->isCheckBet, CurrentInGameHandler->minBetValue);
}

void HoldemCanvas::ShowMinimum(Decimal amount, int buttonIndex) {
  const Ref<TableGameBet> chips = tableGameBet();
  if (!chips) return;
  chips->SetBettingValue(amount);
  m_tableGameBettingUI->UpdateMyBetValue(chips->GetBettingSLiderCurValue(), false, true);
  m_tableGameBettingUI->SetButtonSelectedState(buttonIndex);
  betting.currentBet = m_tableGameBettingUI->isCheckBet ? BETSTATE::BET : BETSTATE::RAISE;
}

void HoldemCanvas::OnClickMinBet() {
  if (betting.isBettingWait) return;
  ShowMinimum(betting.MinPreset(Minimum(), MyChips()), -1);
}

void HoldemCanvas::OnClickPot(int buttonIndex, Decimal multiplyValue) {
  if (betting.isBettingWait) return;
  ShowMinimum(betting.PotPreset(multiplyValue, Minimum(), MyChips()), buttonIndex);
}

void HoldemCanvas::OnClickBBBet(int buttonIndex, Decimal multiplyValue) {
  if (betting.isBettingWait) return;
  ShowMinimum(betting.BlindPreset(multiplyValue, CurrentInGameHandler->info(), Minimum(), MyChips()), buttonIndex);
}

void HoldemCanvas::OnClickTimeChip() {
  CheckAutoFoldState();
  CurrentInGameHandler->Send(TIMECHIPCMD{});
}

void HoldemCanvas::TimeOutBetting() {
  // A watcher may see the clock of a seat that is still the player's, but the table takes no bets from a watcher.
  if (IsObserver()) return;
  // The turn ends with the clock, not when the table answers its fold: a question asked in it goes now.
  if (const Ref<TableGameBet> chips = tableGameBet()) chips->WithdrawAllInQuestion();
  const bool foldBlock = m_tableGameBettingUI && m_tableGameBettingUI->isFoldBlock();
  Send(betting.TimeOut(foldBlock));
}

void HoldemCanvas::bettingChipAction(bool isActive) {
  if (isActive) {
    BettingGroupHide(true);
  } else {
    ChipBetting(false);
  }
}

// Amounts

void HoldemCanvas::SetBettingUI() {
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  if (m_tableGameBettingUI) m_tableGameBettingUI->SetCanRaiseOrBet(betting.startRaiseChips() <= MyChips());
  if (betting.nextIndexNeedCallValue + betting.currentBetValue < MyChips()) {
    betting.potBettingChips = table->info().stake.GetCoin();
  }
  if (betting.nextBettingIndex == -1) return;
  if (const Ref<TableGameHUD> hud = HUD(betting.nextBettingIndex)) hud->TimerActive(0, table->roundBetTimer, false);
  if (betting.IsMyTurn(table->PosIndex) && m_publicCardPanel) m_publicCardPanel->DoTimerActiveAction();
}

void HoldemCanvas::UpdateBettingUI() {
  betting.Recompute(CurrentInGameHandler->info().stake.GetCoin(), MyChips());
  SetStartRaiseChips(betting.startRaiseChips());
  if (m_tableGameBettingUI) m_tableGameBettingUI->UpdateCallValue(betting.callBettingChips);
}

void HoldemCanvas::BetValueClear() { betting.BetValueClear(CurrentInGameHandler->minBetValue); }

void HoldemCanvas::AddBettingValue(Decimal chips) {
  if (const Ref<TableGameBet> panel = tableGameBet()) panel->SetDefaultBettingValue(chips, true);
}

// The Brindle edition's gold tables hold a game's bets to the seat's allowance as well.
Decimal HoldemCanvas::GetMaxBetValue() {
  if (!CurrentInGameHandler || CurrentInGameHandler->GetPosIndex() < 0) return wallet();
  const Decimal chips = AvailableChips();
  const Ref<MainMenuProfile> bar = profile();
  if (!Config::BRINDLE_BUILD() || !bar || bar->houseKind != ToInt(WalletKind::Gold)) return chips;
  const Ref<HoldemPlayer> mine = CurrentInGameHandler->GetMyPlayer();
  return mine ? std::min(mine->TotalBettingLimit.totalBettingLeft, chips) : chips;
}

// The bar's buttons and its chip panel take turns; the panel may be put away again after a second.
void HoldemCanvas::BettingGroupHide(bool isShowGameBet) {
  const Ref<TableGameBettingUI> bar = m_tableGameBettingUI;
  if (!bar) return;
  if (bar->IsShowBettingUI) {
    bar->HideShowdownGroup(true);
    return;
  }
  const Ref<TableGameBet> chips = bar->tableGameBet();
  chips->BlockBetting(true);
  if (isShowGameBet && !chips->IsActivateBettingSlider()) {
    chips->ActiveBettingSlider(wallet() > betting.nextIndexNeedCallValue + betting.currentBetValue);
    Restart(m_swapRoutine, CoSwapToChipPanel());
  }
}

Routine HoldemCanvas::CoSwapToChipPanel() {
  co_await Delay(1s);
  betting.isCanBettingCancel = true;
}

void HoldemCanvas::OnClickBettingCancel() {
  const Ref<TableGameBet> chips = tableGameBet();
  if (!chips || !chips->IsActivateBettingSlider() || !betting.isCanBettingCancel) return;
  betting.isCanBettingCancel = false;
  chips->SetDefaultBettingValue(betting.startRaiseChips(), true);
}

// Reserved while others acted, and played as the turn comes. An all-in-or-fold game's turn offers only the fold and
// the all-in: there a reserved bet or raise plays the all-in button that its reserve stands over, as a press of it
// would, and so does a reserved call that takes every chip, as any call of the stack does. A call of less, or a check,
// which no button of that turn plays, is let go and the turn left to the player: it never stakes the whole stack.
// Outside the turn, as a return may find the table, nothing but a fold plays, as no press of a call or check does: the
// all-in's question would come while the table can take no all-in.
void HoldemCanvas::PlayReserved(BETSTATE reserved) {
  const Ref<TableGameBettingUI> bar = m_tableGameBettingUI;
  if (reserved != BETSTATE::DIE && reserved != BETSTATE::NO && bar && TableGameBettingUI::IsAnfGame()) {
    if (!betting.IsMyTurn(CurrentInGameHandler->PosIndex)) return;
    const bool isCallOfLess = reserved == BETSTATE::CALL && betting.callBettingChips < AvailableChips();
    if (reserved == BETSTATE::CHECK || isCallOfLess) return bar->ResetState();
    if (bar->AllInAction) bar->AllInAction();
    return;
  }
  switch (reserved) {
    case BETSTATE::DIE:
      return OnClickDie(true);
    case BETSTATE::CHECK:
      return OnClickCheck(true);
    case BETSTATE::CALL:
      return OnClickCall(true);
    default:
      return;
  }
}

// Anybody's action

void HoldemCanvas::Receive_HOLDEM_BETTING(std::shared_ptr<HOLDEM_BETTING> cmd) { Start(CoBetting(cmd)); }

// However the presentation ends, the table's queue goes on.
Routine HoldemCanvas::CoBetting(std::shared_ptr<HOLDEM_BETTING> cmd) {
  const Finally release([cmd] { cmd->IsEnd = true; });
  co_await CoBettingProcess(*cmd);
}

Routine HoldemCanvas::CoBettingProcess(HOLDEM_BETTING cmd) {
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  const int mySeat = table->PosIndex;
  if (!table->GetUser(cmd.index)) co_return;
  const bool isRoundOver = cmd.bettingType == 1;
  if (isRoundOver) {
    table->SetMyHoldemState(HoldemState::RoundEnd);
  } else if (!table->IsMyPosIndex(cmd.nextIndex)) {
    table->SetMyHoldemState(HoldemState::OtherTurn);
  }
  betting.Apply(cmd, table->info(), mySeat);
  // A bet that the player's stack cannot go past leaves no raise to offer, nor to reserve ahead of the turn.
  if (!table->IsMyPosIndex(cmd.index) && m_tableGameBettingUI && !betting.StackPassesTheCall(MyChips())) {
    m_tableGameBettingUI->SetCanRaiseOrBet(false);
    m_tableGameBettingUI->SetActiveReserveBtn(false, false);
  }
  Debug::Log("thisTurnBetValue: {} nextBettingIndex: {} currentBetValue: {}", betting.thisTurnBetValue.ToString(),
             betting.nextBettingIndex, betting.currentBetValue.ToString());
  // Any action of the player's own closes the squeeze: its gesture takes the cards, and the view would show the hand
  // at work over their backs. An all-in, and the fold or check of a turn that ran out, come only this way.
  if (table->IsMyPosIndex(cmd.index)) DeactiveSqueezeCamera(true);
  // The player's own fold: the cards beside the board keep the hand, without a chance of winning.
  if (table->IsMyPosIndex(cmd.index) && cmd.userBetState == BETSTATE::DIE && m_publicCardPanel)
    m_publicCardPanel->ResetWinRatio();
  for (int i = 0; i < std::ssize(PlayerHUDs); ++i) {
    if (i == cmd.index || !PlayerHUDs[i] || PlayerHUDs[i]->state() != PlayerHUD::HUD_STATE::BET) continue;
    PlayerHUDs[i]->SetSlideState(PlayerHUD::HUD_SLIDE_STATE::INFO);
    PlayerHUDs[i]->SetState(PlayerHUD::HUD_STATE::NONE);
  }
  ActiveTurnHUD(cmd.index, false);
  const bool isBlind = cmd.betState == BETSTATE::ONE || cmd.betState == BETSTATE::DOUBLE;
  // The acting seat's turn is over as its action is shown: while a fold is played out its box reads "Fold", and the
  // line over the board names nobody until the next seat's turn starts below.
  if (!isBlind && m_publicCardPanel) m_publicCardPanel->SetCurrentTurn("");
  if (!IsObserver() && !isBlind) {
    SetHoldemState(table->IsMyPosIndex(cmd.index) ? HoldemState::MyTurnAction : HoldemState::OtherTurnAction,
                   cmd.userBetState);
  }
  if (cmd.turn == 1 && m_publicCardPanel) m_publicCardPanel->ResetTotalBet();

  const int hand = table->info().gameIndex;
  co_await ActiveAllinCamera(cmd.index, cmd);

  // A blind holds nothing up, so its hand may be over by now. A table state of the same hand, as a return brings, may
  // have replaced the record meanwhile too: it is read afresh from here on.
  if (table->IsHandOver(hand)) co_return;
  betting.Answered();
  const Ref<MainHUD> main = HoldemMainHUD();
  if (!main || PlayerHUDs.empty() || !m_publicCardPanel) co_return;

  table->CheckFreeCount(cmd, betting.freeGameCount);
  // The fold that ran the turns out has asked to leave already.
  if (GameData::Instance()->ReserveExitGame && table->IsMyPosIndex(cmd.index) && cmd.betState == BETSTATE::DIE &&
      !table->IsLeaving()) {
    table->LeaveGame();
  }

  const User* next = table->GetUser(cmd.nextIndex);
  // While a street is being dealt its turn is not yet open: the street's end names the seat to act.
  const bool dealing = table->DealerCamera && table->DealerCamera->IsActive();
  if (main->hudState() == ALL_HUD_STATE::ALL_IN || cmd.nextIndex == -1 || isRoundOver ||
      cmd.nextIndex != betting.nextBettingIndex || !next || dealing) {
    m_publicCardPanel->SetCurrentTurn("");
  } else {
    m_publicCardPanel->SetCurrentTurn(next->userInfo ? next->userInfo->nickname : "");
    ActiveTurnHUD(cmd.nextIndex, true);
    const Ref<TableGameHUD> nextHud = HUD(cmd.nextIndex);
    if (!nextHud) co_return;
    if (!isBlind) {
      nextHud->TimerActive(0, table->roundBetTimer, false);
      if (table->IsMyPosIndex(cmd.nextIndex)) m_publicCardPanel->DoTimerActiveAction();
    }
  }
  if (const Ref<TableGameHUD> hud = HUD(cmd.index)) hud->UpdateChip(cmd.userCoin, m_isBBState, CurrentBBValue());

  const Ref<TableGameBettingUI> bar = m_tableGameBettingUI;
  if (IsObserver() || !bar) co_return;
  UpdateBettingUI();
  bar->UpdateCallCheck(betting.callBettingChips <= 0);
  bar->UpdateCallValue(betting.callBettingChips);
  const Decimal raiseValue = bar->isCheckBet ? table->minBetValue : betting.startRaiseChips();
  bar->tableGameBet()->SetDefaultBettingValue(raiseValue, false);
  if (isBlind) co_return;

  const bool myTurnNext = table->IsMyPosIndex(cmd.nextIndex);
  if (myTurnNext && !isRoundOver) {
    const bool canRaise = betting.CanRaise(table->info(), MyChips());
    bar->SetCanRaiseOrBet(canRaise);
    if (!canRaise) AddBettingValue(betting.nextIndexNeedCallValue);
  }
  if (ToInt(cmd.CardOpenType) >= 0) {
    if (const Ref<TableGameHUD> hud = HUD(cmd.index)) hud->ActiveCard({cmd.Card1, cmd.Card2}, false, false, {}, -1, -1);
  }
  if (table->Is_BettingSeat_OnlyMyUser() && cmd.betState == BETSTATE::DIE) {
    SqueezeButtonHide();
    BettingGroupHide(false);
    co_return;
  }
  if (table->IsMyPosIndex(cmd.index)) co_return;
  if (bar->State() != BETSTATE::NO) bar->CheckReserveState(betting.callBettingChips, raiseValue);
  if (!myTurnNext) co_return;
  const User* mine = MyUser();
  if ((mine && mine->betState == BETSTATE::ALLIN) || isRoundOver) co_return;
  bar->SetFoldBlock(cmd.betState == BETSTATE::CHECK);
  table->SetMyHoldemState(HoldemState::MyTurn);
  if (bar->State() == BETSTATE::NO) {
    co_await NextFrame();
    co_return;
  }
  // The turn's own checks come first: what is played is what they leave reserved.
  bar->UpdateReserveCallCheck(betting.callBettingChips, cmd.betState);
  bar->UpdateReserveBetRaise(raiseValue, cmd.betState);
  const BETSTATE reserved = bar->State();
  if ((reserved == BETSTATE::BET || reserved == BETSTATE::RAISE) && !TableGameBettingUI::IsAnfGame()) {
    if (bar->BetAction) bar->BetAction(true);
  } else {
    PlayReserved(reserved);
  }
}

// The time chip

void HoldemCanvas::Receive_TIMECHIP(const TIMECHIP& cmd) {
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  const int seat = betting.nextBettingIndex;
  const bool mine = betting.IsMyTurn(table->PosIndex);
  const User* user = table->GetUser(seat);
  Debug::Log("timechip with user : {}", user && user->userInfo ? user->userInfo->nickname : "");
  if (cmd.ok) {
    if (const Ref<TableGameHUD> hud = HUD(seat)) hud->TimerActive(cmd.time, cmd.time, true);
    if (mine) {
      TimeChipCount = cmd.count;
      if (m_tableGameBettingUI) m_tableGameBettingUI->SetTimeChip(cmd.count);
    }
    PlayTimeChipEmotion(seat);
    SoundManager::Instance()->PlayFX(SOUND_TYPE::FX_Timechip);
  } else {
    PopupManager::Instance()->ShowPopup(POPUP_TYPE::TournamentTimeChipError);
  }
  if (cmd.count < 1 && mine && m_tableGameBettingUI) m_tableGameBettingUI->DisableTimeChipButton();
}

void HoldemCanvas::PlayTimeChipEmotion(int index) {
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  const Ref<BasePlayer> seat = table->GetPlayer(index);
  if (!seat || seat->IsPlayingAnim()) return;
  if (const Ref<BasePlayer> next = table->GetPlayer(betting.nextBettingIndex)) {
    next->PlayerStartAction(GamePlayerAnimType::Table_Time_Chip_0, -1, true);
  }
}

}  // namespace quellin
