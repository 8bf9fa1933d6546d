/*
 * Works out player levels from experience and finds quests, attendance days, event days and
 * ranking rewards. The ranking look-ups read lists that stay empty until ChangeDataList fills
 * them. Reward items come out as pairs of type and id, which GetSprite turns into an emotion or
 * frame picture.
 */
#include "data/csv/reward_scripts.h"

#include <algorithm>

#include "data/assets/resource_table.h"
#include "data/csv/emotion_scripts.h"
#include "data/lang.h"
#include "engine/base/strings.h"

namespace quellin {
namespace {

// Both ends count: "1;3" holds ranks 1, 2 and 3. A group with fewer than two parts, or with a
// bound that is not a number, holds no rank.
bool GroupHolds(std::string_view group, int ranking) {
  const std::vector<std::string> bounds = Split(group, ';', EmptyParts::Drop);
  if (bounds.size() < 2) return false;
  const std::optional<int> first = TryParse<int>(bounds[0]), last = TryParse<int>(bounds[1]);
  return first && last && *first <= ranking && ranking <= *last;
}

}  // namespace

int PlayerExpScript::GetExp(int level) const {
  const PlayerExpScriptData* row = GET(std::min(level, HIGH_LEVEL()));
  return row ? row->exp : 0;
}

PlayerExpScript::Progress PlayerExpScript::GetLevel(int64_t exp) const {
  if (exp < 1 || GetList().empty()) return {};
  int level = 0;
  // With rows of 0, 100 and 200, 350 points lose 0 and then 100, and reach level 2 with 250 left.
  // The strict comparison leaves a level that is exactly filled where it is.
  for (; level < HIGH_LEVEL() && exp > GetList()[level].exp; ++level) exp -= GetList()[level].exp;
  // The levels beyond the table all need what the last one does.
  const int need = GetList()[level].exp;
  // Carrying on, (250 - 1) / 200 = 1 more level, so the result is level 3 with 50. With 200 left,
  // 199 / 200 = 0 keeps level 2 full. If the loop stopped early, this is 0 as well.
  const int64_t beyond = need > 0 ? (exp - 1) / need : 0;
  return {static_cast<int>(level + beyond), exp - beyond * need};
}

std::string QuestScriptData::DescPattern() const { return Lang::GET_DESC(fmt::format("QUEST_DESC_{}", id)); }

std::string QuestScriptData::gameName() const { return Lang::GET_DESC(fmt::format("QUEST_GAME_{}", ToInt(game))); }

std::vector<const QuestScriptData*> QuestScript::GET_LIST_BY_TYPE(QuestScriptData::Type type) const {
  return Where([&](const auto& row) { return row.type == type; });
}

std::string AttendanceScriptData::GetRewardName() const {
  return reward1_type == RewardType::silver ? Lang::GET_UI("ATTENDANCE_REWARD_SILVER") : "";
}

const AttendanceScriptData* AttendanceScript::GET(int day) const {
  return First([&](const auto& row) { return row.attendance_day == day; });
}

const ChristmasEventData* ChristmasEventScript::GET_DATA_BY_DAY(int day) const {
  return First([&](const auto& row) { return row.day == day; });
}

std::vector<RankingRewardScriptItem> RankingRewardScript::RewardsOf(int type, int season) const {
  std::vector<RankingRewardScriptItem> rewards = m_dataList;
  std::erase_if(rewards, [&](const auto& row) { return row.type != type || row.season != season; });
  // Falls back to season 0 once at most, since that call cannot recurse again.
  return rewards.empty() && season != 0 ? RewardsOf(type, 0) : rewards;
}

std::vector<std::pair<int, int>> RankingRewardResourceScript::GetItemIds(int ranking, int season, int type) const {
  std::vector<std::pair<int, int>> items;
  for (const RankingRewardResourceScriptItem& row : m_dataList) {
    // Needs the exact season: there is no fallback to season 0 as in RewardsOf.
    if (row.season == season && row.type == type && GroupHolds(row.group, ranking))
      items.emplace_back(row.itemType, row.itemId);
  }
  return items;
}

AssetRef<Sprite> RankingRewardResourceScript::GetSprite(int itemType, int itemId) const {
  if (itemType == RankingRewardResourceScriptItem::kNoItem) return nullptr;
  if (itemType != RankingRewardResourceScriptItem::kEmotion) return GetScript<FrameScript>()->GET_FRAME_ICON(itemId);
  const EmotionScriptData* emotion = GetScript<EmotionScript>()->GET(itemId);
  if (!emotion) return nullptr;
  return ResourceData_ScriptableTable::Instance()->GetSpriteAsync(ResourceType::Atlas_Emotions, emotion->name);
}

}  // namespace quellin
