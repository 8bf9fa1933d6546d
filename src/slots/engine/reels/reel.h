#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/animation/tween.h"
#include "slots/engine/reels/reel_window.h"

namespace quellin {

class SlotMachine;
class SlotSymbol;
class SymbolManager;

using SymbolStrip = std::vector<std::string>;   // bottom to top
using SymbolStrips = std::vector<SymbolStrip>;  // one per reel

// Speeds, counts and bounces of a reel, set on its object.
struct ReelSetting {
  int maxSpinCount = 2;  // screens to go once the result is there; the reel lands when the count drops below 1
  int maxNearMissCount = 15;
  float maxSpinSpeed = 80;  // hundreds of units a second
  float accelerateSpeed = 0;
  float decelerateSpeed = 0;
  std::optional<Ease> start_tween_type_up = Ease::OutSine;
  std::optional<Ease> start_tween_type_dn = Ease::InExpo;
  std::optional<Ease> end_tween_type_up;
  std::optional<Ease> end_tween_type_dn = Ease::OutBack;
  float start_tween_height = 70;
  float end_tween_height = 100;
  float start_tween_delay = 0;  // seconds per reel index
  float start_tween_begin_timer = 0.3f;
  float start_tween_end_timer = 0.1f;
  float end_tween_type_begin_timer = 0;
  float end_tween_type_end_timer = 0.4f;
  int fastMaxSpinCount = 3;
  float fastMaxSpinSpeed = 80;
  float fast_start_tween_begin_timer = 0;
  float fast_start_tween_end_timer = 0;
  float fast_end_tween_type_begin_timer = 0;
  float fast_end_tween_type_end_timer = 0.5f;
  std::optional<Ease> cascade_tween_type = Ease::OutBounce;
  float cascade_speed = 0.8f;
  float cascade_delay = 0.1f;
  float fast_cascade_speed = 0.5f;
  float fast_cascade_delay = 0.05f;

  RECORD_FIELDS(maxSpinCount, maxNearMissCount, maxSpinSpeed, accelerateSpeed, decelerateSpeed, start_tween_type_up,
                start_tween_type_dn, end_tween_type_up, end_tween_type_dn, start_tween_height, end_tween_height,
                start_tween_delay, start_tween_begin_timer, start_tween_end_timer, end_tween_type_begin_timer,
                end_tween_type_end_timer, fastMaxSpinCount, fastMaxSpinSpeed, fast_start_tween_begin_timer,
                fast_start_tween_end_timer, fast_end_tween_type_begin_timer, fast_end_tween_type_end_timer,
                cascade_tween_type, cascade_speed, cascade_delay, fast_cascade_speed, fast_cascade_delay)
};

// The settings of one spin, for the slot's speed.
struct ReelSettingValue {
  float maxSpeed = 0;
  int maxCount = 0;
  int maxNearmissCount = 0;
  float accelerateSpeed = 0;
  float decelerateSpeed = 0;
  float startTweenDelay = 0;
  std::optional<Ease> startTypeUp, startTypeDown;
  float startHeight = 0;
  float startBeginTime = 0, startFinishTime = 0;
  std::optional<Ease> endTypeUp, endTypeDown;
  float endHeight = 0;
  float endBeginTime = 0, endFinishTime = 0;
  std::optional<Ease> cascadeType;
  float cascadeSpeed = 0, cascadeDelay = 0;
};

class Reel;

// A symbol that a spin makes: one passing by, or one that lands.
struct SpinSymbolInfo {
  bool isSpin = false;
  CellCoord coord;
  Ref<SlotSymbol> symbol;
};

// What a spin reports, and the strips it may scroll instead of the reel's own: per screen, per reel.
struct ReelSpinCallbacks {
  Callback<> onStart;
  // A routine that the reel runs to its end before it lands; it may choose the first cell the landing starts at.
  Callback<Routine(Callback<void(int)>)> onWait;
  Callback<void(const SpinSymbolInfo&)> onSymbol;
  Callback<void(Ref<Reel>)> onLanding;
  Callback<> onStop;
  // The result came while the reel, which starts late, was waiting for it.
  Callback<> onDelay;
  std::shared_ptr<const std::vector<SymbolStrips>> spinStrips;
};

// One column of a machine: symbols scroll over its cells, stop on the result and are replaced. The kinds differ in
// how they spin.
class Reel : public ReelWindow {
 public:
  NAMED_ENUM(eReelStatus, none = -1, ready, hold, spin, ready_nearmiss, spin_nearmiss, spin_nearmiss_each, respin,
             stop_audio, stop, idle, idle_stop, idle_end);

  void Describe(Fields& fields) override;

  Task<> InitReel(Ref<SlotMachine> machine);
  // Places the opening symbols.
  Task<> DoReady(SymbolStrip initStrips, SymbolStrip spinStrips);
  void UpdateReelStrips(const SymbolStrip& spinStrips);
  virtual void SetOriginReelStrips(const SymbolStrip& spinStrips);
  void UpdateReelStripsToOrigin();

