/*
 * Runs a walk from spin to spin. LandingNormal lets Move work out where the wilds go next and
 * keeps that in _prevMove; the next MakeStrips lays them there. An empty _prevMove means that no
 * walk is on, and then wilds fill their reels on whichever reel they land. The walk ends with the
 * first landing on which Move finds nothing, which also resets the respin count.
 */
#include "slots/rules/slot_machine_rules.h"

namespace quellin {

// Two wilds that fill their reel and then walk, W_02 up and W_03 down, one row per respin; three scatters in the base
// game give three free spins.
class ClientLogic_Aps5 final : public ClientLogic {
 protected:
  Strips MakeStrips(SpinResult& result, const ReelList& reelList) override {
    Strips strips = ClientLogic::MakeStrips(result, reelList);
    if (_prevMove.empty()) {
      for (const InfoMoveSymbol& moving : _moveSymbols)
        ForceReelConvert(result, reelList, moving.symbolName, strips, nullptr);
    } else {
      StepOn(result, reelList, strips);
    }
    // Comes last, since it counts the wilds and scatters that the steps above leave on the strips.
    ThinScatters(result, strips);
    return strips;
  }

  void LandingNormal(SpinResult& result, Strips& strips) override {
    auto [found, moves] = Move(_moveSymbols, strips);
    _prevMove = std::move(moves);
    if (found == 0) {
      if (result.reelIdx == 0 && CheckSymbolCount(strips, "S") > 2) {
        result.featureCount = _featureCount = 3;
        _featureIndex = kFreeSpinWindow;
      }
      respinTotalCount = 0;
      return PlayFeatureGame(result, false);
    }
    ++respinTotalCount;
    result.featureCount = 1;
    // The first five landings in a row with a walker ask for kRespinWindow, the sixth and later
    // ones for the window after it.
    ChangeFeature(respinTotalCount <= 5 ? kRespinWindow : kRespinWindow + 1);
  }

 private:
  static inline const std::vector<std::string> kReplaced{"W_02", "W_03", "S_01"};

  bool IsMoving(const std::string& name) const {
    return std::ranges::any_of(_moveSymbols, [&](const InfoMoveSymbol& moving) { return moving.symbolName == name; });
  }

  // The walked wilds replace those of their reels; a freshly landed one fills its reel while another reel is free.
  void StepOn(SpinResult& result, const ReelList& reelList, Strips& strips) {
    // A reel is marked when a walked wild will stand on at least one of its rows.
    std::vector<bool> marked(strips.size());
    for (const ConvertInfo& move : _prevMove) {
      for (size_t x = 0; x < marked.size() && x < move.convertPos.size(); ++x)
        marked[x] = marked[x] || move.convertPos[x];
    }
    std::vector<ConvertInfo> replaced;
    std::vector<int> freeReels;
    for (int x = 0; x < std::ssize(strips); ++x) {
      for (int y = 0; y < std::ssize(strips[x]); ++y) {
        if (!marked[x]) {
          freeReels.push_back(x);
        } else if (IsMoving(strips[x][y])) {
          // A wild that the new strips bring to a marked reel gives way to another symbol, so that
          // it does not stand beside the walked one.
          strips[x][y] = RandomSymbol(result.reelIdx, x, kReplaced);
          replaced.emplace_back(strips[x][y], Width(), GridPos{x, 1 << y}, eConvertType::Normal);
        }
      }
    }
    result.AddConvert(replaced);
    for (const InfoMoveSymbol& moving : _moveSymbols)
      ForceReelConvert(result, reelList, moving.symbolName, strips, &freeReels);
    // Written after the fills, so that the walked wilds have the last word on their cells.
    for (const ConvertInfo& move : _prevMove) {
      for (int x = 0; x < std::ssize(strips) && x < std::ssize(move.convertPos); ++x) {
        for (int y = 0; y < std::ssize(strips[x]); ++y) {
          // Bit y stands for row y: a mask of 6 covers rows 1 and 2.
          if ((move.convertPos[x] >> y) & 1) strips[x][y] = move.symbolName;
        }
      }
    }
    result.AddConvert(_prevMove);
    _prevMove.clear();
  }

  // While a wild walks, at most two scatters show.
  void ThinScatters(SpinResult& result, Strips& strips) {
    std::vector<GridPos> scatters;
    CheckSymbolCount(strips, "S_01", [&](const std::vector<GridPos>& found) { scatters = found; });
    int walkers = 0;
    for (const InfoMoveSymbol& moving : _moveSymbols) walkers += CheckSymbolCount(strips, moving.symbolName);
    if (walkers == 0 || scatters.size() <= 2) return;
    // One of them, picked at random, turns into another symbol: three become two.
    const GridPos at = scatters[Chance().Index(scatters.size())];
    AddConvertInfo(result, &strips, eConvertType::Normal, RandomSymbol(result.reelIdx, at.x, kReplaced), at);
  }

  std::vector<ConvertInfo> _prevMove;
  const std::vector<InfoMoveSymbol> _moveSymbols{{eMoveType::Up, "W_02"}, {eMoveType::Down, "W_03"}};
  int respinTotalCount = 0;
};

REGISTER_SLOT_RULES(ClientLogic_Aps5);

}  // namespace quellin
