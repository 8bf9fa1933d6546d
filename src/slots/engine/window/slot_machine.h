#pragma once

#include <vector>

#include "slots/engine/window/slot_machine_window.h"

namespace quellin {

class BigSymbolReel;
class DisplayWinLineCoins;
class DisplayWinLines;
class MachineFXManager;
class OverlayManager;
class SymbolDepthManager;
class SlotMain;
class SlotUI_PaylineText;
class SlotUI_WinText;
class SymbolFXManager;
class SlotMemoryPool;
class SlotSymbol;
class TriggerMain;
class UIStackProgress;
class UISymbolPattern;
struct SlotEventAction_IdleSymbol;
class CancelToken;

// What the free-spin spin end asks of `AddFreespin`. Free spins won during free spins are counted only on a machine
// that turns `isUpdate` on: on the others a free spin's `featureCount` is not a retrigger.
struct AddFreespinInfo {
  bool isUpdate = false;
  bool isSymbolEffect = true;
  bool isPopup = true;
  std::string symbolName = "S";
  int symbolCount = 3;
  Callback<> OnStart;
  Callback<> OnEnd;
};

// A reel window: one set of reels with everything drawn on and around them, run by its states. A machine has a
// base window and may have free-spin (sid 10-19) and respin (20-29) windows; one is current at a time.
class SlotMachine : public SlotMachineWindow {
 public:
  void Describe(Fields& fields) override;

  virtual Task<> InitMachine(Ref<SlotMain> main);
  virtual void SubInitMachine();
  void ResetPosition(float x, float y) { Object()->SetLocalPosition({x, y, 0}); }
  void ClearReels() { reels.clear(); }

  Ref<Reel> getReel(int rid) const;
  template <class T>
  Ref<T> getReel(int rid) const {
    return getReel(rid).As<T>();
  }
  Ref<Cell> getCell(CellCoord coord) const;
  // An overlay at the cell or over its big symbol first, then the reel's own.
  Ref<SlotSymbol> getSymbol(CellCoord coord) const;
  Ref<Cell> getParentCell(CellCoord coord) const;
  bool convertSymbol(CellCoord coord, const std::string& symbolName, const std::string& txt);
  // Every cell of the active reels; with `bFindAll` only those of the result rows.
  void foreachCells(FunctionRef<void(Cell&)> callback, bool bFindAll = false) const;
  void foreachChildCells(CellCoord coord, FunctionRef<void(Cell&)> callback) const;
  // Result cells of the reel whose symbol's name contains the text.
  int HasSymbol(const Reel& reel, std::string_view symbolName) const;
  int CheckSymbolCount(std::string_view symbolName) const;
  int GetReelSpinCount(int index) const { return index < std::ssize(_spinCount) ? _spinCount[index] : 0; }

  void ClearGame(bool isClearOverlay);
  void SetSymbolColor(bool isActive);
  void StartRoutineGameEnd(Routine routine) { Restart(coGameEnd, std::move(routine)); }
  void StartRoutineAllPayline(Routine routine) { Restart(coAllPayline, std::move(routine)); }
  void StartRoutinePayline(Routine routine) { Restart(coPayline, std::move(routine)); }
  void DestroySymbolObject(Ref<SlotMemoryPool> pool, Ref<SlotSymbol> symbol);
  void ActiveWindowObjects(bool isActive);
  // Shows or hides the window; shown with `isPayline`, its caption tells its lines or ways.
  void ChangeMachine(bool isActive, bool isPayline);
  void SetPaylineText(const std::string& txt);
  Routine AddFreespin(AddFreespinInfo info);
  // Lights the symbols that start a feature when at least `symbolCheckCount` show, and dims the others.
  Routine ShowChangeFeatureSymbolEffect(std::string symbolName, int symbolCheckCount, bool symbolWinbox);
  // Back to the plain window: no win display, every symbol in its colour.
  Routine SymbolEffect();

