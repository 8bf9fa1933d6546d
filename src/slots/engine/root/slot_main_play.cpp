/*
 * Turns the player's presses into spins, stops and bonus tickets, and keeps the balance, the
 * running result and the warnings in step with them. `SetUIAction` hands the HUD its callbacks;
 * spin, stop and automatic presses then meet in `OnClickSpinButton`, where the current window's
 * state decides what a press means. A stake, its return after a failure and a win pass through
 * `UpdateUserInfo`, which sends the difference to the running result and the loss-limit record
 * before the HUD reports the new balance into `TotalUserCoin`. `IsError` carries a failed bet from
 * `DoSpinError` to the code that ends the spin, and the windows' `IsAutoSpin` flags decide whether
 * `Autospin` presses again.
 */
#include <algorithm>

#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "core/time/time_manager.h"
#include "data/json/slot_data_table.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/text/markup.h"
#include "slots/engine/division/slot_division_manager.h"
#include "slots/engine/events/slot_event_action.h"
#include "slots/engine/reels/cell.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_scene_utils.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_bet_text.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/popups/ui_popup_manager.h"
#include "slots/features/triggers/trigger_hold.h"
#include "slots/features/triggers/trigger_main.h"
#include "slots/features/widgets/ui_jackpot.h"
#include "slots/features/widgets/ui_stack_progress.h"
#include "slots/flow/states/spin_states.h"
#include "slots/hud/hud_manager.h"
#include "slots/popups/win_popup_manager.h"
#include "ui/popups/popup_manager.h"
#include "wallet/limits/player_gold_status_info.h"

// The player's play: spins, automatic spins, bets, the balance, failures and the warnings about them.

