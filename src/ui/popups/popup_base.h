#pragma once

#include "data/assets/asset_rows.h"
#include "ui/layout/resolution.h"
#include "ui/object_base.h"
#include "ui/parameters.h"

namespace quellin {

// `{this, &Shop::Buy}`; the function may leave the parameters out, and most popups pass none.
using PopupButtonDelegate = Callback<void(const Parameters&)>;

// How important an error popup is, from most to least. Any other popup is `Max`.
NAMED_ENUM(ERROR_ORDER, Error_0, Error_1, Error_2, Max);

// A dialog above the screens, on the root of its template. `PopupManager` makes one for each showing.
class PopupBase : public ObjectBase {
 public:
  // An override calls this one. It describes `uiStyle`, `isNotAvailableBackKey` and the three button actions.
  void Describe(Fields& fields) override;

  // Fills the popup from its row. The callbacks are set by now. An override calls this one first.
  virtual void Init(const UIPopupData& property) { m_property = property; }

  // For the template's buttons: unless clicks are blocked, they close the popup and then run their action.
  void OnClick_OK();
  void OnClick_No();
  void OnClick_Close();

  virtual void ActionOK() { OkFunc({}); }
  virtual void ActionNo() { NoFunc({}); }
  virtual void ActionClose() { CancelFunc({}); }
  // The back key, unless `isNotAvailableBackKey`: closes it without a callback.
  virtual void ActionBackKey() { ClosePopup(); }

  const UIPopupData& DataProperty() const { return m_property; }
  POPUP_TYPE GetPopupType() const { return m_property.TYPE; }
  bool IsCurrentType(POPUP_TYPE type) const { return type != POPUP_TYPE::None && type == m_property.TYPE; }
  GAME_UI_AREA_STYLE GetUIAreaStyle() const { return uiStyle; }
  // True while it fades out.
  bool IsClosed() const { return m_closed; }

  PopupButtonDelegate OkFunc, NoFunc, CancelFunc;
  ERROR_ORDER Order = ERROR_ORDER::Max;
  bool isNotAvailableBackKey = false;
  // `ShowPopup` sets these two after `Init`.
  bool isBlockedClick = false;
  bool isPopupCloseOnClickButton = true;

 protected:
  // Asks the manager to close it. Runs no callback.
  void ClosePopup();
  // As `ClosePopup`, for a question that lapsed unanswered: the click on its way was meant for it.
  void WithdrawPopup();
  // The close button's path, taken by the popup itself when its time runs out: it is withdrawn, not closed.
  void CloseUnanswered() { Press(&PopupBase::ActionClose, true); }
  // Plays the state "Close", and waits for as long as that may take.
  static Wait PlayClose(Ref<Animator> animator);

  GAME_UI_AREA_STYLE uiStyle = GAME_UI_AREA_STYLE::NotSafeArea;

 private:
  friend class PopupManager;

  void Press(void (PopupBase::*action)(), bool unanswered = false);

  UIPopupData m_property;
  bool m_closed = false;
  // What had the focus as it came, which gets it back as it goes.
  Ref<SceneObject> m_focusBefore;
  // Counts up with every popup shown, so that the later of two lies over the earlier.
  uint64_t m_shownAt = 0;
};

}  // namespace quellin
