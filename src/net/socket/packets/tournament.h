#pragma once

#include "engine/base/function_ref.h"
#include "engine/base/ordered_map.h"
#include "net/socket/packets/holdem.h"

// Tournament tables, and watching a table without a seat.
namespace quellin {

struct TOURNAMENTADD : ICommand {
  ERROR Result = ERROR::OK;
  OrderedMap<int, Decimal> pointList;  // prizes by coin; the first is that of a win
  Decimal tournamentPoint;
  int ticketType = 0, ticketCount = 0;
  bool isGamePlaying = false;

  void Describe(Fields& fields) {
    FIELD_BY_NAME(Result);
    OPTIONAL_FIELDS(pointList, tournamentPoint, ticketType, ticketCount, isGamePlaying);
  }
};

struct TOURNAMENTINFO : ICommand {
  int UserCount = 0;      // still playing
  int JoinCount = 0;      // entries so far
  int JoinUserCount = 0;  // registered
  RECORD_FIELDS(UserCount, JoinCount, JoinUserCount)
};

// The player's part in the tournament is over; `Result` says why.
struct TOURNAMENTREMOVE : ICommand {
  ERROR Result = ERROR::OK;

  void Describe(Fields& fields) { FIELD_BY_NAME(Result); }
};

struct RELAYADD : ICommand {
  bool OK = false;
  RECORD_FIELDS(OK)
};

struct RELAYREMOVE : IForceCommand {};

// From here on: the relay room list.

// A table that can be watched.
struct RELAYROOMDATA {
  std::string RoomName;  // its channel
  std::string ChipLeader;
  Decimal ChipLeaderChip;
  int UserCount = 0;
  INFO::ROOM_LEVEL RoomLevel = INFO::ROOM_LEVEL::NONE;
  Decimal TableTotalChip;

  // Negative when this one is listed first: the richer leader, then the poorer table.
  int CompareTo(const RELAYROOMDATA& other) const;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(RoomName, ChipLeader, ChipLeaderChip, UserCount);
    FIELD_BY_NAME(RoomLevel);
    OPTIONAL_FIELDS(TableTotalChip);
  }
};

struct RELAYUSERINFO {
  std::string Nickname;
  Decimal Chips;
  bool IsFriend = false;
  int Rank = 0;
  RECORD_FIELDS(Nickname, Chips, IsFriend, Rank)
};

struct RELAYINFOROOM : RELAYROOMDATA {
  std::vector<std::optional<RELAYUSERINFO>> Users;
  bool IsContainFriend = false;

  // A table with a friend comes first.
  int CompareTo(const RELAYINFOROOM& other) const;

  void Describe(Fields& fields) {
    RELAYROOMDATA::Describe(fields);
    OPTIONAL_FIELDS(Users, IsContainFriend);
  }
};

struct RELAYROOM : ICommand {
  std::vector<RELAYROOMDATA> RoomList;
  bool IsEmpty = false;
  RECORD_FIELDS(RoomList, IsEmpty)
};

struct RELAYINFO : ICommand {
  int TournamentSeq = 0;
  std::vector<RELAYINFOROOM> RoomList;
  RECORD_FIELDS(TournamentSeq, RoomList)

  // Readies the list for showing: drops empty tables and seats, ranks the players, marks friends and sorts.
  void Arrange(FunctionRef<bool(const std::string& nickname)> isFriend);
};

struct INFOADD : ICommand {
  bool OK = false;
  RECORD_FIELDS(OK)
};

struct INFOREMOVE : ICommand {};

struct RESERVATIONCOUNT : ICommand {
  int Count = 0;
  RECORD_FIELDS(Count)
};

}  // namespace quellin
