#include "engine/assets/asset_store.h"
#include "engine/assets/catalog.h"
#include "engine/base/finally.h"
#include "lobby/master_canvas.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/socket/packets/holdem.h"
#include "practice/frame/commands.h"
#include "practice/rooms/rooms.h"
#include "scenes/extra_contents_manager.h"
#include "scenes/scene_manager.h"
#include "tables/common/popups/popup_cleaning_room.h"
#include "tables/holdem/canvas/highlight_showdown.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tests/support/holdem_table_journey.h"
#include "ui/overlays/ui_loading.h"

namespace quellin {
namespace {

class TableWaysOut : public HoldemTableJourney {
 protected:
  // Asks for a seat at the listed table, waiting for no seat.
  void BuyInUnanswered(const Ref<SceneObject>& entry) {
    Click(entry);
    WaitFor(Words("Sit down"));
    RunFor(1s);
    Click(Words("Sit down"));
  }
  // Asks for a seat at an empty table of the list and waits until the table's scene has loaded and fades in.
  void SitDownUntilTheFade() {
    const auto [entry, table] = EmptyTableOfTheList();
    Click(entry);
    WaitFor(Words("Sit down"));
    RunFor(1s);
    Click(Words("Sit down"));
    WaitUntil(
        "the table's fade",
        [] { return Table() && UILoading::IsCreateInstance() && UILoading::Instance()->IsLoading(); }, 60s);
  }
};

// The closet key at a hold'em table opens the closet as the menu does, which tells that it is still to come.
TEST_F(TableWaysOut, closet_key_at_a_table) {
  AllowNotYet("UI_ClosetMount");
  SitDown();
  Press(Key::I);
  WaitFor(WordsWith("coming soon"));
  Click(Words("OK"));
}

// A leave that went out on a socket lost before the answer: the seat comes back with the new socket, and the leave goes
// again, or the table could never be left.
TEST_F(TableWaysOut, a_leave_lost_with_its_socket_is_sent_again) {
  SitDown();
  Servers().faults.Drop("REMOVECMD");
  // A hand in play holds the leave until the player is out of it.
  Leave("Go home", [&] { return !Received("REMOVECMD").empty(); });
  Servers().Get<practice::Sockets>().Cut(practice::Port::Tables);
  WaitUntil("the leave sent again", [&] { return Received("REMOVECMD").size() == 2; }, 5s);
  WaitForScene(SceneType::Home);
}

// A leave asked for as a lost connection's new one opens, before the table has asked for the seat on it, as a fold of
// the old connection's hand played out just then does: the server has no seat on that connection to let go, so the
// leave goes once the seat is back, and only then.
TEST_F(TableWaysOut, a_leave_asked_as_a_new_connection_opens_waits_for_the_seat) {
  SitDown();
  const Ref<HoldemMultiHandler> table = Table();
  Servers().Get<practice::Sockets>().Cut(practice::Port::Tables);
  WaitUntil("the restore", [] { return PopupCleaningRoom::IsInstance() && !PopupCleaningRoom::Instance()->IsClose(); });
  bool asked = false;
  table->socketHandler->PlayAction.Add(table, [&asked, table] {
    if (!std::exchange(asked, true)) table->LeaveGame();
  });
  WaitForScene(SceneType::Indoor_KX_1F);  // where a table is left for
  ASSERT_TRUE(asked);
  // Sent before the seat, the servers would refuse it as a command of no table, and it would go again after.
  EXPECT_EQ(Received("REMOVECMD").size(), 1u);
  ExpectTheWalletAsTheLedger();
}

// The same leave, where the seat never comes back: every join on a new connection goes unanswered, so the table gives
// up on its connection in the end. The held leave keeps no one there: the player is told and goes home, the leave never
// sent on a connection with no seat, and the chips still in the seat that the servers keep.
TEST_F(TableWaysOut, a_leave_held_for_a_seat_that_never_comes_back_ends_at_home) {
  SitDown();
  const Ref<HoldemMultiHandler> table = Table();
  Servers().faults.Drop("ADDCMD", practice::Faults::kAlways);
  Servers().Get<practice::Sockets>().Cut(practice::Port::Tables);
  WaitUntil("the restore", [] { return PopupCleaningRoom::IsInstance() && !PopupCleaningRoom::Instance()->IsClose(); });
  bool asked = false;
  table->socketHandler->PlayAction.Add(table, [&asked, table] {
    if (!std::exchange(asked, true)) table->LeaveGame();
  });
  Click(WaitFor(Words("OK"), 300s));
  WaitForScene(SceneType::Home);
  ASSERT_TRUE(asked);
  EXPECT_GT(Received("ADDCMD").size(), 2u) << "the seat asked for again on each new connection";
  EXPECT_TRUE(Received("REMOVECMD").empty());
  EXPECT_TRUE(Servers().Get<practice::Rooms>().BuyInOf(m_account.id)) << "the seat that the servers keep";
  ExpectTheWalletAsTheLedger();
}

// A leave that the server took, cashing the seat out, whose answer went with its socket: the restore finds no seat to
// take back, and that is the leave's end. The player is home as asked, told of no failure, with the chips booked back
// once and the wallet as the ledger has it.
TEST_F(TableWaysOut, a_leave_taken_whose_answer_is_lost_with_its_socket_ends_at_home) {
  SitDown();
  Servers().faults.LoseReply("REMOVECMD");
  Leave("Go home", [&] { return !Received("REMOVECMD").empty(); });
  WaitForScene(SceneType::Home);
  WaitUntil(
      "the restore to end", [] { return !PopupCleaningRoom::IsInstance() || PopupCleaningRoom::Instance()->IsClose(); },
      30s);
  RunFor(2s);  // the lobby's first requests
  Screenshot("home");
  EXPECT_FALSE(IsShown(WordsWith("could not give you a seat")));
  EXPECT_EQ(Received("REMOVECMD").size(), 1u);
  EXPECT_EQ(Booked("holdem buy-in"), 1);
  EXPECT_EQ(Booked("holdem cash-out"), 1);
  ExpectTheWalletAsTheLedger();
}

// Quitting as a table fades in, as the window's close does, ends the program; the fade's end goes with it, and so
// does the letting go of the pictures that home gave back, on the drawing context that outlives the engine. The next
// start sits down and fades in as ever.
TEST_F(TableWaysOut, quitting_while_a_table_fades_in) {
  m_account = ArriveHome();
  Screenshot("home, whose pictures the table gives back");
  SitDownUntilTheFade();
  Engine::Get().RequestQuit();
  Restart();
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);
  SitDownFromHome();
  Screenshot("the next start's table");
  ExpectTheWalletAsTheLedger();
}

// A table that turns the seat down, as one filled while the join was on its way does: the player goes where leaving
// that table goes, the floor whose tables the hold'em list offers, is told to choose another, and has paid nothing.
TEST_F(TableWaysOut, a_seat_turned_down_at_a_table_taken_from_home_leads_to_the_floor_and_says_why) {
  m_account = ArriveHome();
  Click("Games/Holdem");
  const Ref<SceneObject> entry = WaitFor("Rooms/List/Entry");
  Servers().faults.Drop("ADDCMD");
  BuyInUnanswered(entry);
  WaitUntil("the join", [&] { return !Received("ADDCMD").empty(); }, 30s);
  Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).at(0)->Send(ADD{.Error = ADD_ERROR::FULL});
  WaitForScene(SceneType::Indoor_KX_1F);
  WaitFor(WordsWith("could not give you a seat. Please choose a table again."), 60s);
  WaitForGone(Words("Please wait"));
  RunFor(1s);
  Screenshot("turned_down");
  EXPECT_EQ(Booked("holdem buy-in"), 0);
  ExpectTheWalletAsTheLedger();
}

