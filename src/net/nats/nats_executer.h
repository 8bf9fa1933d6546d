#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "net/check_application_pause.h"
#include "net/nats/messages.h"

namespace quellin {

class BusClient;
class WebExecuter;

// What the bus needs to know of the player. The game master implements it.
class INatsPlayer {
 public:
  enum class Place { Elsewhere, Home, World, Table };

  struct WorldChannel {
    CHANNEL_TYPE type = CHANNEL_TYPE::STREET;
    int house = 0;  // always `GameMaster::DEFAULT_HOUSE`
    int channel = 0;
  };

  // The nickname of the player's record.
  virtual std::string GetPlayerName() const = 0;
  // The name that the lobby's profile shows.
  virtual std::string GetShownName() const = 0;
  virtual NatsRecords::FriendListInfo::State GetPlayerState() const = 0;
  // The sign-in's `Guid`, as hyphenated lower-case text, and its `GuidGenerateTime`.
  virtual NatsRecords::ConnectPlayer GetLogin() const = 0;
  // The kind of the current scene.
  virtual Place GetPlace() const = 0;
  // The world executer's current channel.
  virtual WorldChannel GetWorldChannel() const = 0;
  // `GameData::JoinGameChannel`.
  virtual std::string GetJoinedChannel() const = 0;
  virtual Ref<WebExecuter> GetWebExecuter() const = 0;

 protected:
  ~INatsPlayer() = default;
};

// The client of the message bus: chat, invitations, signals at a table, presence, and the back end's commands. What
// arrives goes to the listeners below and to `NatsEvents`.
class NatsExecuter final : public CheckApplicationPause, public NatsRecords {
 public:
  static constexpr std::string_view OBSERVE_CHAT_FORMAT = "{0}_OBSERVE";

  NatsExecuter();
  ~NatsExecuter() override;

  void Init(Ref<INatsPlayer> gameMaster);
  void Disconnect();

  // On each arrival in the home or pub scene: subscribes, and starts the presence messages and the life check.
  void StartNetwork();
  // After a resume, once there is a network: subscribes again, but starts no schedules.
  void CheckNetwork();
  // On a pause, on quitting and on the way to the title. The connection and the system chat stay.
  void StopNetwork();

  void Subscribe(const std::string& topic);
  void UnSubscribe(const std::string& topic);
  void SubscribeStop();

  // There is one chat topic at a time: "HOME", a table's channel, or a world channel's topic name.
  void AddChatTopic(std::string_view name);
  void RemoveChatTopic();
  // "CHAT_" and that name, or empty.
  const std::string& Topic() const { return _topic; }
  // The topic of the club whose pub the player is in, kept as the chat topic is; one at a time.
  void AddClubTopic(std::string_view clubName);
  void RemoveClubTopic();
  const std::string& Nickname64() const { return _nickname64; }

  // Nothing is published before `StartNetwork` or after `StopNetwork`.
  void SendMessage(const std::string& topic, const std::string& msg);
  void SendConnectPlayer();
  // Tells the friend what this player is doing.
  void SendConnectFriendPlayer(std::string_view friendName);

  // Each of these three only in its own kind of scene.
  void SendHomeChat(std::string textValue, bool isChatSticker = false);
  void SendWorldChat(std::string textValue, bool isChatSticker = false);
  void SendGameChat(std::string textValue, bool isChatSticker = false);
  // Send it twice: to the friend with no `senderName`, and to this player with the friend's.
  void SendFriendChat(std::string_view targetNickname, std::string textValue, std::string senderName,
                      bool isChatSticker = false);
  void SendClubChat(std::string_view clubName, std::string textValue, bool isChatSticker = false);

  // `index` is the seat. An emote also reaches the table's spectators.
  void SendEmotion(int emotionIndex, int index);
  void SendAutoFoldState(bool onAutoFoldState, int index);
  // At most once a minute for each friend.
  void SendFriendInvite(const std::string& nickname, int area, std::string channel, FriendInviteGameData gameData,
                        GAMETYPE gameType, int walletKind);

  // For a host page that holds the connection itself. `data` is a subject, a colon and a payload.
  void OnMessageReceived(std::string_view data);
  void ReceiveMessage(std::string_view topic, std::string_view message) { MessageFromSubscriber(topic, message); }

  // From any thread.
  static void Enqueue(std::function<void()> action);

  Event<const TournamentPointInfo&> RecvTournamentAction;
  Event<const HoldemAutoFoldMessage&> RecvAutoFoldAction;
  Event<const PlayerEmotionInfo&> RecvEmotionInfoAction;
  Event<const PlayerChat&> RecvChatStickerAction;  // every line of a table's chat
  Event<const TournamentData&> RecvCreateTournamentAction;

 private:
  using Header = PlayerChat::TOPIC_KIND;

  void OnQuit() override { Disconnect(); }

  BusClient& Connect();
  uint64_t Listen(const std::string& topic);
  void Work();
  void CheckLife();

  // Ends the subscription of the topic kept there, and subscribes the new one unless that is empty.
  void KeepTopic(std::string& kept, std::string topic);
  void Publish(const std::string& topic, Kind kind, Header header, std::string message);
  PlayerChat MakeChat(Header kind, std::string text, bool isChatSticker) const;
  void SendChat(const std::string& topic, const PlayerChat& chat);

  void SystemMessage(std::string_view text);
  void MessageFromSubscriber(std::string_view topic, std::string_view message);
  void Dispatch(const NetMessage& envelope);
  void ChatMessage(const NetMessage& envelope);
  void ConnectMessage(const NetMessage& envelope);
  void PresenceMessage(const NetMessage& envelope);
  void CommandMessage(const NetMessage& envelope);
  void ClubMessageHandler(const NetMessage& envelope);
  void Execute(const ServerCommand& command);
  void SignOut(const std::string& reason);
  Task<> RefreshTickets();
  Task<> RefreshTournamentNotice();

  std::unique_ptr<BusClient> _natsConnection;
  Ref<INatsPlayer> _gameMaster;
  // By topic. They outlive a lost connection, and are taken up again by the next one.
  std::map<std::string, uint64_t> _subscriptions;
  bool _isSystemChatWanted = false;
  std::string _nickname64;
  std::string _topic;
  std::string _clubTopic;
  DateTime _lastLifeTime;  // when this client's own presence last came back
  bool _isSubscribeReady = false;
  bool _isPublishReady = false;
  std::map<std::string, DateTime> inviteDict;
};

}  // namespace quellin
