#pragma once

#include <span>
#include <utility>

#include "data/csv/script.h"
#include "engine/base/decimal.h"
#include "engine/base/format.h"

namespace quellin {

class Sprite;

// A row's id is its position and its level; row 0 is the header, which needs no experience.
struct PlayerExpScriptData {
  int id = 0;
  int exp = 0;
  int reward = 0;

  RECORD_FIELDS(id, exp, reward)
  int GetKey() const { return id; }
};

class PlayerExpScript final : public Script_MapData<int, PlayerExpScriptData> {
 public:
  struct Progress {
    int level = 0;
    int64_t remainExp = 0;  // within the level

    bool operator==(const Progress&) const = default;
  };

  int HIGH_LEVEL() const { return static_cast<int>(GetList().size()) - 1; }
  // Above the last row, that row's.
  int GetExp(int level) const;
  // Experience that exactly fills a level stays in it, with a full gauge.
  Progress GetLevel(int64_t exp) const;
};

struct QuestScriptData {
  NAMED_ENUM(Type, NONE, Daily, Achievement, EVENT, AD);
  NAMED_ENUM(Game, None, Baccarat, Blackjack, Holdem, Slot, Lotto, BigWheel, AD, Event1, Event2);
  NAMED_ENUM(RewardType, Comp = 1);
  NAMED_ENUM(Objective, None, PlayCount, MainBetWinCount, SideBetWinCount, TripleGenealogyComplete, BigWinComplete,
             GetComp, MissionAllComplete, WatchAD, SuccessiveWin = 101, BaccaraNaturalWin, BaccaraPairWin,
             BaccaraTieWin, BlackjackPairWin, BlackjackBlackjackWin, BlackjackInsuranceSuccess, HoldemUncontestedWin,
             Homdem3AllinWin, HomdemRoyalStraightFlushWin, SlotPlayEvent, SlotPlayBonus, SlotBigWin, SlotJackpot);

  int id = 0;
  Type type = Type::NONE;
  Game game = Game::None;
  Objective objective = Objective::None;
  // Each target and reward starts at its count and grows with every reward received, up to its maximum.
  int count = 0, increase = 0, max = 0;
  RewardType reward1_type{};
  int reward1_count = 0, reward1_increase = 0, reward1_max = 0;
  RewardType reward2_type{};
  int reward2_count = 0, reward2_increase = 0, reward2_max = 0;
  int state = 0;

  RECORD_FIELDS(id, type, game, objective, count, increase, max, reward1_type, reward1_count, reward1_increase,
                reward1_max, reward2_type, reward2_count, reward2_increase, reward2_max, state)
  int GetKey() const { return id; }

  template <class... Values>
  std::string Desc(const Values&... values) const {
    return FormatText(DescPattern(), values...);
  }
  std::string gameName() const;

 private:
  std::string DescPattern() const;
};

class QuestScript final : public Script_MapData<int, QuestScriptData> {
 public:
  std::vector<const QuestScriptData*> GET_LIST_BY_TYPE(QuestScriptData::Type type) const;
};

struct AttendanceScriptData {
  NAMED_ENUM(RewardType, silver = 1, randomBox, gold);

  int id = 0;
  std::string name;
  int attendance_day = 0;
  RewardType reward1_type{};
  int reward1_count = 0;
  RewardType reward2_type{};
  int reward2_count = 0;

  RECORD_FIELDS(id, name, attendance_day, reward1_type, reward1_count, reward2_type, reward2_count)
  int GetKey() const { return id; }
  std::string GetRewardName() const;
};

class AttendanceScript final : public Script_MapData<int, AttendanceScriptData> {
 public:
  const AttendanceScriptData* GET(int day) const;
};

struct ChristmasEventData {
  int id = 0;
  int day = 0;  // from 1
  int reward1_type = 0;
  int64_t reward1_value = 0;
  int reward2_type = 0;
  int64_t reward2_value = 0;

  RECORD_FIELDS(id, day, reward1_type, reward1_value, reward2_type, reward2_value)
  int GetKey() const { return id; }
};

class ChristmasEventScript final : public Script_MapData<int, ChristmasEventData> {
 public:
  const ChristmasEventData* GET_DATA_BY_DAY(int day) const;
};

// The `type` of a ranking's rewards.
inline constexpr int kWeeklyRanking = 1, kSeasonRanking = 2;

struct RankingRewardScriptItem {
  int ID = 0;
  int season = 0;  // 0 serves the seasons that have no rows
  int type = 0;
  int ranking = 0;
  Decimal point;
  int houseSeq = 0;

  RECORD_FIELDS(ID, season, type, ranking, point, houseSeq)
  int GetKey() const { return ID; }
};

// The look-ups of this table and the next use the list that the server last sent, not the file's.
class RankingRewardScript final : public Script_MapData<int, RankingRewardScriptItem> {
 public:
  void ChangeDataList(std::vector<RankingRewardScriptItem> list) const { m_dataList = std::move(list); }
  std::vector<RankingRewardScriptItem> GetWeekly(int season) const { return RewardsOf(kWeeklyRanking, season); }
  std::vector<RankingRewardScriptItem> GetSeasonly(int season) const { return RewardsOf(kSeasonRanking, season); }

 private:
  std::vector<RankingRewardScriptItem> RewardsOf(int type, int season) const;

  mutable std::vector<RankingRewardScriptItem> m_dataList;
};

struct RankingRewardResourceScriptItem {
  // Any other `itemType` is a frame.
  static constexpr int kNoItem = -1, kEmotion = 2;

  int season = 0;
  int type = 0;
  int itemType = 0;
  std::string group;  // "FIRST;LAST" rank
  int itemId = 0;

  RECORD_FIELDS(season, type, itemType, group, itemId)
  int GetKey() const { return itemId; }
};

class RankingRewardResourceScript final : public Script_MapData<int, RankingRewardResourceScriptItem> {
 public:
  void ChangeDataList(std::vector<RankingRewardResourceScriptItem> list) const { m_dataList = std::move(list); }
  // Pairs of item type and id.
  std::vector<std::pair<int, int>> GetItemIds(int ranking, int season, int type) const;
  AssetRef<Sprite> GetSprite(int itemType, int itemId) const;

 private:
  mutable std::vector<RankingRewardResourceScriptItem> m_dataList;
};

}  // namespace quellin
