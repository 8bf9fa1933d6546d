#include <gmock/gmock.h>

#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "data/json/lobby_tables.h"
#include "engine/animation/animator.h"
#include "engine/base/json.h"
#include "engine/render/image.h"
#include "engine/scene/scene.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/rooms/popup_observe_room_list.h"
#include "lobby/side/side_panel.h"
#include "net/http/web_executer.h"
#include "net/models/player_items.h"
#include "net/socket/packets/client.h"
#include "net/socket/socket_events.h"
#include "net/socket/socket_handlers.h"
#include "practice/frame/commands.h"
#include "practice/rooms/rooms.h"
#include "scenes/scene_manager.h"
#include "tables/common/betting/betting_slider.h"
#include "tables/common/betting/table_game_bet.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/common/hud/player_hud.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/common/popups/popup_buy_in.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tables/holdem/holdem_receiver.h"
#include "tests/support/holdem_packets.h"
#include "tests/support/practice_test.h"
#include "tests/tables/holdem/holdem_controller_test.h"
#include "tournament/ingame/tournament_ingame_ui.h"
#include "ui/keys/input_handler.h"
#include "ui/popups/popup_msg.h"
#include "wallet/client_coin_manager.h"
#include "wallet/limits/player_gold_status_info.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Coming back to a table: a hand told again, a seat the servers kept, a return during a hand, its showdown or
// its result.

// A hand told again has its cards in the hands already.
TEST_F(HoldemControllerAtTheTableTest, AHandToldAgainLaysItsCardsWithoutADealOrAnAcknowledgement) {
  Sit(0, Player(me, "Me"));
  Sit(1, Player("u1", "P1"));
  Tell(Table(INFO::STATE::PREFLOP, {{0, 100}, {1, 100}}));
  Tell(CARD{.index = 0, .list = {14, 27}, .IsReplay = true});
  EXPECT_THAT(Received("NEXTCMD"), IsEmpty());
  EXPECT_EQ(table->myCard0, 14);
  EXPECT_EQ(table->myCard1, 27);
  RunFor(3s);  // each seat brings its cards up
  const auto cardsOf = [&](int serverSeat) {
    const auto [first, second] = table->GetPlayer(table->GetRotate(serverSeat)).As<HoldemPlayer>()->HoleCards();
    return std::vector<int>{first->CardIndex(), second->CardIndex()};
  };
  EXPECT_THAT(cardsOf(0), ElementsAre(14, 27));
  EXPECT_THAT(cardsOf(1), ElementsAre(0, 0)) << "face down";
}

TEST_F(HoldemControllerTest, AReturnToARunningHandLaysOutItsCardsAtOnce) {
  Tell(ADD{.userInfo = Player(me, "Me"), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE, .Replay = true});
  Tell(Table(INFO::STATE::FLOP, {{2, 100}, {5, 100}}));
  HOLDEM_CARDINIT cards = HoldemReturn({9, 10, 11}, 2, 40, 41);
  cards.cardList[5] = HOLDEM_CARDINIT::CardSet{.CardOpenType = CARD::CardOpenType::GET_CARD};
  Tell(cards);
  EXPECT_THAT(table->dealerCard, ElementsAre(9, 10, 11, 0, 0));
  EXPECT_EQ(table->myCard0, 40);
  EXPECT_EQ(table->myCard1, 41);
  EXPECT_FALSE(table->isJoinReplay);
}

// A friend room is the player's own from its making to any return, and a lost connection finds its table again.
TEST_F(HoldemControllerOfTheGameTest, AFriendRoomMadeByThePlayerStaysTheirsAndTheReturnAsksForItsTable) {
  const Ref<GameData> data = GameData::Instance();
  data->JoinRoomCreater = data->IsFriendRoom = true;
  Sit(0, Player(me, "Me"), 0);  // nothing out of a wallet that this test leaves empty
  EXPECT_TRUE(data->IsOwnerRoom("T1", "Me")) << "remembered as the player's";

  // Back later through the list of friend rooms, which joins it as anyone would.
  data->JoinRoomCreater = false;
  Sit(0, Player(me, "Me"), 0);
  EXPECT_TRUE(data->JoinRoomCreater) << "the maker again";

  Servers().Get<practice::Sockets>().Cut(practice::Port::Tables);
  ASSERT_TRUE(RunUntil([&] { return Received("ADDCMD").size() == 2; }, 30s));
  const ADDCMD again = FromJson<ADDCMD>(Received("ADDCMD")[1]);
  EXPECT_TRUE(again.Replay);
  EXPECT_FALSE(again.IsCreateRoom);
  EXPECT_TRUE(again.IsPrivateChannel);
  EXPECT_EQ(again.Channel, "T1") << "not an empty name, which would ask for a new room";
}

// A join for any table that the servers answer with the seat that they kept at a friends' table is the join of that
// table from then on, as going back to it makes it: a friends' table of its own rule, which a lost connection asks for.
TEST_F(HoldemControllerOfTheGameTest, ASeatGivenBackInPlaceOfTheTableAskedForIsJoinedAsTheKeptOne) {
  const Ref<GameData> data = GameData::Instance();
  data->BetRuleScript.ChangeDataList({{.id = 2, .type = 101, .chip1 = 1}, {.id = 3, .type = 101, .chip1 = 1}});
  ASSERT_TRUE(data->SetGameData({.roomBetRule = 2, .roomEntry = true}));  // any public table of rule 2
  data->replayRoomData = GameServerData::RoomInfo{
      .isPrivateChannel = true, .roomName = "T1", .GameType = GAMETYPE::TEXASHOLDEM, .number = 7, .SID = 3};
  Tell(ADD{.userInfo = Player(me, "Me"), .Channel = "T1", .index = 0, .Error = ADD_ERROR::NONE, .Replay = true});
  EXPECT_TRUE(data->IsFriendRoom);
  EXPECT_EQ(data->JoinRoomBetRuleID, 3);

  Servers().Get<practice::Sockets>().Cut(practice::Port::Tables);
  ASSERT_TRUE(RunUntil([&] { return Received("ADDCMD").size() == 2; }, 30s));
  const ADDCMD again = FromJson<ADDCMD>(Received("ADDCMD")[1]);
  EXPECT_TRUE(again.Replay);
  EXPECT_EQ(again.Channel, "T1");
  EXPECT_EQ(again.SID, 3) << "the rule that the room's name tells";
  EXPECT_TRUE(again.IsPrivateChannel);
}

