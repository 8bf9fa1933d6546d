/*
 * Answers the friend routes from the account's own Friendships record and notes sign-in times,
 * which friends see as the last login. The handlers get the record through Friendships::Of, since
 * a plain Load would miss the seeded friends, and pass its ids to Describe for what the client
 * shows.
 */
#include "practice/player/friends.h"

#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "net/http/routes/friend.h"
#include "practice/app/player_info.h"
#include "practice/player/belongings.h"

namespace quellin::practice {
namespace {

struct LastSignIn {
  DateTime time;
  RECORD_FIELDS(time)
};

// Runs as player info is filled in, so the time noted is that of the account's latest player info.
void NoteSignIn(Call& call, PlayerInfoResponse&) {
  call.servers.accounts.Store(call.account.id, LastSignIn{DateTime::UtcNow()});
}

std::vector<FriendInfo> Describe(Call& call, const std::vector<AccountId>& ids) {
  // The caller's favorites, whichever list is described: the star is the caller's view of the
  // other account.
  const std::vector<AccountId> favorites = Friendships::Of(call.servers, call.account).favorites;
  std::vector<FriendInfo> infos;
  for (const AccountId id : ids) {
    const std::optional<Account> account = call.servers.accounts.Find(id);
    // Ids without an account, or whose account has no nickname yet, are skipped, so the result can
    // be shorter than the list of ids.
    if (!account || account->nickname.empty()) continue;
    infos.push_back(FriendInfoOf(call.servers, *account));
    infos.back().isFavorite = std::ranges::count(favorites, id) > 0;
  }
  return infos;
}

FriendInfo_GetFriendList_Response List(Call& call, const FriendInfo_GetFriendList& request) {
  const Friendships mine = Friendships::Of(call.servers, call.account);
  std::vector<AccountId> met;
  for (const std::string& uid : Split(request.uids, ',')) {
    // Drops what is not a number, the caller and those who are friends already: for account 7 with
    // friend 9, "7,9,x,12" leaves 12.
    const auto id = TryParse<int64_t>(uid, Culture::Invariant());
    if (id && id != call.account.id && std::ranges::count(mine.friends, *id) == 0) met.push_back(*id);
  }
  return {.friendInfoArray = Describe(call, mine.friends), .recommendedFriendInfoArray = Describe(call, met)};
}

FriendInfo_getSendRequestList_Response Sent(Call& call, const FriendInfo_getSendRequestList&) {
  return {.requestInfoArray = Describe(call, Friendships::Of(call.servers, call.account).sent)};
}

FriendInfo_getReceiveRequestList_Response Received(Call& call, const FriendInfo_getReceiveRequestList&) {
  return {.requestInfoArray = Describe(call, Friendships::Of(call.servers, call.account).received)};
}

FriendInfo_getRequestList_Response Requests(Call& call, const FriendInfo_getRequestList&) {
  const Friendships mine = Friendships::Of(call.servers, call.account);
  return {.sendRequestInfoArray = Describe(call, mine.sent), .receiveRequestInfoArray = Describe(call, mine.received)};
}

SetFavoriteFriendsResponse SetFavorites(Call& call, const SetFavoriteFriendsRequest& request) {
  Friendships mine = Friendships::Of(call.servers, call.account);
  for (const FavoriteFriendInfo& change : request.friendList) {
    const std::optional<Account> other = call.servers.accounts.FindByNickname(change.nickname);
    Require(other && std::ranges::count(mine.friends, other->id) > 0, FriendInfoError::ERROR_FIND_PLAYER);
    // Erased first in either case, so that marking a favorite again does not list it twice, and
    // unmarking one that is not a favorite changes nothing.
    std::erase(mine.favorites, other->id);
    if (change.isFavorite) mine.favorites.push_back(other->id);
  }
  // Reached only if the whole list passed: one nickname that is unknown or not a friend's refuses
  // all the changes. This also stores the seeded friends, with the flag that they were added.
  call.servers.accounts.Store(call.account.id, mine);
  return {};
}

}  // namespace

Friendships Friendships::Of(Servers& servers, const Account& account) {
  auto mine = servers.accounts.Load<Friendships>(account.id);
  const std::vector<SeedAccount>& seeds = servers.settings.accounts;
  // The exchange has to come first: it sets the flag even for an account that is not seeded, and
  // tells whether it was set before. The flag and the friends added below are only in the returned
  // copy until a caller stores it; until then each call works them out anew from the deployment.
  if (std::exchange(mine.isSeeded, true) || std::ranges::count(seeds, account.login, &SeedAccount::id) == 0)
    return mine;
  for (const SeedAccount& seed : seeds) {
    const std::optional<Account> other = servers.accounts.FindByLogin(seed.id);
    if (other && other->id != account.id) mine.friends.push_back(other->id);
  }
  return mine;
}

FriendInfo FriendInfoOf(Servers& servers, const Account& account) {
  const auto symbols = servers.accounts.Load<OwnedSymbols>(account.id);
  return {.nickname = account.nickname,
          .lastLogin = servers.accounts.Load<LastSignIn>(account.id).time.ToString(),
          .icon = symbols.icon,
          .level = 1,
          .frame = symbols.frame};
}

PRACTICE_PLAYER_INFO(NoteSignIn);
PRACTICE_ROUTES(List, Sent, Received, Requests, SetFavorites);

}  // namespace quellin::practice
