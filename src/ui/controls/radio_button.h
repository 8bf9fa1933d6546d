#pragma once

#include <span>

#include "engine/widgets/button.h"
#include "ui/view_base.h"

namespace quellin {

// One item of a radio group.
class RadioItem : public ViewBase {
 public:
  // By default the button on its own object.
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(button); }

  virtual void Init();
  virtual void Active() { ShowSelected(true); }
  virtual void Deactive() { ShowSelected(false); }

  Ref<Button> button;

 protected:
  // By default shows or hides the descendant "Select".
  virtual void ShowSelected(bool selected);
};

template <class T>
class RadioButtonAttributeBase : public RadioItem {
 public:
  const T& Value() const { return m_value; }
  virtual void SetValue(T value) { m_value = std::move(value); }

 private:
  T m_value{};
};

// A one-of-many choice. Its buttons do nothing until `Init`, which the first `Select` calls. Nothing is selected by
// itself.
class IRadioButton : public Component {
 public:
  // Takes over the clicks of the items' buttons.
  void Init();
  // An index outside the items is ignored; the one already selected is reported again.
  void Select(int index);
  int CurrentIndex() const { return currentIndex; }

 protected:
  // Fills `attributes`.
  virtual void BuildItems() = 0;
  virtual void Report() = 0;

  std::vector<Ref<RadioItem>> attributes;

 private:
  int currentIndex = 0;
  bool isInitialized = false;
};

// An item of the common groups, marked by its descendant "Select".
template <class T>
class RadioButtonAttribute_Common final : public RadioButtonAttributeBase<T> {};

using RadioButtonAttribute_Int = RadioButtonAttribute_Common<int>;
using RadioButtonAttribute_Float = RadioButtonAttribute_Common<float>;
using RadioButtonAttribute_String = RadioButtonAttribute_Common<std::string>;

// What a group tells of each selection: the selected item's value.
template <class TValue>
using RadopButtonClickedEvent = Event<TValue>;

template <class TAttribute, class TValue>
class RadioButtonBase : public IRadioButton {
 public:
  const TValue& GetCurrentSelectedData() const {
    return attributes.at(CurrentIndex()).template As<TAttribute>()->Value();
  }

  RadopButtonClickedEvent<TValue> onclick;

 protected:
  Ref<TAttribute> AddItem(Ref<SceneObject> object, TValue value) {
    const Ref<TAttribute> item = object->GetOrAddComponent<TAttribute>();
    item->SetValue(std::move(value));
    attributes.push_back(item);
    return item;
  }

 private:
  void Report() final { onclick(GetCurrentSelectedData()); }
};

// A group whose items are its children, each with a mark named "Select".
template <class TValue>
class RadioButtonBase_Common final : public RadioButtonBase<RadioButtonAttribute_Common<TValue>, TValue> {
 public:
  void Init(std::vector<TValue> values) {
    m_values = std::move(values);
    IRadioButton::Init();
  }

 private:
  void BuildItems() override {
    for (int child = 0; const TValue& value : m_values) this->AddItem(this->Object()->Child(child++), value);
  }

  std::vector<TValue> m_values;
};

using RadioButton_Int = RadioButtonBase_Common<int>;
using RadioButton_Float = RadioButtonBase_Common<float>;
using RadioButton_String = RadioButtonBase_Common<std::string>;

NAMED_ENUM(VALUE_TYPE, INT, FLOAT, STRING);

struct ValueTypeExtension {
  // The value type of a group: `int`, `float` or `std::string`.
  static const std::type_info& GetType(VALUE_TYPE type);
};

// The common group of the value type that its template names.
class RadioButton final : public Component {
 public:
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(valueType); }

  // Values of another type are refused, with an error in the log.
  template <class T>
  void Init(std::vector<T> values) {
    if (!Accepts(typeid(T))) return;
    const auto group = Object()->GetOrAddComponent<RadioButtonBase_Common<T>>();
    radioButton = group;
    group->Init(std::move(values));
  }
  void Select(int index) { radioButton->Select(index); }

  template <class T>
  Ref<RadioButtonBase_Common<T>> GetRadioButton() const {
    return radioButton.As<RadioButtonBase_Common<T>>();
  }

 private:
  bool Accepts(const std::type_info& type) const;

  VALUE_TYPE valueType = VALUE_TYPE::INT;
  Ref<IRadioButton> radioButton;
};

// Buttons of which exactly one is selected, once one has been.
class ExclusiveButtonGroup : public Component {
 public:
  void Describe(Fields& fields) override { REQUIRED_FIELDS(buttons); }

  void Select(int index) { Select(buttons.at(index)); }
  // Tells of every button, in order.
  virtual void Select(Ref<Button> button);
  Ref<Button> CurrentSelectedButton() const { return selectedButton; }

  Event<Ref<Button>, int> OnSelect, OnDeselect;

 private:
  void OnCreate() override;

  std::vector<Ref<Button>> buttons;
  Ref<Button> selectedButton;
};

}  // namespace quellin
