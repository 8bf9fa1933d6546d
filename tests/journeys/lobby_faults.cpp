#include "app/game_data.h"
#include "engine/base/json.h"
#include "lobby/master_canvas.h"
#include "lobby/match/holdem_match_room_item.h"
#include "lobby/rooms/ui_table_game_list.h"
#include "net/http/web_events.h"
#include "net/socket/packets/client.h"
#include "net/socket/socket_handlers.h"
#include "practice/frame/commands.h"
#include "practice/holdem/holdem_tables.h"
#include "practice/rooms/rooms.h"
#include "scenes/scene_manager.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tests/support/client_journey.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/wallet.h"

// The lobby's ways to a table, where they used to go wrong.
namespace quellin {
namespace {

class LobbyFaults : public ClientJourney {
 protected:
  // From home, the hold'em list's first level.
  void PickTheFirstHoldemLevel() {
    Click("Games/Holdem");
    WaitFor("Rooms/List/Entry");
    RunFor(1s);
    Click(AllShown("Rooms/List/Entry").at(0));
  }

  // From home, "Sit down" at the first hold'em level, until the table has asked for its seat and the answer, held
  // back, is a moment from coming: what cuts the table's arrival off now finds the seat landing under it.
  void SitDownWithTheSeatToCome(const practice::Account& player) {
    PickTheFirstHoldemLevel();
    WaitFor(Words("Sit down"));
    RunFor(1s);
    const size_t joins = Received("ADDCMD").size();
    Servers().faults.Delay("ADDCMD", 3s);
    Click(Words("Sit down"));
    WaitUntil("the table's request to sit", [&] { return Received("ADDCMD").size() == joins + 1; }, 30s);
    RunFor(2.9s);
    // Seated already, the player would only be moved away from a table like any other.
    EXPECT_EQ(std::ranges::count(Servers().ledger.History(player.id), std::string("holdem buy-in"),
                                 &practice::Ledger::Entry::reason),
              0)
        << "the seat's answer is still to come";
    EXPECT_FALSE(Table() && Table()->PosIndex >= 0) << "no own seat yet";
  }

  // A room command that no screen on show sent.
  void AskForABlackjackSeat() {
    Master()->RoomSocketHandler()->SendPack(ROOMADDCMD{.uid = Master()->GetMyUserInfo().uid,
                                                       .houseSeq = Master()->GetWalletKind(),
                                                       .GameType = GAMETYPE::BLACKJACK_MULTI,
                                                       .Number = -1,
                                                       .SID = 1051});
  }