// A player with two kept seats, of which the home screen offers the last, is given back the other in place of the table
// asked for: the servers' list of the player's rooms tells the table which it is, its rule and its friends' flag.
TEST_F(HoldemControllerOfTheGameTest, ASeatGivenBackAtATableThatTheJoinContextDoesNotNameIsJoinedAsTheServersListIt) {
  const Ref<GameData> data = GameData::Instance();
  data->BetRuleScript.ChangeDataList({{.id = 2, .type = 101, .chip1 = 1}, {.id = 6, .type = 101, .chip1 = 1}});
  ASSERT_TRUE(data->SetGameData({.roomBetRule = 2, .roomEntry = true}));  // any public table of rule 2
  practice::Rooms& rooms = Servers().Get<practice::Rooms>();
  const practice::AccountId account = SeededAccount().id;
  practice::Room& friends = rooms.Open(GAMETYPE::TEXASHOLDEM, 6, 0, true);
  practice::Room& other = rooms.Open(GAMETYPE::TEXASHOLDEM, 2);
  for (practice::Room* room : {&friends, &other}) room->seats.at(0) = practice::Occupant{account, "Me", 100};
  data->replayRoomData = GameServerData::RoomInfo{
      .roomName = other.name, .GameType = GAMETYPE::TEXASHOLDEM, .number = other.number, .SID = 2};
  Tell(
      ADD{.userInfo = Player(me, "Me"), .Channel = friends.name, .index = 0, .Error = ADD_ERROR::NONE, .Replay = true});
  ASSERT_TRUE(RunUntil([&] { return data->JoinRoomBetRuleID == 6; }, 10s));
  EXPECT_TRUE(data->IsFriendRoom);
  EXPECT_EQ(data->JoinGameChannel, friends.name);
  ASSERT_TRUE(data->replayRoomData);
  EXPECT_EQ(data->replayRoomData->roomName, friends.name) << "the table to go back to";
}

// A join of any public table of rule 2 that the servers answer with the seat kept at a friends' table of rule 6, whose
// name their list of the player's rooms gives 4 s late. The wallet holds 1,000 of coin 101 and 250 of its bonus coin.
class HoldemKeptFriendsSeatTest : public HoldemControllerSeatingTest {
 protected:
  // With 500 of coin 102 held too.
  void GiveBackTheSeat(std::vector<BetRule2ScriptData> rules, Decimal chips) {
    ClientCoinManager::Instance()->InitClientCoin();
    const PlayerWalletInfo held[] = {
        {.houseSeq = 101, .point = 1000}, {.houseSeq = 10, .point = 250}, {.houseSeq = 102, .point = 500}};
    master->wallet->Init(held, 0, 0, 0);
    MainMenuProfile::Instance()->houseKind = 101;
    const Ref<GameData> data = GameData::Instance();
    data->BetRuleScript.ChangeDataList(std::move(rules));
    ASSERT_TRUE(data->SetGameData({.roomBetRule = 2, .roomEntry = true}));
    practice::Room& friends = Servers().Get<practice::Rooms>().Open(GAMETYPE::TEXASHOLDEM, 6, 0, true);
    friends.seats.at(0) = practice::Occupant{SeededAccount().id, "Me", chips};
    Servers().faults.Delay("GameServerData/RoomInfo", 4s);
    UserInfo mine = Player(me, "Me");
    mine.point = 1000;  // the wallet as the servers tell it with the seat
    mine.kx_point = 250;
    Tell(ADD{.userInfo = mine,
             .Coin = Chips(chips),
             .Channel = friends.name,
             .index = 0,
             .Error = ADD_ERROR::NONE,
             .Replay = true});
    ASSERT_TRUE(data->isKeptRoomAsked);
  }
  // Back in the hand that leaves the player 5, and topped up to 100 by the table before the next at a big blind of 10.
  void ReturnAndTopUpToAHundred() {
    Tell(Table(INFO::STATE::RIVER, {{0, 5}, {5, 100}}));
    Tell(HoldemReturn({9, 10, 11, 12, 13}, 0, 40, 41));
    INFO between = Table(INFO::STATE::READY, {{0, 100}, {5, 100}});
    between.BigBlind = 10;
    Tell(between);
  }
};

// Until the servers' list of the player's rooms tells which table a seat was given back at, its rule and friends' flag
// are the join's, and neither the top-up nor a join again after a lost connection acts on them: both wait for the word.
TEST_F(HoldemKeptFriendsSeatTest, ASeatGivenBackAtAnotherTableHoldsItsTopUpAndItsJoinAgainUntilTheServersSayWhich) {
  GiveBackTheSeat({{.id = 2, .type = 101, .min_buy_in = 40, .max_buy_in = 200, .chip1 = 1},
                   {.id = 6, .type = 101, .min_buy_in = 200, .max_buy_in = 1000, .chip1 = 1}},
                  100);
  master->masterCanvas()->mainMenu->OnClickBuyIn();
  master->masterCanvas()->mainMenu->OnClickBuyIn();  // a second click while the first waits
  Servers().Get<practice::Sockets>().Cut(practice::Port::Tables);
  RunFor(2s);  // the connection is open again after a second
  EXPECT_FALSE(Scenes::FindComponent<PopupBuyIn>()) << "a top-up of the rule asked for";
  EXPECT_EQ(Received("ADDCMD").size(), 1u) << "a join again at the rule asked for";

  ASSERT_TRUE(RunUntil([&] { return Received("ADDCMD").size() == 2; }, 10s));
  const ADDCMD again = FromJson<ADDCMD>(Received("ADDCMD")[1]);
  EXPECT_EQ(again.SID, 6);
  EXPECT_TRUE(again.IsPrivateChannel);
  const Ref<PopupBuyIn> topUp = Scenes::FindComponent<PopupBuyIn>();
  ASSERT_TRUE(topUp);
  EXPECT_EQ(Scenes::FindComponents<PopupBuyIn>().size(), 1u) << "a top-up for each click";
  EXPECT_EQ(topUp->Amounts().min_buy_in, 200);
  EXPECT_EQ(topUp->Amounts()._enableWallet, 1000) << "a friends' table is bought into with the coin alone";
}

