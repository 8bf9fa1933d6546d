#pragma once

#include "engine/base/decimal.h"
#include "engine/base/not_yet.h"
#include "engine/scene/component.h"
#include "net/models/game_kinds.h"

namespace quellin {

// The profile and wallet bar, which also keeps the coin that the player plays with.
class MainMenuProfile final : public Component {
 public:
  void Init(int, int, int, int) { NotYet("MainMenuProfile::Init"); }
  void InitWalletKind() { NotYet("MainMenuProfile::InitWalletKind"); }
  bool ChangeWalletKind(WalletKind, int, bool) {
    NotYet("MainMenuProfile::ChangeWalletKind");
    return false;
  }
  void UpdateWalletActive(bool) { NotYet("MainMenuProfile::UpdateWalletActive"); }
  void UpdateBuyINvalue(Decimal) { NotYet("MainMenuProfile::UpdateBuyINvalue"); }
  void HideHoldemBuyIN() { NotYet("MainMenuProfile::HideHoldemBuyIN"); }
  void SlideShowBuyIN(Decimal, Decimal) { NotYet("MainMenuProfile::SlideShowBuyIN"); }
  Task<> FloatingWalletCoin(Decimal, int) {
    NotYet("MainMenuProfile::FloatingWalletCoin");
    return {};
  }
  void CloseTournamentReconnectMsg() { NotYet("MainMenuProfile::CloseTournamentReconnectMsg"); }
  bool IsChargeCoin() const {
    NotYet("MainMenuProfile::IsChargeCoin");
    return false;
  }
  int levelValue() const {
    NotYet("MainMenuProfile::levelValue");
    return 0;
  }

  WalletKind walletKind = WalletKind::Gold;
  int houseKind = 2;
};

}  // namespace quellin
