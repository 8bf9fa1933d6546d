#pragma once

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "data/csv/coin_script.h"
#include "engine/assets/asset_store.h"
#include "practice/frame/servers.h"
#include "slots/rules/slot_machine_rules.h"

namespace quellin::practice {

// The slot server's machines, and the rules of each player at each: one object per player and machine, so that what
// a machine collects across spins is the player's own.
class SlotTables final : public Tracked {
 public:
  explicit SlotTables(Servers& servers);

  // The machines that the slot list opens, in its order.
  std::vector<int> Machines() const;
  // Null for a machine that the server does not offer.
  const SlotMachineData* Machine(int slotIdx);
  // Made at the first call, and again after `Reset`.
  ClientLogic& RulesOf(AccountId account, int slotIdx);
  void Reset(AccountId account, int slotIdx) { m_rules.erase({account, slotIdx}); }
  // Rules of the machine that belong to nobody, for a draw that must leave the player's rules as they were.
  std::unique_ptr<ClientLogic> Scratch(int slotIdx);

 private:
  Servers& m_servers;
  // The machines' files as the content build wrote them, packs and all, whatever a client beside it has downloaded.
  AssetStore m_content;
  std::map<int, std::optional<SlotMachineData>> m_machines;
  std::map<std::pair<AccountId, int>, std::unique_ptr<ClientLogic>> m_rules;
};

// The money of a split-screen bay is a coin of its own, so that the ledger books every stake and prize.
constexpr int kFirstBayCoin = 6001;
constexpr int kBays = 4;
constexpr int BayCoin(int bay) { return bay == 0 ? Houses::kSlotPoint : kFirstBayCoin + bay - 1; }

}  // namespace quellin::practice
