/*
 * Plays slot machines' rules with no machine on screen, checking the share of bets that each
 * listed one pays back and how fast one of them makes bets. The return is held between 94 and 97
 * percent over a million bets.
 */
#include <fmt/format.h>

#include "bench/figures.h"
#include "slots/rules/slot_machine_rules.h"
#include "slots/rules/slot_simulation.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using SlotRulesBench = EngineTest;

constexpr int kMachines[] = {1, 2, 3, 4, 5, 6, 11, 15, 16, 19, 20, 22, 24, 38};

TEST_F(SlotRulesBench, EachMachineReturnsWhatItWasTunedTo) {
  for (const int slot : kMachines) {
    auto rules = MakeSlotRules(slot);
    // A fixed seed for each machine, so that a changed return comes from changed code and not from
    // luck.
    rules->Chance().Seed(slot);
    const SlotSimulation result = Simulate(*rules, 1'000'000);
    std::string features;
    for (const auto& [feature, count] : result.features) {
      // Scaled to a thousand bets: 2,500 times in 1,000,000 bets prints as 2.5.
      features += fmt::format(", {} {:.1f}", feature, 1000.0 * static_cast<double>(count) / result.bets);
    }
    fmt::print("Aps{}: hit rate {:.1f}%, longest bet {} turns; per 1000 bets{}\n", slot, 100 * result.HitRate(),
               result.longestChain, features);
    ReportAtLeast(fmt::format("Aps{} return, at least", slot), 100 * result.Return(), 94, "%");
    ReportAtMost(fmt::format("Aps{} return, at most", slot), 100 * result.Return(), 97, "%");
  }
}

TEST_F(SlotRulesBench, ALineMachinePlaysManyBetsASecond) {
  auto rules = MakeSlotRules(15);
  const double perBet = CostOf([&] { rules->MakeSlotBetData(); });
  // The cost is in seconds, so 50 microseconds a bet gives 20,000.
  ReportAtLeast("Bets of a line machine's rules a second, on one core", 1 / perBet, 20'000, "bets");
}

}  // namespace
}  // namespace quellin
