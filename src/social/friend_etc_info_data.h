#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/base/ordered_map.h"
#include "net/http/routes/friend.h"
#include "net/nats/messages.h"

namespace quellin {

// The player's friends, whisper partners and requests between reloads. It also keeps telling the friends that the
// player is online.
class FriendEtcInfoData final : public SingletonMono<FriendEtcInfoData> {
 public:
  using State = NatsRecords::FriendListInfo::State;
  using Friends = std::vector<FriendInfo>;

  struct FriendUpdateData {
    DateTime lastOnlineDate;  // when their last report came
    State state = State::None;
    bool isFavorite = false;  // as the server has it
  };

  static constexpr int MAX_FIREND = 100;
  static constexpr int MAX_REQUEST = 50;
  static constexpr float ONLINE_STATE_WAIT_SEC = 30;

  void UpdateFriends(const Friends& fi);
  void AddFriend(const Friends& fi);
  // Their whispers and counters are the caller's to remove.
  void RemoveFriend(const Friends& fi);
  bool IsFriendByNickname(const std::string& nickname) const { return friendStates.contains(nickname); }
  int FriendCount() const { return static_cast<int>(friendStates.size()); }
  bool IsMaximumFriend() const { return FriendCount() >= MAX_FIREND; }

  // A stranger's report is ignored. A friend's raises `RecvConnectFriendAction`.
  void ReceiveFriendState(const NatsRecords::FriendListInfo& report);
  bool IsOnline(const std::string& nickname) const;
  State GetFriendState(const std::string& nickname) const;
  // "3 days ago"
  static std::string LastJoinTime(std::string_view lastTime);
  void SendFriendState();
  void CancelSendFirendState();

  // Whisper partners, the most recent first.
  const std::vector<std::string>& GetChatList() const { return chatTargets; }
  void AddChatList(const Friends& target);
  void InsertChatTarget(const FriendInfo& f);
  void RemovehatList(const std::vector<std::string>& target);
  bool IsContainChatFriend(const std::string& nickname) const;

  void UpdateSendFriend(const Friends& fi);
  void AddSendFriend(const Friends& fi);
  void RemoveSendFriend(const Friends& fi);
  bool IsContainSendFriend(const std::string& nickname) const { return addFriendSendList.contains(nickname); }
  bool IsMaximumRequest() const { return std::ssize(addFriendSendList) >= MAX_REQUEST; }

  // Counts the requests that the player has not yet seen on this device.
  void UpdateReceiveFriend(const Friends& fi);
  void AddReceiveFriend(const Friends& fi);
  void RemoveReceiveFriend(const Friends& fi);
  bool IsContainReceiveFriend(const std::string& nickname) const { return addFriendReceiveList.contains(nickname); }
  // The player has seen them all.
  void ClearCountReceiveRequest();
  // Call it while the player still has the old one.
  void ChangeNickname(const std::string& nickname);

  // The user ids of those met at the current table.
  void AddRecommendedFriend(const std::string& uid) { recommendedFriends.insert(uid); }
  void RemoveRecommendedFriend(const std::string& uid) { recommendedFriends.erase(uid); }
  void ClearRecommendedFriend() { recommendedFriends.clear(); }
  std::vector<std::string> GetRecommendedFriends() const {
    return {recommendedFriends.begin(), recommendedFriends.end()};
  }

  void SetFriendFavorite(const std::string& nickname, bool isFavorite);
  // The changes not yet sent.
  std::vector<FavoriteFriendInfo> GetFavoriteFriendList() const;
  // The server has accepted these. What the player has changed since stays pending.
  void ClearFavoriteFriendList(const std::vector<FavoriteFriendInfo>& sent);

  // With those that were added; for a removal, with those that were named.
  Event<const Friends&> RecvSendRequest, RecvConfirmRequest, RecvRemoveFriendRequest, RecvReceiveRequest;
  Event<> RecvUpdateFavorite;
  // With the nickname of a friend whose presence has just been reported, for the rows that show it.
  Event<const std::string&> RecvConnectFriendAction;

 private:
  using SeenRequests = std::map<std::string, std::vector<std::string>>;  // by the name of this device's player

  void OnCreate() override;
  void RestartPresence();
  void WantFavorite(const std::string& nickname, bool isFavorite);
  SeenRequests& AllSeenRequests();
  std::vector<std::string>& checkingFriendReceiveList();
  void SaveCountReceiveRequest();

  OrderedMap<std::string, FriendUpdateData> friendStates;
  std::vector<std::string> chatTargets;
  std::set<std::string> addFriendSendList, addFriendReceiveList;
  std::optional<SeenRequests> cacheCheckFriendReceives;
  std::set<std::string> favoriteFriendList;  // whose wanted flag is not the stored one
  OrderedSet<std::string> recommendedFriends;
};

}  // namespace quellin
