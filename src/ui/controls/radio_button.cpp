/*
 * Runs one-of-many choices. IRadioButton::Init has the subclass build the items and ties each
 * item's click to Select, which marks the items, stores the index and reports the value.
 * RadioButton checks the value type before it hands over to such a group. ExclusiveButtonGroup
 * works on plain buttons and leaves their look to the listeners of its events.
 */
#include "ui/controls/radio_button.h"

#include "core/debug.h"

namespace quellin {

REGISTER_COMPONENT(RadioButton);
REGISTER_COMPONENT(RadioButton_Int);
REGISTER_COMPONENT(RadioButton_Float);
REGISTER_COMPONENT(RadioButton_String);
REGISTER_COMPONENT(ExclusiveButtonGroup);

void RadioItem::Init() {
  if (!button) button = GetComponent<Button>();
}

void RadioItem::ShowSelected(bool selected) { Object()->FindDescendant("Select")->SetActive(selected); }

void IRadioButton::Init() {
  attributes.clear();
  BuildItems();
  for (int index = 0; const Ref<RadioItem> item : attributes) {
    item->Init();
    // Init may run again on the same buttons; without this, the earlier handler would select as
    // well.
    item->button->Clicked.Clear();
    item->button->Clicked.Add(this, [this, chosen = index++] { Select(chosen); });
  }
  isInitialized = true;
}

void IRadioButton::Select(int index) {
  if (!isInitialized) Init();
  if (index < 0 || index >= std::ssize(attributes)) return;
  for (int each = 0; const Ref<RadioItem> item : attributes) each++ == index ? item->Active() : item->Deactive();
  // Report looks the value up through currentIndex, so the index has to be stored first.
  currentIndex = index;
  Report();
}

const std::type_info& ValueTypeExtension::GetType(VALUE_TYPE type) {
  switch (type) {
    case VALUE_TYPE::INT:
      return typeid(int);
    case VALUE_TYPE::FLOAT:
      return typeid(float);
    case VALUE_TYPE::STRING:
      return typeid(std::string);
  }
  throw std::invalid_argument("no value type " + EnumName(type));
}

bool RadioButton::Accepts(const std::type_info& type) const {
  const bool accepted = type == ValueTypeExtension::GetType(valueType);
  if (!accepted) Debug::LogError("[RadioButton] Invalid Value Type");
  return accepted;
}

void ExclusiveButtonGroup::OnCreate() {
  for (const Ref<Button> button : buttons) button->Clicked.Add(this, [this, button] { Select(button); });
}

// Selecting the second of three buttons raises OnDeselect for 0, OnSelect for 1 and OnDeselect for
// 2. While 0 is being told, selectedButton is still the previous one.
void ExclusiveButtonGroup::Select(Ref<Button> button) {
  for (int index = 0; const Ref<Button> each : buttons) {
    if (each == button) selectedButton = button;
    (each == button ? OnSelect : OnDeselect)(each, index++);
  }
}

}  // namespace quellin
