#include <gmock/gmock.h>

#include "app/game_data.h"
#include "avatar/animation/character_action.h"
#include "avatar/character_parts.h"
#include "data/csv/emotion_scripts.h"
#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/scene.h"
#include "net/socket/socket_handlers.h"
#include "practice/frame/commands.h"
#include "tables/common/hud/player_hud.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"
#include "tests/support/holdem_packets.h"
#include "tests/tables/holdem/holdem_controller_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;

// Counts the times its object is hidden.
class HiddenCount final : public Component {
 public:
  int times = 0;

 private:
  void OnDisable() override { ++times; }
};

// The blinds hold nothing up, and a dealer need not wait for a seat that is still sitting down: the hand may be over
// by the time its big blind has sat. That blind brings no ante then: the player, whose hand the result has settled,
// is marked "Ante" nowhere and keeps the stack that the result left.
TEST_F(HoldemControllerSeatingTest, AHandOverBeforeItsBigBlindHasSatDownTakesNoAnteAfterIt) {
  // Server seat 2 sits down just before the deal, and has the big blind; the player folds the small blind at once.
  SeatTwoArrivesAsTheHandComes(INFO::STATE::READY, 2);
  const Ref<practice::Peer> dealer = Dealer();
  dealer->Send(HOLDEM_INFO{.dealerIndex = 0, .state = INFO::STATE::PREFLOP});
  dealer->Send(HoldemAction(0, 2, BETSTATE::ONE, 12, 88, 12, 12, 12, 1));
  dealer->Send(HoldemAction(2, 0, BETSTATE::DOUBLE, 22, 78, 22, 22, 34, 2));
  dealer->Send(HoldemAction(0, -1, BETSTATE::DIE, 0, 88, 12, 22, 34, 3, 1));
  dealer->Send(RESULT{.list = {WINER{.index = 2, .betting = 22, .coin = 34}}, .coinList = {88, 0, 112}});
  const int arrival = table->GetRotate(2);
  ASSERT_TRUE(RunUntil([&] { return table->InfoState() == INFO::STATE::RESULT; }, 5s));
  ASSERT_TRUE(table->IsSitAniPlaying(arrival)) << "the big blind has sat down already";
  ASSERT_TRUE(RunUntil([&] { return !table->IsSitAniPlaying(arrival); }, 15s));
  RunFor(1s);
  const User* mine = table->GetMyUser();
  ASSERT_TRUE(mine);
  EXPECT_NE(mine->betState, BETSTATE::ANTE);
  EXPECT_EQ(mine->coin.GetCoin(), 88);
  EXPECT_EQ(table->GetMyPlayer()->MyChips->_Chips().GetCoin(), 88) << "the stack as the hand left it";
}

// The blinds hold nothing up, so a table state of the same hand may come while the big blind's chips are on their
// way and the antes still being taken: the antes go on with the record that it brought.
TEST_F(HoldemControllerSeatingTest, ATableStateOfTheSameHandWhileTheBigBlindBringsTheAntesIsTheOneTheyGoOnWith) {
  const auto [hand, bigBlind] = HoldTheBigBlindAsItBringsTheAntes();
  ASSERT_TRUE(bigBlind);
  Dealer()->Send(hand);
  ASSERT_TRUE(RunUntil([&] { return table->GetMyUser() && table->GetMyUser()->betState == BETSTATE::NO; }, 5s));
  bigBlind->SetActionSpeed(1);
  RunFor(3s);
  EXPECT_EQ(table->info().gameIndex, 7);
  EXPECT_EQ(table->info().stake.GetCoin(), 34) << "the pot that the big blind told";
}

// The next hand's table state may come while the big blind's chips are still on their way: the antes of the hand
// that is over stop there, and the next hand's record keeps its own pot and seats.
TEST_F(HoldemControllerSeatingTest, TheNextHandsTableStateWhileTheBigBlindBringsTheAntesEndsThem) {
  const auto [hand, bigBlind] = HoldTheBigBlindAsItBringsTheAntes();
  ASSERT_TRUE(bigBlind);
  INFO next = hand;  // as a return brings it, already dealt
  next.gameIndex = 8;
  Dealer()->Send(next);
  ASSERT_TRUE(RunUntil([&] { return table->info().gameIndex == 8; }, 5s));
  bigBlind->SetActionSpeed(1);
  RunFor(3s);
  EXPECT_EQ(table->info().gameIndex, 8);
  EXPECT_EQ(table->info().stake.GetCoin(), 0) << "the last hand's pot";
  ASSERT_TRUE(table->GetMyUser());
  EXPECT_EQ(table->GetMyUser()->betState, BETSTATE::NO);
}

