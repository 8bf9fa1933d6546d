#include "slots/rules/slot_machine_rules.h"

namespace quellin {

// Thirty wilds collected at one bet level open the minigame; its free spins on window 10 but the last carry a
// multiplier of 2, which the turn's prizes are then multiplied by.
class ClientLogic_Aps2 final : public ClientLogic {
 protected:
  Strips MakeStrips(SpinResult& result, const ReelList& reelList) override {
    Strips strips = ClientLogic::MakeStrips(result, reelList);
    if (result.reelIdx == 12) ForceReelConvert(result, reelList, "W_02", strips, nullptr);
    return strips;
  }

  void LandingNormal(SpinResult& result, Strips& strips) override {
    if (result.reelIdx != 0) return PlayFeatureGame(result, false);
    int& collected = BetLevelCounter(_stackCnt);
    collected += CheckSymbolCount(strips, "W");
    result.stackCnt = collected;
    if (collected >= 30) {
      collected = 0;
      MakeMinigame(result);
    }
  }

  void MakeMinigame(SpinResult& result) override { PlayMinigameFeature(result, false); }

  void PlayFeatureGame(SpinResult& result, bool isFirst) override {
    if (--_featureCount < 0) return;
    if (_featureIndex == kFreeSpinWindow && !isFirst) result.multiplier = 2;
    ChangeFeature(_featureIndex);
  }

 private:
  std::vector<int> _stackCnt;
};

REGISTER_SLOT_RULES(ClientLogic_Aps2);

}  // namespace quellin
