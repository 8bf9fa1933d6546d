#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/fields.h"

namespace quellin {

struct BetRule2ScriptData;
class TournamentData;

// Which new tables and tournaments the player wants to be told of. The server keeps it as an opaque text.
struct PlayerChatSettingData {
  NAMED_ENUM(SettingGameType, TOURNAMENT, HOLDEM, SITANDGO);

  struct PlayerChatGameSettingData {
    int id = 0;
    bool isAlarm = true;
    float minPlayer = 0, minBuyin = 0;
    float alarmMaintain = 3;  // how long the alarm stays
    bool isNew = true;
    RECORD_FIELDS(id, isAlarm, minPlayer, minBuyin, alarmMaintain, isNew)
  };

  // Tournaments and sit-and-go by ticket type, hold'em by coin.
  std::map<int, PlayerChatGameSettingData> tournamentDic, holdemDic, sitAndGoDic;
  RECORD_FIELDS(tournamentDic, holdemDic, sitAndGoDic)

  bool IsDirty = false;  // the server's copy is out of date

  // A text that is no setting gives a new record.
  static PlayerChatSettingData Decode(std::string_view setting);
  std::string Encode() const;

  // Makes the entry if there is none. All the agents' tournaments share one. Null for an unknown type.
  PlayerChatGameSettingData* GetSettingData(SettingGameType type, int key);
  float GetAlarmMaintain(SettingGameType type, int key);

  bool IsTournamentAlarm(const TournamentData& tournament);
  bool IsSitAndGoAlarm(const TournamentData& sitAndGo);
  bool IsHoldemAlarm(const BetRule2ScriptData& rule);
  static bool IsActiveAlarm(const PlayerChatGameSettingData& entry, float minBuyIn, int minPlayer);
};

}  // namespace quellin
