/*
 * Feeds UI_HouseRuleGameList::Merge hand-made rules and a server reply, and checks which rule,
 * setting and table count end up in each row.
 */
#include <gtest/gtest.h>

#include "lobby/rooms/ui_house_rule_game_list.h"
#include "net/http/routes/room.h"

namespace quellin {
namespace {

// The rows of a reply: every club rule once, the first setting of a level, and closed rules for the server's gaps.
TEST(ClubRuleRows, MergeTheServersSettingsIntoTheRules) {
  // Rule 7 comes twice and keeps its first entry, of level 1, so four entries give three rows.
  const std::vector<BetRule2ScriptData> rules = {{.id = 7, .type = 3, .level = 1},
                                                 {.id = 7, .type = 3, .level = 2},
                                                 {.id = 8, .type = 3, .level = 2},
                                                 {.id = 9, .type = 3, .level = 3}};
  GameServerDataRoleInfoTableCntByLvResponse reply;
  // Settings match rules by level: 2 takes the rake of 4, not the later 9. Level 1 has none, so
  // its row is closed with a rake of 5.5.
  reply.ruleList = {{.bettingLevel = 2, .rake = 4, .payback = 1, .isActive = true},
                    {.bettingLevel = 2, .rake = 9, .isActive = false},
                    {.bettingLevel = 5, .rake = 1, .isActive = true}};
  // The two lists pair up by position, and the first holds rule ids here: rule 8 gets 3 tables, 42
  // matches no rule, and rule 9 stays at 0.
  reply.tableLv = {8, 42};
  reply.tableCnt = {3, 5};
  const std::vector<RuleGameData> rows = UI_HouseRuleGameList::Merge(rules, reply);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].ruleData.level, 1);
  EXPECT_FALSE(rows[0].ruleInfo.isActive);
  EXPECT_EQ(rows[0].ruleInfo.rake, 5.5);
  EXPECT_EQ(rows[1].ruleData.id, 8);
  EXPECT_TRUE(rows[1].ruleInfo.isActive);
  EXPECT_EQ(rows[1].ruleInfo.rake, 4);
  EXPECT_EQ(rows[1].tableCount, 3);
  EXPECT_EQ(rows[2].tableCount, 0);
  EXPECT_FALSE(UI_HouseRuleGameList::Merge(rules, {}).at(1).ruleInfo.isActive);
}

}  // namespace
}  // namespace quellin