  // "Sit down" at the first hold'em level, where the popup's own buy-in comes first and the join's second; the one
  // that is `nth` answers late, and meanwhile the same account signs in on another device. The move home that this
  // brings wins: the player is told there, and seated nowhere.
  void PushedOutWhileTheBuyInWaits(int nth) {
    const practice::Account player = ArriveHome();
    PickTheFirstHoldemLevel();
    WaitFor(Words("Sit down"));
    RunFor(1s);
    const size_t asked = Received("Player/SetReBuyIn").size();
    Servers().faults.Delay("Player/SetReBuyIn", 3s, nth);
    Click(Words("Sit down"));
    WaitUntil("the late buy-in", [&] { return Received("Player/SetReBuyIn").size() == asked + nth; });
    RunFor(2.5s);
    SignInElsewhere(player.nickname);
    WaitFor(WordsWith("another device"));
    RunFor(3s);
    Screenshot(fmt::format("pushed-out-{}", nth));
    EXPECT_EQ(SceneManager::Instance()->CurrentSceneType(), SceneType::Home);
    EXPECT_TRUE(IsShown(WordsWith("another device")));
    EXPECT_EQ(Received("Player/SetReBuyIn").size(), asked + nth) << "no buy-in after the one cut off";
    for (const practice::Ledger::Entry& entry : Servers().ledger.History(player.id)) {
      EXPECT_NE(entry.reason, "holdem buy-in") << entry.amount.ToString();
    }
  }
};

// The list binds its rows again every few seconds; the join is still the one the player chose.
TEST_F(LobbyFaults, joins_the_rule_that_was_clicked) {
  ArriveHome();
  Click("Games/Holdem");
  const std::vector<Ref<SceneObject>> entries = AllShown("Rooms/List/Entry");
  ASSERT_GE(entries.size(), 2u);
  const Ref<HoldemMatchRoomItem> row = entries[0]->GetComponentInParent<HoldemMatchRoomItem>();
  const int clicked = row->RoomInfo().betData.id;
  const HoldemMatchRoomInfo other = entries[1]->GetComponentInParent<HoldemMatchRoomItem>()->RoomInfo();
  Click(entries[0]);
  WaitFor(Words("Sit down"));
  row->UpdateContent(other);
  Click(Words("Sit down"));
  WaitUntil("the join", [&] { return Received("Player/SetReBuyIn").size() >= 2; });
  RunFor(0.5s);
  EXPECT_EQ(GameData::Instance()->JoinRoomBetRuleID, clicked);
  EXPECT_NE(clicked, other.betData.id);
}

// A sit-down whose room command is lost on its way leaves the buy-in up and its button live: pressed again, it asks
// again, and the player sits down.
TEST_F(LobbyFaults, a_sit_down_lost_on_its_way_is_asked_again) {
  ArriveHome();
  PickTheFirstHoldemLevel();
  WaitFor(Words("Sit down"));
  RunFor(1s);
  Servers().faults.Drop("ROOMADDCMD");
  const size_t asked = Received("ROOMADDCMD").size();
  Click(Words("Sit down"));
  RunFor(5s);
  EXPECT_EQ(Received("ROOMADDCMD").size(), asked + 1);
  EXPECT_TRUE(IsShown(Words("Sit down")));
  Click(Words("Sit down"));
  RunFor(1s);
  EXPECT_EQ(Received("ROOMADDCMD").size(), asked + 2);
  WaitForScene(MasterCanvas::GetTableGameScene(SceneType::Game_Holdem_1F));
}

// A double click on "Sit down" while the room server is slow asks for one seat, and sets the buy-in once: the button is
// shown busy until the room answers. The answer to another entry, a reserved seat's, leaves the popup up.
TEST_F(LobbyFaults, a_double_click_on_sit_down_asks_for_one_seat) {
  ArriveHome();
  PickTheFirstHoldemLevel();
  WaitFor(Words("Sit down"));
  RunFor(1s);
  const size_t buyIns = Received("Player/SetReBuyIn").size();
  AskForABlackjackSeat();
  WaitUntil("the other answer", [&] { return !Received("ROOMADDCMD").empty(); });
  RunFor(1s);
  EXPECT_EQ(Received("Player/SetReBuyIn").size(), buyIns);
  ASSERT_TRUE(IsClickable(Words("Sit down")));

  const size_t asked = Received("ROOMADDCMD").size();
  Servers().faults.Delay("ROOMADDCMD", 1s, 2);
  const Vec2 sitDown = CenterOf(Words("Sit down"));
  ClickAt(sitDown);
  ClickAt(sitDown);
  EXPECT_FALSE(IsClickable(Words("Sit down")));
  WaitForScene(MasterCanvas::GetTableGameScene(SceneType::Game_Holdem_1F));
  RunFor(2s);
  EXPECT_EQ(Received("ROOMADDCMD").size(), asked + 1);
  EXPECT_EQ(Received("Player/SetReBuyIn").size(), buyIns + 2) << "the popup's own, and the join's";
}

TEST_F(LobbyFaults, a_sign_in_elsewhere_while_the_popup_s_buy_in_waits_seats_nobody) { PushedOutWhileTheBuyInWaits(1); }

TEST_F(LobbyFaults, a_sign_in_elsewhere_while_the_join_s_buy_in_waits_seats_nobody) { PushedOutWhileTheBuyInWaits(2); }

// The table has asked for its seat when the same account signs in on another device, and the seat's answer comes
// only after the move home began. The player is told at home; the seat, paid for once, stays the player's: the next
// start offers it, and going back finds its chips there without paying again.
TEST_F(LobbyFaults, a_sign_in_elsewhere_after_the_table_asked_for_its_seat_keeps_the_seat) {
  const practice::Account player = ArriveHome();
  constexpr int kTableCoin = 10;  // the first level's
  const auto buyIns = [&] {
    std::vector<Decimal> amounts;
    for (const practice::Ledger::Entry& entry : Servers().ledger.History(player.id)) {
      if (entry.reason == "holdem buy-in") amounts.push_back(entry.amount);
    }
    return amounts;
  };
  SitDownWithTheSeatToCome(player);
  SignInElsewhere(player.nickname);
  WaitFor(WordsWith("another device"));
  RunFor(5s);
  Screenshot("pushed-out-after-the-seat-was-asked");
  EXPECT_EQ(SceneManager::Instance()->CurrentSceneType(), SceneType::Home);
  EXPECT_TRUE(IsShown(WordsWith("another device")));
  EXPECT_EQ(buyIns(), std::vector<Decimal>{Decimal(-40)}) << "one buy-in, for the seat that the table asked for";
  // The seat is not played on from home: the servers see the player gone, and keep it.
  EXPECT_TRUE(Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).empty());
  // With the table's connection the bar's seat goes: it shows the wallet behind the notice.
  EXPECT_FALSE(IsShown("Profile/BuyIn"));
  EXPECT_TRUE(IsShown("Profile/Info"));
  // The chips at the seat that the servers keep, which the blinds of the hands meanwhile may have taken from.
  const auto keptChips = [&]() -> std::optional<Decimal> {
    for (const practice::Room& room : Servers().Get<practice::Rooms>().All()) {
      const std::optional<int> seat = room.SeatOf(player.id);
      if (room.game != GAMETYPE::TEXASHOLDEM || !seat) continue;
      return Servers().Get<practice::HoldemTables>().TableOf(room.name)->Stacks().at(*seat);
    }
    return std::nullopt;
  };
  ASSERT_TRUE(keptChips()) << "the seat is kept";