// A return clears the queue and brings the table state of the same hand again, while the action of a seat still
// sitting down waits for its seat; the action then goes on with the record that the return brought.
TEST_F(HoldemControllerSeatingTest, ATableStateOfTheSameHandDuringAnActionsWaitIsTheOneItGoesOnWith) {
  const INFO hand = SeatTwoArrivesAsTheHandComes(INFO::STATE::PREFLOP, 0);
  const Ref<practice::Peer> dealer = Dealer();
  // Seat 2 calls while it is still sitting down, and the player is to act next.
  dealer->Send(HoldemAction(2, 0, BETSTATE::CALL, 20, 80, 20, 20, 40, 1));
  const int arrival = table->GetRotate(2);
  ASSERT_TRUE(RunUntil([&] { return table->InfoState() == INFO::STATE::PREFLOP; }, 5s));
  RunFor(0.3s);
  ASSERT_TRUE(table->IsSitAniPlaying(arrival)) << "seat 2 has sat down already";
  HoldemSocketHandlerMananger::Instance()->HoldemSocket()->ClearJobQueue();
  dealer->Send(hand);
  ASSERT_TRUE(RunUntil([&] { return !table->IsSitAniPlaying(arrival); }, 15s));
  RunFor(1s);
  EXPECT_EQ(table->info().gameIndex, 7);
  EXPECT_EQ(table->nextBettingIndex, table->PosIndex) << "the player's turn";
}

