/*
 * Lists the daily quests and achievements with their progress, and collects their rewards singly
 * or all at once. The list gives the id that a single claim sends back. Claims answer with what
 * was gained and not with the new progress, so a client that needs that has to refresh the list.
 */
#pragma once

#include <vector>

#include "net/http/route.h"

namespace quellin {

struct QuestListResponse : ResponseHeader {
  // Has a state, where an achievement has a reward_count: an achievement can be rewarded more than
  // once, at successive steps. Its count is also 64 bits wide, so do not narrow it to the
  // achievement's int.
  struct DailyQuest {
    int id = 0, state = 0;
    int64_t count = 0;  // progress
    RECORD_FIELDS(id, state, count)
  };
  struct Achievement {
    int id = 0, reward_count = 0;
    int count = 0;  // progress
    RECORD_FIELDS(id, reward_count, count)
  };
  std::vector<DailyQuest> dailyQuestResArray;
  std::vector<Achievement> achievementResArray;
  RECORD_FIELDS(dailyQuestResArray, achievementResArray)
};
struct QuestList : Route<"Quest/GetQuestList2", QuestListResponse> {};

struct ReceiveDailyQuestRewardResponse : ResponseHeader {
  int gain_comp = 0, gain_gold = 0;
  RECORD_FIELDS(gain_comp, gain_gold)
};
struct ReceiveDailyQuestReward : Route<"Quest/GetDailyQuestReward", ReceiveDailyQuestRewardResponse> {
  int id = 0;
  RECORD_FIELDS(id)
};

struct ReceiveAchievementRewardResponse : ResponseHeader {
  int gain_comp = 0, gain_gold = 0;
  RECORD_FIELDS(gain_comp, gain_gold)
};
struct ReceiveAchievementReward : Route<"Quest/GetAchievementReward", ReceiveAchievementRewardResponse> {
  int id = 0;
  RECORD_FIELDS(id)
};

// Shared by both collect-all routes. The gains are totals over clear_count quests, so a count of 0
// means there was nothing to collect.
struct QuestAllRewardResponse : ResponseHeader {
  int clear_count = 0, gain_comp = 0, gain_gold = 0;
  RECORD_FIELDS(clear_count, gain_comp, gain_gold)
};
struct GetAllDailyQuestReward : Route<"Quest/GetAllDailyQuestReward", QuestAllRewardResponse> {};

struct GetAllAchievementReward : Route<"Quest/GetAllAchievementReward", QuestAllRewardResponse> {};

}  // namespace quellin