// The buttons down the left of home come back from a table in the order they had before it: the table takes the
// chat and emotion buttons into its game menu.
TEST_F(TableWaysOut, home_keeps_its_left_buttons_in_order_after_a_table) {
  m_account = ArriveHome();
  const auto order = [this] {
    std::vector<std::string> names;
    for (const Ref<SceneObject> child : WaitFor("LeftIcons")->Children()) {
      if (child->IsActive()) names.push_back(child->Name());
    }
    return names;
  };
  const std::vector<std::string> before = order();
  ASSERT_THAT(before, testing::Contains("Emotion"));
  SitDownFromHome();
  Leave("Go home", [&] { return !Received("REMOVECMD").empty(); });
  WaitForScene(SceneType::Home);
  RunFor(1s);
  EXPECT_EQ(order(), before);
}

// The all-in view lends its close button to the lobby's side panel, which outlives the table: a table left while the
// view is open, from the question that was up when the view began, takes the button with it, or it would stay over
// home and close nothing.
TEST_F(TableWaysOut, a_table_left_during_the_all_in_view_takes_its_close_button) {
  SitDown();
  Click("RightTop/Exit");
  WaitFor(Words("Go home"));
  HighlightShowdown::Hands hands{{4, {40, 39}}};
  Table()->holdemCanvas()->highlightShowdown()->Init(HighlightShowdown::Users(9), hands, {}, {4});
  WaitFor("RightIcons/Area/Close");
  RunFor(0.5s);  // the question's fade
  Click(Words("Go home"));
  WaitForScene(SceneType::Home);
  RunFor(1s);
  EXPECT_FALSE(IsShown("RightIcons/Area/Close"));
}

