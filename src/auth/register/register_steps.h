#pragma once

#include <vector>

#include "auth/register/register_item.h"
#include "data/avatar_kinds.h"
#include "engine/animation/tween.h"
#include "ui/controls/inputs.h"

// What the registration panels build their pages of: steps, their marks, the gender choice and the birthday.
namespace quellin {

class Button;
class Image;
class RegisterCheckRules;
class SearchDateInputGroup_Register;
class Text;

// The rules box that a step shows under the item being edited.
class RegisterInputGroup final : public Component {
 public:
  void Describe(Fields& fields) override;

  void Init();
  void UpdateRuleCheck(const RuleResults& results);
  // Places the box under a field that has gained focus, and closes it when the field loses it.
  void SelectFocusInputField(InputType type, Ref<RectTransform> target, bool isFocus, Callback<> callback);

 private:
  Routine MoveUnder(InputType type, Ref<RectTransform> target, Callback<> callback);

  Ref<RegisterCheckRules> _checkRules;
  Ref<RectTransform> _target;
  std::vector<Ref<RectTransform>> _inputRTList;
  float _initHeight = 0, _spacing = 0;
  Routine m_moving;
};

// One page of a registration: it is complete when every item but the agent is, and, with `useDateInput`, the birthday
// is an adult's.
class RegisterStep final : public Component {
 public:
  // The step's mark in the progress bar.
  class StepToggle final : public ViewBase {
   public:
    NAMED_ENUM(Images, Mark, Deactive, Active);
    NAMED_ENUM(Texts, Desc);

    void SetSelected(bool selected);

   private:
    void BindOnce();
    Tween m_scaling;
  };

  void Describe(Fields& fields) override;

  // Takes over the item's listeners and empties it.
  void AddRegisterItem(Ref<RegisterSelectableBase> item);
  void RemoveRegisterItem(Ref<RegisterSelectableBase> item);
  // Drops the items and what they were told to call.
  void ClearRegisterItem();
  // So that a page that nobody has touched reports its first item.
  void UpdateInValidRegisterItem();
  void InitStep() {}
  void SetActive(bool isActive);

  bool IsValid() const { return m_isValid; }
  Ref<RegisterSelectableBase> InValidRegisterItem() const { return m_invalidItem; }
  bool UseDateInput() const { return useDateInput; }

 private:
  void CheckRules();

  Ref<RegisterInputGroup> m_inputGroup;
  Ref<SceneObject> page, stepMark;
  Ref<StepToggle> m_stepToggle;
  bool useDateInput = false;
  Ref<SearchDateInputGroup_Register> m_dateInput;

  std::vector<Ref<RegisterSelectableBase>> m_registerItems;
  Ref<RegisterSelectableBase> m_invalidItem;
  bool m_isValid = false;
};

// Man or woman: one of the two is always chosen once it is shown.
class RegisterSelectGender final : public RegisterSelectableBase {
 public:
  NAMED_ENUM(Texts, Male, Female);
  NAMED_ENUM(Images, MaleBG, FemaleBG);
  NAMED_ENUM(Buttons, MaleButton, FemaleButton);

  InputType RegisterType() const override { return InputType::NONE; }
  bool IsValid() const override { return _selectedGender != Gender::Commom; }
  void Init() override;
  void OnFocusEditSubscribe(Callback<void(bool)> action) override { _focusEvent = std::move(action); }

  Gender selectedGender() const { return _selectedGender; }
  // `Commom` chooses a man.
  void SetSelectedGender(Gender gender);

 private:
  void Choose(Gender gender);
  void ShowChoice(Seconds fade);

  Gender _selectedGender = Gender::Commom;
  Callback<void(bool)> _focusEvent;
};

// The birthday of a registration in three drop-downs, from 1900 to this year, with the adult rule shown twice.
class SearchDateInputGroup_Register final : public SearchDateInputGroup {
 public:
  void Describe(Fields& fields) override;

  // An age of 18 or more today (UTC).
  bool IsValid() const;
  Ref<RectTransform> MyRT() const { return Rectangle(); }
  void OnValueChanged(Callback<void(bool)> action) { OnValueChange = std::move(action); }

 protected:
  void InitDropDown(DateTime toDay) override;
  void SetDayDropDown() override;

 private:
  void UpdateRules();

  Ref<RegisterCheckRules> m_checkRules, m_warringRules;
  Callback<void(bool)> OnValueChange;
};

}  // namespace quellin