namespace quellin {

// Without a HUD nothing is bound. With one, `m_resource` is used untested, so it must be set
// before this is called.
void SlotMain::SetUIAction(bool isState) {
  const Ref<HudManager> hud = Hud();
  if (!hud) return;
  m_resource->ShowHud();
  hud->SetUI(eHudState::Normal, false);
  hud->SetRotateHud();
  if (isState) {
    // The window is looked up at each query, so the HUD follows `curMachine` when a feature
    // switches windows; with no window it reads `Idle`.
    hud->SetStateCheck({this, [this] { return curMachine ? curMachine->GetCurrState() : eState::Idle; }});
  }
  hud->SetSpinAction({this, [this](bool isAuto, Callback<> onError) { SetUISpin(isAuto, std::move(onError)); }},
                     {this, [this](bool isNormal) { SetUIStop(isNormal); }});
  hud->SetUserInfo({this, &SlotMain::SetUIUserInfo});
  hud->SetWinCoin();
  hud->StartMinutesJackpot();
  hud->SetBet({this, [this](bool isBet, int level, Decimal money) { SetUIBetUpdate(isBet, level, money); }},
              {this, &SlotMain::SetUIPaytable});
}

void SlotMain::SetUISpin(bool isAuto, Callback<> onError) {
  if (!curMachine) return;
  // A plain press ends automatic spins, those that wait out a feature among them.
  if (isAuto) {
    // Just the current window is flagged, while ending automatic spins clears the flag in every
    // window.
    curMachine->IsAutoSpin = true;
  } else {
    EndAutoSpin();
  }
  if (!_onAutoError) _onAutoError = std::move(onError);
  ActionSpinButton(true);
}

void SlotMain::SetUIUserInfo(Decimal userCoin) { TotalUserCoin = userCoin; }

void SlotMain::ActionSpinButton(bool /*isSpin*/) { OnClickSpinButton(); }

// The press is sorted in a fixed order: no connection or a stopped window ignores it, a window
// outside `Idle` takes it as a stop, and an idle one plays a ticket or a paid spin.
void SlotMain::OnClickSpinButton() {
  if (!curMachine || !m_isConnect) return;
  // Set before the checks below, so even a refused press uses up the slot-point offer that
  // `OnCanNotJoinClosed` would make.
  isOncePopupExchangeSlotPoint = true;
  // A window that a failure stopped plays no more: a press takes no stake and no ticket.
  if (curMachine->IsStopped()) return;
  if (curMachine->GetCurrState() != eState::Idle) {
    const Ref<Reel> first = curMachine->getReel(0);
    // The snap needs a first reel that accepts stops and both skip flags clear. It sets both
    // flags, so further presses do nothing while either remains set.
    if (first && first->IsReciveStop() && !IsSkipStop && !IsSkipStopAction) {
      IsSkipStop = IsSkipStopAction = true;
      curMachine->DoSnap();
    }
    return;
  }
  IsError = false;
  if (const Ref<TriggerHold> hold = curMachine->Trigger()->Hold) hold->Clear();
  if (const Ref<HudManager> hud = Hud()) hud->CloseMinutesJackpotPopup();
  const eFreeEvent ticket = virtualServer()->UpdateFreeEvent();
  if (IsBonusTicket(ticket)) {
    Start(BonusSpin());
    return;
  }
  // Reset before the ticket test, so that `CurrentStake` reports nothing taken for a ticket spin.
  m_taken = 0;
  if (ticket != eFreeEvent::Normal) {
    Debug::Log("### Auto Ticket");
  } else {
    // The loss limit is tested before the balance, and either refusal returns before anything is
    // taken or the state changes.
    if (IsLossLimitOver() || !IsUserCoinCheck()) return;
    m_taken = TotalBet();
    // The stake goes in as a negative prize: a bet of 50 on a balance of 1000 makes 950 and a
    // difference of -50.
    UpdateUserInfo(TotalUserCoin, -TotalBet(), false);
  }
  // Comes last, so that `m_taken` is already right for whatever the new state asks of
  // `CurrentStake`.
  curMachine->ChangeState(eState::SpinStart);
}

// Runs over several frames and holds its own reference to the window, so a change of `curMachine`
// during the wait does not redirect it.
Routine SlotMain::BonusSpin() {
  const Ref<SlotMachine> machine = curMachine;
  machine->ChangeState(eState::SpinResponse);
  // A failure that stops the window forgets its states, this one among them.
  const Ref<SpinResponseState<SlotBetData>> response =
      dynamic_cast<SpinResponseState<SlotBetData>*>(machine->GetSlotState(eState::SpinResponse));
  // The reels never spin here: when nothing is played, they forget their stops and the window rests again.
  const auto rest = [machine] {
    for (const Ref<Reel>& reel : machine->Reels()) reel->ClearStopStrips();
    machine->ChangeState(eState::Idle);
  };
  while (response && !response->IsRecvData) {
    // A window that a failure stopped stays as it is.
    if (machine->IsStopped()) co_return;
    if (IsError) {
      rest();
      co_return;
    }
    co_await NextFrame();
    // The state may vanish during the frame. Leaving here matters, because falling out of the loop
    // would go on to play a turn without a reply.
    if (!response) co_return;
  }
  // The cursor moves on before `GetTurn` reads it; the turn's `reelIdx` then names the window that
  // plays the free spins.
  ++TurnIndex;
  if (const SpinResult* turn = GetTurn()) {
    ChangeFeature(turn->reelIdx, eState::FsStart, false);
    co_return;
  }
  // A bonus reply without the turns of its free spins has nothing to play; the balance is the reply's.
  Debug::LogError("a bonus reply without the turns of its free spins");
  if (slotBetData) UpdateUserInfo(slotBetData->lastBalance, slotBetData->totalPrize, false);
  rest();
}

// A ticket or a turn still to play in the current reply needs no cover. Otherwise the balance must
// reach the bet, and an equal amount is enough: 50 covers a bet of 50.
bool SlotMain::IsUserCoinCheck() {
  if (virtualServer()->CurFreeEvent() != eFreeEvent::Normal || IsNextTurn(0) || TotalBet() <= TotalUserCoin) {
    return true;
  }
  // The refill serves a later press; this one is still refused.
  if (virtualServer()->TestCoin()) TotalUserCoin = VirtualServer::kStandAloneBalance;
  StopAutoSpin();
  ShowCanNotJoinPopup();
  return false;
}

// Without a game master or its record there is no limit, and the spin goes ahead.
bool SlotMain::IsLossLimitOver() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master || !master->playerGoldStatusInfo) return false;
  if (!master->playerGoldStatusInfo->IsLimitOverCoin(true, kSlotWalletKind)) return false;
  StopAutoSpin();
  return true;
}

