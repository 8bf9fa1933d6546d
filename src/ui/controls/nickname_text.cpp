/*
 * Keeps the bare nickname beside the labelled text on show, so that a press copies the name alone
 * and a popup then confirms it.
 */
#include "ui/controls/nickname_text.h"

#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/text/markup.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"

namespace quellin {

REGISTER_COMPONENT(NickNameClickableText);

void NickNameClickableText::Describe(Fields& fields) {
  ClickableText::Describe(fields);
  REQUIRED_FIELDS(clipboard);
}

void NickNameClickableText::SetText(std::string_view name) {
  ActiveUI(!name.empty());
  nickname = name;
  text->SetText(fmt::format("Nickname : {}", name));
}

void NickNameClickableText::ActiveUI(bool active) {
  text->SetEnabled(active);
  clipboard->SetEnabled(active);
}

void NickNameClickableText::ClickNickname() {
  Input::SetClipboard(nickname);
  // The name is escaped for the popup so that markup characters in it show as typed; the clipboard
  // gets it unescaped.
  PopupManager::Instance()->ShowPopupMsg(FormatText(Lang::GET_UI("POPUP_COPY_NICKNAME"), EscapeMarkup(nickname)));
}

}  // namespace quellin
