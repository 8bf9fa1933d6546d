/*
 * Turns stored id strings into lists by kind, answers what is owned, and takes out timed items
 * whose end has passed. A timed item is held twice, as an item id in its kind's list and as an end
 * time under its row id, and removal touches only the list. Nothing expires by itself: one of the
 * two checks has to run, and GetOwnItemList runs CheckDirationItem before it answers.
 */
#include "avatar/owned_items.h"

#include <algorithm>

#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/text/conversions.h"
#include "engine/base/format.h"

namespace quellin {
namespace {

const AvatarItemScript& Items() { return *GetScript<AvatarItemScript>(); }

template <class Kind>
const std::vector<int>* ListOf(const std::map<Kind, std::vector<int>>& lists, Kind kind) {
  const auto found = lists.find(kind);
  return found == lists.end() ? nullptr : &found->second;
}

bool Holds(const std::vector<int>* list, int id) { return list && std::ranges::count(*list, id) > 0; }

}  // namespace

void PlayerItemInfo::Init(const OwnItem& own) {
  using enum AvatarItemScriptData::Kind;
  const std::pair<Kind, std::string_view> lists[] = {
      {Body, own.body}, {BodyDown, own.bodyDown}, {BodyUp, own.bodyUp},     {Face, own.face},
      {Feet, own.feet}, {Eyebrows, own.eyebrows}, {Hair, own.hair},         {Mustache, own.mustache},
      {Ears, own.ears}, {Glasses, own.glasses},   {FingersL, own.finger_l}, {FingersR, own.finger_r},
      {Neck, own.neck}, {WristL, own.wrist_l},    {WristR, own.wrist_r},    {VoicePack, own.voice}};
  ownItems.clear();
  for (const auto& [kind, ids] : lists) ownItems[kind] = Extension::SplitToIntList(ids);

  limitedItems = own.limitedItemList;
  // The owned lists are filled first because AddLimitedOnce looks in them before adding. End times
  // are not looked at here, so an item whose time is up stays listed until a check drops it.
  for (const LimitedItem& limited : limitedItems) {
    if (const auto* row = Items().Find(limited.id)) AddLimitedOnce(*row);
  }
}

void PlayerItemInfo::AddLimitItem(int rowId, double seconds) {
  const AvatarItemScriptData* row = Items().Find(rowId);
  if (!row) return;
  // Time left is kept: with one hour to go, 3600 more seconds end two hours from now. An item that
  // has expired or was never limited counts from now.
  const DateTime end = std::max(DateTime::UtcNow(), GetLimitTimeItme(rowId)).AddSeconds(seconds);
  auto entry = std::ranges::find(limitedItems, rowId, &LimitedItem::id);
  if (entry == limitedItems.end()) entry = limitedItems.insert(entry, {rowId});
  entry->endTime = end.ToString();
  AddLimitedOnce(*row);
}

// Pruning removes one occurrence, so a second would outlive the item.
void PlayerItemInfo::AddLimitedOnce(const AvatarItemScriptData& row) {
  if (!IsOwnItem(row.kind, row.item_id)) AddOwnItem(row.kind, row.item_id);
}

void PlayerItemInfo::TryRemoveOwnItem(Kind kind, int itemId) {
  if (!IsOwnItem(kind, itemId)) return;
  std::vector<int>& list = ownItems[kind];
  list.erase(std::ranges::find(list, itemId));
}

const std::vector<int>* PlayerItemInfo::GetOwnItemList(Kind kind) {
  CheckDirationItem(kind);
  return ListOf(ownItems, kind);
}

bool PlayerItemInfo::IsOwnItem(Kind kind, int itemId) const { return Holds(ListOf(ownItems, kind), itemId); }

DateTime PlayerItemInfo::GetLimitTimeItme(int rowId) const {
  const auto entry = std::ranges::find(limitedItems, rowId, &LimitedItem::id);
  if (entry == limitedItems.end()) return DateTime::MinValue();
  // An end time that cannot be parsed counts as long past, just like a missing entry.
  return TryParse<DateTime>(entry->endTime).value_or(DateTime::MinValue());
}

// An item with no entry also counts as expired, so the answer means something only for timed
// items.
bool PlayerItemInfo::CheckLimit(int rowId) const { return GetLimitTimeItme(rowId) < DateTime::UtcNow(); }

void PlayerItemInfo::CheckDirationItem(Kind kind) {
  if (!Config::APPLE_PLATFORM_KX()) return;
  for (const AvatarItemScriptData* row : Items().GET_DURATIONITEMLIST(kind)) {
    if (CheckLimit(row->id)) TryRemoveOwnItem(kind, row->item_id);
  }
}

bool PlayerItemInfo::CheckEquipItemTime(Ref<CharacterParts> characterParts) {
  bool changed = false;
  for (const auto& [kind, id] : characterParts->GetCurrentParts(Kind::None)) {
    const AvatarItemScriptData* row = Items().GET(kind, id, characterParts->gender);
    // Without this test, an item that is owned for good would be taken off, as CheckLimit finds no
    // entry for it.
    if (!row || row->duration < 1) continue;
    Debug::Log("Check EquipItemTime ID : {}", row->id);
    if (!CheckLimit(row->id)) continue;
    TryRemoveOwnItem(kind, id);
    characterParts->TrySetParts(kind, 0, false);
    changed = true;
  }
  Debug::Log("Check EquipItemTime is Change : {}", changed ? "True" : "False");
  // The outfit is sent once after the loop, however many parts were taken off.
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting(); changed && master) {
    master->Send_PlayerItemRresponse(characterParts, master->EquipVoicePack);
  }
  return changed;
}

void PlayerMountItemInfo::Init(const PlayerMountItem& mountItem) {
  const std::vector<int> ids = Extension::SplitToIntList(mountItem.own);
  // Both kinds get the same ids, so a mount owned at this point answers for either, while
  // AddMountItem adds to one kind only.
  mountItems = {{Kind::WorldMove, ids}, {Kind::SceneMove, ids}};
}

const std::vector<int>* PlayerMountItemInfo::GetMountItemList(Kind kind) const { return ListOf(mountItems, kind); }

bool PlayerMountItemInfo::IsMountItem(Kind kind, int mountId) const { return Holds(GetMountItemList(kind), mountId); }

}  // namespace quellin
