/*
 * Keeps one bus connection, the topics subscribed on it and the timers that watch it, and wraps
 * outgoing messages in envelopes. The connection is made on first need by `Connect`, which also
 * takes up again what an earlier connection had subscribed. `StartNetwork` must run before
 * anything can be published: it sets the encoded nickname, subscribes the player's topics and
 * starts the presence timer. Presence goes to the player's own topic and so comes back to this
 * client, and `CheckLife` restarts the network when it stays away too long.
 */
#include "net/nats/nats_executer.h"

#include "core/config.h"
#include "core/debug.h"
#include "engine/base/format.h"
#include "engine/scene/engine.h"
#include "engine/scene/timers.h"
#include "engine/transport/bus_client.h"
#include "net/nats/nats_events.h"
#include "net/nats/subjects.h"

namespace quellin {
namespace {

constexpr Seconds kFirstPresence = 5s;
constexpr Seconds kPresenceInterval = 60s;
constexpr Seconds kLifeCheckInterval = 10s;
constexpr Seconds kRestartDelay = 1s;
// Twice the presence interval, so a single lost presence message does not cause a restart.
constexpr TimeSpan kLongestSilence = 120s;
constexpr TimeSpan kInviteInterval = 60s;

BusClient::Options ConnectionOptions() {
  // A release build with the test flag set is not live and takes the second token.
  const bool live = Config::BUILD() == Config::Build::RELEASE && !Config::IS_TEST();
  return {.url = Config::NATS_SERVER_URL(),
          .token = live ? Config::TOKEN_RELEASE() : Config::TOKEN_DEBUG_RELEASETEST(),
          .verbose = true,
          .connectTimeout = 5000ms,
          .reconnectAttempts = 10,
          .reconnectWait = 2000ms};
}

}  // namespace

REGISTER_COMPONENT(NatsExecuter);

NatsEvents& NatsEvents::Get() { return Service<NatsEvents>(); }

// Both are defined here because the header only declares `BusClient`, and the `unique_ptr` to it
// needs the whole type to delete it.
NatsExecuter::NatsExecuter() = default;
NatsExecuter::~NatsExecuter() = default;

void NatsExecuter::Enqueue(std::function<void()> action) { Engine::Post(std::move(action)); }

// The connection.

void NatsExecuter::Init(Ref<INatsPlayer> gameMaster) {
  _gameMaster = gameMaster;
  Connect();
}

// `_subscriptions` and `_isSystemChatWanted` stay as they are; the next `Connect` rebuilds from
// them. Any publish calls `Connect`, so while the timers run the next presence message is enough
// to bring the connection back.
void NatsExecuter::Disconnect() { _natsConnection.reset(); }

BusClient& NatsExecuter::Connect() {
  if (_natsConnection) return *_natsConnection;
  Debug::Log("NATS에 연결 시도...");
  _natsConnection = std::make_unique<BusClient>(
      ConnectionOptions(), BusClient::Callbacks{.connected = [] { Debug::Log("NATS 연결 성공!"); },
                                                .gaveUp =
                                                    [this](const std::string& reason) {
                                                      Debug::LogError("NATS Connection Error: {}", reason);
                                                      Disconnect();
                                                    }});
  // `Listen` calls `Connect` again, which returns at once because `_natsConnection` is set by now;
  // this loop must stay below that assignment. The old ids belonged to the former connection and
  // are replaced.
  for (auto& [topic, subscription] : _subscriptions) subscription = Listen(topic);
  // The flag has to be cleared first, or `Work` would take the system chat for subscribed and
  // return.
  if (std::exchange(_isSystemChatWanted, false)) Work();
  return *_natsConnection;
}

void NatsExecuter::StartNetwork() {
  _nickname64 = EncodeBase64(_gameMaster->GetPlayerName());
  CheckNetwork();
  // Clears the timers of an earlier start, so that arriving in a scene twice does not double them.
  // `CheckNetwork` does nothing on that second start if the subscriptions are still up.
  CancelCalls(this);
  CallLater(this, "Presence", kFirstPresence, &NatsExecuter::SendConnectPlayer);
  CallRepeatedly(this, "Presence", kPresenceInterval, kPresenceInterval, &NatsExecuter::SendConnectPlayer);
  CallRepeatedly(this, "CheckLife", kLifeCheckInterval, kLifeCheckInterval, &NatsExecuter::CheckLife);
}

void NatsExecuter::CheckNetwork() {
  Debug::Log("CheckNetwork :: {}", _nickname64);
  if (_nickname64.empty() || _isSubscribeReady) return;
  // A topic added while the network was stopped is already in the map, and `Subscribe` would
  // refuse it as a duplicate. Starting from an empty map avoids that.
  SubscribeStop();
  Subscribe("PLAYER_" + _nickname64);
  Debug::Log("_topic Reconnect {}", _topic);
  // `StopNetwork` leaves `_topic` and `_clubTopic` alone, so the chat and club the player was in
  // are joined again here.
  if (!_topic.empty()) Subscribe(_topic);
  if (!_clubTopic.empty()) Subscribe(_clubTopic);
  _isSubscribeReady = _isPublishReady = true;
  Work();
}

void NatsExecuter::StopNetwork() {
  SubscribeStop();
  _isPublishReady = false;
  CancelCalls(this);
}

void NatsExecuter::CheckLife() {
  // With the last presence stamped 12:00:05, a check at 12:02:00 sees 115 s and returns; the one
  // at 12:02:10 sees 125 s and restarts.
  if (ApplicationPause() || DateTime::UtcNow() - _lastLifeTime < kLongestSilence) return;
  // Gives the restarted network a full 120 s before the next restart.
  _lastLifeTime = DateTime::UtcNow();
  StopNetwork();
  // Must follow `StopNetwork`, which cancels this object's calls and would cancel the restart too.
  CallLater(this, "Restart", kRestartDelay, &NatsExecuter::StartNetwork);
}

// Subscriptions.

uint64_t NatsExecuter::Listen(const std::string& topic) {
  // The topic is captured by value, as the callback outlives this call.
  const Callback<void(const std::string&)> received{
      this, [this, topic](const std::string& payload) { MessageFromSubscriber(topic, payload); }};
  return Connect().Subscribe(SubjectOf(topic), received);
}

void NatsExecuter::Subscribe(const std::string& topic) {
  if (_subscriptions.contains(topic)) return Debug::LogWarning("Already Subscribed to topic: {}.", topic);
  try {
    const uint64_t subscription = Listen(topic);
    // Entered only after `Listen` succeeds. A failed topic leaves no entry, and a connection made
    // inside `Listen` does not subscribe the new topic a second time.
    _subscriptions.emplace(topic, subscription);
    Debug::Log("Subscribe Success: {}", topic);
  } catch (const DataError& failure) {
    Debug::LogError(failure.what());
  }
}

void NatsExecuter::UnSubscribe(const std::string& topic) {
  const auto entry = _subscriptions.extract(topic);
  if (!entry) return Debug::LogWarning("? No active subscription for topic: {}", topic);
  // With no connection, removing the entry is enough: the next connection will not take the topic
  // up.
  if (_natsConnection) _natsConnection->Unsubscribe(entry.mapped());
  Debug::Log("? Unsubscribed from topic: {}", topic);
}

void NatsExecuter::SubscribeStop() {
  _isSubscribeReady = false;
  if (_natsConnection) {
    for (const auto& [topic, subscription] : _subscriptions) _natsConnection->Unsubscribe(subscription);
  }
  _subscriptions.clear();
}

void NatsExecuter::Work() {
  // Comes before the flag is read: a new connection may already have subscribed the system chat
  // through `Connect`, and the flag then says so.
  BusClient& connection = Connect();
  if (std::exchange(_isSystemChatWanted, true)) return;
  connection.Subscribe(std::string(kSystemChatSubject),
                       Callback<void(std::string_view)>(this, &NatsExecuter::SystemMessage));
}

void NatsExecuter::AddChatTopic(std::string_view name) { KeepTopic(_topic, ChatTopic(name)); }
void NatsExecuter::RemoveChatTopic() { KeepTopic(_topic, {}); }
void NatsExecuter::AddClubTopic(std::string_view clubName) { KeepTopic(_clubTopic, ClubTopic(clubName)); }
void NatsExecuter::RemoveClubTopic() { KeepTopic(_clubTopic, {}); }

void NatsExecuter::KeepTopic(std::string& kept, std::string topic) {
  // Subscribing the same topic again ends the old subscription first, so it is not refused as a
  // duplicate.
  if (!kept.empty()) UnSubscribe(std::exchange(kept, {}));
  kept = std::move(topic);
  if (!kept.empty()) Subscribe(kept);
}

// Sending.

void NatsExecuter::SendMessage(const std::string& topic, const std::string& msg) {
  if (!_isPublishReady) return;
  if (topic.empty()) return Debug::LogError("topic is null , message : {}", msg);
  try {
    // The receiving side strips this mark before it parses the envelope.
    Connect().Publish(SubjectOf(topic), "#" + msg);
    Debug::Log("SendMessage: topic({} msg({}))", topic, msg);
  } catch (const DataError& failure) {
    Debug::LogError(failure.what());
  }
}

void NatsExecuter::Publish(const std::string& topic, Kind kind, Header header, std::string message) {
  SendMessage(topic, ToJson(NetMessage{topic, kind, header, std::move(message)}));
}

void NatsExecuter::SendConnectPlayer() {
  if (ApplicationPause()) return;
  // Every device signed in under this nickname listens to this topic, which is how
  // `PresenceMessage` notices a second one.
  Publish("PLAYER_" + _nickname64, Kind::CONNECT, Header::None, EncodeRecord(_gameMaster->GetLogin(), JsonMode::Full));
}

void NatsExecuter::SendConnectFriendPlayer(std::string_view friendName) {
  const FriendListInfo info{_gameMaster->GetPlayerName(), _gameMaster->GetPlayerState()};
  Publish(PlayerTopic(friendName), Kind::CONNECT, Header::WHISPER, EncodeRecord(info));
}

PlayerChat NatsExecuter::MakeChat(Header kind, std::string text, bool isChatSticker) const {
  return {.kind = kind,
          .n64 = _nickname64,
          .nickname = _gameMaster->GetShownName(),
          .value = std::move(text),
          .isChatSticker = isChatSticker};
}

void NatsExecuter::SendChat(const std::string& topic, const PlayerChat& chat) {
  Publish(topic, Kind::CHAT, chat.kind, EncodeRecord(chat));
}

void NatsExecuter::SendHomeChat(std::string textValue, bool isChatSticker) {
  if (_topic.empty() || _gameMaster->GetPlace() != INatsPlayer::Place::Home) return;
  SendChat(_topic, MakeChat(Header::HOME, std::move(textValue), isChatSticker));
}

void NatsExecuter::SendWorldChat(std::string textValue, bool isChatSticker) {
  if (_topic.empty() || _gameMaster->GetPlace() != INatsPlayer::Place::World) return;
  const INatsPlayer::WorldChannel where = _gameMaster->GetWorldChannel();
  PlayerChat chat = MakeChat(Header::WORLD, std::move(textValue), isChatSticker);
  chat.type = where.type;
  chat.house = where.house;
  chat.channel = where.channel;
  SendChat(_topic, chat);
}

void NatsExecuter::SendGameChat(std::string textValue, bool isChatSticker) {
  if (_gameMaster->GetPlace() != INatsPlayer::Place::Table) return;
  SendChat(_topic, MakeChat(Header::GAME, std::move(textValue), isChatSticker));
}

void NatsExecuter::SendFriendChat(std::string_view targetNickname, std::string textValue, std::string senderName,
                                  bool isChatSticker) {
  // Both copies of a whisper carry this player's `_nickname64`, so the copy sent to the player's
  // own topic comes back marked as their own.
  PlayerChat chat = MakeChat(Header::WHISPER, std::move(textValue), isChatSticker);
  chat.target = std::move(senderName);
  SendChat(PlayerTopic(targetNickname), chat);
}

void NatsExecuter::SendClubChat(std::string_view clubName, std::string textValue, bool isChatSticker) {
  SendChat(ClubTopic(clubName), MakeChat(Header::CLUB, std::move(textValue), isChatSticker));
}

void NatsExecuter::SendEmotion(int emotionIndex, int index) {
  const PlayerEmotionInfo emotion{_nickname64, index, emotionIndex};
  const std::string envelope = ToJson(NetMessage{_topic, Kind::EMOTION, Header::None, EncodeRecord(emotion)});
  SendMessage(_topic, envelope);
  // For a `_topic` of "CHAT_A" this goes to "CHAT_A_OBSERVE", while the envelope still names
  // "CHAT_A".
  SendMessage(FormatText(OBSERVE_CHAT_FORMAT, _topic), envelope);
}

void NatsExecuter::SendAutoFoldState(bool onAutoFoldState, int index) {
  Publish(_topic, Kind::AUTO_FOLD, Header::None,
          EncodeRecord(HoldemAutoFoldMessage{_nickname64, index, onAutoFoldState}));
}

void NatsExecuter::SendFriendInvite(const std::string& nickname, int area, std::string channel,
                                    FriendInviteGameData gameData, GAMETYPE gameType, int walletKind) {
  DateTime& lastInvite = inviteDict[nickname];
  // Counted for each nickname apart. After an invitation at 12:00:00, one at 12:00:59 is refused
  // and one at 12:01:00 goes out. A refused try does not restart the minute.
  if (DateTime::UtcNow() - lastInvite < kInviteInterval) return NatsEvents::Get().InviteTooSoon();
  lastInvite = DateTime::UtcNow();
  const FriendInvite invite{_gameMaster->GetPlayerName(), walletKind,          area,
                            std::move(channel),           std::move(gameData), gameType};
  NatsEvents::Get().InviteSent(nickname);
  Publish(PlayerTopic(nickname), Kind::CONNECT, Header::INVITE, EncodeRecord(invite));
}

}  // namespace quellin
