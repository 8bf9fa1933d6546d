/*
 * Loads slot machines when they are first asked for and builds rule objects on them. RulesOf keeps
 * what Scratch makes, and Scratch takes its machine from the cache behind Machine, so a machine's
 * files are loaded once for all players.
 */
#include "practice/slots/slot_tables.h"

#include "data/csv/slot_scripts.h"
#include "engine/assets/asset_store.h"
#include "engine/base/log.h"
#include "practice/player/wallets.h"

namespace quellin::practice {

SlotTables::SlotTables(Servers& servers) : m_servers(servers) { m_content.Open({.packsInstalled = true}); }

std::vector<int> SlotTables::Machines() const {
  std::vector<int> machines;
  for (const SlotListScriptData* row : TableOf<SlotListScript>().GetViewSlotList()) machines.push_back(row->slot);
  return machines;
}

// A refusal or failed load is cached as an empty entry, so it is not tried or logged again. The
// pointer stays valid as others are added, since map entries do not move.
const SlotMachineData* SlotTables::Machine(int slotIdx) {
  auto found = m_machines.find(slotIdx);
  if (found == m_machines.end()) {
    std::optional<SlotMachineData> machine;
    const auto listed = Machines();
    // A listed game without reels of its own is no slot machine of this server.
    if (std::ranges::find(listed, slotIdx) != listed.end() && m_content.Contains(SlotMachineAddress(slotIdx, "init"))) {
      try {
        machine = LoadSlotMachine(slotIdx, m_content);
      } catch (const DataError& error) {
        Log::Error("Practice servers: slot machine {} cannot be played: {}", slotIdx, error.what());
      }
    }
    found = m_machines.emplace(slotIdx, std::move(machine)).first;
  }
  return found->second ? &*found->second : nullptr;
}

ClientLogic& SlotTables::RulesOf(AccountId account, int slotIdx) {
  // If Scratch throws, the entry stays null and the next call tries again.
  auto& rules = m_rules[{account, slotIdx}];
  if (!rules) rules = Scratch(slotIdx);
  return *rules;
}

std::unique_ptr<ClientLogic> SlotTables::Scratch(int slotIdx) {
  const SlotMachineData* machine = Machine(slotIdx);
  if (!machine) throw DataError(fmt::format("there is no slot machine {}", slotIdx));
  auto rules = MakeSlotRules(slotIdx, *machine);
  rules->Chance().Seed(static_cast<int64_t>(m_servers.random.Bits() >> 1));
  return rules;
}

}  // namespace quellin::practice
