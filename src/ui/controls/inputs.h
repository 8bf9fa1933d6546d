#pragma once

#include <string>
#include <vector>

#include "core/reactive/reactive_property.h"
#include "engine/base/date_time.h"
#include "engine/widgets/input_field.h"
#include "ui/view_base.h"

namespace quellin {

class Dropdown;

// A field that can keep to one letter case and to what is typed directly, without an input method.
class CustomInputField : public InputField {
 public:
  NAMED_ENUM(InputLetterCaseAttribute, None, IsLowerOnely, IsUpperOnely);

  void Describe(Fields& fields) override;

  bool isOnlyEng() const { return m_isOnlyEng; }
  void SetOnlyEng(bool only);

  // When the field starts or stops taking input, as seen once a frame.
  Event<bool> onFocusEdit;

 protected:
  char32_t Validate(const std::string& text, int index, char32_t character) const override;
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  bool m_isOnlyEng = true;
  InputLetterCaseAttribute m_letterCaseAttribute = InputLetterCaseAttribute::None;
  bool _isFocused = false;
};

// Hides a field's placeholder while the field is being edited, even when it is empty.
class CustomInputField_ClearPlaceholderAction : public Component {
 public:
  // By default the field on its own object.
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(m_inputField); }

 private:
  void OnCreate() override;
  void ShowPlaceholder();

  Ref<CustomInputField> m_inputField;
};

class ContactInputField final : public CustomInputField_ClearPlaceholderAction {
 public:
  void Describe(Fields&) override {}
};

// A whole number with plus and minus buttons that repeat while held.
class UI_NumberPicker final : public ViewBase {
 public:
  NAMED_ENUM(Buttons, Plus, Minus);
  NAMED_ENUM(InputFields, Value);

  void Init();
  void Close();

  int GetValue() const { return intData.Value(); }
  // Not clamped.
  void SetValue(int value);
  // Clamped; what is not a number is ignored.
  void SetValue(const std::string& text);
  void SetMaxValue(int value);
  void SetMinValue(int value);

  // Within this distance of a limit a press goes all the way; otherwise it moves by 1.
  int Step = 1;
  Event<int> ValueChangedAction;

 private:
  void OnClickPlusButton() { SetValue(int64_t{GetValue()} + Step > maxValue ? maxValue : GetValue() + 1); }
  void OnClickMinusButton() { SetValue(int64_t{GetValue()} - Step < minValue ? minValue : GetValue() - 1); }

  ReactiveProperty<int> intData;
  int maxValue = 0, minValue = 0;
};

// Three drop-downs for a day of this year or the last.
class SearchDateInputGroup : public Component {
 public:
  void Describe(Fields& fields) override;

  // At midnight.
  DateTime GetTime() const;

 protected:
  void OnCreate() override;
  virtual void InitDropDown(DateTime toDay);
  virtual void SetDayDropDown();

  // Replaces the drop-downs' listeners by the group's.
  void ListenToDropDowns();
  void FillDays(int chosenDay);
  // The options `first` to `last`, each written with at least `digits` digits.
  static std::vector<std::string> Numbers(int first, int last, int digits = 1);

  Ref<Dropdown> m_monthDrop, m_dayDrop, m_yearDrop;
  DateTime m_toDay;
  int m_year = 1, m_month = 1, m_day = 1;
};

}  // namespace quellin