// `lastBalance` excludes `totalPrize`. With 950 shown, a reply of 950 and a prize of 200 gives a
// difference of 200: the running result rises by 200, the loss record gets -200 and the balance
// becomes 1150.
void SlotMain::UpdateUserInfo(Decimal lastBalance, Decimal totalPrize, bool isMinigameResult) {
  // Taken first, because the HUD call at the end may change `TotalUserCoin` and with it the
  // difference.
  const Decimal delta = lastBalance + totalPrize - TotalUserCoin;
  const Ref<HudManager> hud = Hud();
  // Stakes and refunds arrive with a prize of zero or less and skip this. A win outside a minigame
  // still makes the call, but with an amount of 0.
  if (hud && totalPrize.Sign() > 0) hud->CheckStartMinutesJackpot(isMinigameResult ? totalPrize : Decimal(0));
  // On a split screen the machines keep one result together.
  if (const Ref<SlotDivisionManager> division = SlotDivisionManager::Instance()) {
    division->WinLoseAll.SetValue(division->WinLoseAll.Value() + delta);
  } else {
    WinLoseAll.SetValue(WinLoseAll.Value() + delta);
  }
  // The loss-limit record counts a loss as positive; a machine plays in slot points, whatever coin the lobby shows.
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting(); master && master->playerGoldStatusInfo) {
    master->playerGoldStatusInfo->UpdateGoldStatus(-delta, kSlotWalletKind);
  }
  // The HUD counts the balance and tells it back through `SetUIUserInfo`.
  if (hud) return hud->UpdateUserInfo(lastBalance, totalPrize);
  SetUIUserInfo(lastBalance + totalPrize);
}

// Does nothing when no window spins automatically, so the failure paths call it without testing
// first. The HUD's handler runs before the flags are cleared.
void SlotMain::StopAutoSpin() {
  if (!IsAutoSpinOn()) return;
  _onAutoError();
  EndAutoSpin();
}

bool SlotMain::IsAutoSpinOn() {
  const auto spinsOnItsOwn = [](const Ref<SlotMachine>& window) { return window && window->IsAutoSpin; };
  // The current window is tested on its own as well, so its flag counts even if it is not in the
  // `Machines()` list.
  return (curMachine && curMachine->IsAutoSpin) || std::ranges::any_of(Machines(), spinsOnItsOwn);
}

void SlotMain::EndAutoSpin() {
  for (const Ref<SlotMachine>& window : Machines()) {
    if (window) window->IsAutoSpin = false;
  }
  if (curMachine) curMachine->IsAutoSpin = false;
}

// Uses the same press as the player, so the loss limit and the balance are checked again for every
// paid spin. The window must be in `Idle` by now, or the press would count as a stop.
void SlotMain::Autospin() {
  if (!curMachine || !curMachine->IsAutoSpin) return;
  if (const Ref<HudManager> hud = Hud(); hud && !hud->IsRemainAutospinCount()) {
    curMachine->IsAutoSpin = false;
    return;
  }
  ActionSpinButton(true);
}

// Plays when the catalogue row has a ticket selected with an index above 5: 6 plays, 5 does not.
// The bet buttons stay off meanwhile, and come back on a call that finds no such ticket and has
// `isPlay` false.
void SlotMain::AutoBonusSpin(bool isPlay) {
  const SlotData_Property* row = slotDataProperty();
  if (row && row->ticket.Value() && row->ticketIndex.Value() > 5) {
    _isAutoBonusSpin = true;
    if (const Ref<HudManager> hud = Hud()) hud->SetHudBetButtonActive(false);
    OnClickSpinButton();
    return;
  }
  _isAutoBonusSpin = false;
  if (const Ref<HudManager> hud = Hud(); hud && !isPlay) hud->SetHudBetButtonActive(true);
}

