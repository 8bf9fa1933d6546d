#pragma once

#include <string>
#include <vector>

#include "data/json/data_table.h"
#include "data/json/slot_data_table.h"
#include "slots/features/ui/ui_base.h"
#include "slots/rules/slot_protocol.h"

namespace quellin {

class AnimationCtrl;
class Canvas;
class Toggle;

// The popups that a machine draws inside its own screen. `Len_Preload` rows are made while the machine loads.
NAMED_ENUM(eUIPopupType, None = -1, WarningMsg, CheckBox, Error, Len_Preload, Paytable, Len_Max);

struct UIPopupData_Property {
  eUIPopupType type = eUIPopupType::None;
  std::string popupName;  // the popup's template

  RECORD_FIELDS(type, popupName)
};

// The machines' popups, by position: the message popups first, then the paytable.
class UIPopupData_Table final : public BaseDataTable<UIPopupData_Table, UIPopupData_Property> {
 public:
  // A machine's own template of that name first, then the shared one.
  static constexpr std::string_view POPUP_PATH = "slots/features/popups/{0}";

  // Copies of the templates of rows `start` to `end` (exclusive) under `parent`, hidden and named after their types.
  // A row whose template is missing makes nothing.
  void InstantiatePopup(Ref<SlotMain> slotMain, Ref<SceneObject> parent, int start, int end) const;
};

// Makes a machine's popups from their table, keeps them hidden under its root panel and opens one at a time of each
// type. It follows the machine into the mini slot window.
class UIPopupManager final : public UI_Base, public ISlotMiniMoveObject {
 public:
  NAMED_ENUM(Objects, RootPanel);

  void Init() override;
  // The message popups, which the machine needs from its start.
  Task<> SetPreData(Ref<SlotMain> slotMain);
  // The others, in the background.
  void SetData(Ref<SlotMain> slotMain);
  // Nothing when the type has no popup or its popup is open.
  Ref<UI_Popup> OpenPopup(eUIPopupType type, Callback<> onClose = {});
  Ref<UI_Popup> GetPopup(int idx) const;

  int SortingOrder() const override { return m_sortingOrder; }
  void MoveObjects(Ref<SceneObject> tr, bool isOverrideSorting) override;

 private:
  void OnDestroy() override;
  Task<> CreateRest(Ref<SlotMain> slotMain);
  void BindPopups(Ref<SlotMain> slotMain, int end);

  int m_sortingOrder = 0;
  bool m_isMoveObject = false;
};

// A message with an OK button.
class UIPopupMsg : public UI_Popup {
 public:
  NAMED_ENUM(Texts, MainText);
  NAMED_ENUM(Buttons, ButtonYes);

  void Init() override;
  void SetText(std::string_view text);
};

// The warning and the error message.
class UIPopupWarningMsg final : public UIPopupMsg {};

// A message with a check box: the bet warning, which the player may silence until tomorrow.
class UIPopupCheckBox final : public UIPopupMsg {
 public:
  void Init() override;
  void OnClickClose() override;

  Callback<void(bool)> OnCheck;
};

// Marks a page of the paytable.
class UIPaytablePage final : public Component {};

// A part of a paytable page that reads the machine's pays.
class UIPaytableItem : public UI_Base {
 public:
  void SetData(Ref<SlotMain> slotMain) { _slotMain = slotMain; }
  // When its page is shown.
  virtual void Show() {}

 protected:
  Ref<SlotMain> _slotMain;
};

// The pay rows of the symbol that the object is named after, from the most symbols down.
class UIPaytableSymbol final : public UIPaytableItem {
 public:
  void Init() override;
  void Show() override;
  // "5 - 200", "3 ~ 4 - 20", or for a name without a family "W Jackpot - 100".
  static std::vector<std::string> Rows(std::string_view symbol, const std::vector<PayTable>& bands);

 private:
  bool m_isShown = false;
};

// One jackpot prize at the bet in force.
class UIPaytableSymbolJackpot final : public UIPaytableItem {
 public:
  NAMED_ENUM(eJackpotSymbolName, J_01 = 0, J = 10, Grand = 100, Major = 101, Minor = 102, Mini = 103);

  void Describe(Fields& fields) override;
  void Init() override;
  void Show() override;

 private:
  eJackpotSymbolName _symbol = eJackpotSymbolName::J_01;
  int _index = 0;
};

// The machine's pays, page by page.
class UIPopupPaytable final : public UI_Popup {
 public:
  NAMED_ENUM(Buttons, BlackPanel, ButtonClose, ButtonCloseX, ButtonPrev, ButtonNext);

  void Init() override;
  void OpenPopup(Callback<> onClose) override;
  void ClosePopup() override;
  void OnClickPrev();
  void OnClickNext();
  void ShowPage();
  Ref<UIPaytablePage> GetPage(int idx) const;
  int PageCount() const;
  int PageIndex() const { return _pageIndex; }

 private:
  Routine CoClosePopup();

  int _pageIndex = 0;
  Ref<AnimationCtrl> _anim;
  Routine _coClosePopup;
};

}  // namespace quellin
