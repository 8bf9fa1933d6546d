#pragma once

#include <string>

#include "core/cache_object.h"
#include "engine/base/decimal.h"

namespace quellin {

class Text;

// The hold'em panels that show the pot: its text in coins, tournament chips or big blinds, rolled in from the right.
class HoldemAmountPanel : public CacheObject {
 public:
  // "#,0.#####" in the table's coin; "0" for nothing.
  static std::string MoneyText(Decimal value);
  // The amount over the big blind, cut to two decimals and shown with one; "0 BB" for nothing.
  static std::string BlindText(Decimal value, Decimal bigBlind);

 protected:
  // The digits settle from the last to the first, a tenth of a second each, and a comma comes at once. A label
  // that already shows the amount is left alone.
  Routine CoChangeAmountText(Ref<Text> label, std::string amount);
};

}  // namespace quellin
