#include "slots/rules/slot_machine_rules.h"

namespace quellin {

// Scatters standing when a base cascade ends give free spins.
class ClientLogic_Aps3 final : public ClientLogic {
 protected:
  void LoseCascade(SpinResult& result, Strips& strips) override {
    if (result.reelIdx == 0) {
      // Indexed by (scatters - 1) modulo 5, as the server does: 8 scatters give 8 spins again.
      static constexpr int kSpins[5] = {0, 0, 8, 10, 12};
      const int scatters = CheckSymbolCount(strips, "S");
      const int spins = scatters > 0 ? kSpins[(scatters - 1) % 5] : 0;
      if (spins > 0) {
        result.featureCount = _featureCount = spins;
        _featureIndex = kFreeSpinWindow;
      }
    }
    PlayFeatureGame(result, false);
  }
};

REGISTER_SLOT_RULES(ClientLogic_Aps3);

}  // namespace quellin
