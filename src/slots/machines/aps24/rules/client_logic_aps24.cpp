#include "slots/rules/slot_machine_rules.h"

namespace quellin {

// Forty W_01 collected at one bet level open the minigame; in its features W_02 fills its reel.
class ClientLogic_Aps24 final : public ClientLogic {
 protected:
  Strips MakeStrips(SpinResult& result, const ReelList& reelList) override {
    Strips strips = ClientLogic::MakeStrips(result, reelList);
    if (result.reelIdx != 0) ForceReelConvert(result, reelList, "W_02", strips, nullptr);
    return strips;
  }

  void LandingNormal(SpinResult& result, Strips& strips) override {
    if (result.reelIdx != 0) return PlayFeatureGame(result, false);
    int& collected = BetLevelCounter(_stackCnt);
    collected += CheckSymbolCount(strips, "W_01");
    result.stackCnt = collected;
    if (collected < 40) return;
    collected = 0;
    MakeMinigame(result);
  }

  void MakeMinigame(SpinResult& result) override { PlayMinigameFeature(result, false); }

 private:
  std::vector<int> _stackCnt;
};

REGISTER_SLOT_RULES(ClientLogic_Aps24);

}  // namespace quellin