// The big blind that amounts are shown in, and the chip that bets are made of, are the kept table's from the servers'
// word on, not the next hand's or the table's asked for.
TEST_F(HoldemControllerSeatingTest, ASeatGivenBackAtAnotherTableCountsInItsOwnBigBlindsFromTheServersWord) {
  const Ref<GameData> data = GameData::Instance();
  data->BetRuleScript.ChangeDataList(
      {{.id = 2, .type = 101, .big_blind = 2, .chip1 = 1}, {.id = 6, .type = 2, .big_blind = 1000, .chip1 = 100}});
  ASSERT_TRUE(data->SetGameData({.roomBetRule = 2, .roomEntry = true}));
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  canvas->SetBBInTableGame();  // as the table started
  ASSERT_EQ(canvas->CurrentBBValue(), 2);
  const Ref<TableGameBet> chips = canvas->tableGameBet();
  ASSERT_TRUE(chips);
  chips->SetGameMode(GAMETYPE::TEXASHOLDEM);  // as the bar was set up
  ASSERT_EQ(chips->BET_VALUE[0], 1);
  practice::Room& friends = Servers().Get<practice::Rooms>().Open(GAMETYPE::TEXASHOLDEM, 6, 0, true);
  friends.seats.at(0) = practice::Occupant{SeededAccount().id, "Me", 100};
  Tell(
      ADD{.userInfo = Player(me, "Me"), .Channel = friends.name, .index = 0, .Error = ADD_ERROR::NONE, .Replay = true});
  ASSERT_TRUE(RunUntil([&] { return !data->isKeptRoomAsked; }, 10s));
  EXPECT_EQ(data->JoinRoomBetRuleID, 6);
  EXPECT_EQ(canvas->CurrentBBValue(), 1000);
  EXPECT_EQ(canvas->GetBBText(5000), "5 BB");
  EXPECT_EQ(chips->BET_VALUE[0], 100) << "a slider that bets in chips the table does not play";
}

// A top-up between hands at a seat given back at a friends' table comes off the coin alone, though the table asked for
// was a public one whose top-up the bonus coin pays first: the bar shows it at once, and the wallet waits for the word.
TEST_F(HoldemKeptFriendsSeatTest, ATopUpAtASeatGivenBackAtAnotherTableIsPaidAsThatTableIs) {
  GiveBackTheSeat(
      {{.id = 2, .type = 101, .big_blind = 2, .chip1 = 1}, {.id = 6, .type = 101, .big_blind = 10, .chip1 = 1}}, 5);
  const Ref<GameData> data = GameData::Instance();
  Tell(Table(INFO::STATE::RIVER, {{0, 5}, {5, 100}}));  // back in the hand that leaves the player 5
  Tell(HoldemReturn({9, 10, 11, 12, 13}, 0, 40, 41));
  ASSERT_EQ(MainMenuProfile::Instance()->buyINchips(), 5);
  // The table tops the seat up to 100 before the servers say which table it is.
  INFO between = Table(INFO::STATE::READY, {{0, 100}, {5, 100}});
  between.BigBlind = 10;
  Tell(between);
  ASSERT_TRUE(data->isKeptRoomAsked);
  EXPECT_EQ(MainMenuProfile::Instance()->buyINchips(), 100);
  ASSERT_TRUE(RunUntil([&] { return !data->isKeptRoomAsked; }, 10s));
  ASSERT_TRUE(data->IsFriendRoom);
  EXPECT_EQ(master->GetWalletCoin(101), 905);
  EXPECT_EQ(master->GetWalletCoin(10), 250) << "the bonus coin is not played at a friends' table";
}

// The same where the kept table plays another coin than the join's: from the servers' word on, the bar shows the seat's
// chips in that coin, the top-up waiting for the word leaves the join's coin as the servers tell it, and the leave
// names the seat's coin. The room server's connection stays open through the switch.
TEST_F(HoldemKeptFriendsSeatTest, ASeatGivenBackAtATableOfAnotherCoinPlaysWithThatCoinFromTheServersWord) {
  const Ref<RoomSocketHandler> rooms = master->RoomSocketHandler();
  ASSERT_TRUE(rooms);
  rooms->InitConnenct(RoomSocketHandler::SOCKET_TYPE::ROOM);
  ASSERT_TRUE(RunUntil([&] { return rooms->IsConnect(); }, 5s));
  GiveBackTheSeat(
      {{.id = 2, .type = 101, .big_blind = 2, .chip1 = 1}, {.id = 6, .type = 102, .big_blind = 10, .chip1 = 1}}, 5);
  const Ref<GameData> data = GameData::Instance();
  ReturnAndTopUpToAHundred();
  ASSERT_TRUE(data->isKeptRoomAsked);
  ASSERT_EQ(master->GetWalletKind(), 101) << "the join's coin until the word";

  ASSERT_TRUE(RunUntil([&] { return !data->isKeptRoomAsked; }, 10s));
  EXPECT_EQ(master->GetWalletKind(), 102);
  EXPECT_TRUE(rooms->IsConnect()) << "the room server's connection";
  const Ref<MainMenuProfile> profile = MainMenuProfile::Instance();
  const Ref<Image> mark = profile->Object()->Find("BuyIn/Icon")->GetComponent<Image>();
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->GetSprite(), profile->GetWalletCoinIcon(102)) << "the mark beside the seat's chips";
  // The top-up came off the seat's coin, whose figures the wallet had not kept with the stack: the servers tell them.
  const practice::AccountId account = SeededAccount().id;
  for (const int coin : {101, 10, 102}) {
    SCOPED_TRACE(fmt::format("coin {}", coin));
    EXPECT_TRUE(RunUntil([&] { return master->GetWalletCoin(coin) == Servers().ledger.Balance(account, coin); }, 5s));
  }
  EXPECT_TRUE(rooms->IsConnect()) << "the room server's connection, a second on";
  table->LeaveGame();
  ASSERT_TRUE(RunUntil([&] { return !Received("REMOVECMD").empty(); }, 5s));
  EXPECT_EQ(FromJson<REMOVECMD>(Received("REMOVECMD").back()).houseSeq, 102);
}

