#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "data/csv/coin_script.h"
#include "engine/base/json.h"
#include "engine/scene/scene.h"
#include "lobby/master_canvas.h"
#include "lobby/match/holdem_match_room_item.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/rooms/popup_observe_room_list.h"
#include "lobby/side/side_panel.h"
#include "net/socket/packets/client.h"
#include "practice/holdem/holdem_table.h"
#include "practice/rooms/rooms.h"
#include "scenes/scene_manager.h"
#include "slots/features/mini/popup_mini_slot.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tests/support/holdem_table_journey.h"
#include "tests/support/slot_at_rest.h"
#include "ui/stack/game_ui_manager.h"

// A hold'em table chosen from the lobby while the player still sits at another one.
namespace quellin {
namespace {

class TableMove : public HoldemTableJourney {
 protected:
  // Opens the match lobby over the table, and the list of tables to watch of a rule whose tables are in play, and picks
  // one of them other than `seated`; gives its name.
  std::string PickATableToWatch(const practice::HoldemTable& seated) {
    GameUIManager::Instance()->PushSequence(GAME_UI_MODE::UI_MatchHoldem_KX, {Master()->GetWalletKind()});
    return PickATableToWatchInTheLobby(seated);
  }
  // The same in the match lobby on show.
  std::string PickATableToWatchInTheLobby(const practice::HoldemTable& seated) {
    WaitFor("Rooms/List/Entry");
    RunFor(1s);
    // Another rule's tables: the player's own is the only one in play at its rule.
    Ref<HoldemMatchRoomItem> row;
    for (const Ref<SceneObject>& entry : AllShown("Rooms/List/Entry")) {
      const Ref<HoldemMatchRoomItem> each = entry->GetComponentInParent<HoldemMatchRoomItem>();
      if (row || each->RoomInfo().betData.id == seated.room().rule || !each->Object()->Find("Observe")) continue;
      for (const practice::Room& room : Servers().Get<practice::Rooms>().All()) {
        if (room.game == GAMETYPE::TEXASHOLDEM && room.rule == each->RoomInfo().betData.id && room.Count() > 0)
          row = each;
      }
    }
    EXPECT_TRUE(row) << "a rule with tables in play";
    if (!row) return {};
    Click(row->Object()->Find("Observe"));
    WaitFor("Views/List/Rooms/Entry");
    RunFor(1s);
    std::string picked;
    for (const Ref<SceneObject>& entry : AllShown("Views/List/Rooms/Entry")) {
      picked = entry->GetComponentInParent<ObserveRoomItem>()->Info().RoomName;
      if (picked == seated.room().name) continue;
      Click(entry);
      break;
    }
    EXPECT_NE(picked, seated.room().name) << "another table of the rule in play";
    return picked;
  }

  // The hand is played out, folded if it comes to the player, until the seat is left.
  void FoldUntilTheSeatIsLeft() {
    WaitUntil(
        "the seat's leave",
        [&] {
          if (IsClickable("betting_bar(Clone)/Group/Actions/Fold"))
            ClickAt(CenterOf("betting_bar(Clone)/Group/Actions/Fold"));
          return !Received("REMOVECMD").empty();
        },
        120s);
  }

  // Waits until the picked table is watched.
  void ExpectWatching(const std::string& picked) {
    WaitUntil(
        "the picked table, watched",
        [&] {
          return Table() && HoldemMultiHandler::IsObserverPlayer() && GameData::Instance()->JoinGameChannel == picked &&
                 !Received("RELAYADDCMD").empty();
        },
        60s);
    EXPECT_EQ(FromJson<RELAYADDCMD>(Received("RELAYADDCMD").back()).Channel, picked);
    EXPECT_THAT(Received("RELAYREMOVECMD"), testing::IsEmpty()) << "the leave of a player who only watched";
  }