// The server moves players between seats. The avatar gets up, walks over and sits down again, and the new seat's box
// takes over the old one's; the own seat takes the coin display and the record that the message bus numbers by along.
TEST_F(HoldemControllerSeatingTest, AMovedPlayerWalksToTheNewSeatAndTheOwnSeatTakesItsDisplaysAlong) {
  for (int seat = 0; seat < 9; ++seat) master->background->multiSeatPos[seat].position = Vec3(seat, 0, 0);
  GameData::Instance()->tournamentData = TournamentData{};  // chips of its own, the wallet untouched
  Sit(0, Player(me, "Me"));
  ASSERT_TRUE(RunUntil([&] { return !table->IsSitAniPlaying(table->PosIndex); }, 15s));
  INFO state = Table(INFO::STATE::NONE, {{0, 100}, {3, 70}});
  state.userList[0]->userInfo = Player(me, "Me");
  Tell(state);
  ASSERT_TRUE(RunUntil([&] { return table->GetPlayer(7)->_Player() && !table->IsSitAniPlaying(7); }, 15s));
  const auto seat = [&](int index) { return table->GetPlayer(index).As<HoldemPlayer>(); };
  const auto box = [&](int index) { return table->holdemCanvas()->PlayerHUDs.at(index); };
  const Ref<CharacterAction> avatar = seat(4)->_Player();
  ASSERT_TRUE(avatar);
  box(4)->SetState(PlayerHUD::HUD_STATE::FOLD);
  // The showdown's cards of a box stand by its seat's avatar.
  const auto marked = [&](int index) {
    const Ref<PointLookAt> mark = box(index)->Object()->GetComponentInChildren<PointLookAt>(Inactive::Include);
    for (Ref<SceneObject> at = mark ? mark->target : nullptr; at; at = at->Parent()) {
      if (at == avatar->Object()) return true;
    }
    return false;
  };
  ASSERT_TRUE(marked(4));
  ASSERT_TRUE(table->holdemCanvas()->IsFadeMaskClear());
  const Ref<practice::Peer> dealer = Servers().Get<practice::Sockets>().Peers(practice::Port::Tables).at(0);

  // The server's seat 0 to its seat 1: the screen's seat 4 to seat 5.
  dealer->Send(CHANGEPOS{.startPos = 0, .endPos = 1});
  bool cutAfresh = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        cutAfresh |= !table->holdemCanvas()->IsFadeMaskClear();
        return table->PosIndex == 5;
      },
      5s));
  EXPECT_EQ(box(4)->Nickname(), "") << "the old box is emptied at once";
  EXPECT_EQ(master->currentTableGameInfo->playerTableGamePosIndex, 5);
  EXPECT_TRUE(seat(5)->MyChips->UpdateDataAction) << "the coin display follows the own seat";
  EXPECT_FALSE(seat(4)->MyChips->UpdateDataAction);
  EXPECT_FALSE(table->GetUser(4));
  ASSERT_TRUE(table->GetMyUser());
  EXPECT_EQ(table->GetMyUser()->userInfo->nickname, "Me");
  bool satWhileGettingUp = false, satDown = false, playedTheSit = false;
  const Ref<HiddenCount> hidden = avatar->Object()->AddComponent<HiddenCount>();
  ASSERT_TRUE(RunUntil(
      [&] {
        if (seat(4)->_Player() == avatar) satWhileGettingUp |= table->IsSitAniPlaying(5);
        satDown |= seat(5)->_Player() == avatar && table->IsSitAniPlaying(5);
        cutAfresh |= !table->holdemCanvas()->IsFadeMaskClear();
        playedTheSit |= avatar->CurrentAnimatorInfo().name.starts_with("Sit-");
        return satDown && !table->IsSitAniPlaying(5);
      },
      15s))
      << "the avatar, hidden and shown again, never sat down";
  EXPECT_EQ(hidden->times, 1) << "the avatar is hidden while it changes seats";
  EXPECT_TRUE(playedTheSit);
  EXPECT_TRUE(avatar->Object()->IsActive());
  EXPECT_FALSE(avatar->MyCharacterParts()->MyNavMeshAgent()->IsEnabled()) << "a seated avatar does not walk";
  EXPECT_FALSE(satWhileGettingUp) << "the seat is listed as sitting only once the avatar has left the old one";
  EXPECT_EQ(seat(5)->_Player(), avatar);
  EXPECT_FALSE(seat(4)->_Player());
  EXPECT_TRUE(avatar->Object()) << "the same avatar, not a new one";
  EXPECT_EQ(avatar->Object()->Position(), Vec3(5, 0, 0));
  EXPECT_EQ(seat(4)->MyChips->_Chips().GetCoin(), 0);
  EXPECT_EQ(seat(5)->MyChips->_Chips().GetCoin(), 100);
  EXPECT_EQ(box(5)->Nickname(), "Me");
  EXPECT_EQ(box(5)->state(), PlayerHUD::HUD_STATE::FOLD) << "the old box's state";
  EXPECT_TRUE(marked(5)) << "the new box's showdown cards stand by the avatar";
  EXPECT_FALSE(marked(4)) << "the old box's showdown cards are let go";
  EXPECT_TRUE(cutAfresh) << "the own seat's view is cut afresh from the new seat";

  // Another player's move leaves the own seat where it is.
  const Ref<CharacterAction> other = seat(7)->_Player();
  dealer->Send(CHANGEPOS{.startPos = 3, .endPos = 6});
  satDown = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        satDown |= table->IsSitAniPlaying(1);
        return satDown && !table->IsSitAniPlaying(1);
      },
      15s));
  EXPECT_EQ(seat(1)->_Player(), other);
  EXPECT_EQ(table->PosIndex, 5);
  EXPECT_EQ(master->currentTableGameInfo->playerTableGamePosIndex, 5);
  EXPECT_TRUE(seat(5)->MyChips->UpdateDataAction);
  EXPECT_FALSE(seat(1)->MyChips->UpdateDataAction);
  EXPECT_FALSE(table->GetUser(7));
  ASSERT_TRUE(table->GetUser(1));
  EXPECT_EQ(table->GetUser(1)->userInfo->nickname, "P3");
  EXPECT_EQ(seat(1)->MyChips->_Chips().GetCoin(), 70);
  EXPECT_EQ(seat(7)->MyChips->_Chips().GetCoin(), 0);
  EXPECT_EQ(box(1)->Nickname(), "P3");
  EXPECT_EQ(box(7)->Nickname(), "");
  EXPECT_EQ(other->Object()->Position(), Vec3(1, 0, 0));

  // One who leaves while getting up goes from where they stand, and leaves no one sitting behind.
  dealer->Send(CHANGEPOS{.startPos = 6, .endPos = 7});
  dealer->Send(REMOVE{.Channel = "T1", .index = 7});
  RunFor(10s);
  EXPECT_FALSE(other) << "the avatar is gone";
  EXPECT_FALSE(seat(1)->_Player());
  EXPECT_FALSE(seat(2)->_Player());
  EXPECT_FALSE(table->IsSitAniPlaying(2));
  EXPECT_EQ(box(2)->Nickname(), "");

  // One moved while still sitting down: the arrival ends where the walk begins, and leaves no box at the old seat.
  dealer->Send(
      ADD{.userInfo = Player("u2", "P2"), .Coin = Chips(100), .Channel = "T1", .index = 2, .Error = ADD_ERROR::NONE});
  dealer->Send(CHANGEPOS{.startPos = 2, .endPos = 8});
  RunFor(10s);
  EXPECT_EQ(box(6)->Nickname(), "");
  EXPECT_EQ(box(3)->Nickname(), "P2");
  EXPECT_FALSE(seat(6)->_Player());
  EXPECT_TRUE(seat(3)->_Player());
  EXPECT_FALSE(table->IsSitAniPlaying(6));
  EXPECT_FALSE(table->IsSitAniPlaying(3));
}

