#pragma once

#include "engine/input/pointer.h"
#include "slots/features/ui/ui_base.h"
#include "slots/flow/states/slot_state.h"

namespace quellin {

class ParticleSystem;
class SceneObject;

NAMED_ENUM(eHudState, None = -1, Normal, Freespin, Respin);
NAMED_ENUM(eSpinButtonState, Normal, Autospin);

// The spin button: a short press is a click, a press held for `holdTime` opens the auto-spin panel instead.
class HudSpinHold final : public Component, public PressHandler {
 public:
  void Describe(Fields& fields) override;

  // Asked before the hold counts: an open auto-spin panel stops it.
  void SetAutoPanel(Callback<bool()> autoPanel) { _autoPanel = std::move(autoPanel); }
  void Reset();
  bool GetPointerDown() const { return isPointerDown; }

  Event<> onClickSpin;
  Event<> onHoldSpin;
  float holdTime = 0.6f;
  Ref<SceneObject> holdParticle;

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;

 private:
  void OnUpdate() override;
  void OnDisable() override { Reset(); }

  bool isPointerDown = false;
  float pointerDownTime = 0;
  Callback<bool()> _autoPanel;
};

// One count of the auto-spin panel.
class HudAutoPanelItem final : public UI_Base {
 public:
  NAMED_ENUM(Objects, ImageSelect);

  void Describe(Fields& fields) override;
  void Init() override;
  void SetUI(int index, Callback<void(int, int)> onclickItem);
  void Select(bool isActive);
  // Has its mark, hidden until it is chosen, painted with what the machine shows.
  void ReadyToDrawItsMark() const;
  int Index() const { return m_index; }
  int Count() const { return count; }

  // The spins it starts; -1 for endless.
  int count = 20;

 private:
  void OnClick();

  int m_index = 0;
  bool m_selected = false;
  Callback<void(int, int)> onClickItem;
};

// The panel of auto-spin counts: 20, 50, 100, 300, 500 and endless.
class HudAutoPanel final : public UI_Base {
 public:
  NAMED_ENUM(AutoPanelItems, AutoPanelItem_20, AutoPanelItem_50, AutoPanelItem_100, AutoPanelItem_300,
             AutoPanelItem_500, AutoPanelItem_Infinite);
  // The counts of the items, in order; the keys use them too.
  static constexpr int kCounts[] = {20, 50, 100, 300, 500, -1};

  void Init() override;
  void SetUI(Callback<void(int)> onclickItem);
  // Marks the item at `Index`.
  void UpdateItems();
  void AllHide();
  // Has the panel, closed at rest, and the marks of its items painted with what the machine shows.
  void ReadyToDrawWhenOpened() const;
  int length = 6;
  int Index = -1;

 private:
  int curIndex = -100;
  Callback<void(int)> m_onClickItem;
};

// The spin area of one HUD layout: spin, stop, auto spin with its count, and the free-spin and respin buttons. Once a
// frame it shows the spin or the stop button by the machine's state.
class HudSpin final : public UI_Base {
 public:
  NAMED_ENUM(Buttons, ButtonFree, ButtonAuto, ButtonStop, ButtonRespin);
  NAMED_ENUM(Texts, TextFreespinCount, TextAutospinCount);
  NAMED_ENUM(Images, ImageInfinite);

  using SpinAction = Callback<void(bool isAuto, Callback<> onError)>;

  void Describe(Fields& fields) override;
  void Init() override;

  void SetUI(eHudState state, Callback<void(bool)> onAutoSpinPanel);
  void SetSpinAction(SpinAction spin, Callback<void(bool)> stop);
  void SetStateCheck(Callback<eState()> stateCheck) { _stateCheck = std::move(stateCheck); }
  void SetOnClickAuto(Callback<void(int)> autoClicked, Callback<void(bool)> stopClicked);

  void OnClickSpin();
  void OnClickStop(bool isAction);
  void StopSpin(bool isAction, bool isStop);
  void AutoSpin(int count, bool isSpin);
  // Opens the auto-spin panel, or closes it when open.
  void OnClickAutoPanel();
  // Starts auto spin with that count; only while the panel is open.
  void OnClickAutoPanel(int count);
  void SetAutospinPanel(bool isActive);
  bool CanStopSpin() const;
  // Counts one auto spin down; false when none is left, which stops auto spin.
  bool UpdateRemainAutospinCount();
  void UpdateRemainFreespinCount(int count, int max);
  void SetSpinButtonActive(bool isActive);
  // Has the buttons that a spin shows in the spin button's place, hidden at rest, painted with what the machine shows.
  void ReadyToDrawItsButtons() const;
  void ActiveAutoUFX(bool isActive);
  bool IsAutoSpinPanel() const { return _isAutoSpinPanel; }
  int AutoSpinCount() const { return m_autoSpinCount; }
  eSpinButtonState SpinButtonState() const { return _spinButtonState; }
  Ref<HudSpinHold> GetButtonSpin() const { return m_buttonSpin; }

  // Set by the rotation manager, which replays auto starts and stops in the other layout.
  Callback<void(int)> onClickAutoSpin;
  Callback<void(bool)> onClickStopSpin;

 private:
  void OnLateUpdate() override;
  void OnDestroy() override;
  void OnClickSpinHold();
  void OnClickFreespin();
  void OnClickRespin();
  void AutoError();
  void OnClickNormalBackSpin();
  void OnClickNormalBackSpinHold();
  eState State() const;
  void SetBackSpinClick(void (HudSpin::*handler)());

  eSpinButtonState _spinButtonState = eSpinButtonState::Normal;
  SpinAction _spinAction;
  Callback<void(bool)> _stopAction;
  Callback<eState()> _stateCheck;
  Callback<void(bool)> _onAutoSpinPanel;
  bool _isAutoSpinPanel = false;
  int m_autoSpinCount = 0;
  bool m_backHoldAdded = false;
  Ref<HudSpinHold> m_buttonSpin;
  Ref<HudSpinHold> _backSpinButton;
};

}  // namespace quellin
