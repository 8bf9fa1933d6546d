/*
 * Turns the alarm settings into text and back, and decides whether a table or tournament deserves
 * an alarm. The alarm questions fetch the entry for the offer's key through GetSettingData and let
 * IsActiveAlarm compare the two. Fetching may create the entry and set IsDirty, so even a question
 * can leave something to save.
 */
#include "net/models/player_chat_setting_data.h"

#include <algorithm>

#include "data/csv/bet_rule_scripts.h"
#include "engine/base/json.h"
#include "engine/crypto/encoding.h"
#include "net/models/tournament_data.h"

namespace quellin {
namespace {

constexpr int kAgentTickets = 1001;

}  // namespace

PlayerChatSettingData PlayerChatSettingData::Decode(std::string_view setting) {
  try {
    return FromJson<PlayerChatSettingData>(DecodeBase64(setting));
  } catch (const DataError&) {
    // A DataError from either decoding step ends here; other exceptions reach the caller.
    return {};
  }
}

std::string PlayerChatSettingData::Encode() const { return EncodeBase64(ToJson(*this)); }

PlayerChatSettingData::PlayerChatGameSettingData* PlayerChatSettingData::GetSettingData(SettingGameType type, int key) {
  const auto entryOf = [this](auto& entries, int at) {
    const auto [entry, isNew] = entries.try_emplace(at);
    // Only a real insertion counts as a change, and |= keeps an earlier one from being forgotten.
    IsDirty |= isNew;
    return &entry->second;
  };
  switch (type) {
    case SettingGameType::TOURNAMENT:
      // Keys 1001 and 1005 both use entry 1001, while 1000 keeps its own.
      return entryOf(tournamentDic, std::min(key, kAgentTickets));
    case SettingGameType::HOLDEM:
      return entryOf(holdemDic, key);
    case SettingGameType::SITANDGO:
      return entryOf(sitAndGoDic, key);
  }
  return nullptr;
}

float PlayerChatSettingData::GetAlarmMaintain(SettingGameType type, int key) {
  const PlayerChatGameSettingData* entry = GetSettingData(type, key);
  return entry ? entry->alarmMaintain : 0;
}

bool PlayerChatSettingData::IsTournamentAlarm(const TournamentData& tournament) {
  return IsActiveAlarm(*GetSettingData(SettingGameType::TOURNAMENT, tournament.ticketType), tournament.ticketCost,
                       tournament.minPlayer);
}

bool PlayerChatSettingData::IsSitAndGoAlarm(const TournamentData& sitAndGo) {
  return IsActiveAlarm(*GetSettingData(SettingGameType::SITANDGO, sitAndGo.ticketType), sitAndGo.ticketCost,
                       sitAndGo.minPlayer);
}

bool PlayerChatSettingData::IsHoldemAlarm(const BetRule2ScriptData& rule) {
  return IsActiveAlarm(*GetSettingData(SettingGameType::HOLDEM, rule.type), rule.min_buy_in.ToFloat(), rule.people);
}

bool PlayerChatSettingData::IsActiveAlarm(const PlayerChatGameSettingData& entry, float minBuyIn, int minPlayer) {
  // Both limits are inclusive: with minBuyin 50 and minPlayer 6, an offer of 50 for 6 passes and
  // one for 5 does not.
  return entry.isAlarm && minBuyIn >= entry.minBuyin && static_cast<float>(minPlayer) >= entry.minPlayer;
}

}  // namespace quellin
