/*
 * Takes in what the bus or a host page delivers and leads it to its listeners. Both ways in strip
 * the leading mark, parse the envelope and meet in `Dispatch`, which picks a handler by the
 * envelope's kind; chat and connect messages are then told apart by header. Handlers decode the
 * inner message and raise events. Exceptions are caught and logged at the way in, so a malformed
 * message is dropped and later ones still arrive.
 */
#include "core/debug.h"
#include "engine/base/strings.h"
#include "net/nats/nats_events.h"
#include "net/nats/nats_executer.h"
#include "net/nats/subjects.h"
#include "net/secrets.h"

namespace quellin {
namespace {

// The bool serves as the offset: "#{}" gives "{}", and text without the mark, or empty text, is
// returned whole.
std::string_view WithoutMark(std::string_view payload) { return payload.substr(payload.starts_with('#')); }

void OnNotice(const NatsRecords::NoticeMessage& notice) {
  if (notice.kind == NatsRecords::NoticeKind::Friend) NatsEvents::Get().FriendRequestNoticed();
  if (notice.kind == NatsRecords::NoticeKind::Mail) NatsEvents::Get().MailNoticed(notice.count);
}

void OnFriendChange(NatsRecords::FriendKind kind) {
  const NatsEvents& events = NatsEvents::Get();
  switch (kind) {
    using enum NatsRecords::FriendKind;
    case Request:
    case CancelRequest:
      return events.ReceivedRequestsChanged();
    case RefuseRequest:
      return events.SentRequestsChanged();
    case AcceptRequest:
      // An accepted request changes both the request lists and the friends list, so this case goes
      // on into the next.
      events.AllRequestsChanged();
      [[fallthrough]];
    case Delete:
      return events.FriendsChanged();
  }
}

}  // namespace

void NatsExecuter::OnMessageReceived(std::string_view data) {
  Debug::Log("Received Message From script: string({})", MaskSecrets(data));
  // Only the first colon divides, since the JSON after it has colons of its own. Without a colon
  // the whole text counts as the subject and the payload is empty.
  const size_t colon = data.find(':');
  const std::string_view payload = WithoutMark(colon == data.npos ? "" : data.substr(colon + 1));
  try {
    if (data.substr(0, colon) == kSystemChatSubject) {
      // The host page wraps system chat in an object; the marked message is the text under "data".
      // An object without that field is ignored.
      const Value wrapper = ParseJson(payload);
      if (const Value* text = wrapper.Find("data")) SystemMessage(text->Text());
    } else {
      const auto envelope = ReadRecord<NetMessage>(payload);
      Debug::Log("Received Message: msg({})", MaskSecrets(payload));
      Dispatch(envelope);
    }
  } catch (const std::exception& failure) {
    Debug::LogError("message : {}\n{}", MaskSecrets(payload), failure.what());
  }
}

void NatsExecuter::SystemMessage(std::string_view text) {
  // The mark is required here, while on other topics it may be absent.
  if (text.starts_with('#')) return MessageFromSubscriber(kSystemChatSubject, text);
  Debug::LogError("Nats message specification errors , topic : {}, message : {}", kSystemChatSubject,
                  MaskSecrets(text));
}

void NatsExecuter::MessageFromSubscriber(std::string_view topic, std::string_view message) {
  const std::string shown = MaskSecrets(message);
  Debug::Log("[Message] {}, {}", topic, shown);
  try {
    Dispatch(ReadRecord<NetMessage>(WithoutMark(message)));
  } catch (const std::exception& failure) {
    Debug::LogError("topic : {}, message : {}\n{}", topic, shown, failure.what());
  }
}

void NatsExecuter::Dispatch(const NetMessage& envelope) {
  switch (envelope.Kind) {
    case Kind::CHAT:
      return ChatMessage(envelope);
    case Kind::CONNECT:
      return ConnectMessage(envelope);
    case Kind::EMOTION:
      return RecvEmotionInfoAction(DecodeRecord<PlayerEmotionInfo>(envelope.message));
    case Kind::COMMAND:
      return CommandMessage(envelope);
    case Kind::NOTICE:
      return OnNotice(DecodeRecord<NoticeMessage>(envelope.message));
    case Kind::FRIEND:
      // The message is the bare value of the enum, not an encoded record.
      return OnFriendChange(FromValue<FriendKind>(envelope.message));
    case Kind::TOURNAMENT:
      return RecvTournamentAction(DecodeRecord<TournamentPointInfo>(envelope.message));
    case Kind::CLUB:
      return ClubMessageHandler(envelope);
    case Kind::AUTO_FOLD:
      return RecvAutoFoldAction(DecodeRecord<HoldemAutoFoldMessage>(envelope.message));
    case Kind::unuse:
      return;
  }
}

void NatsExecuter::ChatMessage(const NetMessage& envelope) {
  Debug::Log("[SUB] {:.256} {}", envelope.topic, EnumName(envelope.header));
  PlayerChat chat;
  if (envelope.header == Header::SYSTEM) {
    // A system line is plain text with no sender, so it is not decoded and not compared with this
    // player.
    chat = {.kind = Header::SYSTEM, .value = envelope.message};
  } else {
    chat = DecodeRecord<PlayerChat>(envelope.message);
    chat.IsMyChat = chat.n64 == _nickname64;
  }
  // The time of arrival on this device's clock, whatever the sender put in the record.
  chat.time = DateTime::UtcNow().Ticks();

  if (chat.kind == Header::GAME) RecvChatStickerAction(chat);
  NatsEvents::Get().ChatReceived(chat);
  if (chat.kind == Header::WHISPER && !chat.IsMyChat) NatsEvents::Get().WhisperedBy(chat.nickname);
}

void NatsExecuter::ConnectMessage(const NetMessage& envelope) {
  if (envelope.header == Header::INVITE) {
    const auto invite = DecodeRecord<FriendInvite>(envelope.message);
    // An invitation to the channel the player has already joined is dropped.
    if (invite.Channel != _gameMaster->GetJoinedChannel()) NatsEvents::Get().InviteReceived(invite);
  } else if (envelope.header == Header::WHISPER) {
    NatsEvents::Get().FriendStateReceived(DecodeRecord<FriendListInfo>(envelope.message));
  } else if (envelope.header == Header::None) {
    PresenceMessage(envelope);
  }
}

void NatsExecuter::ClubMessageHandler(const NetMessage& envelope) {
  const auto club = DecodeRecord<ClubMessage>(envelope.message);
  if (club.kind == ClubKind::TableContentsChanged) NatsEvents::Get().ClubTableContentsChanged(club.value);
}

void NatsExecuter::PresenceMessage(const NetMessage& envelope) {
  const auto present = DecodeRecord<ConnectPlayer>(envelope.message);
  const ConnectPlayer own = _gameMaster->GetLogin();
  if (EqualsIgnoreCase(present.guid, own.guid)) {
    // `CheckLife` measures silence from the envelope's time, not from the moment of arrival.
    _lastLifeTime = envelope.time;
  } else if (own.generatetime < present.generatetime) {
    StopNetwork();
    NatsEvents::Get().SignedInElsewhere();
  }
}

}  // namespace quellin
