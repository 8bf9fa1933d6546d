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
    item->button->Clicked.Clear();
    item->button->Clicked.Add(this, [this, chosen = index++] { Select(chosen); });
  }
  isInitialized = true;
}

void IRadioButton::Select(int index) {
  if (!isInitialized) Init();
  if (index < 0 || index >= std::ssize(attributes)) return;
  for (int each = 0; const Ref<RadioItem> item : attributes) each++ == index ? item->Active() : item->Deactive();
  currentIndex = index;
  Report();
}

bool RadioButton::Accepts(const std::type_info& type) const {
  const bool accepted = type == (valueType == VALUE_TYPE::INT     ? typeid(int)
                                 : valueType == VALUE_TYPE::FLOAT ? typeid(float)
                                                                  : typeid(std::string));
  if (!accepted) Debug::LogError("[RadioButton] Invalid Value Type");
  return accepted;
}

void ExclusiveButtonGroup::OnCreate() {
  for (const Ref<Button> button : buttons) button->Clicked.Add(this, [this, button] { Select(button); });
}

void ExclusiveButtonGroup::Select(Ref<Button> button) {
  for (int index = 0; const Ref<Button> each : buttons) {
    if (each == button) selectedButton = button;
    (each == button ? OnSelect : OnDeselect)(each, index++);
  }
}

}  // namespace quellin
