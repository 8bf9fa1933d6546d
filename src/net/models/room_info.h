#pragma once

#include <string>
#include <vector>

#include "engine/base/decimal.h"
#include "engine/base/fields.h"
#include "net/models/game_kinds.h"

namespace quellin {

// A seated player and the parts of the avatar.
struct RoomUserInfo {
  std::string uid;
  Decimal point;  // chips at the table
  Decimal walletPoint;
  std::string nickname;
  uint8_t gender = 0;
  int body = 0, bodyDown = 0, bodyUp = 0, feet = 0, eyebrows = 0, face = 0, hair = 0;
  int mustache = 0;
  std::string colorEye, colorHair;
  int ears = 0, fingerL = 0, fingerR = 0, glasses = 0, neck = 0, wristL = 0, wristR = 0;
  int helmet = 0;
  int level = 0, exp = 0, symbol = 0, frame = 0;
  bool isDummy = false;
  int voice = 0;
  RECORD_FIELDS(uid, point, walletPoint, nickname, gender, body, bodyDown, bodyUp, feet, eyebrows, face, hair, mustache,
                colorEye, colorHair, ears, fingerL, fingerR, glasses, neck, wristL, wristR, helmet, level, exp, symbol,
                frame, isDummy, voice)
};

namespace GameServerData {

// A room of the table lobby.
struct RoomInfo {
  bool isDummy = false;  // shown only to fill the list
  bool isPrivateChannel = false;
  std::string roomName;
  int area = 0;
  ROOM_LEVEL roomLevel{};
  GAMETYPE GameType{};
  int number = 0;
  uint8_t countNow = 0, countMax = 0;
  int SID = 0;
  int seat = 0;  // bit i is set when seat i is taken
  int dealer = 0;
  std::string kind;     // options: an "s" marks a speed room
  std::string History;  // the baccarat road
  std::vector<RoomUserInfo> users;
  bool isNicknameDummy = false;
  RECORD_FIELDS(isDummy, isPrivateChannel, roomName, area, roomLevel, GameType, number, countNow, countMax, SID, seat,
                dealer, kind, History, users, isNicknameDummy)

  bool IsSeat(int index) const { return (seat & (1 << (index & 31))) > 0; }
  ROOM_TYPE RoomType() const;
};

}  // namespace GameServerData

// A room placed in an indoor scene.
struct RoomInDoorInfo {
  bool isDummy = false;
  std::string roomName;
  ROOM_LEVEL roomLevel{};
  GAMETYPE GameType{};
  int number = 0;
  uint8_t countNow = 0, countMax = 0;
  int SID = 0;
  int seat = 0;  // bit i is set when seat i is taken
  int dealer = 0;
  std::string kind;
  int tournamentSeq = 0, tournamentRound = 0;
  std::vector<RoomUserInfo> users;
  RECORD_FIELDS(isDummy, roomName, roomLevel, GameType, number, countNow, countMax, SID, seat, dealer, kind,
                tournamentSeq, tournamentRound, users)

  // It belongs to no tournament.
  bool IsTableGame() const { return tournamentSeq == -1 || tournamentRound == -1; }
  // Indoors the first two stages look alike, so this is not the lobby's mapping.
  ROOM_TYPE RoomType() const;
};

}  // namespace quellin
