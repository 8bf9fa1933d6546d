/*
 * Turns clicks on a popup's buttons into its actions and leaves the closing to the PopupManager.
 * The click handlers go through Press, which drops blocked clicks, closes the popup and then runs
 * the virtual action. Without a manager instance, a request to close does nothing.
 */
#include "ui/popups/popup_base.h"

#include "engine/animation/animator.h"
#include "ui/popups/popup_manager.h"

namespace quellin {

REGISTER_COMPONENT(PopupBase);

void PopupBase::Describe(Fields& fields) {
  OPTIONAL_FIELDS(uiStyle, isNotAvailableBackKey);
  fields.Action("OnClick_OK", &PopupBase::OnClick_OK);
  fields.Action("OnClick_No", &PopupBase::OnClick_No);
  fields.Action("OnClick_Close", &PopupBase::OnClick_Close);
}

void PopupBase::OnClick_OK() { Press(&PopupBase::ActionOK); }

void PopupBase::OnClick_No() { Press(&PopupBase::ActionNo); }

void PopupBase::OnClick_Close() { Press(&PopupBase::ActionClose); }

void PopupBase::Press(void (PopupBase::*action)(), bool unanswered) {
  // A closed popup is still on screen while it fades, and a double click must not buy twice.
  if (isBlockedClick || m_closed) return;
  // Closing comes first, so the manager has dealt with the focus before the action can open
  // another popup.
  if (isPopupCloseOnClickButton) unanswered ? WithdrawPopup() : ClosePopup();
  (this->*action)();
}

void PopupBase::ClosePopup() {
  if (PopupManager::IsCreateInstance()) PopupManager::Instance()->ClosePopup(this);
}

void PopupBase::WithdrawPopup() {
  if (PopupManager::IsCreateInstance()) PopupManager::Instance()->WithdrawPopup(this);
}

Wait PopupBase::PlayClose(Ref<Animator> animator) {
  if (animator) animator->Play("Close");
  return Delay(0.2s);
}

}  // namespace quellin
