#include "slots/rules/slot_machine_rules.h"

namespace quellin {

// Moving symbols respin; where W_02 stood beside a W_01, the next spin shows W_03. The flags carry over from one bet
// to the next, as the server's do.
class ClientLogic_Aps20 final : public ClientLogic {
 protected:
  Strips MakeStrips(SpinResult& result, const ReelList& reelList) override {
    Strips strips = ClientLogic::MakeStrips(result, reelList);
    if (_isWild1 && _isWild2) {
      for (const GridPos& at : _prevPos) AddConvertInfo(result, &strips, eConvertType::Normal, "W_03", at);
    }
    MoveLogic().MakeStrips(*this, result, Width(), strips);
    _isWild1 = _isWild2 = false;
    _prevPos.clear();
    for (int x = 0; x < std::ssize(strips); ++x) {
      for (int y = 0; y < std::ssize(strips[x]); ++y) {
        _isWild1 = _isWild1 || strips[x][y] == "W_01";
        if (strips[x][y] != "W_02") continue;
        _isWild2 = true;
        _prevPos.push_back({x, y});
      }
    }
    // A cell that the walked W_02 and the new W_03 both claim is the W_02's.
    const auto first = [&](std::string_view name) {
      const auto found = std::ranges::find(result.convert, name, &ConvertInfo::symbolName);
      return found == result.convert.end() ? nullptr : &*found;
    };
    ConvertInfo* walked = first("W_02");
    ConvertInfo* converted = first("W_03");
    if (walked && converted) {
      for (size_t x = 0; x < walked->convertPos.size() && x < converted->convertPos.size(); ++x) {
        if (walked->convertPos[x] & converted->convertPos[x]) converted->convertPos[x] &= ~walked->convertPos[x];
      }
    }
    return strips;
  }

  void LandingNormal(SpinResult& result, Strips& strips) override { MoveRespin(result, strips); }

 private:
  bool _isWild1 = false;
  bool _isWild2 = false;
  std::vector<GridPos> _prevPos;
};

REGISTER_SLOT_RULES(ClientLogic_Aps20);

}  // namespace quellin
