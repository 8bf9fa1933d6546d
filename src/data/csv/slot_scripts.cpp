/*
 * Answers questions about slot machines, their bets, tickets and the event for new machines by
 * scanning the loaded rows in file order. Several answers depend on that order, such as the lowest
 * and highest bet and the newest event machines. Returned pointers point into the table's own
 * rows. A header line is a row too, mostly with default values, so a scan for 0 can match it.
 */
#include "data/csv/slot_scripts.h"

#include <algorithm>

#include <fmt/format.h>

namespace quellin {

std::vector<const SlotListScriptData*> SlotListScript::GetViewSlotList() const {
  // Machines that are coming soon are included. A header row drops out here, since its openType
  // keeps the default Lock.
  return Where([](const auto& row) { return row.openType != SlotListScriptData::eOpenType::Lock; });
}

std::vector<int> SlotListScript::GetLevelupSlotList(int curLv) const {
  // Matches this one level exactly, so a player who gains two levels at once needs a call for
  // each.
  return Column(Where([&](const auto& row) { return row.openLevel == curLv; }), &SlotListScriptData::slot);
}

int SlotListScript::GetBetCase(int slotIndex) const {
  const SlotListScriptData* machine = First([&](const auto& row) { return row.slot == slotIndex; });
  return machine ? machine->betCase : -1;
}

std::pair<Decimal, Decimal> SlotBetRuleScript::Get_MinMaxBet_FromBetCase(int betCase) const {
  if (const auto known = minmaxBetDictionary.find(betCase); known != minmaxBetDictionary.end()) return known->second;
  const auto bets = Where([&](const auto& row) { return row.betCase == betCase; });
  if (bets.empty()) throw DataError(fmt::format("the bet case {} has no bets", betCase));
  // Relies on the rising order of a case's rows: bets of 100, 200 and 500 give {100, 500}, and a
  // single row gives its bet twice. The pair is kept for later calls; a case without rows throws
  // above and is not stored.
  return minmaxBetDictionary[betCase] = {bets.front()->bet_Amount, bets.back()->bet_Amount};
}

std::vector<int> SlotBetRuleScript::GetBetLevelPlayer(int betCase) const {
  return Column(Where([&](const auto& row) { return row.betCase == betCase; }), &SlotBetRuleScriptData::level_Player);
}

// Image numbers start at 0: group 1 uses Coupon-Slot-0.
std::string SlotTicketScriptData::GetImageName() const { return fmt::format("Coupon-Slot-{}", betGroup - 1); }

std::optional<int> SlotTicketScript::GetKeyByBetGroup(int slotId, int betGroup) const {
  const auto* ticket = First([&](const auto& row) { return row.slotID == slotId && row.betGroup == betGroup; });
  return ticket ? std::optional(ticket->id) : std::nullopt;
}

std::optional<int> SlotTicketScript::GetKeyByBetLevel(int slotId, int betLevel) const {
  const auto* ticket = First([&](const auto& row) { return row.slotID == slotId && row.betLevel == betLevel; });
  return ticket ? std::optional(ticket->id) : std::nullopt;
}

std::vector<int> NewSlotEventScript::GetEventSlotIDs() const {
  std::vector<int> slots;
  // Row 0 is the header.
  for (size_t index = GetList().size(); index-- > 1 && slots.size() < 2;) {
    const int slot = GetList()[index].slot;
    // Walking backwards and inserting in front restores file order: slots 10, 11, 11, 12, 12 give
    // {11, 12}. The loop ends before row 0, and at once for an empty table.
    if (std::ranges::count(slots, slot) == 0) slots.insert(slots.begin(), slot);
  }
  return slots;
}

std::vector<const NewSlotEventScriptData*> NewSlotEventScript::GetListSlot(int slot) const {
  auto steps = Where([&](const auto& row) { return row.slot == slot; });
  // Sorts the pointers and leaves the table alone. Ids are unique as the table's keys, so the
  // order is definite.
  std::ranges::sort(steps, {}, &NewSlotEventScriptData::id);
  return steps;
}

}  // namespace quellin