// A top-up still waiting for the servers' word when the seat is left is not paid afterwards: the leave gives the chips
// back, and the servers' word on the wallet that follows it stands.
TEST_F(HoldemKeptFriendsSeatTest, ATopUpUnpaidWhenTheSeatIsLeftLeavesTheWalletAsTheServersTellIt) {
  GiveBackTheSeat(
      {{.id = 2, .type = 101, .big_blind = 2, .chip1 = 1}, {.id = 6, .type = 101, .big_blind = 10, .chip1 = 1}}, 5);
  const Ref<GameData> data = GameData::Instance();
  ReturnAndTopUpToAHundred();
  ASSERT_EQ(MainMenuProfile::Instance()->buyINchips(), 100);
  bool moved = false;
  // The seat is let go for a move to another table, before the servers have said which table it was.
  data->ReserveMoveGameAction = {data, [&moved] { moved = true; }};
  Tell(REMOVE{.index = 0});
  ASSERT_TRUE(RunUntil([&] { return moved; }, 10s));
  master->wallet->UpdateValue(101, 1100);  // the servers' word, with the chips back
  master->wallet->UpdateValue(10, 250);
  ASSERT_TRUE(RunUntil([&] { return !data->isKeptRoomAsked; }, 10s));
  RunFor(1s);
  EXPECT_EQ(master->GetWalletCoin(101), 1100);
  EXPECT_EQ(master->GetWalletCoin(10), 250);
}

// The player comes back to a hand behind a black screen, which lifts once the cards are out again, or at once when it
// is the player's turn.
TEST_F(HoldemControllerAtTheTableTest, AReturnIsLaidOutInTheDarkUntilTheCardsOrTheOwnTurnBringTheTableBack) {
  const Ref<HoldemCanvas> canvas = table->holdemCanvas();
  Tell(ADD{.userInfo = Player(me, "Me"), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE, .Replay = true});
  INFO hand = Table(INFO::STATE::FLOP, {{2, 100}, {5, 100}});
  hand.nextIndex = 5;
  Tell(hand);
  EXPECT_FALSE(canvas->IsFadeMaskClear()) << "black while the table is laid out again";
  Tell(HoldemReturn({9, 10, 11}, 2, 40, 41));
  RunFor(2s);
  EXPECT_FALSE(canvas->IsFadeMaskClear()) << "the overlay lifts first";
  RunFor(1.5s);
  EXPECT_TRUE(canvas->IsFadeMaskClear());

  // Back again, on the own turn.
  Tell(ADD{.userInfo = Player(me, "Me"), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE, .Replay = true});
  hand.nextIndex = 2;
  Tell(hand);
  EXPECT_TRUE(canvas->IsFadeMaskClear());
  EXPECT_GT(canvas->PlayerHUDs.at(4)->TimerValue(), 0) << "the turn's timer runs";
  EXPECT_FALSE(table->_isReceiveResult) << "the other player is still in the hand";

  // The other player has folded while the player was away: the server settles the hand.
  Tell(ADD{.userInfo = Player(me, "Me"), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE, .Replay = true});
  hand.userList[5]->betState = BETSTATE::DIE;
  Tell(hand);
  EXPECT_TRUE(table->_isReceiveResult);
}

// Back in a running hand while another seat acts: the turn that seat hands on is the player's to play from the bar,
// where the join's wait for the next hand kept it shut.
TEST_F(HoldemControllerAtTheTableTest, AReturnToAnotherSeatsTurnPlaysTheTurnItHandsOn) {
  const Ref<TableGameBettingUI> bar = table->holdemCanvas()->tableGameBettingUI();
  Tell(ADD{.userInfo = Player(me, "Me"), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE, .Replay = true});
  INFO hand = Table(INFO::STATE::FLOP, {{2, 100}, {5, 100}});
  hand.nextIndex = 5;
  Tell(hand);
  Tell(HoldemReturn({9, 10, 11}, 2, 40, 41));
  RunFor(4s);
  ASSERT_FALSE(table->IsMyTurn());
  // While that seat acts, the player can reserve an action already.
  EXPECT_TRUE(bar->Object()->FindDescendant("ReserveCall")->IsActive());
  EXPECT_TRUE(bar->Object()->FindDescendant("ReserveBet")->IsActive()) << "nothing to call: a bet";
  Tell(HoldemAction(5, 2, BETSTATE::CHECK, 0, 100, 0, 0, 4));
  ASSERT_TRUE(table->IsMyTurn());
  EXPECT_EQ(table->GetCurrentHoldemState(), HoldemState::MyTurn);
  EXPECT_TRUE(bar->IsTurnButtonOpen(BETSTATE::CHECK));
}

// Back in on the flop at a big blind of 2, as server seat 2, where seat 5 has bet 10 and `nextSeat` is to act.
class HoldemReturnFacingABetTest : public HoldemControllerAtTheTableTest {
 protected:
  // The slider's rule for a big blind of 2; what the player sends stays with the test.
  void BetWithASlider() {
    Servers().faults.Drop("HOLDEMBETTINGCMD", practice::Faults::kAlways);
    GameData::Instance()->BetRuleScript.ChangeDataList({{.id = 7001, .big_blind = 2, .chip1 = 1, .chip2 = 5}});
    table->holdemCanvas()->tableGameBet()->SetBetValue(7001);
  }

  void ComeBackFacingABetOf10(int nextSeat = 7) {
    TellTheHandFacingABetOf10(nextSeat);
    Tell(HoldemReturn({9, 10, 11}, 2, 40, 41));
    RunFor(4s);
  }

  // The join and the table's state; the cards, which the return waits for, are the test's to send.
  void TellTheHandFacingABetOf10(int nextSeat) {
    Tell(ADD{.userInfo = Player(me, "Me"), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE, .Replay = true});
    INFO hand = Table(INFO::STATE::FLOP, {{2, 100}, {5, 100}, {7, 100}});
    hand.BigBlind = 2;
    hand.userList[5]->nowTurnBet = Chips(10);
    hand.userList[5]->betState = BETSTATE::BET;
    hand.nowBetting = Chips(10);
    hand.nextIndex = nextSeat;
    Tell(hand);
  }
};

// The reserve is a raise over the bet, as at the table.
TEST_F(HoldemReturnFacingABetTest, TheReserveIsARaise) {
  const Ref<TableGameBettingUI> bar = table->holdemCanvas()->tableGameBettingUI();
  ComeBackFacingABetOf10();
  ASSERT_FALSE(table->IsMyTurn());
  EXPECT_TRUE(bar->Object()->FindDescendant("ReserveCall")->IsActive());
  EXPECT_TRUE(bar->Object()->FindDescendant("ReserveRaise")->IsActive());
  EXPECT_FALSE(bar->Object()->FindDescendant("ReserveBet")->IsActive());
}

