#pragma once

#include <vector>

#include "engine/base/date_time.h"
#include "net/models/game_kinds.h"
#include "net/models/user.h"
#include "net/socket/packets/baccarat.h"

// Everything that the client says to a game server. `houseSeq` is the coin, `SID` the bet rule, `Token` the login
// token.
namespace quellin {

// Travels as "{}".
struct BareCommand {
  void Describe(Fields&) {}
};

// Keeps any connection alive. It gets no answer.
struct SYNCCMD : BareCommand {};

// To a table, all packed.

struct ADDCMD {
  using GAMETYPE = quellin::GAMETYPE;

  int houseSeq = 0, area = 0;
  std::optional<UserInfo> userInfo;
  std::string Channel;  // empty lets the server choose, with regard to `enteredRooms`
  GAMETYPE GameType = GAMETYPE::TEXASHOLDEM;
  bool IsCreateRoom = false, IsUnableCreateRoom = true, IsPrivateChannel = false;
  int RoomType = 0, SID = 0, Dealer = 0;
  std::string publicKey;  // for the card key
  bool Replay = false;    // a return to a hand in progress
  std::string Token;
  int lang = 0;
  std::string deviceID;
  Decimal buyIn = 20'000;
  std::vector<std::string> enteredRooms;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(houseSeq, area, userInfo, Channel);
    FIELD_BY_NAME(GameType);
    OPTIONAL_FIELDS(IsCreateRoom, IsUnableCreateRoom, IsPrivateChannel, RoomType, SID, Dealer, publicKey, Replay, Token,
                    lang, deviceID, buyIn, enteredRooms);
  }
};

struct TOURNAMENTADDCMD {
  int houseSeq = 0, area = 0;
  std::optional<UserInfo> userInfo;
  std::string publicKey;
  int TournamentSeq = 0;
  std::string Token;
  bool IsRebuyin = false;
  std::string deviceID;
  RECORD_FIELDS(houseSeq, area, userInfo, publicKey, TournamentSeq, Token, IsRebuyin, deviceID)
};

struct OBSERVERADDCMD {
  int TournamentSeq = -1;
  int houseSeq = 0, area = 0;
  std::optional<UserInfo> userInfo;
  std::string Channel;
  GAMETYPE GameType = GAMETYPE::TEXASHOLDEM;
  std::string Token;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(TournamentSeq, houseSeq, area, userInfo, Channel);
    FIELD_BY_NAME(GameType);
    OPTIONAL_FIELDS(Token);
  }
};

struct REMOVECMD {
  int houseSeq = 0, area = 0;
  std::string Channel;
  RECORD_FIELDS(houseSeq, area, Channel)
};

// Leaves a tournament table at which the player has no seat.
struct TOURNAMENTREMOVECMD {
  int houseSeq = 0, area = 0, TournamentSeq = 0;
  std::string uid, token;
  RECORD_FIELDS(houseSeq, area, TournamentSeq, uid, token)
};

struct OBSERVERREMOVECMD : BareCommand {};

// Starts watching.
struct RELAYADDCMD {
  std::string Channel;
  RECORD_FIELDS(Channel)
};

struct RELAYREMOVECMD : BareCommand {};
struct LEVELUPCOMPLETECMD : BareCommand {};
struct TIMECHIPCMD : BareCommand {};
struct DEBUGNEXTCMD : BareCommand {};

struct HOLDEMBETTINGCMD {
  User::BETSTATE betState = User::BETSTATE::NO;
  bool isReservedBet = false;  // chosen before the turn came
  int CardOpenType = -1;       // 0 asks for the player's cards to be shown
  Chips coin;
  bool isAuto = false;

  void Describe(Fields& fields) {
    FIELD_BY_NAME(betState);
    OPTIONAL_FIELDS(isReservedBet, CardOpenType, coin, isAuto);
  }
};

// These two say that an animation is over; `IsFast` while catching up after a pause.
struct NEXTCMD {
  int turn = 0;
  bool IsFast = false;
  RECORD_FIELDS(turn, IsFast)
};

struct ANITURNCMD {
  int aniTurn = 0;
  bool IsFast = false;
  RECORD_FIELDS(aniTurn, IsFast)
};

struct BACCARABETTINGCMD {
  BACCARA_INFO::BETTINGTYPE bettingType = BACCARA_INFO::BETTINGTYPE::NONE;
  Chips coin;

  void Describe(Fields& fields) {
    FIELD_BY_NAME(bettingType);
    OPTIONAL_FIELDS(coin);
  }
};

struct BACCARASAMEBETTINGCMD : BaccaratBets {};

struct BLACKJACKBETTINGCMD {
  int subIndex = 0;
  BlackjackUser::ACTION_STATE actionState = BlackjackUser::ACTION_STATE::NO;
  Chips coin;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(subIndex);
    FIELD_BY_NAME(actionState);
    OPTIONAL_FIELDS(coin);
  }
};

