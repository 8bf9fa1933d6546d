#include "slots/rules/slot_machine_rules.h"

namespace quellin {

// Twenty W_02 collected at one bet level give seven free spins, where moving symbols respin and a W_03 turns every
// W_01 into a reel of W_04.
class ClientLogic_Aps22 final : public ClientLogic {
 protected:
  Strips MakeStrips(SpinResult& result, const ReelList& reelList) override {
    Strips strips = ClientLogic::MakeStrips(result, reelList);
    if (result.reelIdx == 0) return strips;
    MoveLogic().MakeStrips(*this, result, Width(), strips);
    if (CheckSymbolCount(strips, "W_03") == 0) return strips;
    for (int x = 0; x < std::ssize(strips); ++x) {
      for (int y = 0; y < std::ssize(strips[x]); ++y) {
        if (strips[x][y] == "W_01") AddConvertInfo(result, &strips, eConvertType::Normal, "W_04", {x, y});
      }
    }
    ForceReelConvert(result, reelList, "W_04", strips, nullptr);
    return strips;
  }

  void LandingNormal(SpinResult& result, Strips& strips) override {
    if (result.reelIdx != 0) return MoveRespin(result, strips);
    int& collected = BetLevelCounter(_stackCnt);
    collected += CheckSymbolCount(strips, "W_02");
    result.stackCnt = collected;
    if (collected < 20) return;
    collected = 0;
    result.featureCount = _featureCount = 7;
    _featureIndex = kFreeSpinWindow;
    PlayFeatureGame(result, true);
  }

 private:
  std::vector<int> _stackCnt;
};

REGISTER_SLOT_RULES(ClientLogic_Aps22);

}  // namespace quellin
