#include "slots/rules/scatter_move_logic.h"
#include "slots/rules/slot_machine_rules.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

// Three scatters open a minigame that picks one of three free-spin windows; moving wilds respin, and on the respin
// windows the wilds of a win raise its multiplier, which the turn's prizes are then multiplied by.
class ClientLogic_Aps6 final : public ScatterMoveLogic {
 public:
  ClientLogic_Aps6() : ScatterMoveLogic({12, kRespinWindow, kRespinWindow + 1}, false) {}

 protected:
  std::vector<int> MakeStopIndex(const ReelList& reelList) override {
    std::vector<int> stops = ClientLogic::MakeStopIndex(reelList);
    // The second to fourth reels of window 10 stop together.
    if (reelList.reelIdx == kFreeSpinWindow && stops.size() > 3) stops[2] = stops[3] = stops[1];
    return stops;
  }

  Strips MakeStrips(SpinResult& result, const ReelList& reelList) override {
    Strips strips = ScatterMoveLogic::MakeStrips(result, reelList);
    if (result.reelIdx == 11) ForceReelConvert(result, reelList, "W_01", strips, nullptr);
    return strips;
  }

  void MatchLine(SpinResult& result, const ReelList& reelList, const Strips& strips, Hits& hits,
                 std::string_view removeSymbol, bool isLeft) override {
    ClientLogic::MatchLine(result, reelList, strips, hits, removeSymbol, isLeft);
    if (!IsMoveWindow(result.reelIdx)) return;
    for (const GridPos& at : SlotUtils::BitToPosSymbol(hits)) {
      const std::string& cell = strips[at.x][at.y];
      if (cell == "W_02") result.multiplier += 2;
      if (cell == "W_03") result.multiplier += 3;
    }
  }
};

REGISTER_SLOT_RULES(ClientLogic_Aps6);

}  // namespace quellin