struct BLACKJACKSAMEBETTINGCMD {
  Chips bet, pair;
  RECORD_FIELDS(bet, pair)
};

struct RESERVEPOSCMD {
  int pos = -1;
  RECORD_FIELDS(pos)
};

// The player's chips after a top-up.
struct COINCMD {
  Chips Coin;
  RECORD_FIELDS(Coin)
};

struct EMPTYCMD {
  bool IsEmpty = false;
  RECORD_FIELDS(IsEmpty)
};

struct CHATCMD {
  int index = 0;
  std::string message;  // `EncodeRecord` of a `PlayerChat`
  RECORD_FIELDS(index, message)
};

struct EMOTIONCHANGECMD {
  int kind = 0;
  std::string v;
  RECORD_FIELDS(kind, v)
};

struct ITEMCHANGECMD : IItemConvertible {
  int index = 0;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(index);
    IItemConvertible::Describe(fields);
  }
};

struct SYMBOLCHANGECMD {
  int id = 0, frame = 0;
  DateTime updatedAt;
  RECORD_FIELDS(id, frame, updatedAt)
};

struct USERACTIONCMD {
  int action = 0;
  float progress = 0;
  RECORD_FIELDS(action, progress)
};

// To the room lists.

// Asks for the rooms of a game and bet rule. Packed.
struct ROOMCMD {
  int houseSeq = 0, area = 0;
  GAMETYPE GameType = GAMETYPE::TEXASHOLDEM;
  int SID = 0;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(houseSeq, area);
    FIELD_BY_NAME(GameType);
    OPTIONAL_FIELDS(SID);
  }
};

// The same question about an indoor floor, and about the rooms that can be watched: `INFOROOMADDCMD{{.SID = 3}}`.
struct ROOMINDOORCMD : ROOMCMD {};
struct INFOROOMADDCMD : ROOMCMD {};

// Asks to join a room. Plain or packed.
struct ROOMADDCMD {
  std::string uid;
  int houseSeq = 0, area = 0;
  GAMETYPE GameType = GAMETYPE::TEXASHOLDEM;
  int Number = 0, SID = 0, RoomType = 0;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(uid, houseSeq, area);
    FIELD_BY_NAME(GameType);
    OPTIONAL_FIELDS(Number, SID, RoomType);
  }
};

// Packed.
struct REPLAYCMD {
  int houseSeq = 0, area = 0;
  std::string uid;
  RECORD_FIELDS(houseSeq, area, uid)
};

// Asks for a baccarat room's road. Plain.
struct RECORDCMD {
  int houseSeq = 0;
  GAMETYPE GameType = GAMETYPE::BACCARA_MULTI;
  int Number = 0;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(houseSeq);
    FIELD_BY_NAME(GameType);
    OPTIONAL_FIELDS(Number);
  }
};

// Subscribes to the tables of a tournament. Plain, as is the end of a subscription.
struct INFOADDCMD {
  int TournamentSeq = 0;
  RECORD_FIELDS(TournamentSeq)
};

struct INFOREMOVECMD : BareCommand {};

// To the world, all plain.

struct META_ADDCMD {
  int Channel = 0;
  std::optional<quellin::UserInfo> UserInfo;
  CHANNEL_TYPE Type = CHANNEL_TYPE::STREET;
  int house = 0;
  std::string n64, badge;
  int grade = 0;
  float x = 0, y = 0, z = 0;
  int r = 0;
  RECORD_FIELDS(Channel, UserInfo, Type, house, n64, badge, grade, x, y, z, r)
};

struct META_CHANGECMD {
  std::optional<quellin::UserInfo> UserInfo;
  std::string badge;
  int grade = 0;
  bool isMount = false;
  int mountId = 0;
  RECORD_FIELDS(UserInfo, badge, grade, isMount, mountId)
};

struct META_CHANNELCMD {
  CHANNEL_TYPE type = CHANNEL_TYPE::STREET;
  int house = 0;
  RECORD_FIELDS(type, house)
};

struct META_EXITCMD : BareCommand {};

// Its data is not JSON: `socket->Send<META_MOVECMD>(move.ToText())`.
struct META_MOVECMD {
  float x = 0, y = 0, z = 0;
  int r = 0;

  // "x;y;z;r", with points whatever the player's culture.
  std::string ToText() const { return fmt::format("{};{};{};{}", x, y, z, r); }
  // Throws DataError.
  static META_MOVECMD FromText(std::string_view text);
};

struct META_SYMBOLCHANGECMD {
  int id = 0, frame = 0;
  DateTime updatedAt;
  RECORD_FIELDS(id, frame, updatedAt)
};

}  // namespace quellin
