/*
 * Loads a machine's generated files and builds its rule set from them. LoadSlotMachine reads the
 * init, rules and start files, and MakeSlotRules hands the first two to the rules object, while
 * the start window stays with the caller.
 */
#include "slots/rules/slot_machine_rules.h"

#include <fmt/format.h>

#include "engine/assets/asset_store.h"
#include "engine/assets/text_asset.h"
#include "engine/base/json.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

// Slot 13 with "init" gives slots/machines/aps13/aps13_init.json.
std::string SlotMachineAddress(int slotIndex, std::string_view file) {
  return fmt::format("slots/machines/aps{0}/aps{0}_{1}.json", slotIndex, file);
}

SlotMachineData LoadSlotMachine(int slotIndex) { return LoadSlotMachine(slotIndex, Assets()); }

SlotMachineData LoadSlotMachine(int slotIndex, AssetStore& store) {
  const auto read = [&](std::string_view file) {
    return store.Load<TextAsset>(SlotMachineAddress(slotIndex, file))->Text();
  };
  SlotMachineData data;
  data.initData = ReadBody<SlotInitData>(read("init"));
  // Checked before the other files are read, so a bad configuration throws at once.
  CheckInitData(data.initData);
  data.settings = FromJson<SlotRulesSettings>(read("rules"));
  data.startStrips = SlotUtils::PrettyStrips(FromJson<Strips>(read("start")), true);
  return data;
}

std::unique_ptr<ClientLogic> MakeSlotRules(int slotIndex, const SlotMachineData& data) {
  // Classes are found by registered name, such as ClientLogic_Aps13; a null answer leads to the
  // shared rules.
  std::unique_ptr<ClientLogic> rules = Factory<ClientLogic>::Create(fmt::format("ClientLogic_Aps{}", slotIndex));
  if (!rules) rules = std::make_unique<ClientLogic>();
  rules->SetInitData(data.initData);
  rules->SetSettings(data.settings);
  return rules;
}

std::unique_ptr<ClientLogic> MakeSlotRules(int slotIndex) {
  return MakeSlotRules(slotIndex, LoadSlotMachine(slotIndex));
}

}  // namespace quellin
