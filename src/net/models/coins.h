#pragma once

#include <string>
#include <string_view>

#include "engine/base/decimal.h"

// What the models need to know of coins, which follows from the edition and the coin table alone.
namespace quellin {

struct CoinMultipleScriptData;

// A house without a row gives the edition's default coin, or else the first. Null when the table is empty.
const CoinMultipleScriptData* CoinRow(int houseSeq);
const CoinMultipleScriptData* DefaultCoinRow();
int DefaultCoinSeq();

// Cut to `places`, never rounded up. The Brindle edition shows the short form of chips instead.
std::string FormatCoins(Decimal value, std::string_view format = "#,0.#####", int places = 5);

}  // namespace quellin
