#include "app/game_data.h"
#include "lobby/rooms/rule_list_item.h"
#include "lobby/rooms/ui_house_rule_game_list.h"
#include "tests/support/client_journey.h"
#include "ui/stack/game_ui_manager.h"

// A club's hold'em rules, and a table of one of them.
namespace quellin {
namespace {

class ClubRules : public ClientJourney {
 protected:
  void OpenRules() {
    const BetRule2Script& rules = GameData::Instance()->BetRuleScript;
    WaitUntil("the hold'em rules", [&] { return !rules.GetList().empty(); });
    Click(Words("Club tables"));
    WaitFor("Rules/List/rule_cell");
    RunFor(0.5s);
  }
};

TEST_F(ClubRules, club_rules) {
  ArriveHome();
  OpenRules();
  Screenshot("rules");
  const std::vector<Ref<SceneObject>> cells = AllShown("Rules/List/rule_cell");
  ASSERT_FALSE(cells.empty());
  EXPECT_THAT(TextsOf(cells[0]), testing::IsSupersetOf({"Level", "1", "Rake", "3.5%", "Rake-back", "10.0%"}));

  // A rule with a running table opens the buy-in of the club's rule; a closed one does nothing.
  const auto closed = std::ranges::find_if(
      cells, [](const Ref<SceneObject>& cell) { return cell->FindDescendant("Block")->IsActive(); });
  ASSERT_NE(closed, cells.end());
  Click(*closed);
  RunFor(1s);
  EXPECT_FALSE(IsShown(Words("Sit down")));
  const auto open = std::ranges::find_if(
      cells, [](const Ref<SceneObject>& cell) { return !cell->FindDescendant("Block")->IsActive(); });
  ASSERT_NE(open, cells.end());
  Click(*open);
  WaitFor(Words("Sit down"));
  RunFor(0.5s);
  Screenshot("buy_in");
  Click(Words("Cancel").In("buy_in"));
  WaitForGone(Words("Sit down"));
  Click("Back");
  WaitFor("support_game_panel");
}

// Rules left before the server's figures for them come: the figures find no list to fill.
TEST_F(ClubRules, rules_left_before_their_figures_come) {
  ArriveHome();
  const BetRule2Script& rules = GameData::Instance()->BetRuleScript;
  WaitUntil("the hold'em rules", [&] { return !rules.GetList().empty(); });
  Servers().faults.Delay("GameServerData/RoleInfoTableCntByLv", 1.5s);
  Click(Words("Club tables"));
  WaitFor("Rules/List");
  Click("Back");
  WaitFor("support_game_panel");
  RunFor(3s);
  EXPECT_FALSE(IsShown("Rules/List"));
}

// A club rule's table is played in the coin the player holds.
TEST_F(ClubRules, a_club_rule_seats_the_player_at_its_table) {
  ArriveHome();
  OpenRules();
  const std::vector<Ref<SceneObject>> cells = AllShown("Rules/List/rule_cell");
  const auto open = std::ranges::find_if(
      cells, [](const Ref<SceneObject>& cell) { return !cell->FindDescendant("Block")->IsActive(); });
  ASSERT_NE(open, cells.end());
  Click(*open);
  WaitFor(Words("Sit down"));
  Click(Words("Sit down"));
  WaitForScene(SceneType::Game_Holdem_1F);
  EXPECT_EQ(GameData::Instance()->SelectGameType, GAMETYPE::TEXASHOLDEM);
  RunFor(2s);
  EXPECT_FALSE(IsShown(WordsWith("could not take you back")));
  Screenshot("club_table");
}

}  // namespace
}  // namespace quellin
