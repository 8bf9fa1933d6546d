#pragma once

#include "data/json/lobby_tables.h"
#include "data/lang.h"
#include "data/stored_options.h"
#include "net/http/routes/virtual_currency.h"
#include "ui/controls/radio_button.h"

namespace quellin {

// An item made from its group's template: the first child of its first child is its check mark, its second child
// its label.
template <class T>
class CheckedChoiceAttribute : public RadioButtonAttributeBase<T> {
 protected:
  void ShowSelected(bool selected) override { this->Object()->Child(0)->Child(0)->SetActive(selected); }
  void SetLabel(const std::string& label);
};

class CurrencyButtonAttribute final : public CheckedChoiceAttribute<CurrencySymbol> {
 public:
  // Labels the item with the currency's code and sign.
  void SetValue(CurrencySymbol value) override;
};

class LanguageButtonAttribute final : public CheckedChoiceAttribute<Lang::Language> {
 public:
  // Labels the item with the language's own name for itself.
  void SetValue(Lang::Language value) override;
};

// A group with one item per member of an enumeration, in its order, so that an item's index is its value. The items
// are copies of `m_template`, made under the group when it is first used.
template <class TAttribute, class TValue>
class EnumRadioButton : public RadioButtonBase<TAttribute, TValue> {
 public:
  void Describe(Fields& fields) override { REQUIRED_FIELDS(m_template); }

  void Select(TValue value) { IRadioButton::Select(ToInt(value)); }

 protected:
  virtual bool IsOffered(TValue) const { return true; }

 private:
  void BuildItems() override;

  Ref<SceneObject> m_template;
  std::vector<Ref<SceneObject>> attrs;
};

// Every currency but those no wallet is priced in.
class CurrencyRadioButton final : public EnumRadioButton<CurrencyButtonAttribute, CurrencySymbol> {
 protected:
  bool IsOffered(CurrencySymbol currency) const override;
};

class LanguageRadioButton final : public EnumRadioButton<LanguageButtonAttribute, Lang::Language> {};

// The four picture qualities; choosing one applies it at once.
class SettingPanelGraphicRadioButtonAttribute final : public RadioButtonAttributeBase<GraphicSetting> {
 protected:
  void ShowSelected(bool selected) override;
};

class SettingPanelGraphicRadioButton final
    : public RadioButtonBase<SettingPanelGraphicRadioButtonAttribute, GraphicSetting> {
 public:
  void Describe(Fields& fields) override { REQUIRED_FIELDS(objs); }

 private:
  void BuildItems() override;

  std::vector<Ref<SceneObject>> objs;
};

// A window size, labelled with its size or as the full screen. The chosen one is marked by "Select" and cannot be
// chosen again.
class ResolutionRadioButtonAttribute final : public RadioButtonAttributeBase<Resolution_Property> {
 public:
  void SetValue(Resolution_Property value) override;

 protected:
  void ShowSelected(bool selected) override;
};

// The desktop's window sizes: always the first four rows of the resolution table, as copies of `m_template` under
// `buttonContainer`.
class ResolutionRadioButton final : public RadioButtonBase<ResolutionRadioButtonAttribute, Resolution_Property> {
 public:
  static constexpr int resolutionCount = 4;

  void Describe(Fields& fields) override { REQUIRED_FIELDS(m_template, buttonContainer); }

 private:
  void BuildItems() override;

  Ref<SceneObject> m_template, buttonContainer;
  std::vector<Ref<SceneObject>> m_items;
};

}  // namespace quellin
