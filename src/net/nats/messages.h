#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/csv/text_scripts.h"
#include "engine/base/date_time.h"
#include "engine/base/decimal.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/crypto/encoding.h"
#include "net/models/game_kinds.h"
#include "net/models/tournament_data.h"

// What travels on the message bus. `n64` is Base64 of the sender's nickname, by which a client knows its own messages.
namespace quellin {

// A record inside an envelope or a table's chat packet: Base64 of its JSON.
template <class T>
std::string EncodeRecord(const T& record, JsonMode mode = JsonMode::Fields) {
  return EncodeBase64(ToJson(record, mode));
}

// Throws DataError unless the text is a JSON object that fits the record.
template <class T>
T ReadRecord(std::string_view json) {
  const Value value = ParseJson(json);
  if (!value.IsMap()) throw DataError("a record is an object");
  return FromValue<T>(value);
}

template <class T>
T DecodeRecord(std::string_view base64) {
  return ReadRecord<T>(DecodeBase64(base64));
}

struct PlayerChat {
  NAMED_ENUM(TOPIC_KIND, None = -1, ALL, HOME, WORLD, GAME, WHISPER, CLUB, EVENT, SYSTEM, AGENT, INVITE, NOTICE,
             TOURNAMENT_POINT, MAX);

  TOPIC_KIND kind = TOPIC_KIND::ALL;
  CHANNEL_TYPE type = CHANNEL_TYPE::STREET;  // this and the next two: world chat only
  int house = 0, channel = 0;
  std::string n64;
  std::string nickname;  // as shown
  std::string target;    // in the sender's own copy of a whisper: the friend
  std::string value;     // the text, or a sticker's key
  int64_t time = 0;      // UTC ticks, set on receipt
  bool isChatSticker = false;
  bool IsMyChat = false;  // never sent
  RECORD_FIELDS(kind, type, house, channel, n64, nickname, target, value, time, isChatSticker)

  // The sticker's number; nothing for a text, or for a key that is no number.
  std::optional<int> Sticker() const { return isChatSticker ? TryParse<int>(value) : std::nullopt; }
};

struct HoldemAutoFoldMessage {
  std::string n64;
  int index = 0;  // the seat
  bool onAutoFoldState = false;
  RECORD_FIELDS(n64, index, onAutoFoldState)
};

// The `value` of a system chat line is `EncodeRecord` of this, or of a `SystemChatInfo`.
struct SystemChat {
  SystemChatScriptData::Id kind{};
  std::string v1, v2, v3, v4, v5;
  RECORD_FIELDS(kind, v1, v2, v3, v4, v5)
};

// A base of `NatsExecuter`, through which the client names these; the practice servers use them without it.
struct NatsRecords {
  // `CLUB` carries a `ClubMessage`, on the club's own topic.
  NAMED_ENUM(Kind, unuse, CHAT, CONNECT, EMOTION, COMMAND, NOTICE, FRIEND, TOURNAMENT, CLUB, AUTO_FOLD = 100);
  NAMED_ENUM(FriendKind, Delete, Request, CancelRequest, RefuseRequest, AcceptRequest);
  NAMED_ENUM(NoticeKind, None, Friend, Mail, TournamentReconnect);

  // The envelope.
  struct NetMessage {
    std::string topic;
    NatsRecords::Kind Kind = NatsRecords::Kind::unuse;
    PlayerChat::TOPIC_KIND header = PlayerChat::TOPIC_KIND::ALL;
    std::string message;
    DateTime time = DateTime::UtcNow();  // when it was made or read; never sent
    RECORD_FIELDS(topic, Kind, header, message)
  };

  // An emote being played; not the inventory of the same name.
  struct PlayerEmotionInfo {
    std::string n64;
    int index = 0;  // the seat
    int emotionIndex = 0;
    RECORD_FIELDS(n64, index, emotionIndex)
  };

  // The presence of one sign-in. Needs the full writer.
  struct ConnectPlayer {
    std::string guid;
    DateTime generatetime;
    RECORD_FIELDS(guid, generatetime)
  };

  struct FriendListInfo {
    NAMED_ENUM(State, None, Table, Tournament);
    std::string nickname;
    State state = State::None;
    RECORD_FIELDS(nickname, state)
  };

