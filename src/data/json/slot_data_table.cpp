/*
 * Looks up slot machines, updates their tickets and decides where a machine is shown. Ticket
 * changes go through the reactive properties of the entry. LoadScene takes one of three ways: a
 * bay of the split screen, the main scene, or the small window held in m_miniSlot. The split
 * screen and the small window report true to loadCompleted, the main scene false.
 */
#include "data/json/slot_data_table.h"

#include <algorithm>

namespace quellin {
namespace {

// Seven kinds match the flags from LF to AutoBonus: 64 << 6 is 4096. The auto bonus has the last
// position, 6.
constexpr int kTicketKinds = 7;
constexpr int kAutoBonusPosition = 6;
constexpr int kBetGroups = 3;
constexpr std::string_view kCommonScenePath = "Assets/A-Orl-Client/Scenes/Slot-Common.scene";

// True when these are the machine's first tickets.
bool AddTickets(SlotData_Property& entry, int position, int positions, int betLevel, int count) {
  const bool isFirst = !entry.ticket.Value();
  // The change is made on a copy and stored once at the end, so the property does not hold a
  // half-changed list.
  SlotEventListData tickets = entry.ticket.Value().value_or(SlotEventListData{entry.slotIndex});
  if (position >= std::ssize(tickets.items)) {
    // Position 0 of 3 makes three items, and position 4 of 3 makes five, so the index below is in
    // range. Counts that were there already stay.
    tickets.items.resize(std::max(positions, position + 1));
    tickets.items[position].betLevel = betLevel;
  }
  tickets.items[position].count += count;
  entry.ticket.SetValue(std::move(tickets));
  return isFirst;
}

}  // namespace

SlotData_Property* SlotData_Table::GetProperty(std::string_view label) {
  const auto found = std::ranges::find(m_table, label, &SlotData_Property::label);
  return found == m_table.end() ? nullptr : &*found;
}

SlotData_Property* SlotData_Table::GetProperty(int index) {
  const auto found = std::ranges::find(m_table, index, &SlotData_Property::slotIndex);
  return found == m_table.end() ? nullptr : &*found;
}

SlotData_Property& SlotData_Table::Entry(std::string_view label) {
  if (SlotData_Property* entry = GetProperty(label)) return *entry;
  throw DataError("there is no slot machine " + std::string(label));
}

std::vector<std::string> SlotData_Table::GetSlotLabels() const {
  // A lobby icon or a missing scene is enough, so the common entry appears here as well as in
  // GetCommonLabels.
  return Column(Where([](const auto& row) { return !row.imgLobbyIconName.empty() || row.scenePath.empty(); }),
                &SlotData_Property::label);
}

std::vector<std::string> SlotData_Table::GetCommonLabels() const {
  return Column(Where([](const auto& row) { return row.scenePath.empty(); }), &SlotData_Property::label);
}

std::vector<const SlotData_Property*> SlotData_Table::TestSlotList() const {
  return Where([](const auto& row) { return !row.scenePath.empty(); });
}

std::vector<std::string> SlotData_Table::GetLevelupSlotImage(const std::vector<int>& list) const {
  // This filters the rows, so an index that is repeated in `list` does not repeat its image.
  const auto isWanted = [&](const auto& row) {
    return !row.imgLobbyIconName.empty() && std::ranges::count(list, row.slotIndex) > 0;
  };
  return Column(Where(isWanted), &SlotData_Property::imgLobbyIconName);
}

void SlotData_Table::ClearTicket() {
  for (SlotData_Property& entry : m_table) {
    if (entry.ticket.Value()) continue;
    entry.ticket.Clear();
    entry.ticketIndex.Clear();
  }
}

eSlotType SlotData_Table::AddTicketItem(const SlotEventListData& item) {
  SlotData_Property* entry = GetProperty(item.slotIdx);
  if (!entry) return eSlotType::None;
  entry->ticket.SetValue(item);
  int flags = 0;
  // Counts of 2, 0 and 1 give 64 | 256 = 320, which is LF and HF. Items past the seventh are
  // stored but set no flag.
  for (int kind = 0; kind < kTicketKinds && kind < std::ssize(item.items); ++kind) {
    if (item.items[kind].count > 0) flags |= ToInt(eSlotType::LF) << kind;
  }
  return eSlotType{flags};
}

void SlotData_Table::AddTicketItem(const SlotTicketScriptData& data, int count) {
  SlotData_Property* entry = GetProperty(data.slotID);
  // betGroup counts from 1, so 1 to 7 become the positions 0 to 6. Other values are dropped
  // without a message.
  if (!entry || data.betGroup < 1 || data.betGroup > kTicketKinds) return;
  if (AddTickets(*entry, data.betGroup - 1, kBetGroups, data.betLevel, count)) entry->ticketRefresh.SetValue(true);
}

bool SlotData_Table::AddAutoBonusTicket(int slotIndex, int betLevel, Decimal count) {
  SlotData_Property* entry = GetProperty(slotIndex);
  if (!entry) return false;
  const bool isFirst = AddTickets(*entry, kAutoBonusPosition, kTicketKinds, betLevel, count.ToInt());
  entry->ticketRefresh.SetValue(true);
  return isFirst;
}

void SlotData_Table::LoadScene(eSlotWindow slotWindow, std::string_view label, Callback<void(bool)> loadCompleted) {
  const SlotData_Property& entry = Entry(label);
  // Opening the common entry leaves the name of the last real machine in place.
  if (entry.label != GetCommonLabel) m_lastSlotName = entry.label;
  // A split screen takes the load whatever slotWindow asks for. Without one, Maximum goes to the
  // small window if that is open already, while Maximum_Force and instant games still take the
  // main scene.
  if (const Ref<ISlotDivision> division = Windows().division) {
    division->LoadScene(entry.slotIndex, entry.scenePath, {this, [loadCompleted] { loadCompleted(true); }});
  } else if (slotWindow == eSlotWindow::Maximum_Force || (slotWindow == eSlotWindow::Maximum && !m_miniSlot) ||
             entry.IsInstantGame()) {
    LoadMainScene(entry, loadCompleted);
  } else {
    LoadInMiniSlot(entry.scenePath, loadCompleted).Forget();
  }
}

void SlotData_Table::LoadMainScene(const SlotData_Property& entry, Callback<void(bool)> loadCompleted) {
  const Callback<> finish(this, [loadCompleted] { loadCompleted(false); });
  // When the scene is a split screen, the machine played before takes its first bay.
  const auto loaded = [finish, last = GetProperty(LastSlotIndex)] {
    // Asked once the main scene has loaded, because that scene may be the one with the split
    // screen. `last` was looked up before the load began, and is null when LastSlotIndex matches
    // no machine.
    if (!Windows().division || !last) return finish();
    Windows().division->LoadScene(last->slotIndex, last->scenePath, finish);
  };
  // The common entry has no scene of its own: a machine that comes back from the small window to the whole screen
  // stands in the shared host, an empty slot scene.
  Windows().loadMainScene(entry.scenePath.empty() ? std::string(kCommonScenePath) : entry.scenePath, {this, loaded});
}

// The path is taken by value because LoadScene does not wait for this coroutine, which needs its
// own copy after the first suspension.
Task<> SlotData_Table::LoadInMiniSlot(std::string scenePath, Callback<void(bool)> loadCompleted) {
  const Ref<IMiniSlot> window = co_await MakeMiniSlot();
  // loadCompleted is not called when there is no window or when the window holds that scene
  // already. ClearMiniSlot drops the reference on unload, so that a later call opens a new window.
  if (window && co_await window->LoadSlot(scenePath, {this, &SlotData_Table::ClearMiniSlot})) loadCompleted(true);
}

Task<Ref<IMiniSlot>> SlotData_Table::MakeMiniSlot() {
  // An open window is reused. The result is null when there is none and openMiniSlot is not
  // connected.
  if (!m_miniSlot && Windows().openMiniSlot) m_miniSlot = co_await Windows().openMiniSlot();
  co_return m_miniSlot;
}

void SlotData_Table::RemoveMoveObject(Ref<ISlotMiniMoveObject> object) {
  if (const auto found = std::ranges::find(_moveObjects, object); found != _moveObjects.end())
    _moveObjects.erase(found);
}

void SlotData_Table::ActionMoveObject(Ref<SceneObject> tr, bool isSorting) {
  // Empty references have to go before the sort, which dereferences each object.
  std::erase_if(_moveObjects, std::logical_not());
  std::ranges::stable_sort(_moveObjects, {}, [](const auto& object) { return object->SortingOrder(); });
  // Walks a copy, so that MoveObjects may add or remove objects without breaking the loop.
  for (const Ref<ISlotMiniMoveObject> object : std::vector(_moveObjects)) {
    if (object) object->MoveObjects(tr, isSorting);
  }
}

}  // namespace quellin
