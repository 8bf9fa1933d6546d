#pragma once

#include <memory>
#include <string>

#include "engine/base/factory.h"
#include "slots/rules/client_logic.h"

// A machine's own rule set registers itself, in its source file: REGISTER_SLOT_RULES(ClientLogic_Aps13).
#define REGISTER_SLOT_RULES(Class) REGISTER_CLASS(::quellin::ClientLogic, Class)

namespace quellin {

// What the content build makes of a machine's description: the configuration that "game/init" answers, how its
// windows play, and the window that its reels show first.
struct SlotMachineData {
  SlotInitData initData;
  SlotRulesSettings settings;
  Strips startStrips;  // [reel][row], row 0 at the bottom; the file holds rows, the top first
};

// The addresses of a machine's generated files.
std::string SlotMachineAddress(int slotIndex, std::string_view file);

class AssetStore;

// Throws DataError when the machine has no content, or content that cannot be played. A machine's files are in its
// pack, which a client may not have downloaded yet; a server reads them from a store of its own.
SlotMachineData LoadSlotMachine(int slotIndex);
SlotMachineData LoadSlotMachine(int slotIndex, AssetStore& store);

// The machine's rule set, or the engine's own rules for a machine without one, set up with the machine's data.
std::unique_ptr<ClientLogic> MakeSlotRules(int slotIndex);
std::unique_ptr<ClientLogic> MakeSlotRules(int slotIndex, const SlotMachineData& data);

}  // namespace quellin
