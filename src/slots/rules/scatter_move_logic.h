#pragma once

#include <vector>

#include "slots/rules/client_logic.h"

namespace quellin {

// Rules that several machines share: three scatters in the base game open the minigame, and on the windows where
// symbols move, a window that still shows one respins.
class ScatterMoveLogic : public ClientLogic {
 protected:
  // `overCounts`: the minigame's stop is drawn over its counts rather than its windows.
  ScatterMoveLogic(std::vector<int> moveWindows, bool overCounts)
      : m_moveWindows(std::move(moveWindows)), m_overCounts(overCounts) {}

  Strips MakeStrips(SpinResult& result, const ReelList& reelList) override;
  void LandingNormal(SpinResult& result, Strips& strips) override;
  void MakeMinigame(SpinResult& result) override { PlayMinigameFeature(result, m_overCounts); }

  bool IsMoveWindow(int sid) const { return std::ranges::find(m_moveWindows, sid) != m_moveWindows.end(); }

 private:
  std::vector<int> m_moveWindows;
  bool m_overCounts;
};

}  // namespace quellin
