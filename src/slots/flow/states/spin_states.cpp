/*
 * Takes a window through a base spin. Idle drops the last reply, the start state sets the reels
 * going and moves on at once, and the response state fetches the reply while they turn. The
 * callbacks handed over at the start stay bound to the start state, which counts landings and
 * calls for `ReelStop`. The reply and the turn cursor on the main object are shared by these
 * states: `OnReply` stores the one, and `IdleState::Enter` clears both. The event and error states
 * stand outside this round.
 */
#include "slots/flow/states/spin_states.h"

#include "app/game_master.h"
#include "core/debug.h"
#include "slots/engine/effects/symbol_fx_manager.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_scene_utils.h"
#include "slots/engine/symbols/slot_audio.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/triggers/trigger_hold.h"
#include "slots/features/triggers/trigger_main.h"
#include "slots/features/triggers/trigger_move.h"
#include "slots/features/triggers/trigger_open_reel.h"
#include "slots/features/widgets/ui_jackpot.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/flow/states/feature_states.h"
#include "slots/flow/states/spin_end_state.h"
#include "slots/hud/hud_manager.h"

namespace quellin {

// Makes a new object of each state for the window, so what a state counts during a spin is not
// shared with another window.
void AddDefaultStates(SlotMachine& machine) {
  machine.AddState(std::make_shared<IdleState>(machine));
  machine.AddState(std::make_shared<SpinStartState>(machine));
  machine.AddState(std::make_shared<SpinResponseState<SlotBetData>>(machine));
  machine.AddState(std::make_shared<ReelStopState>(machine));
  machine.AddState(std::make_shared<SpinEndState>(machine));
  machine.AddState(std::make_shared<EndState>(machine));
  machine.AddState(std::make_shared<FsStartState>(machine));
  machine.AddState(std::make_shared<FsIdleState>(machine));
  machine.AddState(std::make_shared<FsSpinStartState>(machine));
  machine.AddState(std::make_shared<FsSpinResponseState>(machine));
  machine.AddState(std::make_shared<FsReelStopState>(machine));
  machine.AddState(std::make_shared<FsSpinEndState>(machine));
  machine.AddState(std::make_shared<FsEndState>(machine));
  machine.AddState(std::make_shared<RsStartState>(machine));
  machine.AddState(std::make_shared<RsIdleState>(machine));
  machine.AddState(std::make_shared<RsSpinStartState>(machine));
  machine.AddState(std::make_shared<RsSpinResponseState>(machine));
  machine.AddState(std::make_shared<RsReelStopState>(machine));
  machine.AddState(std::make_shared<RsSpinEndState>(machine));
  machine.AddState(std::make_shared<RsEndState>(machine));
  machine.AddState(std::make_shared<MinigameStartState>(machine));
  machine.AddState(std::make_shared<MinigameEndState>(machine));
  machine.AddState(std::make_shared<EventState_MinutesJackpot>(machine));
  machine.AddState(std::make_shared<ErrorState>(machine));
}

void IdleState::Prev(Callback<> onComplete) {
  const Ref<SlotMain> main = m_machine->Main();
  // Returns without calling `onComplete`: the event state is entered in place of `Idle`.
  if (main->ChangeEventState()) return;
  // A balance that no longer covers the bet ends auto spin and says so before the player presses again.
  if (GameMaster::IsCreateInstance() && !main->IsUserCoinCheck()) GameMaster::CheckNoChips();
  if (!main->IsNextTurn(0)) main->virtualServer()->EndUpdateFreeEvent();
  onComplete();
}

void IdleState::Enter() {
  const Ref<SlotMain> main = m_machine->Main();
  // The base game's music comes back after a feature's, and plays on, not from its start, after each spin.
  const Ref<iAudio> audio = main->Resource() ? main->Resource()->Audio() : nullptr;
  if (audio && !audio->IsPlayingBGM(iAudio::BGM_BASE)) audio->PlayMusic(iAudio::BGM_BASE);
  SlotSceneUtils::OnClickSkipEffect(false, main);
  // When a further turn of the reply takes over, the reply and its cursor are still needed, so
  // nothing below may run.
  if (main->ChangeTurn(true)) return;
  // The reply is done with, and so is its cursor, even when a turn of this same window was left in it: the next
  // reply starts from its first turn.
  main->slotBetData.reset();
  main->TurnIndex = 0;
  // Comes last, so that an automatic spin starts with no old reply and the cursor at 0.
  main->Autospin();
}

void IdleState::Update(float) { m_machine->Main()->ChangeEventState(); }

void IdleState::Exit() {
  // With a current id of 400 or more, such as `Event_MinutesJackpot` or `Error`, nothing is
  // cleared here.
  if (ToInt(m_machine->GetCurrState()) < 400) m_machine->ClearGame(false);
}

void SpinStartState::Enter() {
  // A routine of the window, not bound to this state being the current one. The change of state
  // below does not wait for the reels.
  m_machine->Start(Init());
  m_machine->ChangeState(eState::SpinResponse);
}

Routine SpinStartState::Init() {
  // Set back before the reels start, since the landing callbacks of this spin add to them.
  landingCount = jackpotCount = scatterCount = 0;
  const Ref<SlotMain> main = m_machine->Main();
  main->IsSkipStop = main->IsSkipStopAction = false;
  if (const Ref<HudManager> hud = main->Hud()) hud->UpdateWin(0, eHudState::None);
  // Held reels stay, and the walking symbols step while the reels start.
  if (const Ref<TriggerHold> hold = m_machine->Trigger()->Hold) m_machine->Start(hold->Action(m_machine));
  if (const Ref<TriggerMove> move = m_machine->Trigger()->Move) m_machine->Start(move->Action(m_machine));
  if (const Ref<UIJackpot> jackpot = main->Jackpot()) jackpot->DoStartJackpot(0);
  main->Resource()->PlaySound("reel_start");
  DoSpin();
  co_await NextFrame();
}

void SpinStartState::DoSpin() {
  // Reels beyond an open-reel trigger's count stand still.
  const Ref<TriggerOpenReel> open = m_machine->Trigger()->OpenReel;
  // The reels call these back after the window has gone on to other states, so this object must
  // outlive the spin.
  m_machine->DoSpin({this, &SpinStartState::OnWaitReel}, {this, &SpinStartState::OnSymbol},
                    {this, &SpinStartState::OnLandingReel}, {this, &SpinStartState::OnEndGame},
                    open ? open->ReelCount() : m_machine->ReelCount());
}

Routine SpinStartState::OnWaitReel(Ref<Reel>, Callback<void(int)>) { co_await NextFrame(); }

// Runs for each landing reel, so `ReelStop` is asked for again by the later ones.
void SpinStartState::OnLandingReel(Ref<Reel> reel) {
  OnActionLanding(reel);
  m_machine->ChangeState(eState::ReelStop);
}

void SpinStartState::OnActionLanding(Ref<Reel> reel) {
  if (const Ref<SymbolFXManager> effects = m_machine->SymbolFX()) {
    effects->CreateLandingSymbol(reel, {this, [this] { ++landingCount; }}, {this, [this] { --landingCount; }});
  }
  scatterCount += m_machine->HasSymbol(*reel, "S");
  // Starts from the second scatter on: reels landing with 1, 0 and 1 bring the count to 2 at the
  // third, and each later reel asks for it again.
  if (scatterCount > 1) m_machine->DoStartNearMiss(reel, false, true);
  jackpotCount += m_machine->HasSymbol(*reel, "J");
  if (const Ref<UIJackpot> jackpot = m_machine->Main()->Jackpot()) jackpot->DoStartJackpot(jackpotCount);
}

void SpinStartState::OnEndGame() {
  m_machine->Main()->Resource()->StopSound("reel_start");
  m_machine->Start(CoOnEndGame());
}

Routine SpinStartState::CoOnEndGame() {
  // Each landing effect raises the count when it begins and lowers it when it ends, so the error
  // check waits until they are all over.
  co_await While([&] { return landingCount >= 1; });
  m_machine->Main()->CheckErrorChangeState();
  co_await NextFrame();
}

template <class T>
void SpinResponseState<T>::Enter() {
  m_machine->Start(Recv());
}

template <class T>
Routine SpinResponseState<T>::Recv() {
  // Lowered before the request goes out, because `OnReply` raises it.
  IsRecvData = false;
  const Ref<SlotMain> main = m_machine->Main();
  co_await main->virtualServer()->RecvBetData(main->SlotIndex(), {this, &SpinResponseState::OnReply});
  // Also ends when the window leaves this state or an error is set, so a reply that does not come
  // cannot hold the routine.
  co_await While([&] { return !IsRecvData && m_machine->GetCurrState() == eState::SpinResponse && !main->IsError; });
}

template <class T>
void SpinResponseState<T>::OnReply(T reply) {
  if (m_machine->gameType != eGameType::Normal) m_machine->ChangeMachineStrip();
  {
    // While the reels still run: a win that lengthens the balance paints its new lengths here, not as they count.
    const Ref<SlotMain> main = m_machine->Main();
    // With a last balance of 900 and a prize of 150 the count ends at 1050. If the coins shown are
    // 900 and the running result is -100, that result ends at -100 + 1050 - 900 = 50.
    const Decimal balance = reply.lastBalance + reply.totalPrize;
    main->ReadyToCountTo(balance, main->WinLoseAll.Value() + balance - main->TotalUserCoin);
  }
  if (const Ref<HudManager> hud = m_machine->Main()->Hud()) hud->UpdateProfileCoin(reply.lastBalance, reply.totalPrize);
  // The reply is moved away here, so its amounts must be read above, and `RecvSpinData` must start
  // after it is stored.
  m_machine->Main()->slotBetData = std::move(reply);
  m_machine->Start(m_machine->RecvSpinData());
  IsRecvData = true;
}

// The bodies are in this source file, so a reply type used from other files needs a line of its
// own here.
template class SpinResponseState<SlotBetData>;

void EndState::Enter() {
  if (m_machine->Overlays()) m_machine->Overlays()->ClearAll();
  // Paired with `Exit`, which makes the same call with true; both must pass the same payline flag.
  m_machine->ChangeMachine(false, _isPayline);
}

void EndState::Exit() { m_machine->ChangeMachine(true, _isPayline); }

void ErrorState::Enter() {
  m_machine->ClearGame(true);
  m_machine->Clear({this, [](IState<eState>* before) {
                      if (!before) return;
                      const eState id = before->ID();
                      // Stopping a spin-end state halts every routine of the window, so a win
                      // presentation under way cannot lead it out of `Error`.
                      if (id == eState::SpinEnd || id == eState::FsSpinEnd || id == eState::RsSpinEnd) before->Stop();
                    }});
}

void EventState::ChangeState() { m_machine->ChangeState(eState::Idle); }

void EventState_MinutesJackpot::Enter() {
  // Whatever the reward request brings, a failure included, the window goes back to `Idle`.
  m_machine->Main()->virtualServer()->RecvMinutesJackpotRewardData({this, &EventState_MinutesJackpot::ChangeState});
}

}  // namespace quellin
