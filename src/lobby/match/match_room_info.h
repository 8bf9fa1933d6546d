#pragma once

#include <optional>
#include <string>

#include "data/csv/bet_rule_scripts.h"
#include "engine/base/enum.h"
#include "net/models/room_info.h"

namespace quellin {

// The table sizes that the match lobby lists, as bits.
NAMED_ENUM(peopleScale, None, People_2, People_6, People_9 = 4, All = 7);

// One row of the hold'em match lobby: a server bet rule, with a room that the player can return to, or the private
// room that the row stands for.
struct HoldemMatchRoomInfo {
  HoldemMatchRoomInfo() = default;
  explicit HoldemMatchRoomInfo(BetRule2ScriptData rule) : betData(std::move(rule)) {}

  void tableCount(int value) { betData.tableCount = value; }
  void allPersonCount(int value) { betData.allPersonCount = value; }

  BetRule2ScriptData betData;
  std::optional<GameServerData::RoomInfo> replayRoomInfo, customRoomInfo;
};

// The join that a match row's click has chosen. It is taken when the player chooses, and the flow keeps it: the list
// may bind the row to another rule at any moment.
struct HoldemMatchJoin {
  BetRule2ScriptData rule;
  bool isCustomRoom = false;
  bool isRoomEntry = true;  // the server picks the table
  bool isRoomCreate = false;
  int roomNumber = -1;
  std::string channel;
  int dealer = 0;
  int nextDealer = 0;  // for the join context once the buy-in is set
  Decimal buyIn;
  int autoReBuyIn = 0;
};

}  // namespace quellin