// A seated player's emotions come as equipped, each numbered within its kind: a player first met in the table's state
// reads them as one who sits down while the player watches.
TEST_F(HoldemControllerSeatingTest, APlayerFirstSeenInTheTablesStateKeepsTheEquippedEmotionsAsAnArrivalDoes) {
  GameData::Instance()->tournamentData = TournamentData{};  // chips of its own, the wallet untouched
  Sit(0, Player(me, "Me"));
  ASSERT_TRUE(RunUntil([&] { return !table->IsSitAniPlaying(table->PosIndex); }, 15s));
  UserInfo equipped = Player("u5", "P5");
  equipped.emotion.emplace();
  equipped.emotion->ti = "2";
  equipped.emotion->tw = "0,2";
  INFO state = Table(INFO::STATE::NONE, {{0, 100}, {5, 100}});
  state.userList[0]->userInfo = Player(me, "Me");
  state.userList[5]->userInfo = equipped;
  Tell(state);
  equipped.uid = "u3";
  Sit(3, equipped);
  for (const int serverSeat : {5, 3}) {
    const int seat = table->GetRotate(serverSeat);
    ASSERT_TRUE(RunUntil([&] { return table->GetPlayer(seat)->_Player() && !table->IsSitAniPlaying(seat); }, 15s));
    const Ref<HoldemPlayer> player = table->GetPlayer(seat).As<HoldemPlayer>();
    for (User* user : {table->GetUser(seat), &*player->user}) {
      PlayerEmotionInfo& emotions = *user->userInfo->emotion;
      EXPECT_EQ(emotions.GetEmotion(EmotionScriptData::Kind::Idle, -1), 2) << "server seat " << serverSeat;
      EXPECT_THAT(emotions.GetEmotionArr(EmotionScriptData::Kind::Win), ElementsAre(0, 2))
          << "server seat " << serverSeat;
    }
  }
}

// A hand whose other seats are first seen in its table state keeps their position badges, though the screen puts them
// up before the seats' avatars are made and the table is cleared for the hand.
TEST_F(HoldemControllerSeatingTest, TheBadgesOfAHandThatSeatsNewAvatarsOutlastTheClearingOfTheTable) {
  GameData::Instance()->tournamentData = TournamentData{};  // chips of its own, the wallet untouched
  Sit(0, Player(me, "Me"));
  ASSERT_TRUE(RunUntil([&] { return !table->IsSitAniPlaying(table->PosIndex); }, 15s));
  INFO hand = Table(INFO::STATE::READY, {{0, 100}, {3, 100}, {5, 100}});
  hand.userList[0]->userInfo = Player(me, "Me");
  Tell(hand);
  for (const int serverSeat : {3, 5}) {
    const int seat = table->GetRotate(serverSeat);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(table->GetPlayer(seat)->_Player()); }, 15s))
        << "server seat " << serverSeat;
  }
  // Looked at once the hand is prepared and shuffled, whenever in that the table was cleared.
  RunFor(3s);
  for (const int serverSeat : {3, 5}) {
    EXPECT_TRUE(table->holdemCanvas()->PlayerHUDs.at(table->GetRotate(serverSeat)).As<TableGameHUD>()->IsBadgeShown())
        << "server seat " << serverSeat;
  }
}

}  // namespace
}  // namespace quellin
