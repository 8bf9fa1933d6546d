#include "slots/rules/slot_machine_rules.h"

namespace quellin {

// W_01 turns two to four low symbols into W_03, W_02 two to four high ones into W_04; both together in the base game
// give eight free spins.
class ClientLogic_Aps19 final : public ClientLogic {
 protected:
  Strips MakeStrips(SpinResult& result, const ReelList& reelList) override {
    Strips strips = ClientLogic::MakeStrips(result, reelList);
    isWild1 = isWild2 = false;
    for (const auto& reel : strips) {
      for (const std::string& cell : reel) {
        isWild1 = isWild1 || cell == "W_01";
        isWild2 = isWild2 || cell == "W_02";
      }
    }
    if (isWild1) ForceConvert(result, strips, "N", "W_03", eConvertType::Normal, 2, 4, 0);
    if (isWild2) ForceConvert(result, strips, "H", "W_04", eConvertType::Normal, 2, 4, 0);
    return strips;
  }

  void LandingNormal(SpinResult& result, Strips&) override {
    if (result.reelIdx == 0 && isWild1 && isWild2) {
      result.featureCount = _featureCount = 8;
      _featureIndex = kFreeSpinWindow;
    }
    PlayFeatureGame(result, false);
  }

 private:
  bool isWild1 = false;
  bool isWild2 = false;
};

REGISTER_SLOT_RULES(ClientLogic_Aps19);

}  // namespace quellin
