#include <cstdio>

#include <fmt/format.h>

#include "engine/assets/asset_store.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/strings.h"
#include "engine/scene/engine.h"
#include "slots/rules/slot_machine_rules.h"
#include "slots/rules/slot_simulation.h"
#include "slots/rules/slot_utils.h"

// Usage: quellin-slot-sim [--bets N] [--level L] [--seed S] SLOT [FOLDER]
// Plays a machine's rules and prints its return, hit rate, longest bet and how often each feature turns up. Without
// FOLDER the machine is read from the built content; with it, from the files that tools/content/slot_kit.py wrote.
namespace quellin {
namespace {

SlotMachineData FromFolder(int slot, const std::string& folder) {
  const auto read = [&](std::string_view file) {
    return ReadFile(fmt::format("{}/aps{}_{}.json", folder, slot, file));
  };
  SlotMachineData data;
  data.initData = ReadBody<SlotInitData>(read("init"));
  data.settings = FromJson<SlotRulesSettings>(read("rules"));
  return data;
}

int Run(std::vector<std::string> arguments) {
  int64_t bets = 1'000'000;
  int level = 0;
  int64_t seed = 1;
  std::vector<std::string> rest;
  for (size_t at = 0; at < arguments.size(); ++at) {
    if (arguments[at] == "--bets" && at + 1 < arguments.size()) {
      bets = OptionNumber<int64_t>("--bets", arguments[++at]);
      // A return is told over one bet at least.
      if (bets < 1) throw std::invalid_argument(fmt::format("--bets takes 1 or more, not {}", bets));
    } else if (arguments[at] == "--level" && at + 1 < arguments.size()) {
      level = OptionNumber<int32_t>("--level", arguments[++at]);
    } else if (arguments[at] == "--seed" && at + 1 < arguments.size()) {
      seed = OptionNumber<int64_t>("--seed", arguments[++at]);
    } else {
      rest.push_back(arguments[at]);
    }
  }
  if (rest.empty()) throw std::invalid_argument("quellin-slot-sim [--bets N] [--level L] [--seed S] SLOT [FOLDER]");
  const int slot = OptionNumber<int32_t>("SLOT", rest[0]);
  const SlotMachineData data = rest.size() > 1 ? FromFolder(slot, rest[1]) : LoadSlotMachine(slot);
  auto rules = MakeSlotRules(slot, data);
  rules->Chance().Seed(seed);
  const SlotSimulation result = Simulate(*rules, bets, level);
  std::string features;
  for (const auto& [feature, count] : result.features) {
    features += fmt::format("  {} {:.2f}", feature, 1000.0 * static_cast<double>(count) / static_cast<double>(bets));
  }
  fmt::print("Aps{:<3} return {:6.2f}%  hit rate {:5.1f}%  longest {:3} turns  per 1000 bets:{}\n", slot,
             100 * result.Return(), 100 * result.HitRate(), result.longestChain, features);
  return 0;
}

}  // namespace
}  // namespace quellin

int main(int argc, char** argv) try {
  using namespace quellin;
  const TemporaryFolder data;
  SetDataFolder(data.Path());
  // The machines' packs as built, downloaded or not.
  AssetStore::SetDefaults({.packsInstalled = true});
  Engine engine;
  return Run(std::vector<std::string>(argv + 1, argv + argc));
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}
