#include "slots/rules/slot_machine_rules.h"

namespace quellin {

// Every hundred low symbols in the base game, at one bet level, give ten free spins; what is over starts nothing.
class ClientLogic_Aps38 final : public ClientLogic {
 protected:
  void LandingNormal(SpinResult& result, Strips& strips) override {
    if (result.reelIdx == 0) {
      int& collected = BetLevelCounter(_stackCnt);
      collected += CheckSymbolCount(strips, "N");
      result.stackCnt = collected;
      if (collected > 99) {
        result.featureCount = _featureCount = 10;
        _featureIndex = kFreeSpinWindow;
        collected = 0;
      }
    }
    PlayFeatureGame(result, false);
  }

 private:
  std::vector<int> _stackCnt;
};

REGISTER_SLOT_RULES(ClientLogic_Aps38);

}  // namespace quellin
