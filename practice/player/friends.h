#pragma once

#include <vector>

#include "net/models/friend_info.h"
#include "practice/frame/servers.h"

namespace quellin::practice {

// An account's side of its friendships and requests.
struct Friendships {
  // Until one is stored, the deployment's seeded accounts are each other's friends.
  static Friendships Of(Servers& servers, const Account& account);

  std::vector<AccountId> friends, favorites, sent, received;
  bool isSeeded = false;
  RECORD_FIELDS(friends, favorites, sent, received, isSeeded)
};

FriendInfo FriendInfoOf(Servers& servers, const Account& account);

}  // namespace quellin::practice
