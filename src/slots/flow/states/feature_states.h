#pragma once

#include "slots/engine/window/slot_machine.h"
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
  // The trigger lit, the change of scene, the award popup, then `OnComplete(true)`.
  virtual Routine OnStart();
  // The change-of-scene effect has been made; it lasts `time` seconds.
  virtual void OnScreenEvent(float /*time*/) {}
  // The free-spin music and HUD; then `FsIdle` when asked.
  virtual void OnComplete(bool isChangeState);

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

 protected:
  // The HUD in its free-spin layout, then the next free spin.
  virtual Routine OnStart();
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
  explicit FsSpinEndState(SlotMachine& machine);

 protected:
  void WinGameEnd() override;
  void LoseGameEnd() override;
  void AfterCheck() override;

  // How a free spin that awards more is shown; a machine sets it in its constructor.
  AddFreespinInfo addInfo;
};

class FsEndState : public SlotState {
 public:
  explicit FsEndState(SlotMachine& machine) : SlotState(eState::FsEnd, machine) {}
  FsEndState(SlotMachine& machine, bool isScreenFX) : SlotState(eState::FsEnd, machine), _isScreenFX(isScreenFX) {}
  void Enter() override;
  // The HUD back to the base game's layout.
  void Exit() override;

 protected:
  // The feature's result popup, the change of scene, then `OnComplete`.
  virtual Routine ShowResultPopup();
  virtual void OnScreenEvent(float /*time*/) {}
  // Pays the feature and leaves it, for the window of the next turn or the base game.
  virtual void OnComplete();

  // Whether the change-of-scene effect follows the result popup.
  bool _isScreenFX = true;
};

// Respins, played the same way from the reply.
class RsStartState : public SlotState {
 public:
  explicit RsStartState(SlotMachine& machine) : SlotState(eState::RsStart, machine) {}
  void Enter() override;

 protected:
  // The respin popup and HUD, the machine's intro, then `OnComplete`.
  virtual Routine OnStart();
  // The machine's own intro; one frame by default.
  virtual Routine OnEvent();
  // The respin music, then `RsIdle`.
  virtual void OnComplete();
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
  // The HUD in the layout of what follows: free spins, or the base game.
  void Exit() override;

 protected:
  // Where the feature goes: the window of a further turn, free spins still running, or the base game, paid.
  virtual Routine CoRespinEnd();
  // The state that free spins resume in.
  virtual eState NextFreeSpin() { return eState::FsIdle; }
  // Keeps the window of the turn that follows in `_turn`; true when none follows.
  virtual bool CheckTurn();
  // The free-spin window still running, or -1.
  virtual int GetSID();
  // Pays the feature and returns to `_turn` in `Idle`.
  virtual void OnComplete();

  bool _isPopup = true;
  int _turn = 0;
  int _lastFreepinSID = 0;
  // What the respins end with when they won; a machine may name another.
  eWinPopupType _respinResult = eWinPopupType::RespinResult;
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
