/*
 * Fills message popups from their table row: the text, the button captions, and for some kinds a
 * title and an icon. Each Init runs its base class's Init first, and the base sets its texts
 * through virtual setters, so a subclass's version already applies there. Button clicks take the
 * path in PopupBase, while OnClose takes a slower one that waits for the closing animation. The
 * input popup also passes on what is typed while it is enabled.
 */
#include "ui/popups/popup_msg.h"

#include "core/scene/game_util.h"
#include "core/text/string_utility.h"
#include "data/lang.h"
#include "engine/animation/animator.h"
#include "engine/base/strings.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

std::string Read(Ref<Text> label) { return label ? label->GetText() : ""; }

// Any other text, such as "yes", is false.
bool IsTrueText(std::string_view text) { return ToLower(Trim(text)) == "true"; }

}  // namespace

REGISTER_COMPONENT(PopupMsg);
REGISTER_COMPONENT(PopupMsg_UIText);
REGISTER_COMPONENT(PopupMsgInput);
REGISTER_COMPONENT(Popup_Message);

void ShowPopupIcon(Ref<Image> image, POPUP_ICON icon) {
  if (!image) return;
  image->SetSprite(PopupManager::GetPopupIcon(icon));
  // Judged by the sprite, not the icon: GetPopupIcon also gives null when the lookup throws, and
  // the image is then hidden as for None.
  image->SetActive(image->GetSprite() != nullptr);
  if (image->GetSprite()) image->SetNativeSize();
}

void PopupMsgBase::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  OPTIONAL_FIELDS(m_animator, m_background, m_yesButton, m_noButton, m_cancelButton, m_yesText, m_noText, m_cancelText,
                  m_msgText, IgnoreQuotationMarks);
  fields.Action("OnClose", &PopupMsgBase::OnClose);
}

void PopupMsgBase::Init(const UIPopupData& row) {
  PopupBase::Init(row);
  // An empty cell keeps the template's own setting. This must come before SetMsgText, which reads
  // the flag to decide on the quotes.
  if (!row.IgnoreQuotationMarks.empty()) IgnoreQuotationMarks = IsTrueText(row.IgnoreQuotationMarks);
  SetMsgText(Lang::GET_UI(row.MSG_String));
  if (m_animator) m_animator->Play("Show");

  ButtonState mask = ButtonState::None;
  const auto caption = [&](const std::string& key, ButtonState button, void (PopupMsgBase::*set)(std::string_view)) {
    // A button without a caption key gets no bit, so ShowButton hides it even if the template
    // shows it.
    if (key.empty()) return;
    (this->*set)(Lang::GET_UI(key));
    mask = mask | button;
  };
  caption(row.ButtonYes_String, ButtonState::YES, &PopupMsgBase::SetYesText);
  caption(row.ButtonNo_String, ButtonState::NO, &PopupMsgBase::SetNoText);
  caption(row.ButtonCancel_String, ButtonState::CANCEL, &PopupMsgBase::SetCancelText);
  ShowButton(mask);
}

std::string PopupMsgBase::MsgText() const { return Read(m_msgText); }

void PopupMsgBase::SetMsgText(std::string_view text) {
  GameUtil::SafeText(m_msgText, IgnoreQuotationMarks ? std::string(text) : StringUtility::AddQuotationMarks(text));
}

std::string PopupMsgBase::YesText() const { return Read(m_yesText); }

void PopupMsgBase::SetYesText(std::string_view text) { GameUtil::SafeText(m_yesText, text); }

std::string PopupMsgBase::NoText() const { return Read(m_noText); }

void PopupMsgBase::SetNoText(std::string_view text) { GameUtil::SafeText(m_noText, text); }

std::string PopupMsgBase::CancelText() const { return Read(m_cancelText); }

void PopupMsgBase::SetCancelText(std::string_view text) { GameUtil::SafeText(m_cancelText, text); }

