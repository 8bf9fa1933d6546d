/*
 * Checks typed text, hides placeholders, and keeps a number and a date in step with their
 * controls. The text field raises onFocusEdit, which the placeholder component listens to. In the
 * number picker, presses, typed numbers and moved limits all end in SetValue(int), which stores,
 * displays and reports the value. In the date group, m_year and m_month must be set before
 * FillDays, which sizes the day list from them.
 */
#include "ui/controls/inputs.h"

#include <algorithm>

#include "core/scene/game_util.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/text/text.h"
#include "engine/widgets/dropdown.h"
#include "ui/controls/buttons.h"

namespace quellin {

REGISTER_COMPONENT(CustomInputField);
REGISTER_COMPONENT(CustomInputField_ClearPlaceholderAction);
REGISTER_COMPONENT(ContactInputField);
REGISTER_COMPONENT(UI_NumberPicker);
REGISTER_COMPONENT(SearchDateInputGroup);

void CustomInputField::Describe(Fields& fields) {
  InputField::Describe(fields);
  OPTIONAL_FIELDS(m_isOnlyEng, m_letterCaseAttribute);
}

void CustomInputField::SetOnlyEng(bool only) {
  m_isOnlyEng = only;
  SetComposition(!only);
}

char32_t CustomInputField::Validate(const std::string& text, int index, char32_t character) const {
  character = InputField::Validate(text, index, character);
  if (m_letterCaseAttribute == InputLetterCaseAttribute::None) return character;
  // These are Unicode general categories: Ll is a lower-case letter, Lu an upper-case one. With
  // IsUpperOnely, 'a' becomes 0, while 'A' and '7' pass.
  const std::string_view refused = m_letterCaseAttribute == InputLetterCaseAttribute::IsUpperOnely ? "Ll" : "Lu";
  return UnicodeCategory(character) == refused ? 0 : character;
}

void CustomInputField::OnEnable() {
  InputField::OnEnable();
  SetOnlyEng(m_isOnlyEng);
}

void CustomInputField::OnLateUpdate() {
  // The exchange stores the new state and returns the old one, so the event is raised only in a
  // frame where the two differ.
  if (std::exchange(_isFocused, IsEditing()) != IsEditing()) onFocusEdit(_isFocused);
  InputField::OnLateUpdate();
}

void CustomInputField_ClearPlaceholderAction::OnCreate() {
  if (!m_inputField) m_inputField = GetComponent<CustomInputField>();
  // With no field nothing is subscribed, so ShowPlaceholder can rely on m_inputField being set.
  if (!m_inputField) return;
  m_inputField->onFocusEdit.Add(this, &CustomInputField_ClearPlaceholderAction::ShowPlaceholder);
  m_inputField->EditEnded.Add(this, &CustomInputField_ClearPlaceholderAction::ShowPlaceholder);
}

void CustomInputField_ClearPlaceholderAction::ShowPlaceholder() {
  // The field itself switches the text off while it holds something.
  GameUtil::SafeActive(m_inputField->Placeholder(), !m_inputField->IsEditing());
}

void UI_NumberPicker::Init() {
  // A second pass would add the press handlers again, and one press would then count twice.
  if (isBindingInit) return;
  Bind<LongPressButton, Buttons>();
  Bind<InputField, InputFields>();
  Get<LongPressButton>(Buttons::Plus)->OnClickButton.Add(this, &UI_NumberPicker::OnClickPlusButton);
  Get<LongPressButton>(Buttons::Minus)->OnClickButton.Add(this, &UI_NumberPicker::OnClickMinusButton);
  auto& ended = Get<InputField>(InputFields::Value)->EditEnded;
  ended.Clear();
  ended.Add(this, [this](const std::string& text) { SetValue(text); });
  isBindingInit = true;
}

void UI_NumberPicker::Close() {
  for (const Buttons button : EnumValues<Buttons>()) Get<LongPressButton>(button)->OnClickButton.RemoveAll(this);
}

void UI_NumberPicker::SetValue(int value) {
  intData.SetValue(value);
  Get<InputField>(InputFields::Value)->SetText(std::to_string(value));
  // Comes last, so a listener that calls GetValue gets the new number.
  ValueChangedAction(value);
}

// Limits of 1 and 10 turn "25" into 10 and "-3" into 1. Text that does not parse changes neither
// the value nor the field, and raises no event.
void UI_NumberPicker::SetValue(const std::string& text) {
  if (const std::optional<int> number = TryParse<int>(text))
    SetValue(*number > maxValue ? maxValue : std::max(*number, minValue));
}

void UI_NumberPicker::SetMaxValue(int value) {
  maxValue = value;
  if (GetValue() > value) SetValue(value);
}

void UI_NumberPicker::SetMinValue(int value) {
  minValue = value;
  if (GetValue() < value) SetValue(value);
}

void SearchDateInputGroup::Describe(Fields& fields) { REQUIRED_FIELDS(m_monthDrop, m_dayDrop, m_yearDrop); }

DateTime SearchDateInputGroup::GetTime() const { return DateTime(m_year, m_month, std::max(m_day, 1)); }

// m_toDay is assigned before the call because SetDayDropDown reads it.
void SearchDateInputGroup::OnCreate() { InitDropDown(m_toDay = DateTime::UtcNow()); }

void SearchDateInputGroup::InitDropDown(DateTime toDay) {
  ListenToDropDowns();
  m_year = toDay.Year();
  m_month = toDay.Month();
  m_yearDrop->SetOptions(Numbers(m_year - 1, m_year));
  // Index 1 is the current year: for 2024 the options are 2023 and 2024. The selection is set
  // silently, so m_year and m_month are filled in by hand above.
  m_yearDrop->SetValueSilently(1);
  m_monthDrop->SetOptions(Numbers(1, 12));
  m_monthDrop->SetValueSilently(m_month - 1);
  SetDayDropDown();
}

// The current month, in either year, starts on today's day number; other months start on the 1st.
void SearchDateInputGroup::SetDayDropDown() { FillDays(m_month == m_toDay.Month() ? m_toDay.Day() : 1); }

void SearchDateInputGroup::ListenToDropDowns() {
  for (const Ref<Dropdown> dropdown : {m_monthDrop, m_dayDrop, m_yearDrop}) dropdown->ValueChanged.Clear();
  m_monthDrop->ValueChanged.Add(this, [this](int index) {
    m_month = index + 1;
    SetDayDropDown();
  });
  m_dayDrop->ValueChanged.Add(this, [this](int index) { m_day = index + 1; });
  m_yearDrop->ValueChanged.Add(this, [this](int index) {
    m_year = TryParse<int>(m_yearDrop->Options().at(index).text).value_or(m_year);
    FillDays(m_day);  // February may have changed
  });
}

std::vector<std::string> SearchDateInputGroup::Numbers(int first, int last, int digits) {
  std::vector<std::string> numbers;
  // The inner braces take the width from digits: 3 becomes "03" for two digits and "3" for one.
  for (int number = first; number <= last; ++number) numbers.push_back(fmt::format("{:0{}}", number, digits));
  return numbers;
}

void SearchDateInputGroup::FillDays(int chosenDay) {
  const int days = DateTime::DaysInMonth(m_year, m_month);
  // Going from 29 February 2024 to 2023, days is 28, so m_day drops to 28 and the selected index
  // to 27.
  m_day = std::clamp(chosenDay, 1, days);
  m_dayDrop->SetOptions(Numbers(1, days, 2));
  m_dayDrop->SetValueSilently(m_day - 1);
}

}  // namespace quellin
