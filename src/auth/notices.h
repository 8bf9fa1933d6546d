#pragma once

#include <string_view>

#include "ui/popups/popup_msg.h"

// The message popups of signing in, where most buttons lead to the same place: `then` runs whichever is pressed.
namespace quellin::Notices {

// Without a text, the popup keeps its own.
Ref<PopupMsg> Show(POPUP_TYPE type, std::string_view text = {}, PopupButtonDelegate then = {});
Ref<PopupMsg> ShowMessage(std::string_view text, PopupButtonDelegate then = {});
Ref<PopupMsg> ShowError(std::string_view text, PopupButtonDelegate then = {});
Ref<PopupMsg> ShowRouteError(std::string_view route, int error, PopupButtonDelegate then = {});

}  // namespace quellin::Notices
