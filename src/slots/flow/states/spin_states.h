#pragma once

#include <set>

#include "slots/engine/reels/reel.h"
#include "slots/flow/states/slot_state.h"
#include "slots/rules/slot_routes.h"

namespace quellin {

class SlotMain;

// Registers the engine's 24 states on the window, in the order of their ids' road.
void AddDefaultStates(SlotMachine& machine);

// Waits for the player; switches to the window of the reply's next turn, or spins again on auto spin.
class IdleState : public SlotState {
 public:
  explicit IdleState(SlotMachine& machine) : SlotState(eState::Idle, machine) {}
  void Prev(Callback<> onComplete) override;
  void Enter() override;
  void Update(float dt) override;
  void Exit() override;
};

// Starts the reels and moves on to the request at once. It keeps hearing from its reels after that.
class SpinStartState : public SlotState {
 public:
  explicit SpinStartState(SlotMachine& machine) : SlotState(eState::SpinStart, machine) {}
  SpinStartState(eState id, SlotMachine& machine) : SlotState(id, machine) {}

  void Enter() override;

  virtual void DoSpin();
  virtual Routine OnWaitReel(Ref<Reel> reel, Callback<void(int)> onResult);
  virtual void OnSymbol(const SpinSymbolInfo& /*info*/) {}
  virtual void OnLandingReel(Ref<Reel> reel);
  virtual void OnActionLanding(Ref<Reel> reel);
  virtual void OnEndGame();
  virtual Routine CoOnEndGame();

 protected:
  Routine Init();

  int scatterCount = 0;
  int landingCount = 0;
  int jackpotCount = 0;
};

// Asks the result source for the reply and gives the reels their stops.
template <class T>
class SpinResponseState : public SlotState {
 public:
  explicit SpinResponseState(SlotMachine& machine) : SlotState(eState::SpinResponse, machine) {}
  void Enter() override;

  bool IsRecvData = false;

 private:
  Routine Recv();
  void OnReply(T reply);
};

class ReelStopState final : public SlotState {
 public:
  explicit ReelStopState(SlotMachine& machine) : SlotState(eState::ReelStop, machine) {}
};

// The window is not the current one: it is hidden.
class EndState : public SlotState {
 public:
  explicit EndState(SlotMachine& machine) : SlotState(eState::End, machine) {}
  void Enter() override;
  void Exit() override;

  bool _isPayline = true;
};

// Stops the window for good after a failure; the result source's popup takes the player out.
class ErrorState final : public SlotState {
 public:
  explicit ErrorState(SlotMachine& machine) : SlotState(eState::Error, machine) {}
  void Enter() override;
};

class EventState : public SlotState {
 public:
  EventState(eState id, SlotMachine& machine) : SlotState(id, machine) {}
  // Back to `Idle`.
  void ChangeState();
};

class EventState_MinutesJackpot final : public EventState {
 public:
  explicit EventState_MinutesJackpot(SlotMachine& machine) : EventState(eState::Event_MinutesJackpot, machine) {}
  void Enter() override;
};

extern template class SpinResponseState<SlotBetData>;

}  // namespace quellin
