#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/json/data_table.h"
#include "slots/popups/win_popup_window.h"

namespace quellin {

class AnimationCtrl;
class Canvas;
class CanvasGroup;

// Which effect and which window a popup type shows.
struct WinpopupData_Property {
  eWinPopupType type = eWinPopupType::None;
  std::string fxName;
  std::string popupName;

  RECORD_FIELDS(type, fxName, popupName)
};

// Of all the machines: the first row of a type is the one used.
class WinpopupData_Table final : public BaseDataTable<WinpopupData_Table, WinpopupData_Property> {
 public:
  static constexpr std::string_view FX_PATH = "Assets/A-Orl-Slot-B/Slots/Prefabs/Winpopup/normal/ufx/{0}.template";
  static constexpr std::string_view POPUP_PATH = "Assets/A-Orl-Slot-B/Slots/Prefabs/Winpopup/normal/popup/{0}.template";

  const WinpopupData_Property* GetRow(eWinPopupType type) const;
  // Makes each row's effect under parent 1 and its window under parent 0 or 2, once per name, hidden.
  Task<> Instantiate(Ref<SlotMain> slotMain, std::vector<Ref<SceneObject>> parents);

 protected:
  std::string_view CUSTOM_PATH() const override { return "Assets/A-Orl-Slot-B/Slots/Data/Table/{0}.json"; }
};

// The celebrations of a machine, one at a time: big wins, five of a kind, free spins, respins, jackpots and minigame
// results. A popup is an effect, which sets the rhythm, and a window, which shows the numbers; it stays for the
// effect's play time and the opener's delay, a tap skips the effect, and a second tap or the end of the time closes it.
class WinPopupManager final : public UI_Base {
 public:
  NAMED_ENUM(Objects, BlackPanel, ufx_burst_coin_1_Lv, ufx_burst_coin_2_Lv, ufx_burst_coin_3_Lv, Ufx_Root_Back,
             Ufx_Root, Ufx_Root_Front, Root);
  static constexpr std::string_view kFadeOut = "Winpopup_Fadeout";

  void Init() override;
  void OnLateUpdate() override;
  // Makes the popups' objects, then shows the manager. Started, not awaited.
  Task<> SetData(Ref<SlotMain> slotMain);
  bool IsReady() const { return m_ready; }

  // Ignored while a popup is open or closing, for the type on screen, and for a type without a row or its objects.
  // `callback` gets the window, to give it its value; without one the window gets the empty value.
  template <class T>
  void OpenPopup(eWinPopupType type, bool bAutoClose = true, float delay = 0, Callback<void(Ref<T>)> callback = {}) {
    Callback<void(Ref<WinPopupWindow>)> attach;
    if (callback) attach = {this, [callback](Ref<WinPopupWindow> window) { callback(window.As<T>()); }};
    Open(type, bAutoClose, delay, std::move(attach));
  }

  // Opens a self-closing popup, gives its window `value` when there is one, and ends when the popup has closed; at
  // once when it opened nothing.
  Routine ShowPopup(eWinPopupType type, float delay, std::optional<WinPopupEventValue> value);

  bool IsOpenPopup = false;
  eWinPopupType CurrentType() const { return _curType; }
  // As if the player had tapped.
  void ActionCloseButton();
  Task<> SetFxSkeletonSkin(eWinPopupType type, std::string name);
  Task<> SetFxSkeletonAnimation(eWinPopupType type, std::string open, std::string idle);

 private:
  void Open(eWinPopupType type, bool bAutoClose, float delay, Callback<void(Ref<WinPopupWindow>)> attach);
  void ClosePopupAll();
  Ref<WinPopupEvent> FindFx(eWinPopupType type) const;
  Ref<WinPopupWindow> FindPopup(eWinPopupType type) const;
  Task<Ref<WinPopupEvent>> GetFx(eWinPopupType type);
  Task<Ref<WinPopupWindow>> GetPopup(eWinPopupType type);
  void SetBGM(bool isActive);
  void DoBurstCoinFX(eWinPopupType type);
  void ActionWinPopup(eWinPopupType type);
  Routine _OpenPopup(eWinPopupType type, float delay, Callback<void(Ref<WinPopupWindow>)> attach);
  Routine MakeUFXObject(eWinPopupType type, float delay, Callback<void(Ref<WinPopupEvent>)> callback);
  Routine SkipPopup();
  Routine ClosePopup();
  Routine OnDestroyFX();
  // The side Menu that the player opened stays in front of a popup that comes up meanwhile, so that a press aimed at
  // it reaches it; the popup is back in front once the Menu closes.
  void StandUnderAnOpenMenu();

  Ref<SlotMain> _slotMain;
  eWinPopupType _curType = eWinPopupType::None;
  Ref<WinPopupEvent> _goFX;
  Ref<WinPopupWindow> _goPopup;
  bool _isComplete = false;
  bool _isAuto = false;
  bool _isClose = true;
  bool m_ready = false;
  Routine coOpenPopup, coClosePopup, coSkipPopup;
  float _ufxDestroyTimer = 0;
  float _ufxDestroyMaxTimer = 0;
  Ref<AnimationCtrl> _animationCtrl;
  Ref<CanvasGroup> _canvasGroup;
  Ref<Canvas> m_canvas;
  int m_ownOrder = 0;
};

}  // namespace quellin