  // The win display; each does nothing (and answers 0 or false) when the window lacks its widget.
  float ShowDisplayWinText(Decimal win, int multiplier);
  void HideDisplayWinText();
  void ShowDisplayLineWinText(int line, Decimal win);
  void HideDisplayLineWinText();
  bool ShowLine(int line, bool reverse, bool isAll, bool isShowBlack);
  void HideLine(int line);
  void HideLineAll();
  void ShowLineCoin(const HitLines& hitline, int multiplier, Callback<> onDestroy = {});
  void HideLineCoin();
  void ShowBlackWinPanel();
  void HideBlackWinPanel();
  Ref<SymbolFXManager> SymbolFX() const { return m_symbolFX; }
  Ref<MachineFXManager> MachineFX() const { return _machineFX; }
  Ref<DisplayWinLines> WinLines() const { return m_displayWinLines; }
  Ref<DisplayWinLineCoins> LineCoins() const { return m_displayWinLineCoins; }
  Ref<SlotUI_WinText> WinText() const { return m_uiWinText; }
  // The big-symbol support of the window, added when first asked for.
  Ref<BigSymbolReel> BigSymbols();
  // The window's trigger hub, made when first asked for; it finds the triggers below the window then.
  Ref<TriggerMain> Trigger();

  // Spin control.
  void InitSpinCount(bool isRid);
  void SetReelSpinCount(bool isNow, bool isRid);
  void SetReelSpinCountOverlay();
  void DoHole(int rid);
  void DoSpin(Callback<Routine(Ref<Reel>, Callback<void(int)>)> onWaitReel,
              Callback<void(const SpinSymbolInfo&)> onSymbol, Callback<void(Ref<Reel>)> onLandingReel,
              Callback<> onStopedAll, int reelCount);
  void DoSnap();
  void DoStartNearMiss(Ref<Reel> reel, bool isForce, bool isRid);
  bool IsStopToMachine() const;
  bool IsPlayToMachine() const;
  // Gives the reels the stops of the current turn; checked already when it came.
  Task<> RecvSpinData();
  Task<> MakeServerStrips(bool isNormal);
  void MakeFakeStrips();
  void DoSpinEnd();
  void ChangeMachineStrip();

  Ref<SlotMain> Main() const { return m_slotMain; }
  // The pool of the window's effects.
  Ref<SlotMemoryPool> Pool();
  const std::vector<Ref<Reel>>& Reels() const { return reels; }
  int ReelCount() const { return static_cast<int>(reels.size()); }
  Ref<OverlayManager> Overlays() const { return m_overlayManager; }
  // The window's states are gone after a failure: it no longer plays.
  bool IsStopped() const { return !GetSlotState(eState::Idle); }

  bool IsAutoSpin = false;
  bool IsFreespin = false;
  int FreespinCount = 0;
  int FreespinCountMax = 0;
  bool IsRespin = false;
  int RespinCount = 0;
  int RespinCountMax = 0;
  SymbolStrips server_landing_strips;
  SymbolStrips end_strips;
  SymbolStrips fake_landing_strips;
  std::vector<Ref<SceneObject>> windowObjects;
  Ref<SlotUI_PaylineText> paylines;
  Ref<UIStackProgress> uiStack;
  Ref<UISymbolPattern> uiSymbolPattern;
  int sid = 0;
  int _prevReelIdx = 0;

 private:
  void OnDestroy() override;
  // While the window rests, the landed symbols of the event's name play their win effect.
  Task<> OnSlotEventActionIdleSymbol(SlotEventAction_IdleSymbol event, CancelToken token);

  // The reaction of one spin to its reels' reports; fresh for every `DoSpin`.
  struct SpinCount {
    int landing = 0;
    int stop = 0;
    bool delayed = false;
  };

  Ref<SlotMain> m_slotMain;
  Ref<OverlayManager> m_overlayManager;
  Ref<SymbolDepthManager> m_symbolDepth;
  Ref<SymbolFXManager> m_symbolFX;
  Ref<MachineFXManager> _machineFX;
  Ref<DisplayWinLineCoins> m_displayWinLineCoins;
  Ref<DisplayWinLines> m_displayWinLines;
  Ref<SlotUI_WinText> m_uiWinText;
  Ref<TriggerMain> m_trigger;
  Routine coGameEnd;
  Routine coAllPayline;
  Routine coPayline;
  std::vector<Ref<Reel>> reels;
  std::vector<int> _spinCount;
  std::vector<int> _fastSpinCount;
  bool _isRid = true;
};

}  // namespace quellin
