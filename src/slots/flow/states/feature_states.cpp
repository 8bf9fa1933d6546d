#include "slots/flow/states/feature_states.h"

#include "core/debug.h"
#include "engine/base/not_yet.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_scene_utils.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/minigames/minigame_manager.h"
#include "slots/hud/hud_manager.h"
#include "slots/popups/win_popup_manager.h"

namespace quellin {
namespace {

// Whether the reply still holds a turn for this very window.
bool HasTurnHere(SlotMachine& machine) {
  const SpinResult* turn = machine.Main()->GetTurn();
  return turn && turn->reelIdx == machine.sid;
}

// Where a feature goes when it ends: the window of a pending turn in its idle state, or the base game, paid.
void LeaveFeature(SlotMachine& machine) {
  const Ref<SlotMain> main = machine.Main();
  const int next = main->NextTurnIndex();
  if (next != 0 && next != machine.sid) {
    return main->ChangeFeature(next, static_cast<eState>(next / 10 * 100 + 1), false);
  }
  if (const int freeSpins = main->LastFreespinSID(); freeSpins != -1 && freeSpins != machine.sid) {
    return main->ChangeFeature(freeSpins, eState::FsIdle, false);
  }
  if (main->slotBetData) main->UpdateUserInfo(main->slotBetData->lastBalance, main->slotBetData->totalPrize, false);
  main->ChangeFeature(0, eState::Idle, false);
}

}  // namespace

void FsStartState::Enter() {
  m_machine->IsFreespin = true;
  const SpinResult* trigger = m_machine->Main()->PrevTurn();
  m_machine->FreespinCount = m_machine->FreespinCountMax = trigger ? trigger->featureCount : 0;
  m_machine->Start(OnStart());
}

Routine FsStartState::OnStart() {
  Debug::Log("#### FREESPIN START");
  co_await m_machine->ShowChangeFeatureSymbolEffect(_effectSymbolName, _effectSymbolCount, _effectSymbolWinbox);
  const Ref<SlotMain> main = m_machine->Main();
  if (const Ref<HudManager> hud = main->Hud()) {
    hud->SetUI(eHudState::Freespin, false);
    hud->UpdateRemainFreespinCount(m_machine->FreespinCount, m_machine->FreespinCountMax);
  }
  if (const Ref<WinPopupManager> popups = main->WinPopup()) {
    co_await popups->ShowPopup(eWinPopupType::Freespin, 0, WinPopupEventValue(Decimal(m_machine->FreespinCount)));
  }
  m_machine->Main()->Resource()->PlaySound("bgm_freespin");
  m_machine->ChangeState(eState::FsIdle);
}

void FsIdleState::Enter() {
  SlotSceneUtils::OnClickSkipEffect(false, m_machine->Main());
  if (m_machine->Main()->ChangeTurn(false)) return;
  if (!HasTurnHere(*m_machine)) return m_machine->ChangeState(eState::FsEnd);
  m_machine->ChangeState(eState::FsSpinStart);
}

void FsIdleState::Exit() { m_machine->ClearGame(true); }

void FsSpinStartState::Enter() {
  m_machine->Start(Init());
  m_machine->ChangeState(ResponseState());
}

void FsSpinStartState::OnLandingReel(Ref<Reel> reel) {
  OnActionLanding(reel);
  m_machine->ChangeState(StopState());
}

Routine FsSpinStartState::CoOnEndGame() {
  while (landingCount > 0) co_await NextFrame();
  m_machine->ChangeState(EndState());
}

void FsSpinResponseState::Enter() {
  m_machine->FreespinCount = std::max(m_machine->FreespinCount - 1, 0);
  if (const Ref<HudManager> hud = m_machine->Main()->Hud()) {
    hud->UpdateRemainFreespinCount(m_machine->FreespinCount, m_machine->FreespinCountMax);
  }
  m_machine->Start(m_machine->RecvSpinData());
}

// The balance is set once, when the feature ends.
void FsSpinEndState::WinGameEnd() { PresentWins({this, &FsSpinEndState::AfterCheck}); }

void FsSpinEndState::LoseGameEnd() {
  if (m_machine->gameType != eGameType::Normal) {
    m_machine->foreachCells([](Cell& cell) { cell.info.DissolveCount = 0; });
    m_machine->IsRespin = false;
  }
  AfterCheck();
}

void FsSpinEndState::AfterCheck() {
  AddFreespinInfo info;
  info.OnEnd = {this, [this] { m_machine->ChangeState(eState::FsIdle); }};
  m_machine->Start(m_machine->AddFreespin(std::move(info)));
}

void FsEndState::Enter() {
  m_machine->IsFreespin = false;
  Debug::Log("FREESPIN END");
  m_machine->Start(OnEnd());
}

Routine FsEndState::OnEnd() {
  const Ref<SlotMain> main = m_machine->Main();
  const Ref<HudManager> hud = main->Hud();
  if (const Ref<WinPopupManager> popups = main->WinPopup()) {
    const Decimal total = hud ? hud->GetFeatureTotalWin(eHudState::Freespin) : Decimal(0);
    co_await popups->ShowPopup(eWinPopupType::FreespinResult, 0,
                               WinPopupEventValue(m_machine->FreespinCountMax, total, 1));
  }
  if (hud) hud->SetUI(eHudState::Normal, false);
  LeaveFeature(*m_machine);
}

void RsStartState::Enter() {
  m_machine->IsRespin = true;
  const SpinResult* trigger = m_machine->Main()->PrevTurn();
  m_machine->RespinCount = m_machine->RespinCountMax = trigger ? trigger->featureCount : 0;
  Debug::Log("#### RESPIN START");
  m_machine->Start(OnStart());
}

Routine RsStartState::OnStart() {
  const Ref<SlotMain> main = m_machine->Main();
  if (const Ref<HudManager> hud = main->Hud()) hud->SetUI(eHudState::Respin, false);
  if (const Ref<WinPopupManager> popups = main->WinPopup()) {
    co_await popups->ShowPopup(eWinPopupType::Respin, 0.5f, std::nullopt);
  }
  m_machine->ChangeState(eState::RsIdle);
}

void RsIdleState::Exit() { m_machine->ClearGame(false); }

void RsIdleState::Enter() {
  SlotSceneUtils::OnClickSkipEffect(false, m_machine->Main());
  if (m_machine->Main()->ChangeRespinStrip()) return;
  if (!HasTurnHere(*m_machine)) return m_machine->ChangeState(eState::RsEnd);
  m_machine->Start(OnStart());
}

Routine RsIdleState::OnStart() {
  co_await m_machine->SymbolEffect();
  m_machine->ChangeState(eState::RsSpinStart);
}

void RsSpinResponseState::Enter() {
  m_machine->RespinCount = std::max(m_machine->RespinCount - 1, 0);
  m_recv = m_machine->RecvSpinData();
  m_machine->Start(m_recv);
}

Routine RsSpinEndState::BeforeCheck() {
  co_await SpinEndState::BeforeCheck();
  const Ref<SlotMain> main = m_machine->Main();
  if (const SpinResult* turn = main->GetTurn(); turn && turn->featureCount != 0 && main->IsNextTurnRespin()) {
    m_machine->IsRespin = true;
    m_machine->RespinCount = turn->featureCount;
    m_machine->RespinCountMax += turn->featureCount;
  }
}

void RsSpinEndState::WinGameEnd() { PresentWins({this, &RsSpinEndState::AfterCheck}); }

void RsSpinEndState::AfterCheck() { m_machine->ChangeState(eState::RsIdle); }

void RsEndState::Enter() {
  m_machine->IsRespin = false;
  Debug::Log("RESPIN END");
  m_machine->Start(OnEnd());
}

Routine RsEndState::OnEnd() {
  const Ref<SlotMain> main = m_machine->Main();
  const Ref<HudManager> hud = main->Hud();
  const Decimal total = hud ? hud->GetFeatureTotalWin(eHudState::Respin) : Decimal(0);
  if (const Ref<WinPopupManager> popups = main->WinPopup(); popups && _isResultPopup && total.Sign() > 0) {
    co_await popups->ShowPopup(_resultType, 0, WinPopupEventValue(total, 1));
  }
  if (hud) hud->SetUI(main->LastFreespinSID() != -1 ? eHudState::Freespin : eHudState::Normal, false);
  LeaveFeature(*m_machine);
}

void MinigameStartState::Enter() {
  SlotSceneUtils::OnClickSkipEffect(false, m_machine->Main());
  m_machine->Start(OnStart());
}

Routine MinigameStartState::OnStart() {
  m_machine->ClearGame(false);
  co_await m_machine->ShowChangeFeatureSymbolEffect("S", 3, true);
  const SpinResult* turn = m_machine->Main()->PrevTurn();
  const Ref<MinigameManager> minigames = m_machine->Main()->Resource()->minigameManager();
  if (!turn || !turn->miniGame || turn->miniGame->empty() || !minigames) {
    m_machine->ChangeState(eState::MinigameEnd);
    co_return;
  }
  const SlotMiniGame& first = turn->miniGame->front();
  m_machine->Start(minigames->LoadMinigame(first.idx, first.stopIdx,
                                           {this, [this] { m_machine->ChangeState(eState::MinigameEnd); }}));
}

void MinigameEndState::Enter() { m_machine->ChangeState(eState::Idle); }

}  // namespace quellin
