#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/base/event.h"
#include "engine/tasks/task.h"
#include "net/http/routes/virtual_currency.h"

namespace quellin {

// What the coins are worth in the player's currency. Each setting is read at its first use.
class ExchangeRateForCoin final : public Tracked {
 public:
  // Selecting one asks for its rates, and so does the first read.
  CurrencySymbol SelectCurrency();
  void SetSelectCurrency(CurrencySymbol currency);
  std::string SelectCurrencySymbol();
  std::string SelectCurrencyTitle() { return GetCurrencyTitle(SelectCurrency()); }

  // While it is on, the rates are refreshed every ten minutes. Never in the Apple edition.
  bool IsEnableExchangeRate();
  void SetEnableExchangeRate(bool isOn);

  // These two also store the choice.
  void SetCurrency(CurrencySymbol currency);
  void SetCurrencyOption(bool isOn);

  // "USD ($)"
  static std::string GetCurrencyTitle(CurrencySymbol currency);
  // "-" while the rate is unknown.
  std::string GetCurrencyValue(int coinSeq, Decimal coinValue, int decimalPlaces = 5);
  // Empty for chips and points.
  std::string GetCurrencyValueAndSymbol(int coinSeq, Decimal coinValue, int decimalPlaces = 5);

  // For new rates, and for the display going on or off.
  void AddUpdateExchangeRate(const Callback<>& action) { updateExchangeRate.Add(action); }
  void RemoveUpdateExchangeRate(const Callback<>& action) { updateExchangeRate.Remove(action); }

 private:
  Task<> Request_ConversionRate();
  void UpdateTimer();

  Event<> updateExchangeRate;
  std::optional<CurrencySymbol> m_selectCurrency;
  std::optional<bool> m_isEnableExchangeRate;
  std::map<int, Decimal> m_conversionRate;
};

}  // namespace quellin
