/*
 * Keeps what is known of the player's friends beyond the plain list: when they last reported,
 * their state, favorites, whisper targets and open requests both ways. While there are friends, a
 * repeated call reports the player's presence to each of them, and their own reports come in
 * through the bus and decide who is online. The Update methods replace a whole list, while the Add
 * and Remove methods change single entries. Requests that the player has already seen are stored
 * in the preferences under the player's name, and favorite changes wait in a set until they have
 * been sent.
 */
#include "social/friend_etc_info_data.h"

#include "core/player_prefs.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/scene/timers.h"
#include "net/nats/nats_events.h"
#include "net/nats/nats_executer.h"
#include "profile/player_host.h"
#include "social/chat_manager.h"
#include "ui/reddot/reddot_manager.h"

namespace quellin {
namespace {

using Friends = FriendEtcInfoData::Friends;

constexpr const char* kPresenceCall = "SendFriendState";
// Longer than the time between reports, so that a late one does not make a friend flicker.
constexpr TimeSpan kOnlineFor = std::chrono::seconds(40);

ChatCountNotice& Counters() { return ChatManager::Instance()->ChatCountGroup(); }

// Gives those that were new.
Friends AddAll(std::set<std::string>& nicknames, const Friends& players) {
  Friends added;
  for (const FriendInfo& player : players) {
    // A name that comes twice in one batch is reported once.
    if (nicknames.insert(player.nickname).second) added.push_back(player);
  }
  return added;
}

std::pair<int, const char*> LargestUnit(TimeSpan span) {
  // Largest unit first, and the rest is dropped: 3 days and 5 hours give 3 days. From 30 days on
  // the answer stays at 1 month, so 95 days also give 1.
  if (span.Days() >= 30) return {1, "TIME_UTIL_MO"};
  if (span.Days() >= 1) return {span.Days(), "TIME_UTIL_DAY"};
  if (span.Hours() >= 1) return {span.Hours(), "TIME_UTIL_HR"};
  if (span.Minutes() >= 1) return {span.Minutes(), "TIME_UTIL_MIN"};
  return {span.Seconds(), "TIME_UTIL_SEC"};
}

}  // namespace

void FriendEtcInfoData::OnCreate() {
  NatsEvents& bus = NatsEvents::Get();
  bus.FriendStateReceived.Add(this, &FriendEtcInfoData::ReceiveFriendState);
  bus.WhisperedBy.Add(this, [this](const std::string& nickname) { InsertChatTarget({.nickname = nickname}); });
}

void FriendEtcInfoData::UpdateFriends(const Friends& fi) {
  CancelSendFirendState();
  // The old states move out so that the loop can sort them: friends found again go back with what
  // was known, and those left over are no longer friends.
  auto former = std::exchange(friendStates, {});
  // With nobody to report to, the repeated call stays cancelled.
  if (fi.empty()) return;
  for (const FriendInfo& info : fi) {
    // A known friend keeps the last report and the favorite flag held here; the flag from the list
    // counts only for a new one. The state is copied before the erase below, because known points
    // into former. If a name comes twice, try_emplace leaves its first entry alone.
    const FriendUpdateData* known = former.Find(info.nickname);
    friendStates.try_emplace(info.nickname, known ? *known : FriendUpdateData{.isFavorite = info.isFavorite});
    former.erase(info.nickname);
  }
  for (const auto& [nickname, state] : former) {
    // For a friend who is gone, the waiting favorite change, the whispers and the unread count go
    // too, and that count also comes off the whispers' total.
    favoriteFriendList.erase(nickname);
    ChatManager::Instance()->RemoveFriendChat(nickname);
    Counters().ClearFriendCount(nickname);
  }
  RestartPresence();
}

void FriendEtcInfoData::AddFriend(const Friends& fi) {
  if (fi.empty()) return;
  Friends added;
  for (const FriendInfo& info : fi) {
    if (friendStates.try_emplace(info.nickname).second) added.push_back(info);
  }
  RecvConfirmRequest(added);
  RestartPresence();
}

void FriendEtcInfoData::RemoveFriend(const Friends& fi) {
  if (fi.empty()) return;
  for (const FriendInfo& info : fi) {
    friendStates.erase(info.nickname);
    favoriteFriendList.erase(info.nickname);
  }
  RecvRemoveFriendRequest(fi);
  RestartPresence();
}

void FriendEtcInfoData::ReceiveFriendState(const NatsRecords::FriendListInfo& report) {
  FriendUpdateData* data = friendStates.Find(report.nickname);
  // Reports from players who are not friends are dropped.
  if (!data) return;
  // The time of arrival by this device's clock, so the sender's clock does not matter to IsOnline.
  data->lastOnlineDate = DateTime::UtcNow();
  data->state = report.state;
  RecvConnectFriendAction(report.nickname);
}

bool FriendEtcInfoData::IsOnline(const std::string& nickname) const {
  const FriendUpdateData* data = friendStates.Find(nickname);
  return data && DateTime::UtcNow() - data->lastOnlineDate < kOnlineFor;
}

FriendEtcInfoData::State FriendEtcInfoData::GetFriendState(const std::string& nickname) const {
  const FriendUpdateData* data = friendStates.Find(nickname);
  // The last state reported, however old it is; whether the friend is still there is for IsOnline
  // to say.
  return data ? data->state : State::None;
}

std::string FriendEtcInfoData::LastJoinTime(std::string_view lastTime) {
  const TimeSpan span = DateTime::UtcNow() - TryParse<DateTime>(lastTime).value_or(DateTime());
  // A time ahead of this device's clock would give a negative span, so it is raised to zero and
  // reads as 0 seconds.
  const auto [count, unit] = LargestUnit(std::max(span, TimeSpan()));
  return FormatText(Lang::GET_UI("FRIEND_LASTLOGINTIME"), std::to_string(count) + Lang::GET_UI(unit));
}

void FriendEtcInfoData::RestartPresence() {
  // Ends the running series first, so that repeated changes to the friends do not leave several
  // going at once.
  CancelSendFirendState();
  CallRepeatedly(this, kPresenceCall, 0.f, ONLINE_STATE_WAIT_SEC, &FriendEtcInfoData::SendFriendState);
}

void FriendEtcInfoData::CancelSendFirendState() { CancelCalls(this, kPresenceCall); }

void FriendEtcInfoData::SendFriendState() {
  const Ref<NatsExecuter> bus = IPlayerHost::Current()->GetNatsExecuter();
  // Without a bus this turn is skipped, and the repeated call tries again at the next one.
  if (!bus) return;
  for (const auto& [nickname, data] : friendStates) bus->SendConnectFriendPlayer(nickname);
}

void FriendEtcInfoData::AddChatList(const Friends& target) {
  for (const FriendInfo& info : target) InsertChatTarget(info);
}

void FriendEtcInfoData::InsertChatTarget(const FriendInfo& f) {
  // Erased first so that each name stands once, newest in front: C put into A, B, C gives C, A, B.
  std::erase(chatTargets, f.nickname);
  chatTargets.insert(chatTargets.begin(), f.nickname);
}

void FriendEtcInfoData::RemovehatList(const std::vector<std::string>& target) {
  for (const std::string& nickname : target) std::erase(chatTargets, nickname);
}

bool FriendEtcInfoData::IsContainChatFriend(const std::string& nickname) const {
  return std::ranges::count(chatTargets, nickname) > 0;
}

void FriendEtcInfoData::UpdateSendFriend(const Friends& fi) {
  // With the set empty every name counts as new, so the listeners get the whole list.
  addFriendSendList.clear();
  AddSendFriend(fi);
}

void FriendEtcInfoData::AddSendFriend(const Friends& fi) { RecvSendRequest(AddAll(addFriendSendList, fi)); }

void FriendEtcInfoData::RemoveSendFriend(const Friends& fi) {
  for (const FriendInfo& info : fi) addFriendSendList.erase(info.nickname);
}

void FriendEtcInfoData::UpdateReceiveFriend(const Friends& fi) {
  // The counter is added to further down, so it has to start from 0.
  Counters().ClearCount(ChatCountNotice::FRIEND_REQUEST);
  addFriendReceiveList.clear();
  AddReceiveFriend(fi);

  std::vector<std::string>& seen = checkingFriendReceiveList();
  // Forgets seen names whose request is no longer open, and writes to the preferences only if
  // there were any.
  if (std::erase_if(seen, [&](const std::string& nickname) { return !IsContainReceiveFriend(nickname); }) > 0) {
    SaveCountReceiveRequest();
  }
  // With open requests from A, B and C and seen names B and D, D has been dropped above and 2 are
  // unseen.
  const auto unseen = std::ranges::count_if(
      addFriendReceiveList, [&](const std::string& nickname) { return std::ranges::count(seen, nickname) == 0; });
  Counters().AddCount(ChatCountNotice::FRIEND_REQUEST, static_cast<int>(unseen));
  ReddotManager::Instance()->ConvertFriendRequest(fi);
}

void FriendEtcInfoData::AddReceiveFriend(const Friends& fi) { RecvReceiveRequest(AddAll(addFriendReceiveList, fi)); }

void FriendEtcInfoData::RemoveReceiveFriend(const Friends& fi) {
  if (fi.empty()) return;
  for (const FriendInfo& info : fi) {
    // Once the seen mark is gone, a later request from the same player counts as new.
    std::erase(checkingFriendReceiveList(), info.nickname);
    addFriendReceiveList.erase(info.nickname);
  }
  SaveCountReceiveRequest();
}

void FriendEtcInfoData::ClearCountReceiveRequest() {
  std::vector<std::string>& seen = checkingFriendReceiveList();
  const size_t before = seen.size();
  for (const std::string& nickname : addFriendReceiveList) {
    if (std::ranges::count(seen, nickname) == 0) seen.push_back(nickname);
  }
  // Names are only added here, so an equal size means that there is nothing to store.
  if (seen.size() != before) SaveCountReceiveRequest();
  Counters().ClearCount(ChatCountNotice::FRIEND_REQUEST);
}

void FriendEtcInfoData::ChangeNickname(const std::string& nickname) {
  // Copied, since the erase below destroys the list. The player's host must still give the old
  // name at this point, because the list is looked up under it.
  std::vector<std::string> seen = checkingFriendReceiveList();
  AllSeenRequests().erase(IPlayerHost::Current()->GetPlayerName());
  AllSeenRequests()[nickname] = std::move(seen);
  SaveCountReceiveRequest();
}

FriendEtcInfoData::SeenRequests& FriendEtcInfoData::AllSeenRequests() {
  if (!cacheCheckFriendReceives) {
    // Read from the preferences once and kept in memory afterwards; text that cannot be parsed
    // counts as nothing seen.
    const std::string stored = PlayerPrefs::GetString(PlayerPrefs::Key::CHECK_FRIEND_REQUEST);
    cacheCheckFriendReceives = TryFromJson<SeenRequests>(stored).value_or(SeenRequests());
  }
  return *cacheCheckFriendReceives;
}

std::vector<std::string>& FriendEtcInfoData::checkingFriendReceiveList() {
  return AllSeenRequests()[IPlayerHost::Current()->GetPlayerName()];
}

void FriendEtcInfoData::SaveCountReceiveRequest() {
  PlayerPrefs::SetString(PlayerPrefs::Key::CHECK_FRIEND_REQUEST, ToJson(AllSeenRequests()));
}

void FriendEtcInfoData::SetFriendFavorite(const std::string& nickname, bool isFavorite) {
  if (!IsFriendByNickname(nickname)) return;
  RecvUpdateFavorite();
  WantFavorite(nickname, isFavorite);
}

void FriendEtcInfoData::WantFavorite(const std::string& nickname, bool isFavorite) {
  const FriendUpdateData* data = friendStates.Find(nickname);
  // The set holds the names whose wanted flag differs from the known one. Turning a favorite off
  // adds its name, and turning it on again before anything is sent takes the name out, so no
  // change is left to send.
  if (data && data->isFavorite != isFavorite) {
    favoriteFriendList.insert(nickname);
  } else {
    favoriteFriendList.erase(nickname);
  }
}

std::vector<FavoriteFriendInfo> FriendEtcInfoData::GetFavoriteFriendList() const {
  std::vector<FavoriteFriendInfo> changes;
  for (const auto& [nickname, data] : friendStates) {
    // Being in the set means that the opposite of the known flag is wanted.
    if (favoriteFriendList.contains(nickname)) changes.push_back({nickname, !data.isFavorite});
  }
  return changes;
}

void FriendEtcInfoData::ClearFavoriteFriendList(const std::vector<FavoriteFriendInfo>& sent) {
  for (const FavoriteFriendInfo& change : sent) {
    FriendUpdateData* data = friendStates.Find(change.nickname);
    if (!data) continue;
    // Worked out before the known flag changes, to keep a choice made while the change was being
    // sent. Say the flag was false, true was sent, and the player then went back to false: the
    // name has left the set, so wanted is false. The known flag becomes true, and WantFavorite
    // puts the name in again for the next sending.
    const bool wanted = data->isFavorite != favoriteFriendList.contains(change.nickname);
    data->isFavorite = change.isFavorite;
    WantFavorite(change.nickname, wanted);
  }
}

}  // namespace quellin
