/*
 * Registers PopupBuyIn; InitBetRule ignores its arguments and calls only NotYet with its name.
 */
#include "tables/common/popup_buy_in.h"

#include "engine/base/not_yet.h"

namespace quellin {

REGISTER_COMPONENT(PopupBuyIn);

void PopupBuyIn::InitBetRule(const BetRule2ScriptData&, bool, BUTTON_TYPE) { NotYet("PopupBuyIn::InitBetRule"); }

}  // namespace quellin
