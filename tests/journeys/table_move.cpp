#include "app/game_data.h"
#include "app/game_master.h"
#include "lobby/master_canvas.h"
#include "lobby/match/holdem_match_room_item.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/side_panel.h"
#include "tests/support/holdem_table_journey.h"
#include "ui/stack/game_ui_manager.h"

// A hold'em table chosen from the lobby while the player still sits at another one.
namespace quellin {
namespace {

using TableMove = HoldemTableJourney;

// The player is told before the exit is reserved; the move survives the lobby's closing, and is made once the
// player has left the table.
TEST_F(TableMove, a_table_chosen_at_a_table_is_joined_after_leaving_it) {
  SitDown();
  GameUIManager::Instance()->PushSequence(GAME_UI_MODE::UI_MatchHoldem_KX, {Master()->GetWalletKind()});
  WaitFor("Rooms/List/Entry");
  RunFor(1s);
  // The first row is the table the player sits at, to continue.
  const Ref<SceneObject> entry = AllShown("Rooms/List/Entry").at(1);
  const int rule = entry->GetComponentInParent<HoldemMatchRoomItem>()->RoomInfo().betData.id;
  Click(entry);
  WaitFor(Words("Sit down"));
  RunFor(1s);
  Click(Words("Sit down"));
  WaitFor(WordsWith("move to the new table"));
  RunFor(0.5s);
  Screenshot("told");
  const Ref<SidePanel> side = Master()->masterCanvas()->mainMenu->sidePanel;
  EXPECT_FALSE(GameData::Instance()->ReserveMoveGameAction) << "not before the player has read it";
  EXPECT_FALSE(side->isReserveExitState());
  Click(Words("OK"));
  WaitUntil("the move reserved", [] { return bool(GameData::Instance()->ReserveMoveGameAction); });

  const size_t buyIns = Received("Player/SetReBuyIn").size(), joins = Received("ADDCMD").size();
  GameUIManager::Instance()->PopSequence(GAME_UI_MODE::UI_Main, {});
  WaitUntil("the new table's buy-in", [&] { return Received("Player/SetReBuyIn").size() > buyIns; }, 180s);
  WaitUntil("the new table", [&] { return Received("ADDCMD").size() > joins; }, 60s);
  EXPECT_EQ(GameData::Instance()->JoinRoomBetRuleID, rule);
  EXPECT_TRUE(GameData::Instance()->JoinRoomEntry);
}

}  // namespace
}  // namespace quellin
