#pragma once

#include <string_view>

#include "engine/base/decimal.h"
#include "ui/popups/popup_base.h"

namespace quellin {

class Text;

// Explains a temporary lock on fast withdrawals.
class PopupWithdrawalLimits final : public PopupBase {
 public:
  void Describe(Fields& fields) override;
  using PopupBase::Init;
  // With the refusal's `fastWithdrawalLockPoint` and `fastWithdrawalLockDate`.
  void Init(Decimal value, std::string_view time);

 private:
  Ref<Text> m_leftLimitsText, m_unlockTimeText;
};

}  // namespace quellin
