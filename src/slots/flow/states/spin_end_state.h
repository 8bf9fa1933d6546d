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
  // Closing servers stop the presentation where it is.
  void Update(float dt) override;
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
  // The stack's count, then the turn's win: five of a kind, the HUD, and one of the jackpot popup, the big-win popup
  // or the total-win text.
  virtual Routine CoUpdateWinPopup(float stackDelay);
  // The highest jackpot among the lines, with what they won; the total-win text follows unless that was all.
  virtual Routine ShowJackpotPopup(SpinResult result, std::vector<HitLines> jackpot);
  // The big, mega or ultra win popup of the turn's win type.
  virtual Routine ShowWinPopup(SpinResult result);
  // The turn's win on the HUD, which sums it into a feature's or a cascade chain's total.
  virtual Routine ShowHudUpdate(SpinResult result);
  virtual Routine ShowWinText();
  // The five-of-a-kind popup of a turn that has one.
  virtual Routine ShowWinFiveOfKind(SpinResult result);
  Routine DelayPayline();

  // Cascades: one step of a chain each. A plain or remaining cascade removes the winning cells; a reverse one keeps
  // them and removes the others, until a turn stops it.
  virtual Routine CoActionCascadeGameEnd();
  virtual Routine CoActionCascadeReverseGameEnd();
  virtual Routine CoActionCascadeRemainGameEnd();
  // Big symbols become single ones, so that only the winning cells go.
  virtual void CutCascadeBigsymbol();
  // The dissolve over each cell to remove, reel by reel; `onRemove` takes each cell away.
  virtual Routine CreateFxDissolve(std::set<GridPos> wins, Callback<void(GridPos)> onRemove);
  virtual void RemoveCascadeCell(GridPos coord, std::map<int, int>& dicRemoves);
  virtual void UpdateCascadeCell(const std::map<int, int>& dicRemoves);
  virtual Routine AddCascadeCell(std::map<int, int> dicRemoves);
  // The step's lines and the coins of their amounts.
  virtual void WinCascadeShowLine();
  Routine WinCascade(std::set<GridPos> wins);
  // A chain shows as a respin of one spin: the HUD sums its steps until it ends.
  void ShowChainOnHud();
  Routine DoRespinGame(std::set<GridPos> wins, Callback<> onComplete);
  // The last step of a reverse chain: its win, then the end of the chain.
  Routine DoCascadeReverseEnd();
  // The cells a reverse step removes: every landed one but the wins, the jackpots and the scatters.
  std::set<GridPos> RemoveCascadeReverse(const std::set<GridPos>& wins) const;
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
