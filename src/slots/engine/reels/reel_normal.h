#pragma once

#include "slots/engine/reels/reel.h"

namespace quellin {

// The classic reel: the strip scrolls by a cell at a time until the result is there and a few more screens have
// passed, then the result scrolls in, lands and bounces. It also plays near misses, quick stops, the decoration
// symbols just outside the window and the idle spin.
class Reel_Normal : public Reel {
 public:
  void Describe(Fields& fields) override;

  void AddDecoSymbol(bool side_up) override;
  void DoStartNearMiss(bool isForce, int spinCount) override { Reel::DoStartNearMiss(isForce, spinCount); }
  Routine DoSpin(ReelSpinCallbacks callbacks) override;
  void SetOriginReelStrips(const SymbolStrip& spinStrips) override;

  void InitStartStopIndex() { _start_stop_index = 0; }
  // Aligns the strip so that the screens still to come flow into the result without a jump.
  void CheckSpinSymbolIndex(bool isNearmiss);
  void SetAccelerate(bool isSet);
  bool BegainNearMissFX();
  void NearMissEffectOn();
  void EndNearMissFX();
  // Lifts (or drops) by `height` and comes back.
  Routine SpinTweening(std::optional<Ease> s_type, std::optional<Ease> e_type, float height, float s_timer,
                       float e_timer);
  void DoIdleSpin();

  bool IsIdleReel = false;
  bool m_UsingDeco = true;

 protected:
  Routine IdleSpin();

 private:
  // Adds one symbol for `cell` from entry `index` of `strip` and moves the reel one cell on. False when the symbol
  // could not be made, which leaves the cell empty.
  Routine SymbolStep(Ref<Cell> cell, const SymbolStrip* strip, int index, bool isSpin, float accel, float speed,
                     const ReelSpinCallbacks* callbacks);
  Vec3 BeyondLastCell(const Cell& cell) const;
  float CellLength(const Cell& cell) const;

  Ref<SceneObject> m_goNearMissFX;
  float m_CurSpinSpeed = 0;
  float m_CurAccelerateSpeed = 0;
  float m_CurDecelerateSpeed = 0;
  int _start_spin_index = 0;
  int _start_stop_index = 0;
  bool m_firstStep = false;
  Ref<SlotSymbol> m_DecoSymbolUp;
  Ref<SlotSymbol> m_DecoSymbolDown;
};

}  // namespace quellin
