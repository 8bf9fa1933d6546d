/*
 * Each public function opens a popup through the popup manager and hands it to Fill, which sets
 * the text and binds the buttons.
 */
#include "auth/notices.h"

#include "ui/popups/popup_manager.h"

namespace quellin::Notices {
namespace {

Ref<PopupMsg> Fill(Ref<PopupBase> shown, std::string_view text, const PopupButtonDelegate& then) {
  // Without `then`, the popup keeps its own button handlers and its back key.
  if (shown && then) {
    shown->OkFunc = shown->NoFunc = shown->CancelFunc = then;
    shown->isNotAvailableBackKey = true;  // which would close it without going on
  }
  // The text needs only a PopupMsgBase, so a popup that is no PopupMsg can still get it while the
  // caller receives an empty reference.
  const Ref<PopupMsgBase> popup = shown.As<PopupMsgBase>();
  if (popup && !text.empty()) popup->SetMsgText(text);
  return shown.As<PopupMsg>();
}

}  // namespace

Ref<PopupMsg> Show(POPUP_TYPE type, std::string_view text, PopupButtonDelegate then) {
  return Fill(PopupManager::Instance()->ShowPopup(type), text, then);
}

Ref<PopupMsg> ShowMessage(std::string_view text, PopupButtonDelegate then) {
  return Fill(PopupManager::Instance()->ShowPopupMsg(), text, then);
}

Ref<PopupMsg> ShowError(std::string_view text, PopupButtonDelegate then) {
  return Fill(PopupManager::Instance()->ShowPopupErrorMsg(), text, then);
}

Ref<PopupMsg> ShowRouteError(std::string_view route, int error, PopupButtonDelegate then) {
  return Fill(PopupManager::Instance()->ShowPopupError(route, error), {}, then);
}

}  // namespace quellin::Notices