// The leave question left open while every turn runs out: the table lets the player go by itself, and on its way to the
// floor where the table was chosen the question is still up. "Go home", pressed then, is where the player goes, told
// there why the table was left, with the seat's chips booked back once.
TEST_F(TableWaysOut, home_chosen_as_the_turns_run_out_is_where_the_player_goes) {
  SitDown();
  Click("RightTop/Exit");
  WaitFor(Words("Go home"));
  WaitUntil(
      "the move to the floor under way",
      [] { return Table() && SceneManager::Instance()->CurrentSceneType() == SceneType::Indoor_KX_1F; }, 900s);
  EXPECT_EQ(Received("REMOVECMD").size(), 1u) << "the client left by itself";
  Click(Words("Go home"));
  WaitForScene(SceneType::Home);
  WaitFor(Words("\"You sat out several turns in a row, so you have left the table.\""));
  RunFor(2s);
  Screenshot("home");
  EXPECT_EQ(SceneManager::Instance()->CurrentSceneType(), SceneType::Home);
  EXPECT_EQ(Received("REMOVECMD").size(), 1u);
  EXPECT_EQ(Booked("holdem buy-in"), 1);
  EXPECT_EQ(Booked("holdem cash-out"), 1);
  ExpectTheWalletAsTheLedger();
  // The bar shows the wallet again, as after every other leave.
  EXPECT_FALSE(IsShown("Profile/BuyIn"));
  EXPECT_TRUE(IsShown("Profile/Info"));
  EXPECT_EQ(MainMenuProfile::Instance()->buyINchips(), 0);
}

// A join that the servers never answer: the leave waits for the seat that its answer might give, and when the table
// gives up on its connection the player is told and goes home, with nothing booked.
TEST_F(TableWaysOut, a_join_never_answered_ends_at_home) {
  m_account = ArriveHome();
  Servers().faults.Drop("ADDCMD", practice::Faults::kAlways);
  const auto [entry, table] = EmptyTableOfTheList();
  BuyInUnanswered(entry);
  WaitForScene(MasterCanvas::GetTableGameScene(SceneType::Game_Holdem_1F));
  RunFor(5s);
  Press(Key::Escape);
  WaitFor(Words("Go home"));
  RunFor(0.5s);
  Click(Words("Go home"));
  Click(WaitFor(Words("OK"), 300s));
  WaitForScene(SceneType::Home);
  EXPECT_EQ(Booked("holdem buy-in"), 0);
  ExpectTheWalletAsTheLedger();
}

// A table whose own content cannot be read as it is set up (here the catalog names a file that is gone, as after the
// content was replaced under a running client) never asks for a seat: the player is told and taken back as from a
// refused join, with nothing booked, rather than left under the cover where a leave waits for a seat that never comes.
// The betting bar is read before the table's connection opens, the seats' boxes once it has.
TEST_F(TableWaysOut, a_table_whose_content_cannot_be_read_sends_the_player_back) {
  AllowError("betting_bar");
  AllowError("seat_hud");
  m_account = ArriveHome();
  for (const std::string_view name : {"tables/common/betting/betting_bar", "tables/common/hud/seat_hud"}) {
    SCOPED_TRACE(name);
    auto& asset = const_cast<AssetLocation&>(*Assets().Find(name));
    const Finally restore([&asset, hash = asset.hash] { asset.hash = hash; });
    asset.hash = "0000000000000000";
    const auto [entry, table] = EmptyTableOfTheList();
    BuyInUnanswered(entry);
    WaitFor(WordsWith("The download did not finish"));
    Screenshot("told");
    Click(Words("OK"));
    // Where a join that the table turns down goes: the floor that the table stands on.
    WaitForScene(SceneType::Indoor_KX_1F);
    WaitUntil("the cover lifted", [] { return PopupCleaningRoom::Instance()->IsClose(); }, 5s);
    EXPECT_TRUE(Received("ADDCMD").empty());
    EXPECT_EQ(Booked("holdem buy-in"), 0);
    ExpectTheWalletAsTheLedger();
    Click("RightTop/Home");
    WaitForScene(SceneType::Home);
  }
}

