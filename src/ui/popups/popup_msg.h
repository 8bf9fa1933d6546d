#pragma once

#include <string>
#include <string_view>

#include "ui/popups/popup_base.h"

namespace quellin {

class Button;
class Image;
class InputField;
class Text;

// Flags.
enum class ButtonState { None = 0, YES = 1, NO = 2, CANCEL = 4 };

constexpr ButtonState operator|(ButtonState a, ButtonState b) {
  return ButtonState{static_cast<int>(a) | static_cast<int>(b)};
}

// Puts the icon on the image at its own size and shows it; hides the image for `None`.
void ShowPopupIcon(Ref<Image> image, POPUP_ICON icon);

// A message with up to three buttons: those for which the row has a text.
class PopupMsgBase : public PopupBase {
 public:
  void Describe(Fields& fields) override;
  void Init(const UIPopupData& row) override;

  std::string MsgText() const;
  // Quotes each line, unless the row or the template says not to.
  virtual void SetMsgText(std::string_view text);
  std::string YesText() const;
  virtual void SetYesText(std::string_view text);
  std::string NoText() const;
  virtual void SetNoText(std::string_view text);
  std::string CancelText() const;
  virtual void SetCancelText(std::string_view text);

  void ShowButton(ButtonState mask);
  // Whether a click beside the window cancels it.
  void SetClickableBackGround(bool isClickableBackGround);
  // Plays "Close", then runs `CloseFunc` and `ActionClose`, and closes.
  void OnClose();

  PopupButtonDelegate CloseFunc;
  bool IgnoreQuotationMarks = false;

 protected:
  // A template may leave out any of these.
  Ref<Animator> m_animator;
  Ref<Button> m_background;
  Ref<SceneObject> m_yesButton, m_noButton, m_cancelButton;
  Ref<Text> m_yesText, m_noText, m_cancelText, m_msgText;

 private:
  Routine CloseAfterAnimation();

  Routine m_closing;
};

// The usual message popup: with the row's icon and title, and a line for a warning.
class PopupMsg : public PopupMsgBase {
 public:
  void Describe(Fields& fields) override;
  void Init(const UIPopupData& row) override;

  void SetWarningText(std::string_view text);

 protected:
  Ref<Text> m_title;
  Ref<Text> m_warningText;
  Ref<Image> m_iconImg;
};

// A bare message, always quoted, for the time before the icons can be loaded.
class PopupMsg_UIText final : public PopupMsgBase {
 public:
  void SetMsgText(std::string_view text) override;
};

// Asks for a text. `OkFunc` and the two callbacks below get it as their one parameter, a `std::string`.
class PopupMsgInput : public PopupMsg {
 public:
  void Describe(Fields& fields) override;
  void ActionOK() override;

  void InitInputValue(std::string_view text);
  // What the empty field shows.
  void SetPlaceholder(std::string_view text);
  void OkButtonInteractable(bool interactable);

  PopupButtonDelegate ValueChangedFunc, EndEditFunc;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  Ref<InputField> m_input;
};

// A quoted message and an icon; the template or a subclass brings the buttons.
class Popup_Message : public PopupBase {
 public:
  void Describe(Fields& fields) override;
  void Init(const UIPopupData& row) override;

  std::string TextMsg() const;
  void SetTextMsg(std::string_view text);

 protected:
  Ref<Text> textMsg;
  Ref<Image> iconImg;
};

}  // namespace quellin