// The raise offered is one that the next seat's call leaves standing: reserved at the amount shown, it goes out at the
// turn as that raise, where it was dropped as too small.
TEST_F(HoldemReturnFacingABetTest, ARaiseReservedAtTheAmountOfferedIsPlayedAtTheTurn) {
  BetWithASlider();
  const Ref<TableGameBettingUI> bar = table->holdemCanvas()->tableGameBettingUI();
  ComeBackFacingABetOf10();
  HoldemReceiver keys(table, bar, table->holdemCanvas()->tableGameBet());
  ASSERT_EQ(keys.Raise(), ACTION_RESULT::SUCCESS);
  ASSERT_EQ(bar->State(), BETSTATE::RAISE);
  const Decimal offered = bar->myBetValue();
  EXPECT_GE(offered, 20) << "the least raise over a bet of 10";

  Tell(HoldemAction(7, 2, BETSTATE::CALL, 10, 90, 10, 10, 20));
  RunFor(1s);
  EXPECT_THAT(Received("HOLDEMBETTINGCMD"),
              ElementsAre(AllOf(HasSubstr(R"("betState":"RAISE","isReservedBet":true)"),
                                HasSubstr(fmt::format(R"("Total":{}}})", offered.ToString())))));
}

// Back on the player's own turn, the Raise button raises by at least the least raise, where it sent a raise of 11
// that the table refuses, and the turn then ran out.
TEST_F(HoldemReturnFacingABetTest, BackOnTheOwnTurnTheRaiseIsOneTheTableTakes) {
  BetWithASlider();
  ComeBackFacingABetOf10(2);
  ASSERT_TRUE(table->IsMyTurn());
  HoldemReceiver keys(table, table->holdemCanvas()->tableGameBettingUI(), table->holdemCanvas()->tableGameBet());
  ASSERT_EQ(keys.Raise(), ACTION_RESULT::SUCCESS);
  RunFor(0.5s);
  ASSERT_EQ(Received("HOLDEMBETTINGCMD").size(), 1u);
  const HOLDEMBETTINGCMD raise = FromJson<HOLDEMBETTINGCMD>(Received("HOLDEMBETTINGCMD")[0]);
  EXPECT_EQ(raise.betState, BETSTATE::RAISE);
  EXPECT_GE(raise.coin.Total, 20) << "the least raise over a bet of 10";
}

// At a table first seen on the return, the bar opens on the raise that the return offers, the figure over Raise and the
// slider's least alike, on the player's own turn and over the reserve row: the table's first state put the bet step of
// 12 in their place and the least at the bet to match, 10, a raise the table refuses, and nothing set them right again
// in that turn unless the view changed.
class HoldemReturnsFirstFrameTest : public HoldemReturnFacingABetTest {
 protected:
  void ExpectTheRaiseOfferedAtTheFirstFrame(int nextSeat) {
    BetWithASlider();
    TellTheHandFacingABetOf10(nextSeat);
    Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).at(0)->Send(HoldemReturn({9, 10, 11}, 2, 40, 41));
    const Ref<TableGameBettingUI> bar = table->holdemCanvas()->tableGameBettingUI();
    ASSERT_TRUE(RunUntil([&] { return bar->callValue() == 10; }, 5s)) << "the return's amounts";
    EXPECT_EQ(bar->myBetValue(), 22);
    EXPECT_EQ(table->holdemCanvas()->tableGameBet()->GetBettingSlider()->GetMinBetValue(), 22);
  }
};

TEST_F(HoldemReturnsFirstFrameTest, OnThePlayersOwnTurn) { ExpectTheRaiseOfferedAtTheFirstFrame(2); }

TEST_F(HoldemReturnsFirstFrameTest, OverTheReserveRow) { ExpectTheRaiseOfferedAtTheFirstFrame(7); }

// The bar's bet buttons follow the raise offered: those below it, or above the stack, are greyed, as at every action.
TEST_F(HoldemReturnFacingABetTest, TheBetButtonsBelowTheRaiseOfferedAreGreyed) {
  BetWithASlider();
  ComeBackFacingABetOf10(2);
  const Ref<TableGameBettingUI> bar = table->holdemCanvas()->tableGameBettingUI();
  const Decimal least = bar->myBetValue(), pot = table->info().stake.GetCoin(), stack = bar->tableGameBet()->Wallet();
  ASSERT_GE(least, 20);
  ASSERT_FALSE(bar->BetCustomButtons().empty());
  int greyed = 0;
  for (const Ref<BetCustomButton>& button : bar->BetCustomButtons()) {
    const Decimal amount = button->Amount(bar->CurrentBBValue(), pot);
    SCOPED_TRACE(amount.ToString());
    EXPECT_EQ(button->IsDisabled(), amount < least || amount > stack);
    greyed += button->IsDisabled();
  }
  EXPECT_GT(greyed, 0);
  EXPECT_LT(greyed, std::ssize(bar->BetCustomButtons()));
}

// Back in while the hands of those all in are turned: they are turned again, and the street after waits for them.
TEST_F(HoldemControllerAtTheTableTest, AReturnMidShowdownTurnsTheHandsAgainBeforeTheNextStreet) {
  Tell(ADD{.userInfo = Player(me, "Me"), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE, .Replay = true});
  INFO hand = Table(INFO::STATE::TURN, {{2, 0}, {5, 0}});
  hand.IsSendShowdown = true;
  Tell(hand);
  HOLDEM_CARDINIT cards = HoldemReturn({9, 10, 11, 12}, 2, 40, 41);
  cards.cardList[5] = HOLDEM_CARDINIT::CardSet{.CardOpenType = CARD::CardOpenType::GET_CARD, .Card1 = 20, .Card2 = 21};
  const auto dealer = Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).at(0);
  const size_t told = Received("ANITURNCMD").size();
  dealer->Send(cards);
  dealer->Send(CARD{.index = HoldemMultiHandler::CARD_DEALER, .list = {9, 10, 11, 12, 13}});
  bool turnedFirst = false;
  EXPECT_TRUE(RunUntil(
      [&] {
        if (table->dealerCard[4] != 13) return false;
        // The turned hands tell the dealer when they are done.
        turnedFirst = Received("ANITURNCMD").size() > told;
        return true;
      },
      10s));
  EXPECT_TRUE(turnedFirst) << "the river came before the hands were turned again";
}

