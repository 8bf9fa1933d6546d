#pragma once

#include "profile/settings/selection_radio_buttons.h"
#include "ui/popups/popup_base.h"

namespace quellin {

// Picks one fiat currency and hands it to the OK action as its first parameter.
class PopupSelectionCurrency final : public PopupBase {
 public:
  void Describe(Fields& fields) override;
  void Init(const UIPopupData& property) override;
  void Select(CurrencySymbol currency) { currencyRadioButton->Select(currency); }
  // Without an OK action it does nothing.
  void ActionOK() override;

 private:
  Ref<CurrencyRadioButton> currencyRadioButton;
};

// Picks one language and hands it to the OK action as its first parameter.
class PopupSelectionLanguage final : public PopupBase {
 public:
  void Describe(Fields& fields) override;
  void Init(const UIPopupData& property) override;
  void Select(Lang::Language language) { languageRadioButton->Select(language); }
  // Without an OK action it does nothing.
  void ActionOK() override;

 private:
  Ref<LanguageRadioButton> languageRadioButton;
};

}  // namespace quellin
