// The tags with which a player labels the others met at the tables, kept with the player's account.
#include <algorithm>

#include "net/http/routes/interaction.h"
#include "practice/frame/routes.h"

namespace quellin::practice {
namespace {

struct UserTags {
  // Keeps the order in which the others were first tagged, since an update changes an entry in its
  // place.
  std::vector<UserTagInfo> list;
  RECORD_FIELDS(list)
};

UserTagInfoResponse GetUserTagInfo(Call& call, const UserTagInfoRequest&) {
  return {.list = call.servers.accounts.Load<UserTags>(call.account.id).list};
}

AddOrUpdateUserTagResponse AddOrUpdateUserTag(Call& call, const AddOrUpdateUserTagRequest& request) {
  const std::optional<Account> other = call.servers.accounts.FindByNickname(request.nickname);
  // An unknown nickname and the player's own get the same error. `other` is tested first, so that
  // an empty result is not read.
  Require(other && other->id != call.account.id, InteractionError::INVALID_REQUEST);
  UserTags tags = call.servers.accounts.Load<UserTags>(call.account.id);
  // The nickname is the key, and this search keeps the list to one entry for each. `insert`
  // returns the new entry's place, so `found` points at a real entry in either case.
  auto found = std::ranges::find(tags.list, request.nickname, &UserTagInfo::nickname);
  if (found == tags.list.end()) found = tags.list.insert(tags.list.end(), UserTagInfo{.nickname = request.nickname});
  found->tagIndex1 = request.tagIndex1;
  found->tagIndex2 = request.tagIndex2;
  found->tagIndex3 = request.tagIndex3;
  call.servers.accounts.Store(call.account.id, tags);
  return {.tagCount = static_cast<int>(tags.list.size())};
}

DeleteUserTagResponse DeleteUserTag(Call& call, const DeleteUserTagRequest& request) {
  UserTags tags = call.servers.accounts.Load<UserTags>(call.account.id);
  // Erases nothing when the nickname has no tag, and the request still succeeds. No account is
  // looked up here, unlike when a tag is added.
  std::erase_if(tags.list, [&](const UserTagInfo& tag) { return tag.nickname == request.nickname; });
  call.servers.accounts.Store(call.account.id, tags);
  return {};
}

PRACTICE_ROUTES(GetUserTagInfo, AddOrUpdateUserTag, DeleteUserTag);

}  // namespace
}  // namespace quellin::practice
