#pragma once

#include "net/models/user.h"
#include "net/socket/packets/command.h"

// What the servers of all card tables send. `index` is a seat, from 0; -1 is none.
namespace quellin {

// A player, perhaps this one, has taken a seat.
struct ADD : ICommand {
  std::optional<UserInfo> userInfo;
  Chips Coin;
  std::string Channel;  // also the table's chat topic
  int RoomNumber = 0;
  int index = 0;
  ADD_ERROR Error = ADD_ERROR::HOLDEM_JOIN;  // a success has to say so
  bool Replay = false;                       // a return to a hand in progress
  int TIME_MAX = 0;                          // seconds to bet
  int TimeChipCount = 0;
  std::string message;  // goes with `Error`
  int tournamentStartSecond = 0;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(userInfo, Coin, Channel, RoomNumber, index);
    FIELD_BY_NAME(Error);
    OPTIONAL_FIELDS(Replay, TIME_MAX, TimeChipCount, message, tournamentStartSecond);
  }
};

struct OBSERVERADD : ICommand {
  std::string Channel;
  ADD_ERROR Error = ADD_ERROR::HOLDEM_JOIN;
  int TIME_MAX = 0;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(Channel);
    FIELD_BY_NAME(Error);
    OPTIONAL_FIELDS(TIME_MAX);
  }
};

struct OBSERVERREMOVE : ICommand {};

struct REMOVE : ICommand {
  std::string Channel;
  int index = 0;
  RECORD_FIELDS(Channel, index)
};

struct CHANGEPOS : ICommand {
  int startPos = 0, endPos = 0;
  RECORD_FIELDS(startPos, endPos)
};

struct RESERVEPOS : ICommand {
  int startPos = 0, endPos = 0;
  ERROR Result = ERROR::OK;  // here alone it travels as a number; NOROOM is a refusal
  RECORD_FIELDS(startPos, endPos, Result)
};

struct COIN : ICommand {
  int index = 0;
  Chips Coin;      // the new total
  Chips ShowCoin;  // what the seat's stack shows
  RECORD_FIELDS(index, Coin, ShowCoin)
};

struct CHAT : ICommand {
  int index = 0;
  std::string message;  // `EncodeRecord` of a `PlayerChat`
  RECORD_FIELDS(index, message)
};

struct EMOTIONCHANGE : ICommand {
  int index = 0, kind = 0;
  std::string v;
  RECORD_FIELDS(index, kind, v)
};

// The seat's player is away, or back.
struct EMPTY : ICommand {
  int index = 0;
  bool IsEmpty = false;
  RECORD_FIELDS(index, IsEmpty)
};

struct SYMBOLCHANGE : ICommand {
  int index = 0, id = 0, frame = 0;
  RECORD_FIELDS(index, id, frame)
};

struct ITEMCHANGE : ICommand, IItemConvertible {
  int index = 0;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(index);
    IItemConvertible::Describe(fields);
  }
};

struct TIMEMSG : ICommand {
  std::string Content;  // at baccarat and blackjack, the seconds left to bet
  float Delay = 0;      // seconds until it is cleared
  RECORD_FIELDS(Content, Delay)
};

// A live action, such as a card being squeezed.
struct USERACTION : IForceCommand {
  int index = 0, action = 0;
  float progress = 0;
  RECORD_FIELDS(index, action, progress)
};

}  // namespace quellin
