/*
 * Plays free spins and respins as loops of states on one window, and minigames as a short start
 * and end pair, with turns taken from the reply that the scene root holds. A start state sets the
 * feature's flag and counts from the previous turn, then idle, spin start, response, reel stop and
 * spin end follow each other until idle finds no turn for this window. The counters do not decide
 * when that happens. The end state then moves to another window or settles the balance, so the
 * flags and counts must be set before the first idle.
 */
#include "slots/flow/states/feature_states.h"

#include "core/debug.h"
#include "slots/engine/effects/machine_fx_manager.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_scene_utils.h"
#include "slots/engine/symbols/slot_audio.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/minigames/minigame_manager.h"
#include "slots/hud/hud_manager.h"
#include "slots/popups/win_popup_manager.h"

namespace quellin {
namespace {

// Whether the reply still holds a turn for this very window.
bool HasTurnHere(SlotMachine& machine) {
  // A missing turn and a turn whose reelIdx names another window both give false, and the idle
  // states end their feature on either.
  const SpinResult* turn = machine.Main()->GetTurn();
  return turn && turn->reelIdx == machine.sid;
}

// The feature-change sweep over the whole screen, with the menu icons hidden meanwhile; nothing when the machine has
// none.
Routine ChangeFeatureEffect(Ref<SlotMachine> machine, Callback<void(float)> onDestroy) {
  if (const Ref<ScreenFXManager> screen = machine->Main()->Resource()->screenFXManager()) {
    co_await screen->DoEvent(eFXType::ChangeFeature, true, {}, std::move(onDestroy), {});
  }
}

// Missing resources or audio make this do nothing, so the states carry on without music.
void PlayMusic(SlotMachine& machine, std::string_view key) {
  const Ref<SlotResources> resources = machine.Main()->Resource();
  if (const Ref<iAudio> audio = resources ? resources->Audio() : nullptr) audio->PlayMusic(key);
}

// Pays what the reply won in all and goes back to the base game.
void ReturnToBase(SlotMachine& machine, int sid) {
  const Ref<SlotMain> main = machine.Main();
  // The amounts come from the reply, not from the HUD's running total, and are applied before the
  // window changes. With no reply held, the balance is left alone and the change still happens.
  if (main->slotBetData) main->UpdateUserInfo(main->slotBetData->lastBalance, main->slotBetData->totalPrize, false);
  main->ChangeFeature(sid, eState::Idle, false);
}

}  // namespace

void FsStartState::Enter() {
  m_machine->IsFreespin = true;
  // The trigger is the turn before the current one. Its featureCount fills both counters, so an
  // award of 10 starts as 10 of 10. Without a trigger both are 0, yet the spins still play if the
  // reply has turns for this window.
  const SpinResult* trigger = m_machine->Main()->PrevTurn();
  m_machine->FreespinCount = m_machine->FreespinCountMax = trigger ? trigger->featureCount : 0;
  m_machine->Start(OnStart());
}

Routine FsStartState::OnStart() {
  Debug::Log("#### FREESPIN START");
  co_await m_machine->ShowChangeFeatureSymbolEffect(_effectSymbolName, _effectSymbolCount, _effectSymbolWinbox);
  co_await ChangeFeatureEffect(m_machine, {this, &FsStartState::OnScreenEvent});
  if (const Ref<WinPopupManager> popups = m_machine->Main()->WinPopup()) {
    co_await popups->ShowPopup(eWinPopupType::Freespin, 0, WinPopupEventValue(Decimal(m_machine->FreespinCount)));
  }
  OnComplete(true);
}

// With false, only the music and HUD are set and the machine stays in its present state, so the
// caller has to move it on.
void FsStartState::OnComplete(bool isChangeState) {
  PlayMusic(*m_machine, "bgm_freespin");
  if (const Ref<HudManager> hud = m_machine->Main()->Hud()) {
    hud->SetUI(eHudState::Freespin, false);
    hud->UpdateRemainFreespinCount(m_machine->FreespinCount, m_machine->FreespinCountMax);
  }
  if (isChangeState) m_machine->ChangeState(eState::FsIdle);
}

void FsIdleState::Enter() {
  SlotSceneUtils::OnClickSkipEffect(false, m_machine->Main());
  // This comes before the turn check: when ChangeTurn returns true, the state neither starts a
  // spin nor ends the feature. The other order would end the feature as soon as the next turn
  // named another window.
  if (m_machine->Main()->ChangeTurn(false)) return;
  if (!HasTurnHere(*m_machine)) return m_machine->ChangeState(eState::FsEnd);
  m_machine->Start(OnStart());
}

Routine FsIdleState::OnStart() {
  // A cascade chain within a free spin shows its own layout; the free spins take theirs back.
  if (const Ref<HudManager> hud = m_machine->Main()->Hud()) hud->SetUI(eHudState::Freespin, false);
  m_machine->ChangeState(eState::FsSpinStart);
  // The state has already changed by now. This wait is the body's only suspension, and without one
  // it would not be a coroutine.
  co_await NextFrame();
}

void FsIdleState::Exit() { m_machine->ClearGame(true); }

void FsSpinStartState::Enter() {
  // The three follow-up states come from virtual methods, so respins reuse this whole class by
  // overriding those alone.
  m_machine->Start(Init());
  m_machine->ChangeState(ResponseState());
}

void FsSpinStartState::OnLandingReel(Ref<Reel> reel) {
  OnActionLanding(reel);
  m_machine->ChangeState(StopState());
}

Routine FsSpinStartState::CoOnEndGame() {
  // Holds the end state back while landingCount is above zero, so the results are not judged
  // before the landings are through.
  co_await While([&] { return landingCount > 0; });
  m_machine->ChangeState(EndState());
}

void FsSpinResponseState::Enter() {
  // The spin is counted off before its result is applied, so the first of 10 shows 9 of 10 while
  // it runs. The floor keeps the count at 0 when the reply has more turns than were announced.
  m_machine->FreespinCount = std::max(m_machine->FreespinCount - 1, 0);
  if (const Ref<HudManager> hud = m_machine->Main()->Hud()) {
    hud->UpdateRemainFreespinCount(m_machine->FreespinCount, m_machine->FreespinCountMax);
  }
  m_machine->Start(m_machine->RecvSpinData());
}

// The balance is set once, when the feature ends.
void FsSpinEndState::WinGameEnd() { PresentWins({this, &FsSpinEndState::AfterCheck}); }

void FsSpinEndState::LoseGameEnd() {
  // Outside the normal game type, a round without a win clears the per-cell dissolve counts and
  // the respin flag, so neither carries over into the next free spin.
  if (m_machine->gameType != eGameType::Normal) {
    m_machine->foreachCells([](Cell& cell) { cell.info.DissolveCount = 0; });
    m_machine->IsRespin = false;
  }
  AfterCheck();
}

FsSpinEndState::FsSpinEndState(SlotMachine& machine) : SpinEndState(eState::FsSpinEnd, machine) {
  // Of the code in this class, only this callback leads back to FsIdle, so a machine that replaces
  // addInfo must keep OnEnd. The payline routine starts first and its display lasts until FsIdle
  // exits and clears the game.
  addInfo.OnEnd = {this, [this] {
                     m_machine->StartRoutinePayline(DelayPayline());
                     m_machine->ChangeState(eState::FsIdle);
                   }};
}

// Wins and losses both come through here, so a losing spin can award more free spins too.
void FsSpinEndState::AfterCheck() { m_machine->Start(m_machine->AddFreespin(addInfo)); }

void FsEndState::Enter() {
  m_machine->IsFreespin = false;
  m_machine->Start(ShowResultPopup());
}

void FsEndState::Exit() {
  if (const Ref<HudManager> hud = m_machine->Main()->Hud()) hud->SetUI(eHudState::Normal, false);
}

Routine FsEndState::ShowResultPopup() {
  const Ref<SlotMain> main = m_machine->Main();
  if (const Ref<WinPopupManager> popups = main->WinPopup()) {
    const Ref<HudManager> hud = main->Hud();
    // The popup shows the HUD's total, or 0 without a HUD, while the balance is later settled from
    // the reply.
    const Decimal total = hud ? hud->GetFeatureTotalWin(eHudState::None) : Decimal(0);
    co_await popups->ShowPopup(eWinPopupType::FreespinResult, 0,
                               WinPopupEventValue(m_machine->FreespinCountMax, total, 1));
  }
  if (_isScreenFX) co_await ChangeFeatureEffect(m_machine, {this, &FsEndState::OnScreenEvent});
  OnComplete();
}

void FsEndState::OnComplete() {
  Debug::Log("FREESPIN END");
  const Ref<SlotMain> main = m_machine->Main();
  const int next = main->NextTurnIndex();
  // Index 0 is the base game, and a turn for this same window cannot be entered from its own end
  // state, so both fall through to the payout. Another window is entered without paying here.
  if (next != 0 && next != m_machine->sid) {
    // Integer division drops the last digit: window 23 gives 2, then 200, then state 201, the same
    // as window 20.
    return main->ChangeFeature(next, static_cast<eState>(next / 10 * 100 + 1), false);
  }
  ReturnToBase(*m_machine, 0);
}

void RsStartState::Enter() {
  m_machine->IsRespin = true;
  const SpinResult* trigger = m_machine->Main()->PrevTurn();
  m_machine->RespinCount = m_machine->RespinCountMax = trigger ? trigger->featureCount : 0;
  m_machine->Start(OnStart());
}

Routine RsStartState::OnStart() {
  Debug::Log("#### RESPIN START");
  const Ref<SlotMain> main = m_machine->Main();
  if (const Ref<HudManager> hud = main->Hud()) hud->SetUI(eHudState::Respin, false);
  if (const Ref<WinPopupManager> popups = main->WinPopup()) {
    co_await popups->ShowPopup(eWinPopupType::Respin, 0.5f, std::nullopt);
  }
  // A machine's override of OnEvent is waited for in full, so RsIdle cannot begin during its
  // intro.
  co_await OnEvent();
  OnComplete();
  co_await NextFrame();
}

Routine RsStartState::OnEvent() { co_await NextFrame(); }

void RsStartState::OnComplete() {
  // A trigger that names no respins still has its turns in the reply: they play, and the feature ends and pays.
  if (m_machine->RespinCount < 1) Debug::LogWarning("RespinCount Error.");
  PlayMusic(*m_machine, "bgm_freespin");
  m_machine->ChangeState(eState::RsIdle);
}

void RsIdleState::Exit() { m_machine->ClearGame(false); }

void RsIdleState::Enter() {
  SlotSceneUtils::OnClickSkipEffect(false, m_machine->Main());
  // As with free spins, a true result means that this state does nothing further, so it must be
  // asked before the turn check.
  if (m_machine->Main()->ChangeRespinStrip()) return;
  if (!HasTurnHere(*m_machine)) return m_machine->ChangeState(eState::RsEnd);
  m_machine->Start(OnStart());
}

Routine RsIdleState::OnStart() {
  co_await m_machine->SymbolEffect();
  m_machine->ChangeState(eState::RsSpinStart);
  co_await NextFrame();
}

void RsSpinResponseState::Enter() {
  m_machine->RespinCount = std::max(m_machine->RespinCount - 1, 0);
  // The task is kept in the member as well as started, which lets a derived state refer to the
  // same one.
  m_recv = m_machine->RecvSpinData();
  m_machine->Start(m_recv);
}

Routine RsSpinEndState::BeforeCheck() {
  co_await SpinEndState::BeforeCheck();
  const Ref<SlotMain> main = m_machine->Main();
  // Both conditions are needed: the turn must carry a count and the next turn must be a respin.
  // The remaining count is replaced while the maximum grows: 1 of 3 with a new award of 3 becomes
  // 3 of 6.
  if (const SpinResult* turn = main->GetTurn(); turn && turn->featureCount != 0 && main->IsNextTurnRespin()) {
    m_machine->IsRespin = true;
    m_machine->RespinCount = turn->featureCount;
    m_machine->RespinCountMax += turn->featureCount;
  }
}

void RsSpinEndState::WinGameEnd() {
  PresentWins({this, [this] {
                 m_machine->StartRoutinePayline(DelayPayline());
                 AfterCheck();
               }});
}

void RsSpinEndState::AfterCheck() { m_machine->ChangeState(eState::RsIdle); }

void RsEndState::Enter() {
  m_machine->IsRespin = false;
  m_machine->Start(CoRespinEnd());
}

void RsEndState::Exit() {
  if (const Ref<HudManager> hud = m_machine->Main()->Hud()) {
    // Relies on the two fields that CoRespinEnd fills before it changes window. Any further turn
    // selects the free-spin layout, whatever its window.
    hud->SetUI(_turn != 0 || _lastFreepinSID != -1 ? eHudState::Freespin : eHudState::Normal, false);
  }
}

Routine RsEndState::CoRespinEnd() {
  Debug::Log("RESPIN END");
  const Ref<SlotMain> main = m_machine->Main();
  // Cleared first because the branch below leaves before GetSID runs. The marker is -1, since 0 is
  // a window index.
  _lastFreepinSID = -1;
  // A pending turn takes precedence over free spins waiting to resume, and each branch returns so
  // that the payout below cannot run as well.
  if (!CheckTurn()) {
    main->ChangeFeature(_turn, static_cast<eState>(_turn / 10 * 100 + 1), false);
    co_await NextFrame();
    co_return;
  }
  _lastFreepinSID = GetSID();
  if (_lastFreepinSID != -1) {
    // Resuming in FsIdle by default skips FsStart, which would reset the free-spin counts from the
    // previous turn and show the award popup again.
    main->ChangeFeature(_lastFreepinSID, NextFreeSpin(), false);
    co_await NextFrame();
    co_return;
  }
  const Ref<HudManager> hud = main->Hud();
  const Decimal total = hud ? hud->GetFeatureTotalWin(eHudState::None) : Decimal(0);
  Debug::Log("Respin Result : {}", total);
  const Ref<WinPopupManager> popups = main->WinPopup();
  // With popups turned off, a half-second pause stands in. With them on and a total of 0, the
  // feature ends with neither popup nor pause.
  if (!_isPopup) {
    co_await Delay(0.5s);
  } else if (total.Sign() > 0 && popups) {
    co_await popups->ShowPopup(_respinResult, 0, WinPopupEventValue(total, 1));
  }
  OnComplete();
  co_await NextFrame();
}

bool RsEndState::CheckTurn() {
  _turn = m_machine->Main()->NextTurnIndex();
  // A turn left for this very window has nowhere else to go: the feature ends.
  if (_turn == m_machine->sid) _turn = 0;
  return _turn == 0;
}

int RsEndState::GetSID() {
  const int sid = m_machine->Main()->LastFreespinSID();
  // A free-spin index equal to this window is treated as none, so the feature does not try to
  // resume into itself.
  return sid == m_machine->sid ? -1 : sid;
}

void RsEndState::OnComplete() { ReturnToBase(*m_machine, _turn); }

void MinigameStartState::Enter() {
  SlotSceneUtils::OnClickSkipEffect(false, m_machine->Main());
  m_machine->Start(OnStart());
}

Routine MinigameStartState::OnStart() {
  m_machine->ClearGame(false);
  co_await m_machine->ShowChangeFeatureSymbolEffect("S", 3, true);
  const SpinResult* turn = m_machine->Main()->PrevTurn();
  const Ref<MinigameManager> minigames = m_machine->Main()->Resource()->minigameManager();
  // Anything missing goes straight to the end state, as the callback that normally leads there
  // would not be set up. Otherwise just the first entry of the list is loaded.
  if (!turn || !turn->miniGame || turn->miniGame->empty() || !minigames) {
    m_machine->ChangeState(eState::MinigameEnd);
    co_return;
  }
  const SlotMiniGame& first = turn->miniGame->front();
  m_machine->Start(minigames->LoadMinigame(first.idx, first.stopIdx,
                                           {this, [this] { m_machine->ChangeState(eState::MinigameEnd); }}));
}

void MinigameEndState::Enter() {
  // A cascade chain that led to the minigame is settled here, its HUD back to the base game's.
  if (m_machine->gameType == eGameType::Cascade || m_machine->gameType == eGameType::Cascade_Reverse) {
    const Ref<SlotMain> main = m_machine->Main();
    if (const Ref<HudManager> hud = main->Hud()) {
      // The total is read before the HUD layout is switched. A total of 0 leaves the balance
      // untouched, but the layout is still restored.
      const Decimal total = hud->GetFeatureTotalWin(eHudState::None);
      if (total.Sign() > 0 && main->slotBetData) main->UpdateUserInfo(main->slotBetData->lastBalance, total, true);
      hud->SetUI(eHudState::Normal, false);
    }
  }
  m_machine->ChangeState(eState::Idle);
}

}  // namespace quellin
