/*
 * Wraps a radio group in a popup, once for currencies and once for languages: Init sets up the
 * popup base and then the group, and OK passes the group's current choice to OkFunc.
 */
#include "profile/settings/popup_selection.h"

namespace quellin {

REGISTER_COMPONENT(PopupSelectionCurrency);
REGISTER_COMPONENT(PopupSelectionLanguage);

void PopupSelectionCurrency::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(currencyRadioButton);
}

void PopupSelectionCurrency::Init(const UIPopupData& property) {
  PopupBase::Init(property);
  currencyRadioButton->Init();
}

// Replaces the base's ActionOK without calling it, so handing over the choice is all it does.
void PopupSelectionCurrency::ActionOK() {
  if (OkFunc) OkFunc({currencyRadioButton->GetCurrentSelectedData()});
}

void PopupSelectionLanguage::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(languageRadioButton);
}

void PopupSelectionLanguage::Init(const UIPopupData& property) {
  PopupBase::Init(property);
  languageRadioButton->Init();
}

void PopupSelectionLanguage::ActionOK() {
  if (OkFunc) OkFunc({languageRadioButton->GetCurrentSelectedData()});
}

}  // namespace quellin