// A button is shown if adding its bit leaves the mask unchanged. With YES and CANCEL the mask is
// 5: 5|4 is still 5, so cancel shows, but 5|2 is 7, so no is hidden.
void PopupMsgBase::ShowButton(ButtonState mask) {
  const auto show = [mask](Ref<SceneObject> button, ButtonState bit) {
    GameUtil::SafeActive(button, (mask | bit) == mask);
  };
  show(m_yesButton, ButtonState::YES);
  show(m_noButton, ButtonState::NO);
  show(m_cancelButton, ButtonState::CANCEL);
}

void PopupMsgBase::SetClickableBackGround(bool isClickableBackGround) {
  if (m_background) m_background->SetInteractable(isClickableBackGround);
}

void PopupMsgBase::OnClose() {
  // A second call during the animation is ignored, so the callbacks do not run twice.
  if (!m_closing.IsRunning() && !IsClosed()) m_closing = Start(CloseAfterAnimation());
}

// Does not go through Press, so isBlockedClick and isPopupCloseOnClickButton play no part. The
// wait is 0.2 seconds even without an animator, and the buttons still work during it. The
// callbacks run before the close here; if one of them closes the popup itself, the last call is
// ignored.
Routine PopupMsgBase::CloseAfterAnimation() {
  co_await PlayClose(m_animator);
  if (IsClosed()) co_return;  // a button was quicker
  CloseFunc({});
  ActionClose();
  ClosePopup();
}

void PopupMsg::Describe(Fields& fields) {
  PopupMsgBase::Describe(fields);
  OPTIONAL_FIELDS(m_title, m_warningText, m_iconImg);
}

void PopupMsg::Init(const UIPopupData& row) {
  PopupMsgBase::Init(row);
  ShowPopupIcon(m_iconImg, row.Icon);
  GameUtil::SafeText(m_title, Lang::GET_UI(row.Title_String));
  // Without a title key the label is hidden, whatever text the template gave it.
  GameUtil::SafeActive(m_title, !row.Title_String.empty());
}

void PopupMsg::SetWarningText(std::string_view text) {
  m_warningText->SetActive(true);
  m_warningText->SetText(text);
}

// The base Init calls this override, so the row's IgnoreQuotationMarks is still read but has no
// effect on the text.
void PopupMsg_UIText::SetMsgText(std::string_view text) {
  GameUtil::SafeText(m_msgText, StringUtility::AddQuotationMarks(text));
}

void PopupMsgInput::Describe(Fields& fields) {
  PopupMsg::Describe(fields);
  REQUIRED_FIELDS(m_input);
}

// The handlers look up the callbacks when an event comes, so these may be set after the popup is
// shown. OnDisable removes both handlers; otherwise enabling the popup again would report each
// change twice.
void PopupMsgInput::OnEnable() {
  m_input->ValueChanged.Add(this, [this](const std::string& text) { ValueChangedFunc({text}); });
  m_input->EditEnded.Add(this, [this](const std::string& text) { EndEditFunc({text}); });
}

void PopupMsgInput::OnDisable() {
  m_input->ValueChanged.RemoveAll(this);
  m_input->EditEnded.RemoveAll(this);
}

void PopupMsgInput::ActionOK() { OkFunc({std::string(m_input->GetText())}); }

void PopupMsgInput::InitInputValue(std::string_view text) { m_input->SetText(text); }

void PopupMsgInput::SetPlaceholder(std::string_view text) { GameUtil::SafeText(m_input->Placeholder(), text); }

void PopupMsgInput::OkButtonInteractable(bool interactable) {
  m_yesButton->GetComponent<Button>()->SetInteractable(interactable);
}

void Popup_Message::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  OPTIONAL_FIELDS(textMsg, iconImg);
}

void Popup_Message::Init(const UIPopupData& row) {
  PopupBase::Init(row);
  // The quotes are added here and not in SetTextMsg, so a text set later appears exactly as given.
  SetTextMsg(StringUtility::AddQuotationMarks(Lang::GET_UI(row.MSG_String)));
  // For None the template's own image stays as it is, where PopupMsg would hide it.
  if (row.Icon != POPUP_ICON::None) ShowPopupIcon(iconImg, row.Icon);
}

std::string Popup_Message::TextMsg() const { return Read(textMsg); }

void Popup_Message::SetTextMsg(std::string_view text) { GameUtil::SafeText(textMsg, text); }

}  // namespace quellin
