/*
 * Counts winning cascade steps while reelIdx is 0 and lets the losing step that ends the run
 * decide whether the minigame opens.
 */
#include "slots/rules/slot_machine_rules.h"

namespace quellin {

// Five cascade wins in a row in the base game open the minigame.
class ClientLogic_Aps1 final : public ClientLogic {
 protected:
  void WinCascade(SpinResult& result, Strips& strips, const ReelList& reelList, std::vector<int>& rowCnt,
                  std::vector<int>& topIdx, Hits& hits) override {
    if (result.reelIdx == 0) result.stackCnt = ++_stackCount;
    ClientLogic::WinCascade(result, strips, reelList, rowCnt, topIdx, hits);
  }

  void LoseCascade(SpinResult& result, Strips&) override {
    if (result.reelIdx != 0) return PlayFeatureGame(result, false);
    // Read before the count is cleared: five wins and then a loss give 5 > 4 and open the
    // minigame, four do not. Either way the next run starts from zero.
    const bool opens = _stackCount > 4;
    _stackCount = 0;
    if (opens) MakeMinigame(result);
  }

  void MakeMinigame(SpinResult& result) override { PlayMinigameFeature(result, true); }

 private:
  int _stackCount = 0;
};

REGISTER_SLOT_RULES(ClientLogic_Aps1);

}  // namespace quellin
