/*
 * Orders the tables that can be watched and readies their list for showing. Arrange sets the
 * friend marks before its final sort, because the room comparison reads them.
 */
#include "net/socket/packets/tournament.h"

#include <algorithm>

namespace quellin {

int RELAYROOMDATA::CompareTo(const RELAYROOMDATA& other) const {
  if (ChipLeaderChip != other.ChipLeaderChip) return ChipLeaderChip > other.ChipLeaderChip ? -1 : 1;
  if (TableTotalChip != other.TableTotalChip) return TableTotalChip < other.TableTotalChip ? -1 : 1;
  return 0;
}

int RELAYINFOROOM::CompareTo(const RELAYINFOROOM& other) const {
  if (IsContainFriend != other.IsContainFriend) return IsContainFriend ? -1 : 1;
  return RELAYROOMDATA::CompareTo(other);
}

void RELAYINFO::Arrange(FunctionRef<bool(const std::string&)> isFriend) {
  std::erase_if(RoomList, [](const RELAYINFOROOM& room) { return room.UserCount == 0; });
  for (RELAYINFOROOM& room : RoomList) {
    // Must come before the sort and the loop below, which dereference each seat unchecked.
    std::erase(room.Users, std::nullopt);
    std::ranges::sort(room.Users, std::greater(), [](const auto& user) { return user->Chips; });
    room.IsContainFriend = false;
    int rank = 0;
    for (std::optional<RELAYUSERINFO>& user : room.Users) {
      // Rank is the place in the order, so ties still differ: chips of 500, 500 and 200 give 1, 2
      // and 3.
      user->Rank = ++rank;
      user->IsFriend = isFriend(user->Nickname);
      room.IsContainFriend |= user->IsFriend;
    }
  }
  std::ranges::sort(RoomList, [](const auto& a, const auto& b) { return a.CompareTo(b) < 0; });
}

}  // namespace quellin
