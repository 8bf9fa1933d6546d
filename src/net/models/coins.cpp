/*
 * Finds the coin row of a house and formats amounts, with the edition deciding both the fallback
 * house and the style.
 */
#include "net/models/coins.h"

#include "core/config.h"
#include "core/text/amounts.h"
#include "data/csv/coin_script.h"
#include "engine/base/format.h"

namespace quellin {
namespace {

int EditionCoin() { return Config::BRINDLE_BUILD() ? Houses::kGold : Houses::kDefault; }

}  // namespace

const CoinMultipleScriptData* CoinRow(int houseSeq) {
  const auto* table = GetScript<CoinMultipleScript>();
  if (!table) return nullptr;
  const CoinMultipleScript::Coins coins = table->GET_SORT_LIST();
  // Searches the whole list for the house before trying the default, so the order of rows cannot
  // favour the default.
  for (const int wanted : {houseSeq, EditionCoin()}) {
    for (const CoinMultipleScriptData* coin : coins) {
      if (coin->houseSeq == wanted) return coin;
    }
  }
  return coins.empty() ? nullptr : coins.front();
}

const CoinMultipleScriptData* DefaultCoinRow() { return CoinRow(EditionCoin()); }

int DefaultCoinSeq() {
  const CoinMultipleScriptData* coin = DefaultCoinRow();
  return coin ? coin->houseSeq : EditionCoin();
}

std::string FormatCoins(Decimal value, std::string_view format, int places) {
  // In this edition `format` and `places` have no effect.
  if (Config::BRINDLE_BUILD()) return CalculateLongChips::ConvertChipsToString(value);
  return Format(format, value.Truncate(places));
}

}  // namespace quellin
