#pragma once

#include <vector>

#include "net/models/game_kinds.h"
#include "net/models/item_convertible.h"
#include "net/socket/packets/command.h"

// What the room list sends.
namespace quellin {

// What both lists say about a room.
struct ListedRoom {
  GAMETYPE GameType = GAMETYPE::TEXASHOLDEM;
  int SID = 0;  // the bet rule
  int number = 0;
  uint8_t countNow = 0, countMax = 0;
  int seat = 0;  // a bit for each seat that is taken
  int dealer = 0;
  std::string kind;  // holds an "s" in a speed room

  bool IsSeat(int index) const { return index >= 0 && index < 31 && (seat >> index & 1) != 0; }

  void Describe(Fields& fields) {
    FIELD_BY_NAME(GameType);
    OPTIONAL_FIELDS(SID, number, countNow, countMax, seat, dealer, kind);
  }
};

struct ROOM : ICommand {
  struct Ch : ListedRoom {
    int area = 0;
    std::string History;  // the baccarat road

    void Describe(Fields& fields) {
      OPTIONAL_FIELDS(area);
      ListedRoom::Describe(fields);
      OPTIONAL_FIELDS(History);
    }
  };

  std::vector<Ch> list;
  RECORD_FIELDS(list)
};

struct ROOMADD : ICommand {
  std::string Channel;
  ERROR Result = ERROR::OK;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(Channel);
    FIELD_BY_NAME(Result);
  }
};

// The rooms of an indoor floor, with their players.
struct ROOMINDOOR : ICommand {
  struct UserInfo : IItemConvertible {
    std::string uid;
    int64_t point = 0;
    std::string nickname;
    uint8_t gender = 0;
    int symbol = 0, level = 0, exp = 0;

    void Describe(Fields& fields) {
      OPTIONAL_FIELDS(uid, point, nickname, gender);
      DescribeLooks(fields);
      OPTIONAL_FIELDS(symbol, level, exp, voice);
    }
  };

  struct Ch : ListedRoom {
    std::vector<std::optional<UserInfo>> users;

    void Describe(Fields& fields) {
      ListedRoom::Describe(fields);
      OPTIONAL_FIELDS(users);
    }
  };

  std::vector<Ch> list;
  RECORD_FIELDS(list)
};

// Whether the player has a hand to return to.
struct REPLAY : ICommand {
  int Result = 0;
  int RoomNumber = -1;
  RECORD_FIELDS(Result, RoomNumber)
};

}  // namespace quellin
