#pragma once

#include "data/csv/bet_rule_scripts.h"
#include "ui/popups/popup_base.h"

namespace quellin {

// How much a player takes to a hold'em table. Its OK, No and Create actions get the amount (`Decimal`) and the
// automatic re-buy-in choice (`int`).
class PopupBuyIn final : public PopupBase {
 public:
  NAMED_ENUM(BUTTON_TYPE, SetBuyIn, EntryRoom, CreateCustom, EntryCustom);

  // Fills the popup for that rule and purpose.
  void InitBetRule(const BetRule2ScriptData& data, bool isEnableSubCoin, BUTTON_TYPE type);
  Decimal currentBuyInValue() const { return _currentBuyInValue; }

  PopupButtonDelegate CreateFunc;

 private:
  Decimal _currentBuyInValue;
};

}  // namespace quellin
