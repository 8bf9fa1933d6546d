#pragma once

#include <array>

#include "auth/register/register_item.h"
#include "engine/widgets/input_field.h"
#include "ui/controls/focus_sequencer.h"

namespace quellin {

class Button;
class RegisterInputField;
class Toggle;

// Three fields that make one date.
class DateOfBirthInputField final : public RegisterSelectableBase {
 public:
  void Describe(Fields& fields) override;

  InputType RegisterType() const override { return InputType::DATEOFBIRTH; }
  // The age is judged only once `OnCheckRuleSubscribe` has taken effect.
  bool IsValid() const override;
  bool IsAdult() const;

  // Starts at the first of January twenty years ago.
  void Init() override;
  // "2004-1.5.", which is how the server wants it.
  std::string GetText() const override;
  void SetText(std::string_view text) override;

  void OnEndEditSubscribe(Callback<> action) override;
  void OnFocusEditSubscribe(Callback<void(bool)> action) override;
  // Gets whether the date is whole, and whether it is an adult's. Only in the edition that asks for the age.
  void OnCheckRuleSubscribe(Callback<void(const RuleResults&)> action) override;
  void OnValueChanged(Callback<void(bool)> action) override;

 private:
  std::array<Ref<RegisterInputField>, 3> Parts() const { return {yearInputField, monthInputField, dayInputField}; }
  bool AreOtherPartsValid(const std::string& askingPart) const;

  Ref<RegisterInputField> monthInputField, dayInputField, yearInputField;
  Ref<SceneObject> checkObj;
  bool _isValid = false;
};

class RegisterAgreeToggle final : public RegisterSelectableBase {
 public:
  void Describe(Fields& fields) override;

  InputType RegisterType() const override { return InputType::TOGGLE; }
  bool IsValid() const override;
  void Init() override;
  void SetIsOnWithoutNotify(bool value);

 private:
  void Report(bool isOn) { OnValueChange(isOn); }

  Ref<Toggle> toggle;
};

// An input with a button of its own, which Return presses too. A subclass finds the widgets by their names.
class InputWithButton : public RegisterSelectableBase {
 public:
  InputType RegisterType() const override { return InputType::NONE; }
  std::string GetText() const override { return Widgets().input->GetText(); }
  void SetText(std::string_view text) override { Widgets().input->SetText(text); }
  // After each click on the input.
  void OnFocusEditSubscribe(Callback<void(bool)> action) override;

 protected:
  struct WidgetNames {
    const char *input, *button, *label;
  };
  struct Found {
    Ref<InputField> input;
    Ref<Button> button;
    Ref<Text> label;
    Ref<SceneObject> checkMark;
  };

  explicit InputWithButton(WidgetNames names) : m_names(names) {}

  const Found& Widgets() const;
  void SetButtonUsable(bool usable);
  // Hides the check mark, empties the input and takes over its changes and the button.
  void Reset(Callback<void(const std::string&)> changed, Callback<> pressed);

  bool _isValid = false;
  bool m_answersReturn = false;
  FormReturnKey m_return;

 private:
  void OnUpdate() override;

  WidgetNames m_names;
  mutable Found m_found;
};

// The code that an `EmailInputField` had mailed. It is locked until then.
class VerificationInputField final : public InputWithButton, public IFocusElement {
 public:
  VerificationInputField() : InputWithButton({"Code", "Confirm", "ConfirmText"}) {}

  bool IsValid() const override { return pushConfirm && _isValid; }
  void Init() override;
  // Unlocks it.
  void SetEmail(std::string address);
  void SetInteractables(bool interactable);
  Task<> CheckVerfCode();
  // The one listener, told after each answer.
  void OnEndEditSubscribe(Callback<> action) override { OnCheckRule = std::move(action); }

  std::string Name() const override { return Object()->Name(); }
  bool CanSelect() const override { return Widgets().input->IsEditing(); }
  void Select() override { Widgets().input->Select(); }
  void Subscribe(Callback<void(int)>) override { Widgets(); }
  void Close() override { m_answersReturn = false; }

 private:
  bool pushConfirm = false;
  std::string email;
  Callback<> OnCheckRule;
};

class EmailInputField final : public InputWithButton {
 public:
  EmailInputField() : InputWithButton({"E_mail", "Send", "SendText"}) {}
  void Describe(Fields& fields) override { REQUIRED_FIELDS(verificationInputField); }

  bool IsValid() const override { return _isValid; }
  void Init() override;
  Task<> SendEmail();

 private:
  void OnDisable() override { m_answersReturn = false; }
  void OnEdited(const std::string& text);
  void OnEditEnded() { OnFocusOut(); }

  Ref<VerificationInputField> verificationInputField;
};

}  // namespace quellin