  // Every turn is left to run out until the client gives the seat up by itself; the server lets it go `late`, so that
  // another table can be chosen while the removal comes.
  void SitOutUntilTheSeatIsGivenUp(Seconds late) {
    Servers().faults.Delay("REMOVECMD", late);
    WaitUntil("the seat given up for the turns sat out", [&] { return !Received("REMOVECMD").empty(); }, 900s);
  }
  // Opens the match lobby over the table and asks for a seat at the second row's rule (the first is the table the
  // player sits at, to continue); gives that rule.
  int ChooseAnotherTable() {
    GameUIManager::Instance()->PushSequence(GAME_UI_MODE::UI_MatchHoldem_KX, {Master()->GetWalletKind()});
    WaitFor("Rooms/List/Entry");
    RunFor(1s);
    const Ref<SceneObject> entry = AllShown("Rooms/List/Entry").at(1);
    const int rule = entry->GetComponentInParent<HoldemMatchRoomItem>()->RoomInfo().betData.id;
    Click(entry);
    WaitFor(Words("Sit down"));
    return rule;
  }
  // Sits out until the table lets the player go, and meanwhile asks for a seat at another table: before the removal
  // comes, or once the server has let the seat go. Expects that seat taken, the old seat's chips back once and the new
  // table bought into once.
  void JoinAnotherTableAsTheRemovalComes(const practice::HoldemTable& seated, bool afterTheRemoval) {
    const size_t joins = Received("ADDCMD").size();
    // The server's delay is under the client's wait for an answer, which would cut the connection and sit again.
    SitOutUntilTheSeatIsGivenUp(afterTheRemoval ? 3s : 8s);
    const int rule = ChooseAnotherTable();
    if (afterTheRemoval) WaitUntil("the seat let go", [&] { return !seated.room().SeatOf(m_account.id); }, 30s);
    Click(Words("Sit down"));
    Click(WaitFor(Words("OK")));
    if (!afterTheRemoval) ASSERT_TRUE(seated.room().SeatOf(m_account.id)) << "the removal came before the move";
    WaitUntil("the new seat", [] { return Table() && Table()->PosIndex >= 0 && !Table()->IsLeaving(); }, 60s);
    EXPECT_EQ(Received("ADDCMD").size(), joins + 1);
    EXPECT_EQ(GameData::Instance()->JoinRoomBetRuleID, rule);
    EXPECT_FALSE(GameData::Instance()->ReserveMoveGameAction);
    RunFor(2s);
    Screenshot("at-the-new-table");
    EXPECT_EQ(Booked("holdem buy-in"), 2);
    EXPECT_EQ(Booked("holdem cash-out"), 1);
    ExpectTheWalletAsTheLedger();
  }
};

// A machine opened in the small window at a table taken from home leaves no place behind for the floor, whose
// next visit puts the player on its ground rather than on home's stage, far from the room.
TEST_F(TableMove, a_machine_opened_at_a_table_from_home_leaves_the_floor_its_own_place) {
  SitDown();
  Master()->SceneToSlot("Aps2", eSlotWindow::Minimum);
  WaitUntil(
      "the machine in the window",
      [&] {
        const Ref<PopupMiniSlot> window = Scenes::FindComponent<PopupMiniSlot>();
        return window && IsStartedAndAtRest(window->Machine()) && IsShown(Target("Spin").In("MiniSlot"));
      },
      60s);
  Click(Target("Close").In("MiniSlot"));
  WaitUntil("the window closes", [] { return !Scenes::FindComponent<PopupMiniSlot>(); });
  Master()->SceneToKX_1F();
  WaitForScene(SceneType::Indoor_KX_1F);
  RunFor(1s);
  const Vec3 at = Master()->playerParts->Object()->Position();
  EXPECT_GT(glm::distance(at, CharacterParts::HomeCharacterPos), 100) << "on home's stage: " << at.x << " " << at.y;
}

// The player is told before the exit is reserved; the move survives the lobby's closing, and is made once the
// player has left the table.
TEST_F(TableMove, a_table_chosen_at_a_table_is_joined_after_leaving_it) {
  SitDown();
  const int rule = ChooseAnotherTable();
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

// A table picked to watch while the player sits at another, in the middle of a hand: the player is told, leaves the
// seat as a seated player does once out of the hand, with the chips back in the wallet, and then watches that table.
TEST_F(TableMove, a_table_picked_to_watch_at_a_table_is_watched_once_the_seat_is_left) {
  practice::HoldemTable& seated = SitDown();
  const int coin = Master()->GetWalletKind();
  WaitUntil("a hand", [&] { return seated.Hand() != nullptr; }, 60s);
  const std::string picked = PickATableToWatch(seated);
  WaitFor(WordsWith("move to the new table"));
  RunFor(0.5s);
  EXPECT_FALSE(HoldemMultiHandler::IsObserverPlayer()) << "the player still sits at the table";
  Click(Words("OK"));
  WaitUntil("the move reserved", [] { return bool(GameData::Instance()->ReserveMoveGameAction); });
  GameUIManager::Instance()->PopSequence(GAME_UI_MODE::UI_Main, {});

  // The hand is played out, folded if it comes to the player, and the seat is left.
  FoldUntilTheSeatIsLeft();
  ExpectWatching(picked);
  for (const auto& seat : seated.Seats()) {
    EXPECT_FALSE(seat && seat->occupant.account == m_account.id) << "the old table still holds the player's seat";
  }
  WaitUntil(
      "the wallet to follow the ledger",
      [&] { return Master()->GetWalletCoin(coin) == Servers().ledger.Balance(m_account.id, coin); }, 30s);
  const Ref<MainMenuProfile> bar = MainMenuProfile::Instance();
  EXPECT_EQ(bar->ProfileWalletState(), ProfileState::Profile) << "the bar still shows the chips of the seat left";
  EXPECT_EQ(bar->buyINchips(), 0);
  RunFor(2s);
  Screenshot("watching-the-picked-table");
}

// A table picked to watch while the player's leave already waits for the hand's end, its notice still unread when the
// hand ends: the leave goes where it was asked to, which takes the notice away, and the picked table is watched from
// there, as a pick read in time is, instead of the pick being lost.
TEST_F(TableMove, a_table_picked_to_watch_as_the_leave_waits_for_the_hand_is_watched_after_it) {
  practice::HoldemTable& seated = SitDown();
  WaitUntil("a hand that the player is in", [&] { return seated.Hand() && Table()->IsExitWaitingForHand(); }, 60s);
  Click("RightTop/Exit");
  Click(WaitFor(Words("Go to the casino hall")));
  WaitUntil("the leave waits for the hand", [] { return GameData::Instance()->ReserveExitGame; });
  const std::string picked = PickATableToWatch(seated);
  ASSERT_FALSE(picked.empty());
  WaitFor(WordsWith("move to the new table"));
  Screenshot("told");
  // The turns run out and the hand ends without the player, who reads on.
  WaitUntil("the table left", [&] { return !Received("REMOVECMD").empty(); }, 180s);
  ExpectWatching(picked);
  for (const auto& seat : seated.Seats()) {
    EXPECT_FALSE(seat && seat->occupant.account == m_account.id) << "the old table still holds the player's seat";
  }
  RunFor(2s);
  Screenshot("watching-the-picked-table");
}

// A table picked to watch whose notice is still up when the connection to the table is lost for good: the way home
// takes the notice away, and the pick with it. The table that the player goes back to from home is sat at and left as
// any other; neither its seat nor its leave goes to the table picked before.
TEST_F(TableMove, a_table_picked_as_the_connection_is_lost_is_not_moved_to_from_the_next_table) {
  practice::HoldemTable& seated = SitDown();
  const std::string picked = PickATableToWatch(seated);
  ASSERT_FALSE(picked.empty());
  WaitFor(WordsWith("move to the new table"));
  GameUIManager::Instance()->PopSequence(GAME_UI_MODE::UI_Main, {});
  // The table's socket gives up, as after its last attempt to reconnect.
  Table()->socketHandler->CloseAction();
  const Ref<SceneObject> lost = WaitFor(WordsWith("connection to the table was lost"));
  RunFor(0.5s);
  Screenshot("connection-lost-over-the-notice");
  const Ref<PopupBase> popup = lost->GetComponentInParent<PopupBase>();
  ASSERT_TRUE(popup);
  Click(popup->Object()->FindDescendant("Yes"));
  WaitForScene(SceneType::Home);
  RunFor(2s);

  // The seat was never left: its row in the hold'em list continues there.
  Click("Games/Holdem");
  Click(WaitFor(Words("Continue")));
  Click(WaitFor(Words("Go back")));
  WaitForScene(MasterCanvas::GetTableGameScene(SceneType::Game_Holdem_1F));
  WaitUntil("the own seat", [] { return Table() && Table()->PosIndex >= 0; }, 30s);
  EXPECT_FALSE(HoldemMultiHandler::IsObserverPlayer());
  EXPECT_NE(GameData::Instance()->JoinGameChannel, picked);
  Leave("Go to the casino hall", [&] { return !Table(); });
  RunFor(3s);
  EXPECT_FALSE(Table()) << "a table entered after the leave";
  EXPECT_NE(GameData::Instance()->JoinGameChannel, picked);
  EXPECT_THAT(Received("RELAYADDCMD"), testing::IsEmpty()) << "the table picked before was watched";
}

// A table of another coin's level, picked to watch from the panel of coins while the player sits at a table: once the
// seat is left, it is watched in that coin, and its bets carry that coin's mark.
TEST_F(TableMove, a_table_of_another_coin_picked_to_watch_at_a_table_is_watched_in_that_coin) {
  practice::HoldemTable& seated = SitDown();
  const Ref<MainMenuProfile> bar = MainMenuProfile::Instance();
  ASSERT_EQ(bar->houseKind, Houses::kDefault);
  Click("RightTop/Play");
  Click(WaitFor(Words("Hold'em").In("support_game_panel")));
  RunFor(0.5s);
  Click(Words("TRX").In("support_game_panel"));
  const std::string picked = PickATableToWatchInTheLobby(seated);
  ASSERT_FALSE(picked.empty());
  Click(WaitFor(Words("OK")));
  WaitUntil("the move reserved", [] { return bool(GameData::Instance()->ReserveMoveGameAction); });
  FoldUntilTheSeatIsLeft();
  ExpectWatching(picked);
  constexpr int kTrx = 102;
  EXPECT_EQ(bar->houseKind, kTrx);
  ExpectABetMarkedWith(kTrx);
  Screenshot("a-trx-bet");
}

// Another table chosen as the table lets the player go for the turns sat out, while the removal is on its way: the
// move reserved before it comes is made in place of the way to the floor; a seat asked for once it has come is
// reserved over the exit's last steps and made from there. Either way the old seat's chips come back once, and the
// new table is bought into once.
TEST_F(TableMove, a_table_reserved_before_the_removal_for_the_turns_sat_out_comes_is_joined_instead) {
  JoinAnotherTableAsTheRemovalComes(SitDown(), false);
}

TEST_F(TableMove, a_table_asked_for_once_the_removal_for_the_turns_sat_out_has_come_is_joined_after_it) {
  JoinAnotherTableAsTheRemovalComes(SitDown(), true);
}

// The new table's buy-in still open as the removal for the turns sat out comes: nothing is reserved yet, so the
// removal goes its way to the floor, whose load closes the popup, and says why; nothing is taken for the new table.
TEST_F(TableMove, a_buy_in_left_open_as_the_turns_sat_out_remove_the_player_is_dropped_and_the_removal_says_why) {
  SitDown();
  SitOutUntilTheSeatIsGivenUp(5s);
  ChooseAnotherTable();
  WaitFor(Words("\"You sat out several turns in a row, so you have left the table.\""), 60s);
  EXPECT_EQ(SceneManager::Instance()->CurrentSceneType(), SceneType::Indoor_KX_1F);
  EXPECT_FALSE(IsShown(Words("Sit down")));
  EXPECT_FALSE(GameData::Instance()->ReserveMoveGameAction);
  RunFor(2s);
  Screenshot("removed-over-the-buy-in");
  EXPECT_EQ(Booked("holdem buy-in"), 1);
  EXPECT_EQ(Booked("holdem cash-out"), 1);
  ExpectTheWalletAsTheLedger();
  EXPECT_EQ(MainMenuProfile::Instance()->buyINchips(), 0);
}

}  // namespace
}  // namespace quellin
