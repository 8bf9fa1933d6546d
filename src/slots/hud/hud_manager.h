#pragma once

#include <vector>

#include "data/json/slot_data_table.h"
#include "engine/base/decimal.h"
#include "slots/engine/orientation/slot_orientation.h"
#include "slots/hud/hud_bet.h"
#include "slots/hud/hud_spin.h"

namespace quellin {

class Canvas;
class CanvasGroup;
class Scene;
class Toggle;
class HudAutoPanel;
class HudUserInfo;
class HudUserInfoUI;
class HudWinCoin;
enum class LoadMode;

// What a layout asks of the minutes jackpot's widget, when the layout holds one.
class HudMinutesJackpotPart : public UI_Base {
 public:
  virtual void CheckStartPlatformJackpot(Decimal addPrize) = 0;
  virtual void StartPlatformJackpot(Ref<SlotMain> slotMain) = 0;
  virtual void OnCloseDetail() = 0;
  virtual void SetStateCheck(Callback<eState()> stateCheck) = 0;
};

// One layout of the HUD, for one orientation: its bet, spin, balance and win parts, and the looks of the normal
// game, free spins and respins.
class HudManagerUI final : public UI_Base {
 public:
  NAMED_ENUM(Objects, PanelCenter, PanelBottom, PanelRight, ButtonGuide, ButtonDivisionClose,
             ToggleDivisionWindowMaximum);
  NAMED_ENUM(AnimationTexts, WinLoseAll);
  // `LEN` marks the count and names no child.
  NAMED_ENUM(Animations, PanelAutoSpin, LEN);
  static constexpr std::string_view kAutoPanelClip = "ani_show_panelAutoSpin";

  void Describe(Fields& fields) override;
  void Init() override;
  void SetData(Ref<SlotMain> slotMain, bool isActive);
  void SetUI(eHudState state, bool isForce);
  // Shown and usable, or see-through and passed through; it stays active either way.
  void ToggleCanvasGroup(bool isActive);
  void ShowPanelAutoSpin(bool rewind);
  void UpdateSlotGoldStatus(Decimal value);
  void SetWindowToggleActive(bool active);
  // The toggle's state without its handler.
  void SetMiniSlotToggle(bool isOn);
  // The toggle between the small window and the whole screen; none without one.
  Ref<Toggle> miniSlotToggle() const;

  Ref<HudUserInfoUI> userInfo() const;
  Ref<HudWinCoin> winCoin() const;
  // The amount of the session's slots result, the one that goes below zero.
  Ref<BaseAnimationText> slotsResult() const;
  Ref<HudBet> hudBet() const;
  Ref<HudSpin> hudSpin() const;
  Ref<HudAutoPanel> hudAutoPanel() const;
  Ref<HudMinutesJackpotPart> minutesJackpot() const;
  Ref<CanvasGroup> canvasGroup() const;
  bool IsShown() const;

  eOrientationType orientation = eOrientationType::Landscape;
  Ref<SlotMain> _slotMain;
  eHudState hudType = eHudState::None;

 private:
  void OnDestroy() override;
  void OnMiniSlotToggle(bool isOn);
  void MirrorMiniSlot(bool isOn);
  // The running machine goes into the small window over the lobby, and the player to the lobby.
  Task<> ShrinkToMiniSlot();
  // The machine in the small window comes back to the whole screen.
  void EnlargeMiniSlot();

  template <class T>
  Ref<T> First() const {
    const std::vector<Ref<T>> all = GetAll<T>();
    return all.empty() ? nullptr : all.front();
  }

  bool m_listensToTotal = false;
};

// The HUD of a slot machine: both layouts, of which the one of the screen's orientation is shown, and the one balance.
// Every operation applies to both layouts, so that a rotation only swaps which one is seen.
class HudManager final : public UI_Base, public ISlotMiniMoveObject {
 public:
  void Init() override;
  void SetData(Ref<SlotMain> slotMain, bool isActive);
  void SetRotateHud();
  void SetUI(eHudState state, bool isForce);
  void UpdateWin(Decimal money, eHudState state);
  Decimal GetFeatureTotalWin(eHudState state) const;
  void SetBet(HudBet::BetUpdate onUpdate, Callback<> onPaytable);
  void UpdateBet(int betLevel, bool isBetLevel);
  void SetStateCheck(Callback<eState()> stateCheck);
  void AutoBonusSpin(Ref<SlotMain> slotMain);
  void UpdateRemainFreespinCount(int count, int max);
  bool IsRemainAutospinCount();
  void SetHudBetButtonActive(bool isActive);
  void SetSpinButtonActive(bool isActive);
  void SetSpinAction(HudSpin::SpinAction spin, Callback<void(bool)> stop);
  void SetUserInfo(Callback<void(Decimal)> onUpdate);
  // Every win counter shows zero.
  void SetWinCoin();
  void UpdateUserInfo(Decimal last_balance, Decimal total_prize);
  void UpdateProfileCoin(Decimal last_balance, Decimal total_prize);
  void UpdateProfileExp() {}
  void CheckStartMinutesJackpot(Decimal addPrize);
  void StartMinutesJackpot();
  void CloseMinutesJackpotPopup();
  void ShowMenuProfile(bool isActive, bool isMiniSlot);
  int SortingOrder() const override;
  void MoveObjects(Ref<SceneObject> tr, bool isOverrideSorting) override;

  // The win counter of the layout on screen, which coins fly to.
  Ref<SceneObject> TransWinCoin() const;
  Ref<HudUserInfo> userInfoData() const;
  // The layout of the current orientation; none without a controller or a matching layout.
  Ref<HudManagerUI> GetCurrHud() const;
  const std::vector<Ref<HudManagerUI>>& Layouts() const { return hudUI; }

  Event<bool> OnActionMiniSlotWindowUI;

 private:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnSceneLoaded(Ref<Scene> scene, LoadMode mode);
  void UpdateHudWin(const Ref<HudManagerUI>& layout, Decimal money, eHudState state);

  std::vector<Ref<HudManagerUI>> hudUI;
  Ref<SlotMain> m_slotMain;
};

// Shows the layout of the current orientation, keeps both layouts' auto spin alike, and carries the bet and the
// balance across a rotation.
class HudRotateManager final : public RotateManagerBase {
 public:
  void Init() override;
  void BindRotateHud();
  void OnScreenRotation() override { ChangeActiveCurGO(true); }

  Ref<HudManagerUI> landscapeHud;
  Ref<HudManagerUI> portraitHud;

 private:
  void ChangeActiveCurGO(bool changeCurO);
  static void SetHudSpinAutoActions(const Ref<HudManagerUI>& from, const Ref<HudManagerUI>& to);
};

// Keeps its object over the win counter, which moves when the screen turns, so that what flies there finds it.
class TransWinCoinChaser final : public Component {
 public:
  void UpdateTransform(Ref<SlotMain> slotMain);

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace quellin
