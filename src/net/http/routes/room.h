/*
 * Asks the server which rooms are open, what they look like and which game server to connect to.
 * Some routes list rooms by game type, house and area, and others give the details or the history
 * of a single room. MatchServerInfo supplies the address of a club's server, and the last route
 * counts open tables by betting level. In two records the game type is described by name, which is
 * why those have a hand-written Describe.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/http/route.h"
#include "net/models/house.h"
#include "net/models/room_info.h"

// Which rooms exist on the game servers.
namespace quellin {

struct GameServerDataRoomInfoResponse : ResponseHeader {
  GAMETYPE gameType{};
  int houseSeq = 0, area = 0, SID = 0;
  // No value means that the reply gave no count, so it must not be shown as 0.
  std::optional<int64_t> b_s_c;  // the count that the baccarat list shows
  // Rooms with a replay come in a list of their own; a view that shows both has to read both.
  std::vector<GameServerData::RoomInfo> list, replayRoomList;

  void Describe(Fields& fields) {
    DescribeByName(fields, "gameType", gameType);
    OPTIONAL_FIELDS(houseSeq, area, SID, b_s_c, list, replayRoomList);
  }
};
struct GameServerDataRoomInfoRequest : Route<"GameServerData/RoomInfo", GameServerDataRoomInfoResponse> {
  GAMETYPE gameType{};
  std::string nickname;
  int houseSeq = 0, area = 0, SID = 0;
  std::vector<std::string> currentRoomNameList;  // rooms already entered, or invited to
  RECORD_FIELDS(gameType, nickname, houseSeq, area, SID, currentRoomNameList)
};

// Pairs a game type with its own number of rooms, so one request can cover several games. Entries
// with counts of 3 and 5 ask for 8 rooms in total.
struct GameTypeObj {
  GAMETYPE gameType{};
  int count = 0;  // rooms wanted

  void Describe(Fields& fields) {
    DescribeByName(fields, "gameType", gameType);
    OPTIONAL_FIELDS(count);
  }
};

struct GameServerDataRoomInDoorInfoResponse : ResponseHeader {
  std::vector<GameTypeObj> gameTypes;
  std::vector<RoomInDoorInfo> list;
  int houseSeq = 0, SID = 0;
  RECORD_FIELDS(gameTypes, list, houseSeq, SID)
};
struct GameServerDataRoomInDoorInfoRequest
    : Route<"GameServerData/RoomInDoorInfo", GameServerDataRoomInDoorInfoResponse> {
  std::vector<GameTypeObj> gameTypes;
  int houseSeq = 0;
  // A list here, while the other room requests take a single area, so several areas can be covered
  // by one request.
  std::vector<int> area;
  int SID = 0;
  RECORD_FIELDS(gameTypes, houseSeq, area, SID)
};

struct GameServerDataRecord : ResponseHeader {
  std::string History;  // the room's baccarat road
  RECORD_FIELDS(History)
};
// The four fields together pick out one room. Number alone is not enough, as it is sent along with
// the game type, house and area.
struct GameServerDataRecordRequest : Route<"GameServerData/Record", GameServerDataRecord> {
  GAMETYPE gameType{};
  int houseSeq = 0, area = 0, Number = 0;
  RECORD_FIELDS(gameType, houseSeq, area, Number)
};

struct GameServerDataRoomInDoorInfoDetailResponse : ResponseHeader {
  enum { ERROR_NOT_FOUND_ROOMINFO = 1 };
  GAMETYPE gameType{};
  // Stays empty when the room is not found, for example because it closed after it was listed.
  // Check it before reading, along with ERROR_NOT_FOUND_ROOMINFO.
  std::optional<RoomInDoorInfo> roomInDoorInfo;
  RECORD_FIELDS(gameType, roomInDoorInfo)
};
struct GameServerDataRoomInDoorInfoDetail
    : Route<"GameServerData/RoomInDoorInfoDetail", GameServerDataRoomInDoorInfoDetailResponse> {
  GAMETYPE gameType{};
  bool isDummy = false;
  std::string roomName;
  RECORD_FIELDS(gameType, isDummy, roomName)
};

// Groups the rooms under their club, so one reply can serve a page of many clubs without a request
// for each.
struct HouseRoomInDoor {
  int houseSeq = 0;
  std::vector<RoomInDoorInfo> list;
  RECORD_FIELDS(houseSeq, list)
};

struct GameServerDataHouseRoomInDoorInfoResponse : ResponseHeader {
  enum { ERROR_INVALID_REQUEST = 1, ERROR_DB = 2 };
  std::vector<HouseRoomInDoor> list;
  RECORD_FIELDS(list)
};
struct GameServerDataHouseRoomInDoorInfoRequest
    : Route<"GameServerData/HouseRoomInfo", GameServerDataHouseRoomInDoorInfoResponse> {
  int c = 3;  // rooms per club
  int area = 0, SID = 0;
  RECORD_FIELDS(c, area, SID)
};

// The url is of use only when the request succeeded. A success can still come with
// isUnableCreateRoom set, so check that separately before offering to open a room.
struct GameServerDataMatchServerInfoResponse : ResponseHeader {
  enum { ERROR_NOT_MEMBER = 1, ERROR_HOUSE_ADMIN = 2, ERROR_NO_REGISTERED_SERVERS = 3, ERROR_INVALID_GAMETYPE = 4 };
  std::string url;  // of the club's game server
  bool isUnableCreateRoom = false;
  RECORD_FIELDS(url, isUnableCreateRoom)
};
struct GameServerDataMatchServerInfoRequest
    : Route<"GameServerData/MatchServerInfo", GameServerDataMatchServerInfoResponse> {
  GAMETYPE gameType{};
  int houseSeq = 0;
  RECORD_FIELDS(gameType, houseSeq)
};

struct GameServerDataRoleInfoTableCntByLvResponse : ResponseHeader {
  enum { ERROR_NOT_FOUND = 1 };
  std::vector<RuleInfo> ruleList;
  // Two parallel lists matched by index: tableCnt {4, 2} with tableLv {1, 3} means four tables at
  // level 1 and two at level 3. Stay within the shorter of the two when walking them together.
  std::vector<int> tableCnt, tableLv;  // open tables, and their betting levels
  RECORD_FIELDS(ruleList, tableCnt, tableLv)
};
struct GameServerDataRoleInfoTableCntByLvRequest
    : Route<"GameServerData/RoleInfoTableCntByLv", GameServerDataRoleInfoTableCntByLvResponse> {
  int houseSeq = 0;
  RECORD_FIELDS(houseSeq)
};

}  // namespace quellin