  struct FriendInviteGameData {
    int RoomNumber = 0, RoomBetRule = 0;
    bool RoomFake = false, RoomEntry = false;
    int RoomDealer = 0;
    bool RoomForFriends = false;
    Decimal RoomBuyin;  // the field writer leaves it out
    int RoomType = 0;
    std::string RoomName;
    RECORD_FIELDS(RoomNumber, RoomBetRule, RoomFake, RoomEntry, RoomDealer, RoomForFriends, RoomBuyin, RoomType,
                  RoomName)
  };

  struct FriendInvite {
    std::string sender;
    int walletKind = 0, area = 0;
    std::string Channel;
    FriendInviteGameData GameData;
    GAMETYPE GameType = GAMETYPE::TEXASHOLDEM;
    RECORD_FIELDS(sender, walletKind, area, Channel, GameData, GameType)
  };

  // What a club tells those in its pub and at its tables. Other kinds are not the client's business.
  NAMED_ENUM(ClubKind, TableContentsChanged = 5);
  struct ClubMessage {
    ClubKind kind = ClubKind::TableContentsChanged;
    std::string value;  // for `TableContentsChanged`: the text shown at the club's tables
    RECORD_FIELDS(kind, value)
  };

  struct ServerCommand {
    NAMED_ENUM(Type, ChangeUserState, RollingNotice, ChanegeTournamentState, XsollaPurchaseSuccess, UpdateUserBuyin,
               LogoutUser, TheLive, NoticeVirtualCurrency, UpdateUserTicket, CreateTournament, UpdateAgentState,
               AgentMessageSend, CreateTournamentFromGameServer, UserAgentRequestAccepted);
    Type type = Type::ChangeUserState;
    std::string value;  // a number, JSON, or Base64 of JSON, by type
    RECORD_FIELDS(type, value)
  };

  struct ChangeTournamentState {
    int seq = 0;
    TournamentData::State state{};
    RECORD_FIELDS(seq, state)
  };

  struct XSollaPurchaseData {
    int id = 0;         // the product
    std::string value;  // for a club: `EncodeRecord` of its `House`
    RECORD_FIELDS(id, value)
  };

  struct VirtualCurrencyCommandData {
    NAMED_ENUM(Kind, Deposit, Withdrawal);
    int walletIndex = 0;
    std::string uuid, action;
    Kind kind = Kind::Deposit;
    RECORD_FIELDS(walletIndex, uuid, action, kind)
  };

  struct AgentMessageSendData {
    int64_t seq = 0;
    std::string userNickname, message;
    DateTime wrtime;
    RECORD_FIELDS(seq, userNickname, message, wrtime)
  };

  struct AcceptAgentRequestData {
    std::string nickname, agentNickname;
    RECORD_FIELDS(nickname, agentNickname)
  };

  struct TournamentPointInfo {
    int addTp = 0;
    std::string tournamentName;
    int round = 0, ranking = 0, totalPlayerCount = 0, seasonPoint = 0, weekPoint = 0, season = 0, week = 0,
        ticketType = 0;
    RECORD_FIELDS(addTp, tournamentName, round, ranking, totalPlayerCount, seasonPoint, weekPoint, season, week,
                  ticketType)
  };

  struct NoticeMessage {
    NoticeKind kind = NoticeKind::None;
    int count = 0;
    RECORD_FIELDS(kind, count)
  };

  struct SystemChatInfo {
    NAMED_ENUM(Kind, HoldemRoomCreate);
    Kind kind = Kind::HoldemRoomCreate;
    std::string data;
    RECORD_FIELDS(kind, data)

    // Of a new room, whose data is "house,rule": both numbers, or nothing where either cannot be read.
    std::optional<std::pair<int, int>> HouseAndRule() const {
      const size_t comma = data.find(',');
      if (comma == std::string::npos) return std::nullopt;
      const std::optional<int> house = TryParse<int>(std::string_view(data).substr(0, comma));
      const std::optional<int> rule = TryParse<int>(std::string_view(data).substr(comma + 1));
      if (!house || !rule) return std::nullopt;
      return std::pair(*house, *rule);
    }
  };
};

}  // namespace quellin
