/*
 * Keeps a cascade run's win count and pattern index between steps and copies them into the
 * results. The win that fills the stack only raises a flag; the following CheckMatch spends it,
 * and a losing step drops it.
 */
#include "slots/rules/slot_machine_rules.h"

namespace quellin {

// Cascade wins in a row fill a stack of three; a full stack lays the sequence's symbol picture over the next step.
class ClientLogic_Aps11 final : public ClientLogic {
 protected:
  bool CheckMatch(SpinResult& result, const ReelList& reelList, Hits& hits, Strips& strips) override {
    if (_isSetPattern) {
      // Emptied here, so a win in this same step counts as 1 and draws a new pattern.
      _stackCount = result.stackCnt = 0;
      PatternLogic().SetPattern(0, _symbolPatternIdx, result, strips, eConvertType::Normal);
      _isSetPattern = false;
    }
    return ClientLogic::CheckMatch(result, reelList, hits, strips);
  }

  void WinCascade(SpinResult& result, Strips& strips, const ReelList& reelList, std::vector<int>& rowCnt,
                  std::vector<int>& topIdx, Hits& hits) override {
    if (_stackCount == 0) _symbolPatternIdx = PatternLogic().GetRandomPatternIndex(0, Chance());
    result.stackCnt = ++_stackCount;
    result.symbolPatternIdx = _symbolPatternIdx;
    if (_stackCount >= _maxStackCount) _isSetPattern = true;
    ClientLogic::WinCascade(result, strips, reelList, rowCnt, topIdx, hits);
  }

  void LoseCascade(SpinResult& result, Strips& strips) override {
    // A loss after one or two wins reports the pattern that run drew at its first win; with no run
    // going it draws a fresh one.
    if (_stackCount == 0) _symbolPatternIdx = PatternLogic().GetRandomPatternIndex(0, Chance());
    result.symbolPatternIdx = _symbolPatternIdx;
    _isSetPattern = false;
    _stackCount = result.stackCnt = 0;
    ClientLogic::LoseCascade(result, strips);
  }

 private:
  bool _isSetPattern = false;
  int _maxStackCount = 3;
  int _stackCount = 0;
  int _symbolPatternIdx = -1;
};

REGISTER_SLOT_RULES(ClientLogic_Aps11);

}  // namespace quellin
