#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "net/models/channel_info.h"

namespace quellin {

class CharacterNav;
class CharacterParts;
class GroundTimeout;
class MetaSocketHandler;
struct META_ADD;
struct META_CHANGE;
struct META_CHANNEL;
struct META_EXIT;
struct META_MOVE;
struct META_SYMBOLCHANGE;
struct META_SYMBOLCHANGECMD;
struct MetaUser;

// The player's presence on a channel of the world: one socket to the world server, the avatar's position going out,
// and the other players of the channel coming in as characters. The game master's scene moves drive it: every move
// calls `Disconnect`, and a move into a walkable scene ends with `Connect`.
class MetaExecuter final : public Component {
 public:
  static constexpr Seconds SYNC_MOVE_SEC = 0.5s;
  static constexpr Seconds kChannelPoll = 10s;
  static constexpr int kRetryLimit = 3;

  void Describe(Fields& fields) override;

  // A house builds its channel; the other kinds ask the web for the list and join its least crowded channel.
  void Connect(CHANNEL_TYPE type, int house, int channel, bool isRetry);
  void Connect(const ChannelInfo& channelInfo, bool isRetry);
  // Leaves the channel and clears the world.
  void Disconnect(bool isRetry);

  void Send_Exit();
  void Send_Change();
  void Send_ChangeSymbol(const META_SYMBOLCHANGECMD& command);
  void Send_ChangeChannel(const ChannelInfo& channelInfo);
  // The channel poll.
  void GetChannelInfo();

  // The player's own key: Base64 of the nickname.
  static std::string nickname64();
  // The channel that `channelList` would have the player join, of those of that kind and house.
  static std::optional<ChannelInfo> ChooseChannel(const std::vector<ChannelInfo>& channelList, CHANNEL_TYPE type,
                                                  int house);
  // Whether the player walks the world now; never while the client quits.
  static bool InWalkableScene();

  bool IsConnect() const { return isConnect; }
  int RetryCount() const { return retryCount; }
  Ref<GroundTimeout> PlayerCheck() const { return playerCheck; }

  std::optional<ChannelInfo> m_channel;
  std::vector<ChannelInfo> m_channelList;  // by channel number
  // All channels, and the current one.
  Event<const std::vector<ChannelInfo>&, const ChannelInfo&> OnChangeChannelInfoAction;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnLateUpdate() override;

  void OnChannelList(std::vector<ChannelInfo> list, CHANNEL_TYPE type, int house, int connection);
  void OnSocketOpen();
  void OnSocketClose();
  void OnOpened();
  // Ends the socket of the current channel without retrying, and clears the world.
  void EndConnection();
  void SendAdd(const ChannelInfo& channel);
  void SendChannelCommand();
  void ClearWorld();

  void Receive_Meta_Channel(const META_CHANNEL& command);
  void Receive_Meta_Add(const META_ADD& command);
  void Receive_Meta_Move(const META_MOVE& command);
  void Receive_Meta_Change(const META_CHANGE& command);
  void Receive_Meta_Symbol_Change(const META_SYMBOLCHANGE& command);
  void Receive_Meta_Exit(const META_EXIT& command);

  Task<> AddUsers(std::vector<MetaUser> users, int channel, int connection);
  Task<> AddUser(MetaUser user, int connection);
  // One creation at a time. False when the connection ended or the player left meanwhile.
  Task<bool> CreateCharacter(MetaUser user, int connection);
  Task<> ChangeUser(MetaUser user, int connection);

  Routine MoveSync();
  Routine Retry(ChannelInfo channel);
  bool IsCurrent(int connection) const { return connection == m_connection && m_channel.has_value(); }
  void ShowGoHome(int popupType);

  Ref<MetaSocketHandler> m_SocketHandler;
  Ref<GroundTimeout> playerCheck;
  Ref<CharacterParts> _characterParts;
  Ref<CharacterNav> _characterNav;
  Routine m_moveSync, m_retry;
  bool isConnect = false;
  int retryCount = 0;
  bool _asyncRun = false;
  // Raised by every creation: only the latest may clear `_asyncRun`, whichever connection it belonged to.
  int m_creation = 0;
  // Raised by every connection and every `Disconnect`: what was started for an older one is dropped.
  int m_connection = 0;
  // Those whose character is waiting to be created; an exit meanwhile takes its player out.
  std::multiset<std::string> m_pendingAdds;

  // The socket may report its opening from another thread.
  std::mutex m_actionLock;
  std::deque<std::function<void()>> actionQueue;
};

}  // namespace quellin