  Restart();
  Click("Known/StartButton");
  WaitForScene(SceneType::Home);
  WaitUntil(
      "the wallet to follow the ledger",
      [&] { return Master()->wallet->GetWalletCoin(kTableCoin) == Servers().ledger.Balance(player.id, kTableCoin); },
      30s);
  GoBackFromHome("Back to your table", SceneType::Game_Holdem_1F);
  WaitUntil("the own seat", [] { return Table() && Table()->PosIndex >= 0; }, 30s);
  EXPECT_TRUE(FromJson<ADDCMD>(Received("ADDCMD").back()).Replay);
  WaitUntil("its chips", [&] { return Table()->GetMyPlayer()->MyChips->_Chips().GetCoin() == keptChips(); }, 30s);
  EXPECT_EQ(buyIns().size(), 1u) << "no new buy-in";
  Screenshot("back-at-the-kept-seat");
}

// A request answers that the session has expired while the table's seat is asked for. The way to the title lets
// the servers see the player gone too, as the way home of a sign-in elsewhere does, so that the seat is kept for a
// return and not played on from the title.
TEST_F(LobbyFaults, a_session_expired_after_the_table_asked_for_its_seat_keeps_the_seat) {
  const practice::Account player = ArriveHome();
  const auto buyIns = [&] {
    return std::ranges::count(Servers().ledger.History(player.id), std::string("holdem buy-in"),
                              &practice::Ledger::Entry::reason);
  };
  SitDownWithTheSeatToCome(player);
  WebEvents::Get().TokenExpired();
  WaitFor(WordsWith("session has expired"));
  Click(Words("OK"));
  WaitForTitle();
  RunFor(5s);
  Screenshot("title-after-the-seat-was-asked");
  EXPECT_TRUE(Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).empty());
  EXPECT_EQ(buyIns(), 1) << "the seat that the table asked for, paid once";

