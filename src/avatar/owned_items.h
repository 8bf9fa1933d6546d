#pragma once

#include <map>
#include <vector>

#include "data/csv/avatar_scripts.h"
#include "engine/base/date_time.h"
#include "engine/base/ref.h"
#include "net/models/player_items.h"

namespace quellin {

class CharacterParts;

// The avatar items that the player owns, for good or for a time. An "item id" counts within its kind; a "row id" is the
// key of the avatar item table.
class PlayerItemInfo {
 public:
  using Kind = AvatarItemScriptData::Kind;

  void Init(const OwnItem& ownItem);

  void AddOwnItem(Kind kind, int itemId) { ownItems[kind].push_back(itemId); }
  // Grants the item, or extends what is left of it.
  void AddLimitItem(int rowId, double seconds);
  void TryRemoveOwnItem(Kind kind, int itemId);

  // Null when the kind has no list.
  const std::vector<int>* GetOwnItemList(Kind kind);
  bool IsOwnItem(Kind kind, int itemId) const;

  // UTC; the earliest time there is for an item that is not limited.
  DateTime GetLimitTimeItme(int rowId) const;
  // True once the time is up.
  bool CheckLimit(int rowId) const;
  // Drops the expired items of a kind, on the platform whose store asks for that.
  void CheckDirationItem(Kind kind);
  // Takes expired items off the avatar and, if there were any, saves its outfit and gives true.
  bool CheckEquipItemTime(Ref<CharacterParts> characterParts);

  std::map<Kind, std::vector<int>> ownItems;
  std::vector<LimitedItem> limitedItems;

 private:
  void AddLimitedOnce(const AvatarItemScriptData& row);
};

// The mounts that the player owns.
class PlayerMountItemInfo {
 public:
  using Kind = MountItemScriptData::Kind;

  void Init(const PlayerMountItem& mountItem);
  void AddMountItem(Kind kind, int mountId) { mountItems[kind].push_back(mountId); }
  // Null when the kind has no list.
  const std::vector<int>* GetMountItemList(Kind kind) const;
  bool IsMountItem(Kind kind, int mountId) const;

  std::map<Kind, std::vector<int>> mountItems;
};

}  // namespace quellin