eWinPopupType SlotMain::GetJackpotPopupType(eJackpotType type) const {
  if (type == eJackpotType::Normal) {
    if (const SpinResult* turn = GetTurn()) {
      // Relies on the enumerators rising with the tier: lines with Mini and Major leave Major.
      // With no turn or no jackpot line the type stays Normal and the switch gives `None`.
      for (const HitLines& line : turn->hitlines) type = std::max(type, line.jackpotType);
    }
  }
  switch (type) {
    case eJackpotType::Mini:
      return eWinPopupType::JackpotMini;
    case eJackpotType::Minor:
      return eWinPopupType::JackpotMinor;
    case eJackpotType::Major:
      return eWinPopupType::JackpotMajor;
    case eJackpotType::Grand:
      return eWinPopupType::JackpotGrand;
    default:
      return eWinPopupType::None;
  }
}

// Clears the current window alone and does not call the HUD's handler, unlike `StopAutoSpin`.
void SlotMain::AutospinComplete() {
  if (curMachine) curMachine->IsAutoSpin = false;
}

void SlotMain::DoSpinError(Decimal lastBalance) {
  for (const Ref<Reel>& reel : curMachine->Reels()) {
    // The stop strips must be set before the snap, which lands the reels on them.
    reel->SetErrorStopStrips();
    reel->DoSnap();
  }
  // The stake comes back: the balance, the running result and the loss-limit record all forget it.
  UpdateUserInfo(lastBalance, 0, false);
  if (const Ref<HudManager> hud = Hud()) hud->UpdateWin(0, eHudState::None);
  StopAutoSpin();
  // Read by `BonusSpin` and `CheckErrorChangeState`; the next press that finds the window in
  // `Idle` clears it.
  IsError = true;
}

ISlotServerHost::Stake SlotMain::CurrentStake() const {
  // Uses the index found earlier, since this const method cannot look it up; without the table,
  // the index or the row, the bay is 0.
  const SlotData_Property* row =
      SlotData_Table::IsLoaded() && m_slotIndex ? SlotData_Table::Instance()->GetProperty(*m_slotIndex) : nullptr;
  return {.betLevel = BetLevel,
          .lineBet = LineBet,
          .betMoney = BetMoney,
          .balance = TotalUserCoin,
          .taken = m_taken,
          .bay = row ? row->multiIndex : 0};
}

void SlotMain::EnterErrorState() {
  if (curMachine) curMachine->ChangeState(eState::Error);
}

// Tries the scene's own popup first, then the application's, and last the log, where `toLobby` has
// no effect. An empty text is looked up by code: 7 reads `ERROR_SLOT_NETWORK_7`.
void SlotMain::ShowSlotError(int code, std::string text, bool toLobby) {
  SlotEventAction::Instance()->ExecuteEventAction(SlotEventAction_Mark::Of(
      code == 1 ? SlotEventAction_Mark::eType::Maintenance : SlotEventAction_Mark::eType::Error));
  if (text.empty()) text = Lang::GET_UI(fmt::format("ERROR_SLOT_NETWORK_{}", code));
  const Ref<UIPopupManager> popups = m_resource ? m_resource->PopupManager() : nullptr;
  const Callback<> toHome(this, [toLobby] {
    if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting(); toLobby && master) master->SceneToHome();
  });
  if (const auto popup = popups ? popups->OpenPopup(eUIPopupType::Error, toHome).As<UIPopupWarningMsg>() : nullptr) {
    return popup->SetText(text);
  }
  if (!PopupManager::IsCreateInstance()) return Debug::LogWarning("slot error {}: {}", code, text);
  PopupManager::Delegate onClose;
  if (toLobby && GameMaster::IsCreateInstance()) onClose = {this, [] { GameMaster::Instance()->SceneToHome(); }};
  PopupManager::Instance()->ShowPopupMsg(text, onClose);
}

