#pragma once

#include "auth/register/register_item.h"
#include "engine/base/asset.h"

namespace quellin {

class Button;
class CustomInputField;
class Graphic;
class RegisterCheckRules;
class Sprite;
class Text;

// A text input whose kind decides its rules, its messages and what its action button asks the server.
// content/auth/register/field.yaml lays one out.
class RegisterInputField final : public RegisterSelectableBase {
 public:
  using InputType = quellin::InputType;

  struct MatchResult {
    bool passes = false;
    std::string message;  // why not, for the kinds that say
  };

  void Describe(Fields& fields) override;

  InputType RegisterType() const override { return inputType; }
  // With the lists under it.
  Ref<RectTransform> MyRT() const override { return Object()->Parent()->Rectangle(); }
  // It passes its rules and, with an action button, the server has confirmed it.
  bool IsValid() const override { return _isValid && _addCondition; }
  // The server has refused this very text.
  bool IsErrorText() const { return !m_warningText.empty() && m_warningText == GetText(); }
  bool IsFocus() const;
  bool IsSelected() const;
  Ref<CustomInputField> MyInputField() const { return inputField; }

  // Empties it.
  void Init() override;
  std::string GetText() const override;
  void SetText(std::string_view text) override;
  void SetTextWithoutNotify(std::string_view text);
  // Takes the input's changes over from this field.
  void OnValueChangeSubscribe(Callback<void(const std::string&)> action);

  // Judges a text by the kind's rules, and shows the outcome on the checklist.
  MatchResult IsMatch(const std::string& text);
  // Judges the text again, after something that its condition looks at has changed.
  void Recheck() { OnCheckRule(GetText()); }

  void UpdateActionButton(bool isActive);
  void ActionButtonActive(bool isActive);
  void OnClickActionButton();
  void WarningInputField();
  void CheckRulesOpen();
  void ResetRegisterInputField();

  // The owner of an e-mail field keeps the UTC time from which another code may be sent. Without one, none is.
  Event<DateTime> SetRetryTime;
  Callback<DateTime()> GetRetryTime;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

  void OnEdited(const std::string& text);
  void OnEditEnded();
  void OnFocusChanged(bool isFocus);
  void UpdatePlaceHolder(bool isFocus);
  void TogglePasswordShown();
  void OnCheckRule(const std::string& text);
  void ShowRules(const RuleResults& results);
  void ShowCheckMark(bool shown);
  void SetTextColor(bool good);
  bool IsPassword() const { return inputType == InputType::PASSWORD || inputType == InputType::CONFIRMPASSWORD; }
  Ref<RegisterInputField> Partner() const { return _referenceSelectable.As<RegisterInputField>(); }

  MatchResult CheckID(const std::string& text);
  MatchResult CheckPassword(const std::string& text);
  MatchResult CheckConfirmPassword(const std::string& text);
  MatchResult CheckNickname(const std::string& text);
  MatchResult CheckBirthMonth(const std::string& text) { return CheckBirthPart(InputType::MONTH, text); }
  MatchResult CheckBirthDay(const std::string& text) { return CheckBirthPart(InputType::DAY, text); }
  MatchResult CheckBirthYear(const std::string& text) { return CheckBirthPart(InputType::YEAR, text); }
  MatchResult CheckBirthPart(InputType part, const std::string& text);
  MatchResult CheckEmail(const std::string& text);
  MatchResult CheckCode(const std::string& text);
  MatchResult CheckAgent(const std::string& text);

  // What the action button does: register_input_field_actions.cpp
  Task<> CheckDuplicateId();
  Task<> SendEmailCode();
  Task<> ConfirmCode();
  Task<> AskForAgent();
  Routine CoRetryTime();
  void CompleteEmailCheck();
  void Confirm(bool confirmed);
  void ClearAgent();

  Ref<CustomInputField> inputField;
  InputType inputType = InputType::NONE;
  bool useChangeColor = false;  // also shows the check mark and opens the checklist
  bool useAction = false;
  Ref<Button> showPasswordBtn, actionBtn;
  std::vector<AssetRef<Sprite>> visibleIcons;  // while masked, and while shown
  Ref<SceneObject> checkObj;
  Ref<Text> actionText, placeHolder;
  Ref<RegisterCheckRules> _warningDescs, _checkRules;

  std::string m_warningText, m_confirmText;  // what the server last refused, and last confirmed
  bool _addCondition = false;
  bool _isValid = false;
  bool _isFirstFocused = true;
  bool m_sendingCode = false;  // an e-mail code has been asked for and not yet answered
  FormReturnKey m_return;
  Routine retrySendCrt;
};

}  // namespace quellin
