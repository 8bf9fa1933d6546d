#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ui/popups/popup_base.h"

namespace quellin {

class Button;
class Image;
class Slider;
class Text;

// A confirmation with a check box, whose state OK reports.
class PopupCheckBox : public PopupBase {
 public:
  void Describe(Fields& fields) override;
  void Init(const UIPopupData& row) override;
  void ActionOK() override;

  // As it stands, without quotation marks.
  void SetMsgText(std::string_view text);
  void OnClickCheckBox();
  // Closes without a callback.
  void OnClose();

  Callback<void(bool)> OnCheck;

 private:
  Routine CloseAfterAnimation();

  Ref<Animator> m_animator;
  Ref<SceneObject> m_yesButton, m_cancelButton, m_checked;
  Ref<Text> m_yesText, m_cancelText, m_msgText;
  bool m_isChecked = false;
};

// An offer that cancels itself when its time is up.
class PopupTimerMsg : public PopupBase {
 public:
  void Describe(Fields& fields) override;
  void Init(const UIPopupData& row) override;

  // In real time.
  void SetTimer(Seconds seconds);
  // Closes without a callback.
  void OnClose();

 private:
  Routine CountDown(Seconds seconds);
  Routine CloseAfterAnimation();

  Ref<Animator> m_animator;
  Ref<Text> m_msgText;
  Ref<Slider> m_gauge;
  Routine m_countDown;
};

// One of up to three choices. It sets its own `CancelFunc`.
class PopupMsgMultiSelector : public PopupBase {
 public:
  NAMED_ENUM(MultiSelectOption, None = -1, Option_Green, Option_Yellow, Option_Red, Count);

  void Describe(Fields& fields) override;
  void Init(const UIPopupData& row) override;

  std::string Desc() const;
  void SetDesc(std::string_view text);
  // A choice without a text is hidden.
  void SetBtn(std::string_view txtGreen, Callback<> greenAction, std::string_view txtYellow, Callback<> yellowAction,
              std::string_view txtRed = {}, Callback<> redAction = {});
  void SetBtn(MultiSelectOption option, std::string_view msg, Callback<> action);
  void SetIcon(POPUP_ICON greenIcon, POPUP_ICON yellowIcon, POPUP_ICON redIcon);
  void SetIcon(MultiSelectOption option, POPUP_ICON icon);
  // Does nothing while `isNotAvailableBackKey` is set.
  void OnClose();

 private:
  void OnCreate() override;
  void Choose(int option);
  Routine CloseAfterAnimation();

  Ref<Animator> animator;
  Ref<Button> btn_Bg;
  std::vector<Ref<Button>> btnList;
  std::vector<Ref<Text>> textList;
  std::vector<Ref<Image>> iconList;
  Ref<Text> destText;

  std::array<Callback<>, 3> actions;
  bool isBlock = false;
  Routine m_closing;
};

// The backdrop behind the in-app web view.
class PopupWebView final : public PopupBase {};

}  // namespace quellin