// Back in while a hand's result is shown: its showdown is over, so no hand is turned again and no view on the hands
// comes over the next one.
TEST_F(HoldemControllerAtTheTableTest, AReturnDuringTheResultShowsNoShowdownAgain) {
  Tell(ADD{.userInfo = Player(me, "Me"), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE, .Replay = true});
  INFO hand = Table(INFO::STATE::RESULT, {{2, 0}, {5, 0}});
  hand.IsSendShowdown = true;
  Tell(hand);
  HOLDEM_CARDINIT cards = HoldemReturn({9, 10, 11, 12, 13}, 2, 40, 41);
  cards.cardList[5] = HOLDEM_CARDINIT::CardSet{.CardOpenType = CARD::CardOpenType::GET_CARD, .Card1 = 20, .Card2 = 21};
  const size_t told = Received("ANITURNCMD").size();
  Tell(cards);
  RunFor(3s);
  EXPECT_FALSE(table->isStateShowdown);
  EXPECT_FALSE(table->isShowDownCameraActive());
  EXPECT_EQ(Received("ANITURNCMD").size(), told) << "a hand turned again";
}

// A seat come back to was paid for when it was taken, and the wallet may no longer hold its chips. Nor does the
// lobby's buy-in box, which follows the chips while they are laid out again between hands, take them for a refill.
TEST_F(HoldemControllerSeatingTest, AReturnToAKeptSeatPaysNothingAgain) {
  ClientCoinManager::Instance()->InitClientCoin();
  const int coin = Houses::kDefault;
  MainMenuProfile::Instance()->houseKind = coin;
  const PlayerWalletInfo held{.houseSeq = coin, .point = 60};
  master->wallet->Init(std::span(&held, 1), 0, 0, 0);
  UserInfo mine = Player(me, "Me");
  mine.point = 60;
  Tell(
      ADD{.userInfo = mine, .Coin = Chips(100), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE, .Replay = true});
  ASSERT_EQ(master->GetWalletCoin(coin), 60);
  EXPECT_EQ(MainMenuProfile::Instance()->buyINchips(), 100);
  INFO between = Table(INFO::STATE::READY, {{2, 100}, {5, 100}});
  between.BigBlind = 10;
  Tell(between);
  EXPECT_EQ(master->GetWalletCoin(coin), 60);
  EXPECT_EQ(MainMenuProfile::Instance()->buyINchips(), 100);
  EXPECT_EQ(table->GetMyPlayer()->MyChips->_Chips().GetCoin(), 100);
}

// Back in on the flop after the player's bet of 10 over the blinds of 2, as server seat 2, seat 5 to act. The table's
// state gives the street's bet apart from the blinds; the hand has cost the player 12 so far.
class HoldemReturnAfterABetTest : public HoldemControllerSeatingTest {
 protected:
  HoldemReturnAfterABetTest() {
    loss.SetSilverLossLimit(0);
    loss.ChangeWalletLimit(Houses::kSilver);
    AllowError("Don't Update Wallet");
    Tell(ADD{.userInfo = Player(me, "Me"), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE, .Replay = true});
    INFO hand = Table(INFO::STATE::FLOP, {{2, 88}, {5, 98}});
    hand.BigBlind = 2;
    hand.userList[2]->totalBet = Chips(2);
    hand.userList[2]->nowTurnBet = Chips(10);
    hand.userList[2]->betState = BETSTATE::BET;
    hand.userList[5]->totalBet = Chips(2);
    hand.nowBetting = Chips(10);
    hand.stake = Chips(14);
    hand.nextIndex = 5;
    Tell(hand);
    Tell(HoldemReturn({9, 10, 11}, 2, 40, 41));
    RunFor(4s);
  }

  PlayerGoldStatusInfo& loss = *master->playerGoldStatusInfo;
};

// The other seat folds and the player takes the pot of 14. The allowance has the whole 12 off, and the loss limit is
// told the gain of 2 that a player who never left is told, where it took off only the blind and counted a gain of 12.
TEST_F(HoldemReturnAfterABetTest, TheStreetsBetCountsInTheHandsStakeAtTheResult) {
  const Ref<HoldemPlayer> mine = table->GetMyPlayer();
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->TotalBettingLimit.totalBettingLeft, 700'000'000 - 12);

  Tell(HoldemAction(5, -1, BETSTATE::DIE, 0, 98, 0, 10, 14, 0, 1));
  std::vector<Decimal> stacks(9);
  stacks[2] = 102;
  stacks[5] = 98;
  Tell(RESULT{.list = {WINER{.index = 2, .coin = 14}}, .coinList = stacks});
  EXPECT_TRUE(RunUntil([&] { return loss.currentLimitCoin() != 0; }, 15s));
  EXPECT_EQ(loss.currentLimitCoin(), -2);
}

// Leaving the hand again before acting, the player has lost the whole 12, not the blind alone.
TEST_F(HoldemReturnAfterABetTest, TheStreetsBetCountsInTheLossOfLeavingTheHand) {
  Tell(REMOVE{.Channel = "T1", .index = 2});
  EXPECT_TRUE(RunUntil([&] { return loss.currentLimitCoin() != 0; }, 10s));
  EXPECT_EQ(loss.currentLimitCoin(), 12);
}

// An action on the flop or later, over the `before` that the seat put in on the streets before.
HOLDEM_BETTING OnALaterStreet(Decimal before, HOLDEM_BETTING action) {
  action.userTotalBet = Chips(before);
  return action;
}

// What follows the player's bet of 10 on the flop, and what the hand costs.
struct StakeCase {
  const char* name;
  std::vector<HOLDEM_BETTING> play;  // on the flop
  std::vector<HOLDEM_BETTING> next;  // on the turn, dealt after the flop's play when not empty or `isTurnDealt`
  bool isTurnDealt = false;
  // The hand's end; with neither, the player leaves it.
  bool isWonBySeat5 = false;
  bool isWonByPlayer = false;
  Decimal cost;
  Decimal allowanceTaken;
};

void PrintTo(const StakeCase& each, std::ostream* out) { *out << each.name; }

