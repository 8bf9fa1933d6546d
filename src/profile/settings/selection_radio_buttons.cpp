/*
 * Builds the radio groups of the settings: currency, language, picture quality and window size.
 * Each BuildItems pairs scene objects with values in index order, and the items then label
 * themselves in SetValue and mark the choice in ShowSelected. The enumeration groups and the
 * window sizes copy a hidden template, while the quality group uses objects already placed in the
 * scene.
 */
#include "profile/settings/selection_radio_buttons.h"

#include "core/debug.h"
#include "engine/text/text.h"
#include "wallet/exchange_rate_for_coin.h"

namespace quellin {

REGISTER_COMPONENT(CurrencyRadioButton);
REGISTER_COMPONENT(LanguageRadioButton);
REGISTER_COMPONENT(SettingPanelGraphicRadioButton);
REGISTER_COMPONENT(ResolutionRadioButton);

template <class T>
void CheckedChoiceAttribute<T>::SetLabel(const std::string& label) {
  this->Object()->Child(1)->template GetComponent<Text>()->SetText(label);
}

void CurrencyButtonAttribute::SetValue(CurrencySymbol value) {
  CheckedChoiceAttribute::SetValue(value);
  SetLabel(ExchangeRateForCoin::GetCurrencyTitle(value));
}

void LanguageButtonAttribute::SetValue(Lang::Language value) {
  CheckedChoiceAttribute::SetValue(value);
  SetLabel(Lang::ConvertLanguageToString(value));
}

template <class TAttribute, class TValue>
void EnumRadioButton<TAttribute, TValue>::BuildItems() {
  m_template->SetActive(false);
  for (int index = 0; const EnumNames::Member& member : NamesOf<TValue>().Members()) {
    // A copy is made only when this index has none yet, so building again reuses the earlier ones.
    if (index == std::ssize(attrs)) attrs.push_back(Instantiate(m_template, this->Object()));
    const Ref<SceneObject> object = attrs[index++];
    // Select passes a value on as an index, so the members must run from 0 without gaps: the item
    // at index 3 has to hold value 3.
    const auto value = static_cast<TValue>(member.value);
    const bool offered = IsOffered(value);
    object->SetActive(offered);
    // A hidden item keeps its place, so that indexes stay values, but not its value.
    const Ref<TAttribute> item = object->GetOrAddComponent<TAttribute>();
    if (offered) item->SetValue(value);
    this->attributes.push_back(item);
  }
}

// The template bodies stand in this source file, so a group for another enumeration needs its own
// lines here to link.
template class CheckedChoiceAttribute<CurrencySymbol>;
template class CheckedChoiceAttribute<Lang::Language>;
template class EnumRadioButton<CurrencyButtonAttribute, CurrencySymbol>;
template class EnumRadioButton<LanguageButtonAttribute, Lang::Language>;

bool CurrencyRadioButton::IsOffered(CurrencySymbol currency) const {
  using enum CurrencySymbol;
  return currency != None && currency != AED && currency != SAR && currency != IRR;
}

void SettingPanelGraphicRadioButtonAttribute::ShowSelected(bool selected) {
  Object()->FindDescendant("On")->SetActive(selected);
  // Runs for the item that becomes selected, so selecting from code stores the level just as a
  // click does.
  if (selected) StoredOptions::SetQualityLevel(Value());
}

void SettingPanelGraphicRadioButton::BuildItems() {
  // The order of objs decides the quality: the first object is level 0, the next level 1.
  for (int level = 0; const Ref<SceneObject> object : objs) AddItem(object, GraphicSetting{level++});
}

void ResolutionRadioButtonAttribute::SetValue(Resolution_Property value) {
  RadioButtonAttributeBase::SetValue(value);
  // Its plain label and the lit one over it while it is chosen.
  for (const Ref<Text> label : Object()->GetComponentsInChildren<Text>(Inactive::Include))
    label->SetText(value.ToString());
}

void ResolutionRadioButtonAttribute::ShowSelected(bool selected) {
  RadioButtonAttributeBase::ShowSelected(selected);
  button->SetInteractable(!selected);
}

void ResolutionRadioButton::BuildItems() {
  m_template->SetActive(false);
  for (int index = 0; index < resolutionCount; ++index) {
    if (index == std::ssize(m_items)) {
      m_items.push_back(Instantiate(m_template, buttonContainer));
      m_items.back()->SetName(fmt::format("{}{}", m_template->Name(), index));
    }
    m_items[index]->SetActive(true);
    const auto type = static_cast<RESOLUTION_TYPE>(index);
    const std::optional<Resolution_Property> row = Resolution_Table::Instance()->GetResolution(type);
    // A missing row is logged but still gets an item that carries just its type, so later items
    // keep their indexes.
    if (!row) Debug::LogError("[Resolution] no row for {}", EnumName(type));
    AddItem(m_items[index], row.value_or(Resolution_Property{.Type = type}));
  }
}

}  // namespace quellin
