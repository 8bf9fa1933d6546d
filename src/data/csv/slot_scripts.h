#pragma once

#include <utility>

#include "data/csv/script.h"
#include "engine/base/decimal.h"

namespace quellin {

// A machine as the slot lobby lists it.
struct SlotListScriptData {
  NAMED_ENUM(eOpenType, Lock, Open, Comingsoon, New);

  int id = 0;
  int slot = 0;
  std::string name;
  int openLevel = 0;
  int betCase = 0;
  eOpenType openType = eOpenType::Lock;

  RECORD_FIELDS(id, slot, name, openLevel, betCase, openType)
  int GetKey() const { return id; }
};

class SlotListScript final : public Script_MapData<int, SlotListScriptData> {
 public:
  std::vector<const SlotListScriptData*> GetViewSlotList() const;
  // The machines that reaching the level opens.
  std::vector<int> GetLevelupSlotList(int curLv) const;
  // -1 for a machine that is not listed.
  int GetBetCase(int slotIndex) const;
};

// One bet of a case. A case's rows stand in rising order.
struct SlotBetRuleScriptData {
  int id = 0;
  int level = 0;
  int level_Player = 0;  // from which it may be chosen
  int betCase = 0;
  Decimal bet_Amount;

  RECORD_FIELDS(id, level, level_Player, betCase, bet_Amount)
  int GetKey() const { return id; }
};

class SlotBetRuleScript final : public Script_MapData<int, SlotBetRuleScriptData> {
 public:
  // The case's first and last bet. Throws DataError for a case without rows.
  std::pair<Decimal, Decimal> Get_MinMaxBet_FromBetCase(int betCase) const;
  std::vector<int> GetBetLevelPlayer(int betCase) const;

 private:
  mutable std::map<int, std::pair<Decimal, Decimal>> minmaxBetDictionary;
};

struct SlotTicketScriptData {
  int id = 0;
  int slotID = 0;
  int betGroup = 0;  // from 1
  int betLevel = 0;
  int givenCnt = 0;
  int kind = 0;
  int endDate = 0;

  RECORD_FIELDS(id, slotID, betGroup, betLevel, givenCnt, kind, endDate)
  int GetKey() const { return id; }
  std::string GetImageName() const;
};

class SlotTicketScript final : public Script_MapData<int, SlotTicketScriptData> {
 public:
  std::optional<int> GetKeyByBetGroup(int slotId, int betGroup) const;
  std::optional<int> GetKeyByBetLevel(int slotId, int betLevel) const;
};

// A step of the event for new machines: so many spins earn a reward.
struct NewSlotEventScriptData {
  int id = 0;
  int slot = 0;
  int count = 0;
  int rewardType = 0;
  int64_t rewardValue = 0;

  RECORD_FIELDS(id, slot, count, rewardType, rewardValue)
  int GetKey() const { return id; }
};

class NewSlotEventScript final : public Script_MapData<int, NewSlotEventScriptData> {
 public:
  // The last two machines of the file, in its order.
  std::vector<int> GetEventSlotIDs() const;
  // By id.
  std::vector<const NewSlotEventScriptData*> GetListSlot(int slot) const;
};

}  // namespace quellin
