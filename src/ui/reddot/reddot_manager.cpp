/*
 * Holds, for each category, its items and one count, and passes changes of either to listeners.
 * The manager finds or makes the collection and hands the call on; the collection sets the item's
 * type first and the count after it. The count is kept apart from the items, since a caller may
 * set it outright, so steps have to keep it between zero and the number of items.
 */
#include "ui/reddot/reddot_manager.h"

#include <algorithm>

#include "core/debug.h"
#include "core/player_prefs.h"

namespace quellin {

Ref<ReddotData> ReddotCollectionData::Get(int64_t itemID) {
  const auto found = std::ranges::find(reddotList, itemID, &ReddotData::ItemID);
  return found == reddotList.end() ? nullptr : &*found;
}

ReddotData& ReddotCollectionData::GetOrAdd(int64_t itemID) {
  if (const Ref<ReddotData> found = Get(itemID)) return *found;
  ReddotData& item = reddotList.emplace_back();
  item.ItemID = itemID;
  item.Category = Category;
  return item;
}

// All mails are one item, as are all invitations, and each reading of it takes one off.
bool ReddotCollectionData::IsCounted(const ReddotData& item) const {
  const bool standsForMany = Category == ReddotCategory::Mail || Category == ReddotCategory::InviteHoldemRoom;
  return item.IsNew() || (standsForMany && item.ItemID == 0);
}

void ReddotCollectionData::New(int64_t itemID, int count) {
  ReddotData& item = GetOrAdd(itemID);
  // A step for an item that is already new must not count it twice; an outright count still goes
  // through.
  if (count == kReddotStep && item.IsNew()) return;
  item.Type.SetValue(ReddotType::New);
  // The item is in the list by now, so a first item gives min(0 + 1, 1) = 1.
  newCount.SetValue(count == kReddotStep ? std::min(GetNewCount() + 1, static_cast<int>(reddotList.size())) : count);
  Debug::Log("New Reddot Event : {} / Count : {}", EnumName(Category), count);
}

void ReddotCollectionData::Read(int64_t itemID, int count) {
  ReddotData& item = GetOrAdd(itemID);
  // Worked out before the type changes, as a read item no longer counts. Mail set to 5 goes to 4,
  // then 3, because its item 0 counts even when read.
  const int left = std::max(GetNewCount() - (IsCounted(item) ? 1 : 0), 0);
  item.Type.SetValue(ReddotType::None);
  newCount.SetValue(count == kReddotStep ? left : count);
  Debug::Log("Read Reddot Event : {} / Count : {}", EnumName(Category), count);
}

void ReddotCollectionData::Remove(Ref<ReddotData> data) {
  // Has to be asked while the item exists; the next line destroys it.
  const bool counted = data && IsCounted(*data);
  const bool removed = reddotList.remove_if([data](ReddotData& each) { return Ref(&each) == data; }) > 0;
  if (removed && counted && GetNewCount() > 0) newCount.SetValue(GetNewCount() - 1);
}

void ReddotCollectionData::AllRemove() {
  while (!reddotList.empty()) Remove(&reddotList.back());
}

std::string ReddotManager::ReadKey(ReddotCategory category, int64_t itemID) {
  return fmt::format("{}{}_{}", REDDOT, EnumName(category), itemID);
}

std::string ReddotManager::RecordKey(ReddotCategory category) {
  return fmt::format("{}{}_Record", REDDOT, EnumName(category));
}

ReddotCollectionData& ReddotManager::GetReddotList(ReddotCategory category) {
  // Made on first use, so a listener can enroll before the category has an item. Map entries stay
  // in place, which keeps the returned reference valid until `ClearReddot`.
  return reddotDict.try_emplace(category, category).first->second;
}

void ReddotManager::New(ReddotCategory category, int64_t itemID, int count) {
  GetReddotList(category).New(itemID, count);
}

void ReddotManager::Read(ReddotCategory category, int64_t itemID, int count) {
  GetReddotList(category).Read(itemID, count);
}

// Stores the mark that `ShowUnread` looks up at a later refresh: item 42 stores 42, and a value
// from 0 up means read.
void ReddotManager::MarkRead(ReddotCategory category, int64_t itemID) {
  // A negative mark would mean unread.
  PlayerPrefs::SetInt(ReadKey(category, itemID), static_cast<int>(std::clamp<int64_t>(itemID, 0, INT32_MAX)));
  Read(category, itemID);
}

void ReddotManager::RemoveData(Ref<ReddotData> data) {
  if (data) GetReddotList(data->Category).Remove(data);
}

void ReddotManager::ObserveCountChange(ReddotCategory category,
                                       const ReactiveProperty<int>::Listener& countChangeAction, bool isEnroll) {
  if (category == ReddotCategory::None) return;
  ReddotCollectionData& items = GetReddotList(category);
  isEnroll ? items.AddObserveCount(countChangeAction) : items.RemoveObserveCount(countChangeAction);
}

}  // namespace quellin
