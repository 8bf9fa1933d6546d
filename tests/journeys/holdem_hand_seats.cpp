#include <algorithm>

#include <gmock/gmock.h>

#include "app/game_data.h"
#include "avatar/character_parts.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/http/routes/limit.h"
#include "practice/rooms/rooms.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tests/journeys/holdem_hand.h"

namespace quellin::journeys {
namespace {

// A player who sits out is marked at the seat, by the sign on the felt and on the seat's box, and is dealt no cards
// until they play again. Their return is no concern of the player's: leaving shows nothing after the move.
TEST_F(HoldemHand, a_player_on_a_break_is_marked) {
  SetScreenSize({1280, 720});
  constexpr int kAwaySeat = 1;
  practice::HoldemTable& table = SitDown();
  WaitUntil("the avatars", [] { return Table()->GetPlayer(0) && Table()->GetPlayer(0)->_Player(); }, 20s);
  const int screenSeat = Table()->GetRotate(kAwaySeat);
  const Ref<HoldemPlayer> seat = Table()->GetPlayer(screenSeat).As<HoldemPlayer>();
  const Ref<TableGameHUD> box = Canvas()->PlayerHUDs[screenSeat];
  ASSERT_TRUE(seat->OnBreakPanel);

  table.SitOut(kAwaySeat, true);
  WaitUntil("the break sign", [&] { return seat->OnBreakPanel->IsActive(); }, 10s);
  EXPECT_EQ(box->state(), PlayerHUD::HUD_STATE::EMPTY);
  // Still so in the next hand, which deals the seat no cards.
  const int hand = table.HandsPlayed();
  WaitUntil("the next hand's deal", [&] { return table.HandsPlayed() > hand && table.Hand(); }, 120s);
  EXPECT_FALSE(table.Hand()->At(kAwaySeat));
  WaitUntil("the own cards", [] { return Table()->GetMyPlayer()->IsCanSqueeze; }, 40s);
  EXPECT_TRUE(seat->OnBreakPanel->IsActive());
  EXPECT_EQ(box->state(), PlayerHUD::HUD_STATE::EMPTY);
  RunFor(1s);
  Screenshot("on-a-break");
  Click("RightTop/Camera");
  WaitUntil("the top view", [] { return Table()->CameraController == Table()->TopViewCameraController; }, 10s);
  RunFor(1s);
  Screenshot("on-a-break-from-above");
  Press(Key::Digit1);

  table.SitOut(kAwaySeat, false);
  WaitUntil("the break sign to go", [&] { return !seat->OnBreakPanel->IsActive(); }, 10s);
  EXPECT_EQ(box->state(), PlayerHUD::HUD_STATE::HIDE);

  Click("RightTop/Exit");
  Click(Words("Go home"));
  WaitUntil("the table to let the player go", [] { return !Table(); }, 180s);
  WaitForScene(SceneType::Home);
  RunFor(2s);
  EXPECT_FALSE(IsShown(WordsWith("Your chips ran out"))) << "another seat's return armed the own exit's popup";
}

// A bot who sits down between two hands is still sitting as the next is dealt, in the small blind: the pot on the board
// holds both blinds as they are posted, not the big blind alone until the bot has sat.
TEST_F(HoldemHand, a_small_blind_still_sitting_down_is_in_the_pot_with_the_big_blind) {
  SetScreenSize({1280, 720});
  practice::HoldemTable& table = SitDown();
  // Three at the table: the bots at seats 0 and 6, and the player at 7.
  FoldUntil("a hand's end", [&] { return !table.Hand(); });
  for (int seat = 1; seat < 6; ++seat) table.RemoveBot(seat);
  FoldUntil("the button at seat 6", [&] { return table.Hand() && table.Hand()->Button() == 6; });
  FoldUntil("that hand's end", [&] { return !table.Hand(); });
  // The next hand has the button at the player's seat, and the small blind at seat 8, where a bot sits down just
  // before the deal.
  RunFor(Seconds(practice::HoldemTable::kPause.value - 0.3f));
  ASSERT_FALSE(table.Hand());
  table.SeatBot(kServerSeat + 1, 200);
  const int arrival = Table()->GetRotate(kServerSeat + 1);
  WaitUntil("both blinds posted", [] { return Table()->info().stake.GetCoin() == 3; }, 30s);
  RunFor(0.1s);
  ASSERT_EQ(table.Hand()->SmallBlindSeat(), kServerSeat + 1);
  ASSERT_TRUE(Table()->IsSitAniPlaying(arrival)) << "the bot has sat down already";
  EXPECT_EQ(Canvas()->PublicCardPanel()->PotValue(), 3);
}

// At a table with an ante, a bot who sits down just before the deal has the big blind: its packet brings every ante
// into the pot on the board with the blind, though the bot is still sitting down and the others act meanwhile.
TEST_F(HoldemHand, a_big_blind_still_sitting_down_brings_every_ante_into_the_pot) {
  const Ref<SceneObject> entry = HomeToTheAnteTable();
  ASSERT_TRUE(entry) << "no row of 10/20 with an ante of 2";
  practice::HoldemTable& table = EmptyNineSeatTableOf(Servers(), *entry);
  for (const int seat : {0, 6}) table.SeatBot(seat, 2000);
  BuyInAtTheMost(entry);
  // The button at seat 0, and then at 6: the player posts the small blind, and a bot who comes to seat 8 the big.
  FoldUntil("the button at seat 0", [&] { return table.Hand() && table.Hand()->Button() == 0; });
  FoldUntil("that hand's end", [&] { return !table.Hand(); });
  RunFor(Seconds(practice::HoldemTable::kPause.value - 0.3f));
  ASSERT_FALSE(table.Hand());
  const int hands = table.HandsPlayed();
  table.SeatBot(kServerSeat + 1, 2000);
  const int arrival = Table()->GetRotate(kServerSeat + 1);
  WaitUntil(
      "both blinds posted",
      [&] { return table.HandsPlayed() > hands && table.Hand() && Table()->info().stake.GetCoin() == 38; }, 30s);
  RunFor(0.1s);
  ASSERT_EQ(table.Hand()->BigBlindSeat(), kServerSeat + 1);
  ASSERT_TRUE(Table()->IsSitAniPlaying(arrival)) << "the bot has sat down already";
  EXPECT_EQ(Canvas()->PublicCardPanel()->PotValue(), 38) << "the blinds of 10 and 20 and four antes of 2";
  WaitUntil("the bot sat down", [&] { return !Table()->IsSitAniPlaying(arrival); }, 10s);
  RunFor(1s);
  if (table.Hand() && table.Hand()->Board().empty()) {
    EXPECT_EQ(Canvas()->PublicCardPanel()->PotValue(), table.Hand()->TotalPot()) << "the antes counted once";
  }
}

// The table moves the player to the free seat beside them between hands: the avatar gets up and sits down there, the
// box and the stack go along, and the next hand deals the player in at the new seat, where the turn comes as before.
TEST_F(HoldemHand, a_player_moved_to_another_seat_plays_on_there) {
  SetScreenSize({1280, 720});
  constexpr int kNewSeat = kServerSeat + 1;
  practice::HoldemTable& table = SitDown();
  WaitUntil("the avatars", [] { return Table()->GetPlayer(0) && Table()->GetPlayer(0)->_Player(); }, 20s);
  WaitUntil("the own avatar", [] { return Table()->GetMyPlayer() && Table()->GetMyPlayer()->_Player(); }, 20s);
  const int hand = table.HandsPlayed();
  WaitUntil("the first hand's end", [&] { return table.HandsPlayed() > hand && !table.Hand(); }, 240s);
  const Decimal stack = table.Stacks().at(kServerSeat).value_or(-1);
  ASSERT_TRUE(table.MoveSeat(kServerSeat, kNewSeat));
  const int from = Table()->PosIndex, to = Table()->GetRotate(kNewSeat);
  WaitUntil("the own seat moved", [&] { return Table()->PosIndex == to; }, 10s);
  RunFor(1s);
  Screenshot("moving-seat");
  WaitUntil(
      "the sit at the new seat", [&] { return !Table()->IsSitAniPlaying(to) && Table()->GetMyPlayer()->_Player(); },
      30s);
  EXPECT_FALSE(Table()->GetPlayer(from)->_Player()) << "the old seat is empty";
  EXPECT_EQ(Table()->GetMyPlayer()->MyChips->_Chips().GetCoin(), stack);
  EXPECT_EQ(Table()->GetReverseRotate(Table()->PosIndex), kNewSeat);
  Screenshot("moved-seat");

  WaitUntil("the own turn at the new seat", [&] { return IsMyTurnShown(); }, 240s);
  RunFor(0.5s);
  Screenshot("moved-seat-turn");
  const User::BETSTATE sent = CallOrCheck(false);
  WaitUntil("the action taken", [&] { return !Table()->IsMyTurn() || !table.Hand(); }, 30s);
  ASSERT_FALSE(Bets().empty());
  EXPECT_EQ(Bets().back().betState, sent);
  // The hand is settled at the new seat, and the table plays on.
  const int moved = table.HandsPlayed();
  WaitUntil("the hand's end", [&] { return table.HandsPlayed() > moved || !table.Hand(); }, 240s);
  WaitUntil("the next hand", [&] { return table.Hand() && table.HandsPlayed() > moved; }, 60s);
  // And back again, seen from above.
  Press(Key::Digit2);
  WaitUntil("that hand's end", [&] { return !table.Hand(); }, 240s);
  ASSERT_TRUE(table.MoveSeat(kNewSeat, kServerSeat));
  WaitUntil("the own seat moved back", [&] { return Table()->PosIndex == from; }, 10s);
  WaitUntil("the own turn at the first seat", [&] { return IsMyTurnShown(); }, 240s);
  RunFor(0.5s);
  Screenshot("moved-back-turn");
  Leave("Go home", [] { return !Table(); });
  WaitForScene(SceneType::Home);
  ExpectTheWalletAsTheLedger();
}

// A player who sits down after the flop sees the board that is out at once, and plays from the next hand.
TEST_F(HoldemHand, a_player_seated_after_the_flop_sees_the_board) {
  m_account = ArriveHome();
  const auto [entry, table] = EmptyTableOfTheList();
  for (int seat = 0; seat < kServerSeat; ++seat) table.SeatBot(seat, 200);
  // Bots deal for someone who watches. This watcher never says that it has shown a street, so the table waits the
  // longest at each, and the flop is still out when the player has sat down.
  WebSocket watcher(Servers().UrlOf(practice::Port::Relay), {});
  watcher.Send(ToJson(Msg::MSG(RELAYADDCMD{.Channel = table.room().name})));
  WaitUntil("the flop", [&] { return table.Hand() && table.Hand()->Board().size() >= 3; }, 120s);
  BuyInAsOffered(entry);
  ASSERT_TRUE(table.Hand()) << "the hand is over already";
  const int hand = table.HandsPlayed();
  const std::vector<uint8_t> board = table.Hand()->Board();
  const std::vector<uint8_t> flop(board.begin(), board.begin() + 3);
  WaitUntil(
      "the board on the felt and in the middle of the screen",
      [&] {
        const std::vector<uint8_t> shown = Canvas()->PublicCardPanel()->CurrentCards();
        return shown.size() >= 3 && std::equal(flop.begin(), flop.end(), shown.begin()) &&
               std::equal(flop.begin(), flop.end(), Table()->dealerCard.begin());
      },
      5s);
  RunFor(1s);
  Screenshot("seated-after-the-flop");
  EXPECT_FALSE(Table()->GetMyPlayer()->isSetCard) << "no cards for the player in this hand";
  // The next hand deals the player in, and the turn comes.
  WaitUntil("the own turn in the next hand", [&] { return table.HandsPlayed() > hand && IsMyTurnShown(); }, 180s);
  Screenshot("next-hand");
}

// Alone at a table where nobody else comes, as at a friends' table, the player is told of no next hand, since none can
// be dealt. The friend who sits down is dealt in with the player, and the friend's box comes with the hand.
TEST_F(HoldemHand, a_player_alone_where_nobody_comes_waits_for_no_hand_until_a_friend_sits_down) {
  m_account = ArriveHome();
  const auto [entry, table] = EmptyTableOfTheList();
  BuyInAsOffered(entry);
  RunFor(10s);
  EXPECT_FALSE(table.Hand());
  EXPECT_FALSE(IsShown(Words("You are dealt in from the next hand")));
  Screenshot("alone");

  constexpr int kFriendSeat = 2;
  table.SeatBot(kFriendSeat, 200);
  table.Resume();  // as a player's sitting down does
  WaitUntil("the hand with the friend", [&] { return table.Hand() && table.Hand()->Players().size() == 2; }, 30s);
  const Ref<TableGameHUD> friendsBox = Canvas()->PlayerHUDs[Table()->GetRotate(kFriendSeat)];
  WaitUntil(
      "the friend's box", [&] { return friendsBox->Object()->IsActiveInHierarchy() && friendsBox->Alpha() > 0; }, 10s);
  EXPECT_FALSE(IsShown(Words("You are dealt in from the next hand")));
  WaitUntil("the own turn", [&] { return IsMyTurnShown(); }, 60s);
  Screenshot("with-a-friend");
}

// Each hour at a hold'em table asks the player whether to stop: playing on is a tap, and going home must be held.
TEST_F(HoldemHand, an_hour_at_the_table_asks_for_a_break) {
  practice::HoldemTable& table = SitDown();
  const auto clicks = [this] {
    std::vector<RealityCheckClickRequest> sent;
    for (const std::string& body : Received("Player/RealityCheckClick"))
      sent.push_back(ReadBody<RealityCheckClickRequest>(body));
    return sent;
  };
  WaitForGone(WordsWith("Pick the view"));
  // The hour comes while another question is open, and the reminder is asked over it.
  Click("RightTop/Exit");
  WaitFor(Words("Go home"));
  SkipTime(3601s);
  WaitFor(WordsWith("playing for 1 h."));
  RunFor(0.5s);
  Screenshot("an-hour");
  Click(Words("Play on"));
  WaitForGone(WordsWith("Take a break?"));
  Click("multi_selector(Clone)/Window/Close");
  WaitForGone(Words("Go home"));
  WaitUntil("the answer", [&] { return clicks().size() == 1; });
  EXPECT_EQ(clicks()[0].playHour, 1);
  EXPECT_EQ(clicks()[0].clickKind, RealityCheckClickRequest::ClickKind::Confirm);
  EXPECT_TRUE(Table());

  SkipTime(3600s);
  WaitFor(WordsWith("playing for 2 h."));
  RunFor(0.5s);
  Click(Words("Hold to go home"));
  RunFor(0.5s);
  EXPECT_TRUE(clicks().size() == 1) << "a tap is not enough";
  const auto seated = [&] {
    return std::ranges::any_of(table.Seats(), [](const auto& seat) { return seat && !seat->bot; });
  };
  ASSERT_TRUE(Table()->IsExitWaitingForHand()) << "the player is in a hand";
  Hold(Words("Hold to go home"), 2.2s);
  // The leave waits for the hand's end, as the table's own leave does: the player plays the hand out there.
  WaitForGone(WordsWith("playing for 2 h."));
  EXPECT_TRUE(GameData::Instance()->ReserveExitGame);
  EXPECT_TRUE(Table() && seated());
  WaitForScene(SceneType::Home);
  ASSERT_EQ(clicks().size(), 2u);
  EXPECT_EQ(clicks()[1].playHour, 2);
  EXPECT_EQ(clicks()[1].clickKind, RealityCheckClickRequest::ClickKind::Cancel);
  // Home as the table's own leave goes there: the seat is given up, and the bar shows the wallet again.
  WaitUntil("the seat given up", [&] { return !seated(); }, 10s);
  ExpectTheWalletAsTheLedger();
  RunFor(0.5s);
  EXPECT_FALSE(IsShown("Profile/BuyIn"));
  EXPECT_TRUE(IsShown("Profile/Info"));
  EXPECT_EQ(MainMenuProfile::Instance()->buyINchips(), 0);
  Screenshot("home-after-a-break");

  // The settings' play history lists both answers as the servers recorded them, and leads back to the settings.
  Click("MenuButtons/Setting");
  Click(Words("General").In("Tabs"));
  Click(Words("Play history"));
  WaitFor(Words("Left the table"));
  RunFor(0.5s);
  Screenshot("play-history");
  EXPECT_EQ(AllShown(Target("Cycle").In("History")).size(), 2u);
  EXPECT_GT(CenterOf(Words("1 h")).y, CenterOf(Words("2 h")).y) << "the servers' order, from the top";
  EXPECT_EQ(CenterOf(Words("Played on")).y, CenterOf(Words("1 h")).y);
  EXPECT_FALSE(IsShown(WordsWith("No reminder")));
  Press(Key::Escape);
  WaitForGone(Words("Left the table"));
  EXPECT_TRUE(IsShown(Words("Remind me at the tables"))) << "Esc closed the settings over the history";
  Click(Words("Play history"));
  WaitFor(Words("Left the table"));
  Click("Header/Back");
  WaitForGone(Words("Left the table"));
  EXPECT_TRUE(IsShown(Words("Remind me at the tables")));
}

}  // namespace

}  // namespace quellin::journeys