  // Signed in again, the player finds the seat kept.
  SignInAtTitle(0);
  WaitForScene(SceneType::Home);
  GoBackFromHome("Back to your table", SceneType::Game_Holdem_1F);
  WaitUntil("the own seat", [] { return Table() && Table()->PosIndex >= 0; }, 30s);
  EXPECT_EQ(buyIns(), 1) << "no new buy-in";
}

// The card lists check a join against the coin that the profile bar has chosen, and leave the room socket's answers
// alone once they are closed.
TEST_F(LobbyFaults, card_lists_use_the_chosen_coin_and_forget_their_answers) {
  ArriveHome();
  EXPECT_EQ(UI_TableGameList_NEW::JoinBalance(), Master()->wallet->GetWalletCoin(Master()->GetWalletKind()));
  EXPECT_GT(UI_TableGameList_NEW::JoinBalance(), 0);

  Click("Games/Blackjack");
  WaitFor("Rooms/List/Room");
  Click("Back");
  WaitUntil("home", [] { return AtHome(); });
  const int roomBefore = GameData::Instance()->JoinRoomNumber;
  const size_t asked = Received("ROOMADDCMD").size();
  AskForABlackjackSeat();
  WaitUntil("the answer", [&] { return Received("ROOMADDCMD").size() > asked; });
  RunFor(2s);
  EXPECT_TRUE(AtHome());
  EXPECT_EQ(GameData::Instance()->JoinRoomNumber, roomBefore);
  EXPECT_EQ(SceneManager::Instance()->CurrentSceneType(), SceneType::Home);
}

// A lost answer to the hold'em buy-in of the room list gives the list back: the overlay goes, and the next
// confirmation starts a join of its own.
TEST_F(LobbyFaults, a_lost_buy_in_of_the_room_list_gives_the_list_back) {
  ArriveHome();
  GameUIManager::Instance()->PushSequence(GAME_UI_MODE::UI_TableGameList_NEW, {LobbyGameType::Holdem});
  WaitFor(Words("Sit down"));
  RunFor(1s);
  Click(Words("Cancel").In("buy_in"));
  WaitFor("Rooms/List/Room");
  RunFor(1s);
  // The chosen level is described by its three lines, in their order.
  EXPECT_THAT(TextsOf("Info/Line0/Name"), testing::ElementsAre("Big blind"));
  EXPECT_THAT(TextsOf("Info/Line1/Name"), testing::ElementsAre("Small blind"));
  EXPECT_THAT(TextsOf("Info/Line2/Name"), testing::ElementsAre("Least buy-in"));
  const size_t before = Received("Player/SetReBuyIn").size();
  Servers().faults.LoseReply("Player/SetReBuyIn");
  Click(AllShown("Rooms/List/Room").at(0));
  WaitFor(WordsWith("Sit down at this table"));
  Click(Words("Join"));
  WaitFor(WordsWith("connection"), 40s);
  Click(Words("OK"));
  WaitUntil("the overlay to go", [] { return UIGameWaitPacket::IsReceivePacket(); });
  EXPECT_EQ(Received("Player/SetReBuyIn").size(), before + 1);

  Click(AllShown("Rooms/List/Room").at(0));
  WaitFor(WordsWith("Sit down at this table"));
  Click(Words("Join"));
  WaitUntil("a second buy-in", [&] { return Received("Player/SetReBuyIn").size() == before + 2; });
}

// A player short of the least buy-in is told so, and the list stays usable.
TEST_F(LobbyFaults, too_little_money_ends_in_a_message) {
  ArriveHome(2);
  PickTheFirstHoldemLevel();
  WaitFor(WordsWith("You need at least"));
  RunFor(1s);
  Screenshot("short");
  Click(Words("OK"));
  WaitForGone(WordsWith("You need at least"));
  EXPECT_TRUE(Received("Player/SetReBuyIn").empty());
  Click("People9");
  RunFor(0.5s);
  EXPECT_THAT(TextsOf("Rooms/List/Seats/Count"), testing::Not(testing::Contains("9")));
}

}  // namespace
}  // namespace quellin
