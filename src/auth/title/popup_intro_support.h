#pragma once

#include "ui/popups/popup_base.h"

namespace quellin {

class Button;
class InputField;
class InquiryCategoryRadiobutton;
class TabItem;
class Text;
class Toggle;

// An inquiry from a player who is not signed in, or cannot.
class PopupIntroSupport final : public PopupBase {
 public:
  void Describe(Fields& fields) override;
  void Init(const UIPopupData& property) override;

  Task<> CreateInquiry();
  void OpenDetailWindow() { detailPanel->SetActive(true); }
  void CloseDetailWIndow() { detailPanel->SetActive(false); }

 private:
  void OnConsentChanged(bool given);
  void OnClickSend();
  Routine SendCooltime();
  // The key of the first warning that applies; empty when the form is complete.
  std::string_view Complaint() const;

  float sendButtonCooltime = 3;
  Ref<InquiryCategoryRadiobutton> categoryRadioButton;
  Ref<InputField> contactusContentInputField, occuredTime, email;
  Ref<SceneObject> detailPanel, m_tabTr;
  Ref<Toggle> agreeToggle;
  Ref<Text> phone, os, version;
  Ref<Button> sendButton;
  Ref<TabItem> m_tabs;
};

}  // namespace quellin