std::vector<StakeCase> StakeCases() {
  using enum User::BETSTATE;
  const HOLDEM_BETTING raise = OnALaterStreet(2, HoldemAction(5, 2, RAISE, 30, 68, 30, 30, 44));
  const HOLDEM_BETTING call = OnALaterStreet(2, HoldemAction(5, -1, CALL, 10, 88, 10, 10, 24, 0, 1));
  const std::vector<HOLDEM_BETTING> reRaised = {
      raise, OnALaterStreet(2, HoldemAction(2, 5, RAISE, 50, 38, 60, 60, 94)),
      OnALaterStreet(2, HoldemAction(5, -1, CALL, 30, 38, 60, 60, 124, 0, 1))};
  const std::vector<HOLDEM_BETTING> allIn = {raise, OnALaterStreet(2, HoldemAction(2, 5, MAX, 78, 0, 88, 88, 122)),
                                             OnALaterStreet(2, HoldemAction(5, -1, CALL, 58, 10, 88, 88, 180, 0, 1))};
  return {
      {.name = "TheOtherSeatFolds",
       .play = {OnALaterStreet(2, HoldemAction(5, -1, DIE, 0, 98, 0, 10, 14, 0, 1))},
       .isWonByPlayer = true,
       .cost = -2,
       .allowanceTaken = 12},
      {.name = "ALeaveBeforeActingAgain", .cost = 12, .allowanceTaken = 12},
      {.name = "ARaiseAndAReRaiseCalledThenALeaveOnTheTurn",
       .play = reRaised,
       .isTurnDealt = true,
       .cost = 62,
       .allowanceTaken = 62},
      {.name = "ARaiseThePlayersAllInCalledAndLost",
       .play = allIn,
       .isWonBySeat5 = true,
       .cost = 90,
       .allowanceTaken = 90},
      {.name = "CalledThenALeaveOnTheTurnBeforeActing",
       .play = {call},
       .isTurnDealt = true,
       .cost = 12,
       .allowanceTaken = 12},
      {.name = "CalledThenACheckOnTheTurnAndAFoldToABet",
       .play = {call},
       .next = {OnALaterStreet(12, HoldemAction(2, 5, CHECK, 0, 88, 0, 0, 24, 1)),
                OnALaterStreet(12, HoldemAction(5, 2, BET, 10, 78, 10, 10, 34)),
                OnALaterStreet(12, HoldemAction(2, -1, DIE, 0, 88, 0, 10, 34, 0, 1))},
       .isWonBySeat5 = true,
       .cost = 12,
       .allowanceTaken = 12},
  };
}

enum class WayIn { CameBack, NeverLeft, NeverLeftToldTheTableAgain };

// One hand, heads-up at server seats 2 and 5 with blinds of 1 and 2, met at the player's bet of 10 on the flop with
// seat 5 to act: by a player who came back to it there, by one who played it from the start, and by one who played it
// from the start and then had the table's state told again (as a seat's top-up tells it). The hand's cost on the loss
// limit and what it takes of the betting allowance are the same every way: a return's table state gives the street's
// bet apart from the streets before, and a state read after the player's own bet counts nothing twice.
class HoldemStakeEitherWayTest : public HoldemControllerSeatingTest,
                                 public testing::WithParamInterface<std::tuple<StakeCase, WayIn>> {
 protected:
  HoldemStakeEitherWayTest() {
    loss.SetSilverLossLimit(0);
    loss.ChangeWalletLimit(Houses::kSilver);
    AllowError("Don't Update Wallet");
  }

  // The table as the servers hold it at the player's bet.
  INFO AtTheBet() const {
    INFO hand = Table(INFO::STATE::FLOP, {{2, 88}, {5, 98}});
    hand.BigBlind = 2;
    hand.userList[2]->userInfo = Player(me, "Me");
    hand.userList[2]->totalBet = Chips(2);
    hand.userList[2]->nowTurnBet = Chips(10);
    hand.userList[2]->betState = BETSTATE::BET;
    hand.userList[5]->totalBet = Chips(2);
    hand.userList[5]->betState = BETSTATE::CALL;
    hand.nowBetting = Chips(10);
    hand.stake = Chips(14);
    hand.nextIndex = 5;
    return hand;
  }

  void ComeBack() {
    Tell(ADD{.userInfo = Player(me, "Me"), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE, .Replay = true});
    Tell(AtTheBet());
    Tell(HoldemReturn({9, 10, 11}, 2, 40, 41));
    RunFor(4s);
  }

  void PlayFromTheStart() {
    Sit(2, Player(me, "Me"));
    Sit(5, Player("u5", "P5"));
    INFO ready = Table(INFO::STATE::READY, {{2, 100}, {5, 100}}, 5);
    ready.BigBlind = 2;
    ready.userList[2]->userInfo = Player(me, "Me");
    Tell(ready);
    Tell(HoldemAction(5, 2, BETSTATE::ONE, 1, 99, 1, 1, 1, 1));
    Tell(HoldemAction(2, 5, BETSTATE::DOUBLE, 2, 98, 2, 2, 3));
    Tell(HoldemAction(5, 2, BETSTATE::CALL, 1, 98, 2, 2, 4));
    Tell(HoldemAction(2, -1, BETSTATE::CHECK, 0, 98, 2, 2, 4, 0, 1));
    Tell(CARD{.index = -1, .list = {9, 10, 11}});
    RunFor(3s);
    Tell(OnALaterStreet(2, HoldemAction(2, 5, BETSTATE::BET, 10, 88, 10, 10, 14, 1)));
  }

  PlayerGoldStatusInfo& loss = *master->playerGoldStatusInfo;
};