void SlotMain::OnConfigurationChanged(Decimal lastBalance) {
  // Set directly instead of through `UpdateUserInfo`, so the new balance counts neither as a win
  // nor as a loss.
  TotalUserCoin = lastBalance;
  UpdateMachine();
}

// After a failed bet the `SpinEnd` state is skipped: its window work is called directly and the
// window goes straight to `Idle`.
void SlotMain::CheckErrorChangeState() {
  if (!IsError) return curMachine->ChangeState(eState::SpinEnd);
  curMachine->DoSpinEnd();
  curMachine->ChangeState(eState::Idle);
}

// States leave in the order they were queued. `Idle` stands for an empty queue, which is why
// `ChangeEventState` tests for that before calling.
eState SlotMain::TakeEventState() {
  if (_eventState.empty()) return eState::Idle;
  const eState state = _eventState.front();
  _eventState.pop_front();
  return state;
}

bool SlotMain::ChangeEventState() {
  if (_eventState.empty()) return false;
  curMachine->ChangeState(TakeEventState());
  return true;
}

void SlotMain::SetUIStop(bool isNormal) {
  if (IsStop) {
    // Cleared before the skip, so one pending stop skips the effect once.
    IsStop = false;
    SlotSceneUtils::OnClickSkipEffect(true, this);
  }
  if (isNormal) EndAutoSpin();
  ActionSpinButton(false);
}

void SlotMain::SetUIBetUpdate(bool isBet, int betLevel, Decimal betMoney) {
  // The new bet is stored before the jackpot, the stacks and the listeners are told, so those that
  // read it back get the new values.
  BetLevel = betLevel;
  BetMoney = betMoney;
  if (m_jackpot) {
    m_jackpot->UpdateDefaultJackpotText(betMoney);
    m_jackpot->UpdateJackpot();
  }
  for (const Ref<UIStackProgress>& stack : m_stacks) {
    if (stack) stack->UpdateStackBetLevel(betLevel);
  }
  OnUpdateBetMoney();
  if (isBet) ShowBetWarningPopup();
  // Values on the symbols that follow the bet.
  if (curMachine) {
    curMachine->foreachCells([](Cell& cell) {
      if (const Ref<SlotSymbol> symbol = cell.ChildSymbol()) {
        if (const Ref<SymbolBetText> value = symbol->GetBetText().As<SymbolBetText>()) {
          value->UpdateBetText(symbol->m_symbol_name);
        }
      }
    });
  }
}

void SlotMain::ShowBetWarningPopup() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master) return;
  if (lastCheckTime > DateTime::UtcNow()) return;
  if (TotalUserCoin.Sign() <= 0) return ShowCanNotJoinPopup();
  const Ref<UIPopupManager> popups = m_resource ? m_resource->PopupManager() : nullptr;
  // The share is in percent, and the test above keeps the divisor positive. On a balance of 1000,
  // a bet of 250 gives 25 and closes an open warning, while 300 gives 30 and raises one.
  if (TotalBet() / TotalUserCoin * 100 < 30) {
    // The keys step through the bet list one bet at a time: a warning raised on the way no longer holds.
    const Ref<UI_Popup> warning = popups ? popups->GetPopup(ToInt(eUIPopupType::CheckBox)) : nullptr;
    if (warning && warning->IsOpen()) warning->ClosePopup();
    return;
  }
  const Ref<UIPopupCheckBox> popup = popups ? popups->OpenPopup(eUIPopupType::CheckBox).As<UIPopupCheckBox>() : nullptr;
  if (!popup) return;
  // The player's name is escaped so that markup characters in it show as text.
  popup->SetText(FormatText(Lang::GET_UI("POPUP_CHECK_SLOTBET_WARNING_DESC"), EscapeMarkup(master->GetPlayerName())));
  popup->OnCheck = {this, [this](bool isChecked) {
                      if (isChecked) {
                        // The next local midnight, in UTC.
                        const DateTime now = DateTime::Now();
                        // At 21:30 local time this adds two and a half hours to the current UTC
                        // time. UTC is what the test at the top of `ShowBetWarningPopup` compares
                        // with.
                        const DateTime until = DateTime::UtcNow() + (now.Date().AddDays(1) - now);
                        PlayerPrefs::SetString(PlayerPrefs::Key::CheckShowSlotBetWarning,
                                               Format("yyyy/MM/dd HH:mm", until));
                      }
                      // Runs for an unticked box too: the stored time is read again, and if it is
                      // missing or past, the next bet change can warn again.
                      SetBetWarningTime();
                    }};
}