  // Lands the entries from `index` on, `rowCount` of them, bottom to top; appends to what is there.
  void SetStopStrips(int index, int rowCount);
  // The names on the cells, in cell order.
  void SetStopStrips();
  void SetConvertStopStrips(const SymbolStrip& strips) { m_stopStrips = strips; }
  // After a failed spin: the opening symbols.
  void SetErrorStopStrips() { m_stopStrips = m_initStrips; }
  void ClearStopStrips() { m_stopStrips.clear(); }
  bool IsReciveStop() const { return !m_stopStrips.empty(); }
  SymbolStrip AddCascadeStopStrips(int top, int count);
  SymbolStrip AddCascadeRealStopStrips(int count, int pos, const std::string& symbolName);
  SymbolStrip AddCascadeRealStopStrips(int count, const std::vector<ConvertInfo>& infos);
  // An entry of the strip, weighted by how often it occurs, that is none of `remove`, no scatter, blank or jackpot.
  std::optional<std::string> RandomSymbol(const std::vector<std::string>& remove = {}) const;

  bool LandingOnCell(Ref<Cell> cell, Ref<SlotSymbol> symbol);
  Ref<SlotSymbol> AddOnCell(CellCoord coord, const std::string& symbolName, float addPosY);
  bool ReplaceOnCell(CellCoord coord, const std::string& symbolName, const std::string& txt);
  bool RemoveOnCell(CellCoord coord, float fDelay);
  // Each empty cell takes the symbol of the cell above it; one cell per call.
  void UpdateOnCells();
  // Drops every symbol into its cell, and reports the cells whose symbols have a landing effect.
  Routine RepositionSymbols(Callback<void(Ref<Reel>, std::vector<Ref<Cell>>)> onCompleted, bool isDuplicationSound);
  void SetActiveBlurs(bool bActive);
  // For a dynamic window, the name of the resource for its row count.
  std::string DynamicKey(const std::string& key) const;

  // True when the machine has a near-miss effect; a spinning reel is then marked for one.
  bool DoReadyNearMiss();
  virtual void DoStartNearMiss(bool isForce, int spinCount);
  void DoHold();
  // Quick stop: lands at the next screen boundary once the result is there.
  void DoSnap();
  void SetSpinCount(int n);
  void AddSpinCount() { m_CurSpinCount += rid; }
  void SetTweener(const Tween& tween);
  ReelSettingValue GetReelSettingValue() const;

  virtual void AddDecoSymbol(bool /*side_up*/) {}
  // Spins once and lands; the caller starts the routine on its own object.
  virtual Routine DoSpin(ReelSpinCallbacks callbacks) = 0;

  // On the plane of the slot's canvas.
  Vec3 GetWorldPosition() const;
  int RowCount() const { return _rowCount == -1 ? DefaultRowCellCount() : _rowCount; }
  int MaxSymbolCount() const { return m_DoubleSymbolCount ? TotalRowCount() * 2 : TotalRowCount(); }
  bool IsReelStartDelay() const { return reelValue.startTweenDelay > 0; }
  eReelStatus ReelStatus() const { return m_cur_status; }
  void SetReelStatus(eReelStatus status) { m_cur_status = status; }
  int TopIndex() const { return top_index; }
  const SymbolStrip& GetStopStrips() const { return m_stopStrips; }
  const SymbolStrip& SpinStrips() const { return m_spinStrips; }
  const SymbolStrip& InitStrips() const { return m_initStrips; }
  int MaxSpinCount() const { return _reelSetting.maxSpinCount; }
  void SetMaxSpinCount(int count) { _reelSetting.maxSpinCount = count; }
  int FastMaxSpinCount() const { return _reelSetting.fastMaxSpinCount; }
  void SetFastMaxSpinCount(int count) { _reelSetting.fastMaxSpinCount = count; }
  void SetEndTweenHeight(float height) { _reelSetting.end_tween_height = height; }
  void ResetAccelerateSpeed() { AccumAccelerateSpeed = 0; }
  int CurSpinCount() const { return m_CurSpinCount; }
  Ref<SlotMachine> Machine() const { return m_machine; }
  Ref<SymbolManager> Symbols() const { return m_symbolManager; }

  float AccumAccelerateSpeed = 0;
  bool IsCheckScatter = false;
  Vec3 Size{1, 1, 1};

 protected:
  void OnDestroy() override;

  // Moves every live symbol by `distance` along the travel axis, all at the speed rule of `SlotSymbol::MoveTarget`, and
  // then lets the oldest go (the one that has just left the window) unless the reel doubles its symbols.
  Routine MoveDownSymbols(float distance, float accel, float speed);

  Ref<SlotMachine> m_machine;
  Ref<SymbolManager> m_symbolManager;
  int m_CurSpinCount = 0;
  ReelSetting _reelSetting;
  ReelSettingValue reelValue;
  eReelStatus m_cur_status = eReelStatus::none;
  SymbolStrip m_initStrips;
  SymbolStrip m_spinStrips;
  SymbolStrip m_originSpinStrips;
  SymbolStrip m_stopStrips;
  int top_index = -1;
  int _rowCount = -1;
  bool _isSnap = false;
  std::vector<Tween> _tweenerList;
};

}  // namespace quellin
