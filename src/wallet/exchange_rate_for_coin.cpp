/*
 * Holds the coin rates of one selected currency and turns coin amounts into text in it. Selecting
 * a currency starts a request, whose reply fills the rates and fires updateExchangeRate for the
 * listeners. While the display is on, a timer repeats that request. SetCurrency and
 * SetCurrencyOption ignore an unchanged value and otherwise store it before applying it, whereas
 * the setters they call only apply it.
 */
#include "wallet/exchange_rate_for_coin.h"

#include "core/config.h"
#include "core/player_prefs.h"
#include "core/time/time_manager.h"
#include "net/http/web_executer.h"
#include "profile/player_host.h"
#include "wallet/client_coin_manager.h"

namespace quellin {
namespace {

// By `CurrencySymbol`.
constexpr std::string_view kSigns[] = {"",     "₩", "$", "¥",  "$", "￥", "Rp", "€", "₫", "د.إ",
                                       "ر.س.", "₽", "₺", "RM", "৳", "¤",  "Rs", "₱", "₹"};
constexpr int kFirstPricedHouse = 100;

std::string_view SignOf(CurrencySymbol currency) {
  const auto index = static_cast<size_t>(currency);
  // The currency can come from a stored number. As size_t a negative one becomes huge, so this
  // single test covers both ends of the table.
  return index < std::size(kSigns) ? kSigns[index] : "";
}

}  // namespace

CurrencySymbol ExchangeRateForCoin::SelectCurrency() {
  if (!m_selectCurrency) {
    SetSelectCurrency(
        CurrencySymbol{PlayerPrefs::GetInt(PlayerPrefs::Key::CurrencySymbol, ToInt(CurrencySymbol::USD))});
  }
  return *m_selectCurrency;
}

void ExchangeRateForCoin::SetSelectCurrency(CurrencySymbol currency) {
  // The old currency's rates under the new sign would be plainly wrong amounts.
  if (m_selectCurrency != currency) m_conversionRate.clear();
  // This must come before the request, which calls SelectCurrency: were it still empty, that would
  // read the preference and return here without end.
  m_selectCurrency = currency;
  Request_ConversionRate().Forget();
}

std::string ExchangeRateForCoin::SelectCurrencySymbol() { return std::string(SignOf(SelectCurrency())); }

bool ExchangeRateForCoin::IsEnableExchangeRate() {
  if (!m_isEnableExchangeRate) {
    m_isEnableExchangeRate = PlayerPrefs::GetInt(PlayerPrefs::Key::CurrencyOption) > 0;
    // The flag is set by now, so the call of IsEnableExchangeRate inside UpdateTimer does not
    // enter this branch again.
    UpdateTimer();
  }
  // The platform test hides the setting without changing it.
  return *m_isEnableExchangeRate && !Config::APPLE_PLATFORM_KX();
}

void ExchangeRateForCoin::SetEnableExchangeRate(bool isOn) {
  m_isEnableExchangeRate = isOn;
  updateExchangeRate();
  UpdateTimer();
}

void ExchangeRateForCoin::SetCurrency(CurrencySymbol currency) {
  if (currency == SelectCurrency()) return;
  PlayerPrefs::SetInt(PlayerPrefs::Key::CurrencySymbol, ToInt(currency));
  SetSelectCurrency(currency);
}

void ExchangeRateForCoin::SetCurrencyOption(bool isOn) {
  if (isOn == IsEnableExchangeRate()) return;
  PlayerPrefs::SetInt(PlayerPrefs::Key::CurrencyOption, isOn);
  SetEnableExchangeRate(isOn);
}

std::string ExchangeRateForCoin::GetCurrencyTitle(CurrencySymbol currency) {
  const std::string_view sign = SignOf(currency);
  return sign.empty() ? "" : fmt::format("{} ({})", EnumName(currency), sign);
}

std::string ExchangeRateForCoin::GetCurrencyValue(int coinSeq, Decimal coinValue, int decimalPlaces) {
  // The presence test comes before the indexing below, which would otherwise add a zero rate for
  // an unknown coin and show 0 from then on.
  if (SelectCurrency() == CurrencySymbol::None || !m_conversionRate.contains(coinSeq)) return "-";
  return ClientCoinManager::ConvertCoinToString(coinValue * m_conversionRate[coinSeq], false,
                                                ClientCoinManager::COIN_STRING_FORMAT, decimalPlaces);
}

std::string ExchangeRateForCoin::GetCurrencyValueAndSymbol(int coinSeq, Decimal coinValue, int decimalPlaces) {
  // House 99 gives an empty text; house 100 gives the sign, two spaces, and the value or a dash.
  if (coinSeq < kFirstPricedHouse) return "";
  return SelectCurrencySymbol() + "  " + GetCurrencyValue(coinSeq, coinValue, decimalPlaces);
}

Task<> ExchangeRateForCoin::Request_ConversionRate() {
  // Copied before the wait, to be compared with the selection when the reply arrives.
  const CurrencySymbol currency = SelectCurrency();
  VirtualCurrencyGetCoinConversionRateRequest request{.currencySymbol = ToInt(currency)};
  for (const auto* coin : GetScript<CoinMultipleScript>()->GET_ACTIVE_LIST())
    request.houseSeq.push_back(coin->houseSeq);
  const auto reply = co_await PlayerWeb()->Call(request);
  // The selection may have changed during the wait. A reply for the old currency is dropped, as
  // its rates would appear under the new sign, and the new selection has sent its own request. A
  // failed call leaves the known rates as they are.
  if (!reply || !reply->IsDone() || currency != m_selectCurrency) co_return;
  // Rates are merged in, so a coin that the reply leaves out keeps its earlier one.
  for (const ConversionRate& rate : reply->conversionRates) m_conversionRate[rate.houseSeq] = rate.value;
  updateExchangeRate();
}

void ExchangeRateForCoin::UpdateTimer() {
  constexpr auto kGroup = TimeActionType::Every_Ten_Minute;
  const Ref<TimeManager> timers = TimeManager::Instance();
  // Built from the same object and method on every call, so the action removed matches the one
  // added.
  const TimeManager::Action refresh{this, &ExchangeRateForCoin::Request_ConversionRate};
  if (IsEnableExchangeRate()) {
    timers->ActionSafeAdd(kGroup, refresh);
    timers->StartTimer(kGroup);
  } else {
    timers->ActionRemove(kGroup, refresh);
    timers->StopTimer(kGroup);
  }
}

}  // namespace quellin
