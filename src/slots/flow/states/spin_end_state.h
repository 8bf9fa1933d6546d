#pragma once

#include <map>
#include <set>

#include "slots/flow/states/slot_state.h"
#include "slots/rules/slot_protocol.h"

namespace quellin {

class Cell;

// A win box drawn over a whole big symbol; one per big symbol however many of its cells won.
struct WinboxBig {
  Ref<Cell> cell;
  std::string key;

  bool operator<(const WinboxBig& other) const;
};

// Presents the turn that has landed: its wins, the balance after a base spin, and the step that follows. A cascade
// window plays each further turn of the reply as a cascade step within this state.
class SpinEndState : public SlotState {
 public:
  explicit SpinEndState(SlotMachine& machine) : SlotState(eState::SpinEnd, machine) {}
  SpinEndState(eState id, SlotMachine& machine) : SlotState(id, machine) {}

  void Enter() override;
  // Moves the turn cursor on.
  void Exit() override;

 protected:
  Routine CoGameEnd();
  virtual Routine FirstCheck();
  virtual Routine CheckFake();
  virtual Routine BeforeCheck();
  virtual void WinGameEnd();
  // Dims the losing symbols and presents the wins by the window's kind of game; a plain game then calls `onEnd`.
  void PresentWins(Callback<> onEnd);
  virtual void LoseGameEnd();
  virtual void UpdateUserInfo();
  virtual void AfterCheck();
  virtual Routine CoActionGameEnd(Callback<> onComplete);
  Routine DelayAllPayline();
  // Lights the winning symbols; reports the longest effect.
  void ActionWinbox(const std::set<GridPos>& winCoord, Callback<void(float)> onEffect);
  // Opens the win popups of the turn and shows its win on the HUD.
  virtual Routine CoUpdateWinPopup(float stackDelay);
  // What the HUD's win counter shows for the turn: its prize, or in a cascade what the chain has won so far.
  Decimal ShownWin() const;
  virtual Routine ShowWinText();
  // The five-of-a-kind popup of a turn that has one.
  virtual Routine ShowWinFiveOfKind(SpinResult result);
  Routine DelayPayline();

  // Cascades.
  virtual Routine CoActionCascadeGameEnd();
  Routine WinCascade(std::set<GridPos> wins);
  // The step's lines and the coins of their amounts.
  virtual void WinCascadeShowLine();
  Routine DoRespinGame(std::set<GridPos> wins, Callback<> onComplete);
  Routine CreateFxDissolve(std::set<GridPos> wins, std::map<int, int>* removes);
  void UpdateCascadeCell(const std::map<int, int>& removes);
  Routine AddCascadeCell(std::map<int, int> removes);
  Routine Reposition();

  bool _isDissolveDelay = true;
  bool _isCascadeReposition = false;
  float _waitAddcascadeReposition = 0;
  bool isShowAllPayline = false;
  // Cells whose symbols play their win animation, cells with a plain win box, and big win boxes, of the display
  // shown last.
  std::set<Ref<Cell>> symbols;
  std::set<Ref<Cell>> boxs;
  std::set<WinboxBig> bigBoxs;
};

}  // namespace quellin