// A missing or unreadable entry counts as now, which holds no warning back.
void SlotMain::SetBetWarningTime() {
  if (!GameMaster::IsCreateInstance()) return;
  const std::optional<DateTime> stored =
      DateTime::TryParse(PlayerPrefs::GetString(PlayerPrefs::Key::CheckShowSlotBetWarning));
  lastCheckTime = stored ? *stored : DateTime::UtcNow();
}

void SlotMain::SetPlayWarningPopup(bool isSet) {
  if (!GameMaster::IsCreateInstance()) return;
  const bool debug = Config::BUILD() == Config::Build::DEBUG;
  if (!debug && !Config::DOZODUR_BUILD()) return;
  // Keeps a repeated call from adding the hourly action twice, or from removing one that was not
  // added.
  if (isSet == m_playWarning) return;
  m_playWarning = isSet;
  if (isSet) {
    TimeManager::Instance()->ActionSafeAdd(TimeActionType::Every_Hour_ForTableGame, {this, &SlotMain::OnPlayTime});
  } else if (TimeManager::IsCreateInstance()) {
    TimeManager::Instance()->ActionRemove(TimeActionType::Every_Hour_ForTableGame, {this, &SlotMain::OnPlayTime});
  }
}

void SlotMain::OnPlayTime(int hours) {
  // At least 1, so the remainder below cannot divide by zero. With 3, automatic spins end at hours
  // 3, 6 and 9; the first comparison keeps hour 0 out, whose remainder is also 0.
  const int every = std::max(static_cast<int>(GameMaster::Instance()->WarningTimeHour), 1);
  if (hours >= every && hours % every == 0) StopAutoSpin();
}

void SlotMain::ShowCanNotJoinPopup() {
  if (isPopupCanNotJoin) return;
  SlotEventAction::Instance()->ExecuteEventAction(SlotEventAction_Mark::Of(SlotEventAction_Mark::eType::CanNotPlay));
  const Ref<UIPopupManager> popups = m_resource ? m_resource->PopupManager() : nullptr;
  if (const Ref<UIPopupWarningMsg> popup =
          popups ? popups->OpenPopup(eUIPopupType::WarningMsg, {this, &SlotMain::OnCanNotJoinClosed})
                       .As<UIPopupWarningMsg>()
                 : nullptr) {
    // Set once a popup has really opened, since its closing is what clears the flag; a scene
    // without popups would otherwise stay blocked.
    isPopupCanNotJoin = true;
    popup->SetText(Lang::GET_UI("POPUP_CAN_NOT_JOIN_SLOT"));
    return;
  }
  // A scene without its popups says it in the log.
  Debug::LogWarning("the balance does not cover the bet");
}

void SlotMain::OnCanNotJoinClosed() {
  isPopupCanNotJoin = false;
  // Slot points are offered once a scene, and never once the player has pressed spin.
  if (isOncePopupExchangeSlotPoint || !PopupManager::IsCreateInstance()) return;
  // Set before the popup is requested, so the offer is spent even if none opens.
  isOncePopupExchangeSlotPoint = true;
  if (const Ref<PopupBase> offer = PopupManager::Instance()->ShowPopup(POPUP_TYPE::ExchangeSlotPoint)) {
    offer->Object()->SetAsFirstSibling();
  }
}

}  // namespace quellin
