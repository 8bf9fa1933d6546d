/*
 * Carries symbols from one spin to the next through _prevConvert. LandingNormal fills it with the
 * non-wild cells of the lines that hold a wild and asks for one respin; the next MakeStrips writes
 * those cells over the fresh strips, reports them in the result and empties the list.
 */
#include "slots/rules/slot_machine_rules.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

// A win with a wild holds its other symbols for a respin; the three low symbols also pay as a group.
class ClientLogic_Aps4 final : public ClientLogic {
 protected:
  Strips MakeStrips(SpinResult& result, const ReelList& reelList) override {
    Strips strips = ClientLogic::MakeStrips(result, reelList);
    if (_prevConvert.empty()) return strips;
    for (const ConvertInfo& held : _prevConvert) {
      for (const GridPos& at : SlotUtils::BitToPosSymbol(held.convertPos)) {
        // A held cell beyond the new strips is dropped.
        if (at.x < std::ssize(strips) && at.y < std::ssize(strips[at.x])) {
          strips[at.x][at.y] = held.symbolName;
        }
      }
    }
    result.AddConvert(_prevConvert);
    // A hold lasts one spin; the next landing decides anew.
    _prevConvert.clear();
    return strips;
  }

  void LandingNormal(SpinResult& result, Strips& strips) override {
    for (const HitLines& hit : result.hitlines) {
      const auto cells = SlotUtils::BitToPosSymbol(hit.hitPos);
      const auto at = [&](const GridPos& cell) -> const std::string& { return strips[cell.x][cell.y]; };
      if (std::ranges::none_of(cells, [&](const GridPos& cell) { return Contains(at(cell), "W"); })) continue;
      for (const GridPos& cell : cells) {
        // One entry for each cell, with its row as a bit: row 2 gives 1 << 2 = 4. A cell on two
        // such lines is entered twice, with the same symbol.
        if (!Contains(at(cell), "W"))
          _prevConvert.emplace_back(at(cell), Width(), GridPos{cell.x, 1 << cell.y}, eConvertType::Normal);
      }
    }
    if (_prevConvert.empty()) return;
    result.featureCount = 1;
    ChangeFeature(kRespinWindow);
  }

  void MatchLine(SpinResult& result, const ReelList& reelList, const Strips& strips, Hits& hits,
                 std::string_view removeSymbol, bool isLeft) override {
    ClientLogic::MatchLine(result, reelList, strips, hits, removeSymbol, isLeft);
    MatchLeftGroup(reelList, strips, hits, {"N_01", "N_02", "N_03"});
  }

 private:
  std::vector<ConvertInfo> _prevConvert;
};

REGISTER_SLOT_RULES(ClientLogic_Aps4);

}  // namespace quellin
