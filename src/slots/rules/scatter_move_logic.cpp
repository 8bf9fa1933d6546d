/*
 * Builds a turn's window and decides what follows its landing, both by window index. Move windows
 * have their strips reworked and then respin, window 0 may open the minigame, and the rest
 * continue the feature game.
 */
#include "slots/rules/scatter_move_logic.h"

#include <algorithm>

namespace quellin {

Strips ScatterMoveLogic::MakeStrips(SpinResult& result, const ReelList& reelList) {
  Strips strips = ClientLogic::MakeStrips(result, reelList);
  // Moving works on the finished strips, so the base class must fill them first.
  if (IsMoveWindow(result.reelIdx)) MoveLogic().MakeStrips(*this, result, Width(), strips);
  return strips;
}

void ScatterMoveLogic::LandingNormal(SpinResult& result, Strips& strips) {
  if (result.reelIdx == 0) {
    // Fewer scatters end the bet with its one turn.
    if (CheckSymbolCount(strips, "S") >= 3) MakeMinigame(result);
  } else if (IsMoveWindow(result.reelIdx)) {
    MoveRespin(result, strips);
  } else {
    PlayFeatureGame(result, false);
  }
}

}  // namespace quellin
