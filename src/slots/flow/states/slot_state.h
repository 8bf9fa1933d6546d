#pragma once

#include "engine/base/enum.h"
#include "engine/base/ref.h"
#include "slots/flow/states/state_machine.h"

namespace quellin {

class SlotMachine;

// The states of a reel window. The numbers are reckoned with: a window of id `sid` starts in (sid / 10) * 100 and
// continues a feature in that plus 1, and ids below 400 are the spin and feature states.
NAMED_ENUM(eState, None = -1, Idle = 0, SpinStart = 1, SpinResponse = 2, ReelStop = 3, SpinEnd = 4, End = 5,
           FsStart = 100, FsIdle = 101, FsSpinStart = 102, FsSpinResponse = 103, FsReelStop = 104, FsSpinEnd = 105,
           FsEnd = 106, RsStart = 200, RsIdle = 201, RsSpinStart = 202, RsSpinResponse = 203, RsReelStop = 204,
           RsSpinEnd = 205, RsEnd = 206, MinigameStart = 300, MinigameEnd = 301, Event_MinutesJackpot = 400,
           Error = 1000);

// The base of every state of a reel window. A derived state replaces `Prev`, `Enter`, `Update` and `Exit`.
class SlotState : public IState<eState> {
 public:
  SlotState(eState id, SlotMachine& machine);

  void Prev(Callback<> onComplete) override { onComplete(); }
  void Enter() override {}
  void Update(float) override {}
  void Exit() override {}
  // Stops every routine of the reel window, not only this state's.
  void Stop() final;

 protected:
  Ref<SlotMachine> m_machine;
};

}  // namespace quellin