// The same once home has been drawn: the way back stops the table's fade, and with it the driver is let go of the
// pictures that home gave back. The floor then draws as ever.
TEST_F(TableWaysOut, a_table_that_cannot_be_read_after_home_was_drawn_sends_the_player_back) {
  AllowError("betting_bar");
  m_account = ArriveHome();
  Screenshot("home, whose pictures the table gives back");
  auto& asset = const_cast<AssetLocation&>(*Assets().Find("tables/common/betting/betting_bar"));
  const Finally restore([&asset, hash = asset.hash] { asset.hash = hash; });
  asset.hash = "0000000000000000";
  BuyInUnanswered(EmptyTableOfTheList().entry);
  WaitFor(WordsWith("The download did not finish"));
  Click(Words("OK"));
  WaitForScene(SceneType::Indoor_KX_1F);
  WaitUntil("the cover lifted", [] { return PopupCleaningRoom::Instance()->IsClose(); }, 5s);
  Screenshot("the floor");
  ExpectTheWalletAsTheLedger();
}

using UnbuiltTables = ClientJourney;

// Baccarat and blackjack have no tables yet: asking for one says so and leaves the player where they were.
TEST_F(UnbuiltTables, unbuilt_tables_are_coming_soon) {
  AllowNotYet("BaccaraHandler");
  AllowNotYet("BaccaraMultiHandler");
  AllowNotYet("BlackjackMultiHandler");
  ArriveHome();
  for (const auto move :
       {&GameMaster::SceneToGameBaccara, &GameMaster::SceneToGameBaccaraMulti, &GameMaster::SceneToBlackjackMulti}) {
    ((*Master()).*move)({});
    WaitFor(WordsWith("coming soon"));
    Click(Words("OK"));
    RunFor(1s);
    EXPECT_EQ(SceneManager::Instance()->CurrentSceneType(), SceneType::Home);
  }
}

// The hold'em lobby's baccarat buttons switch the player to baccarat's coin for the table; while no table opens, the
// lobby goes on listing the coin the player had, and so do the next lists.
TEST_F(UnbuiltTables, the_baccarat_buttons_leave_the_coin_as_it_was) {
  AllowNotYet("BaccaraHandler");
  AllowNotYet("BaccaraMultiHandler");
  ArriveHome();
  const int coin = MainMenuProfile::Instance()->houseKind;
  Click("Games/Holdem");
  WaitFor("Rooms/List/Entry");
  RunFor(1s);  // the lobby's own request for the room socket
  // What the room socket logs each time it is asked to connect.
  constexpr std::string_view kConnecting = "InitConnenct:";
  for (const char* button : {"Filters/Baccarat", "Filters/SingleBaccarat"}) {
    const size_t connections = TimesLogged(kConnecting);
    Click(button);
    WaitFor(WordsWith("coming soon"));
    Click(Words("OK"));
    RunFor(2s);  // the room socket's reconnection
    EXPECT_EQ(MainMenuProfile::Instance()->houseKind, coin) << button;
    // The coin put back is served by the reconnection that the switch asked for, not by a second drop of the socket.
    EXPECT_EQ(TimesLogged(kConnecting) - connections, 1u) << button;
  }
  Click("Back");
  WaitUntil("home", [] { return AtHome(); });
  RunFor(1s);
  Click("Games/Holdem");
  WaitFor("Rooms/List/Entry");
  EXPECT_EQ(TextOf("Title"), "Hold'em · USDT");
}

// The places that a table is left for come with the client, and the way out of a table names them on its button.
TEST_F(UnbuiltTables, places_have_names) {
  ArriveHome();
  for (const auto& [place, name] :
       {std::pair{"Home", "the lobby"}, {"Indoor_KX_1F", "the casino hall"}, {"Indoor_Holdem_Pub_1", "the pub"}}) {
    EXPECT_EQ(ExtraContentsManager::GetLocalizeContentsName(CONTENTS_TYPE::Scene, place), name);
  }
}

}  // namespace
}  // namespace quellin