TEST_P(HoldemStakeEitherWayTest, TheHandCostsTheSame) {
  const auto& [each, way] = GetParam();
  if (way == WayIn::CameBack) {
    ComeBack();
  } else {
    PlayFromTheStart();
    if (way == WayIn::NeverLeftToldTheTableAgain) Tell(AtTheBet());
  }
  for (const HOLDEM_BETTING& action : each.play) Tell(action);
  if (each.isTurnDealt || !each.next.empty()) {
    Tell(CARD{.index = -1, .list = {9, 10, 11, 12}});
    RunFor(3s);
  }
  for (const HOLDEM_BETTING& action : each.next) Tell(action);
  const Ref<HoldemPlayer> mine = table->GetMyPlayer();
  ASSERT_TRUE(mine);
  EXPECT_EQ(700'000'000 - mine->TotalBettingLimit.totalBettingLeft, each.allowanceTaken) << "the allowance taken";

  std::vector<Decimal> stacks(9);
  if (each.isWonByPlayer) {
    stacks[2] = 102;
    stacks[5] = 98;
    Tell(RESULT{.list = {WINER{.index = 2, .coin = 14}}, .coinList = stacks});
  } else if (each.isWonBySeat5) {
    stacks[2] = 100 - each.cost;
    stacks[5] = 100 + each.cost;
    Tell(RESULT{.list = {WINER{.index = 5, .coin = 2 * each.cost}}, .coinList = stacks});
  } else {
    Tell(REMOVE{.Channel = "T1", .index = 2});
  }
  EXPECT_TRUE(RunUntil([&] { return loss.currentLimitCoin() != 0; }, 15s));
  EXPECT_EQ(loss.currentLimitCoin(), each.cost);
}

std::string StakeCaseName(const testing::TestParamInfo<std::tuple<StakeCase, WayIn>>& info) {
  static constexpr std::array ways = {"CameBack", "NeverLeft", "NeverLeftToldTheTableAgain"};
  return std::string(std::get<0>(info.param).name) + "_" + ways.at(static_cast<size_t>(std::get<1>(info.param)));
}

INSTANTIATE_TEST_SUITE_P(EachWayIn, HoldemStakeEitherWayTest,
                         testing::Combine(testing::ValuesIn(StakeCases()),
                                          testing::Values(WayIn::CameBack, WayIn::NeverLeft,
                                                          WayIn::NeverLeftToldTheTableAgain)),
                         StakeCaseName);

// At a table with an ante, the player's own ante is taken with the big blind's packet and in no packet of the player's
// own. Leaving then, before acting, the player has lost the ante, as has a player who came back to the hand there (the
// table's state gives the ante with the street's bets).
class HoldemAnteLeftTest : public HoldemControllerSeatingTest, public testing::WithParamInterface<bool> {};

TEST_P(HoldemAnteLeftTest, LeavingAfterTheOwnAnteBeforeActingCountsTheAnteLost) {
  PlayerGoldStatusInfo& loss = *master->playerGoldStatusInfo;
  loss.SetSilverLossLimit(0);
  loss.ChangeWalletLimit(Houses::kSilver);
  AllowError("Don't Update Wallet");
  const bool cameBack = GetParam();
  if (cameBack) {
    Tell(ADD{.userInfo = Player(me, "Me"), .Channel = "T1", .index = 0, .Error = ADD_ERROR::NONE, .Replay = true});
  } else {
    Sit(0, Player(me, "Me"));
  }
  INFO hand = SeatThreeAtAnAnte();
  if (cameBack) {
    for (const auto& [seat, put] : {std::pair{0, 2}, {1, 12}, {2, 22}, {3, 2}}) {
      hand.userList[seat]->nowTurnBet = Chips(put);
      hand.userList[seat]->coin = Chips(100 - put);
      hand.userList[seat]->betState = seat == 1 ? BETSTATE::ONE : seat == 2 ? BETSTATE::DOUBLE : BETSTATE::ANTE;
    }
    hand.nowBetting = Chips(22);
    hand.stake = Chips(38);
    hand.nextIndex = 3;
    Tell(hand);
    Tell(HoldemReturn({}, 0, 40, 41));
    RunFor(4s);
  } else {
    Tell(hand);
    Tell(HoldemAction(1, 2, BETSTATE::ONE, 12, 88, 12, 12, 22));
    Tell(HoldemAction(2, 3, BETSTATE::DOUBLE, 22, 78, 22, 22, 38));
    EXPECT_TRUE(RunUntil([&] { return table->GetMyUser()->betState == BETSTATE::ANTE; }, 5s));
  }
  Tell(REMOVE{.Channel = "T1", .index = 0});
  EXPECT_TRUE(RunUntil([&] { return loss.currentLimitCoin() != 0; }, 10s));
  EXPECT_EQ(loss.currentLimitCoin(), 2);
}

INSTANTIATE_TEST_SUITE_P(EitherWay, HoldemAnteLeftTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "CameBack" : "NeverLeft"; });

// After a restart the default coin is chosen again, and a seat kept at a table of another coin is met from there. The
// balance that the join tells is that coin's, and the chosen coin keeps its own.
TEST_F(HoldemControllerSeatingTest, AKeptSeatOfAnotherCoinTellsTheBalanceOfItsOwnCoin) {
  ClientCoinManager::Instance()->InitClientCoin();
  const int chosen = Houses::kDefault, seats = Houses::kDefault + 1;
  ASSERT_TRUE(GetScript<CoinMultipleScript>()->Find(seats)) << "a second coin to sit with";
  MainMenuProfile::Instance()->houseKind = chosen;
  const PlayerWalletInfo held[] = {{.houseSeq = chosen, .point = 10000}, {.houseSeq = seats, .point = 40000}};
  master->wallet->Init(held, 0, 0, 0);
  UserInfo mine = Player(me, "Me");
  mine.userHouseSeq = seats;
  mine.point = 39800;
  Tell(
      ADD{.userInfo = mine, .Coin = Chips(200), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE, .Replay = true});
  EXPECT_EQ(master->GetWalletCoin(chosen), 10000);
  EXPECT_EQ(master->GetWalletCoin(seats), 39800);
}

// A connection that kept its seat hears the running hand before its own join is answered: the streets dealt
// before the table's state came are laid out by the join itself, and hold nothing up meanwhile.
TEST_F(HoldemControllerAtTheTableTest, StreetsHeardBeforeTheTablesStateHoldUpNeitherTheJoinNorItsCover) {
  Tell(HOLDEM_INFO{.dealerIndex = 1, .state = INFO::STATE::FLOP});
  Tell(CARD{.index = -1, .list = {1, 2, 3}});
  Tell(CARD{.index = -1, .list = {1, 2, 3, 4}});
  Sit(0, Player(me, "Me"));
  INFO hand = Table(INFO::STATE::TURN, {{0, 100}, {2, 100}});
  hand.channelName = "T1";
  Tell(hand);
  RunFor(2s);
  EXPECT_EQ(table->info().channelName, "T1") << "the table's state waits behind streets it cannot deal";
  EXPECT_TRUE(table->GetMyUser());
}

}  // namespace
}  // namespace quellin
