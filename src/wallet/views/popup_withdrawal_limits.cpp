/*
 * Fills the popup's two texts by putting the amount and the unlock time into their language
 * templates.
 */
#include "wallet/views/popup_withdrawal_limits.h"

#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/text/text.h"
#include "wallet/client_coin_manager.h"
#include "wallet/limits/cycle_limits.h"

namespace quellin {

REGISTER_COMPONENT(PopupWithdrawalLimits);

void PopupWithdrawalLimits::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(m_leftLimitsText, m_unlockTimeText);
}

// The time arrives as text and goes through ReadLimitTime first. Neither argument is kept, so a
// later change needs another call.
void PopupWithdrawalLimits::Init(Decimal value, std::string_view time) {
  m_leftLimitsText->SetText(
      FormatText(Lang::GET_UI("POPUP_WITHDRAWAL_LIMITS_VALUE"), ClientCoinManager::ConvertCoinToString(value)));
  m_unlockTimeText->SetText(FormatText(Lang::GET_UI("POPUP_WITHDRAWAL_LIMITS_TIME"), ReadLimitTime(time)));
}

}  // namespace quellin
