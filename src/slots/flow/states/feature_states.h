#pragma once

#include "slots/flow/states/spin_end_state.h"
#include "slots/flow/states/spin_states.h"
#include "slots/popups/win_popup_event.h"

namespace quellin {

// Free spins: their turns come in the reply that started them, and play without a request. The feature ends when
// the reply holds no more turns for the window, whatever the counter says, and its win is paid then.
class FsStartState : public SlotState {
 public:
  explicit FsStartState(SlotMachine& machine) : SlotState(eState::FsStart, machine) {}
  void Enter() override;

 protected:
  Routine OnStart();

  // The symbols lit before the free spins begin.
  std::string _effectSymbolName = "S";
  int _effectSymbolCount = 3;
  bool _effectSymbolWinbox = true;
};

class FsIdleState : public SlotState {
 public:
  explicit FsIdleState(SlotMachine& machine) : SlotState(eState::FsIdle, machine) {}
  void Enter() override;
  // The previous free spin's win display goes, overlays too.
  void Exit() override;
};

class FsSpinStartState : public SpinStartState {
 public:
  explicit FsSpinStartState(SlotMachine& machine) : SpinStartState(eState::FsSpinStart, machine) {}
  FsSpinStartState(eState id, SlotMachine& machine) : SpinStartState(id, machine) {}
  void Enter() override;
  void OnLandingReel(Ref<Reel> reel) override;
  Routine CoOnEndGame() override;

 protected:
  // The states of its family: `FsSpinResponse`, `FsReelStop`, `FsSpinEnd`.
  virtual eState ResponseState() const { return eState::FsSpinResponse; }
  virtual eState StopState() const { return eState::FsReelStop; }
  virtual eState EndState() const { return eState::FsSpinEnd; }
};

class FsSpinResponseState : public SlotState {
 public:
  explicit FsSpinResponseState(SlotMachine& machine) : SlotState(eState::FsSpinResponse, machine) {}
  void Enter() override;
};

class FsReelStopState final : public SlotState {
 public:
  explicit FsReelStopState(SlotMachine& machine) : SlotState(eState::FsReelStop, machine) {}
};

class FsSpinEndState : public SpinEndState {
 public:
  explicit FsSpinEndState(SlotMachine& machine) : SpinEndState(eState::FsSpinEnd, machine) {}

 protected:
  void WinGameEnd() override;
  void LoseGameEnd() override;
  void AfterCheck() override;
};

class FsEndState : public SlotState {
 public:
  explicit FsEndState(SlotMachine& machine) : SlotState(eState::FsEnd, machine) {}
  void Enter() override;

 private:
  Routine OnEnd();
};

// Respins, played the same way from the reply.
class RsStartState : public SlotState {
 public:
  explicit RsStartState(SlotMachine& machine) : SlotState(eState::RsStart, machine) {}
  void Enter() override;

 private:
  Routine OnStart();
};

class RsIdleState : public SlotState {
 public:
  explicit RsIdleState(SlotMachine& machine) : SlotState(eState::RsIdle, machine) {}
  void Enter() override;
  // The previous respin's win display goes; held overlays stay.
  void Exit() override;

 protected:
  // The window's symbol effects, then the next respin.
  virtual Routine OnStart();
};

class RsSpinStartState final : public FsSpinStartState {
 public:
  explicit RsSpinStartState(SlotMachine& machine) : FsSpinStartState(eState::RsSpinStart, machine) {}

 protected:
  eState ResponseState() const override { return eState::RsSpinResponse; }
  eState StopState() const override { return eState::RsReelStop; }
  eState EndState() const override { return eState::RsSpinEnd; }
};

class RsSpinResponseState : public SlotState {
 public:
  explicit RsSpinResponseState(SlotMachine& machine) : SlotState(eState::RsSpinResponse, machine) {}
  void Enter() override;

 protected:
  // Applies the respin's prepared result to the reels.
  Task<> m_recv;
};

class RsReelStopState final : public SlotState {
 public:
  explicit RsReelStopState(SlotMachine& machine) : SlotState(eState::RsReelStop, machine) {}
};

class RsSpinEndState : public SpinEndState {
 public:
  explicit RsSpinEndState(SlotMachine& machine) : SpinEndState(eState::RsSpinEnd, machine) {}

 protected:
  Routine BeforeCheck() override;
  void WinGameEnd() override;
  void LoseGameEnd() override { AfterCheck(); }
  void AfterCheck() override;
};

class RsEndState : public SlotState {
 public:
  explicit RsEndState(SlotMachine& machine) : SlotState(eState::RsEnd, machine) {}
  void Enter() override;

 protected:
  // What the respins end with when they won; a machine may name another.
  eWinPopupType _resultType = eWinPopupType::RespinResult;
  bool _isResultPopup = true;

 private:
  Routine OnEnd();
};

class MinigameStartState : public SlotState {
 public:
  explicit MinigameStartState(SlotMachine& machine) : SlotState(eState::MinigameStart, machine) {}
  void Enter() override;

 private:
  Routine OnStart();
};

class MinigameEndState : public SlotState {
 public:
  explicit MinigameEndState(SlotMachine& machine) : SlotState(eState::MinigameEnd, machine) {}
  void Enter() override;
};

}  // namespace quellin
