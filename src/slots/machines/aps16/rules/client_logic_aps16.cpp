#include "slots/rules/slot_machine_rules.h"

namespace quellin {

// Three scatters open the minigame; on its windows moving symbols respin.
class ClientLogic_Aps16 final : public ClientLogic {
 protected:
  Strips MakeStrips(SpinResult& result, const ReelList& reelList) override {
    Strips strips = ClientLogic::MakeStrips(result, reelList);
    if (IsMoveWindow(result.reelIdx)) MoveLogic().MakeStrips(*this, result, Width(), strips);
    return strips;
  }

  void LandingNormal(SpinResult& result, Strips& strips) override {
    if (result.reelIdx == 0) {
      if (CheckSymbolCount(strips, "S") >= 3) MakeMinigame(result);
    } else if (IsMoveWindow(result.reelIdx)) {
      MoveRespin(result, strips);
    } else {
      PlayFeatureGame(result, false);
    }
  }

  void MakeMinigame(SpinResult& result) override { PlayMinigameFeature(result, true); }

 private:
  static bool IsMoveWindow(int sid) {
    return sid == kFreeSpinWindow || sid == kRespinWindow || sid == kRespinWindow + 1;
  }
};

REGISTER_SLOT_RULES(ClientLogic_Aps16);

}  // namespace quellin
