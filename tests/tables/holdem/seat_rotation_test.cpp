/*
 * Checks how server seat numbers are turned into places on the screen, first for single seats with
 * GetRotate and its inverse, then for whole messages that RotatePos changes in place. Seat indexes
 * and lists by seat move by the same offset, so an index still points at its own slot afterwards.
 */
#include "tables/holdem/seat_rotation.h"

#include <gmock/gmock.h>

namespace quellin {
namespace {

using testing::ElementsAre;

TEST(SeatRotationTest, TheOwnSeatLandsWhereTheSceneWantsItAndEveryOtherTurnsWithIt) {
  struct Case {
    int serverSeat, screenSeat, offset;
  };
  // The offset is the screen seat less the server seat, modulo nine: 8 to 4 gives -4, which wraps
  // to 5.
  for (const auto [serverSeat, screenSeat, offset] : {Case{0, 4, 4}, Case{4, 4, 0}, Case{8, 4, 5}, Case{5, 2, 6}}) {
    const SeatRotation rotation(serverSeat, screenSeat);
    EXPECT_EQ(rotation.RotateIndex(), offset) << serverSeat;
    EXPECT_EQ(rotation.GetRotate(serverSeat), screenSeat);
    for (int seat = 0; seat < SeatRotation::kSeats; ++seat) {
      EXPECT_EQ(rotation.GetReverseRotate(rotation.GetRotate(seat)), seat);
    }
    // What names no seat passes unchanged, and so does everything before the own join.
    for (const int none : {-1, -2, 9, 200}) EXPECT_EQ(rotation.GetRotate(none), none);
  }
  EXPECT_EQ(SeatRotation().GetRotate(6), 6);
}

TEST(SeatRotationTest, ListsBySeatAreSlottedAndHandsSortedWhateverTheServerSent) {
  const SeatRotation rotation(7, 4);  // every seat moves six on
  INFO info{.dealerIndex = 7, .nextIndex = -1};
  info.userList.resize(9);
  info.userList[7].emplace().coin = Chips(50);
  rotation.RotatePos(info);
  EXPECT_EQ(info.dealerIndex, 4);
  EXPECT_EQ(info.nextIndex, -1);
  ASSERT_EQ(info.userList.size(), 9u);
  EXPECT_EQ(info.userList[4]->coin.Total, 50);
  EXPECT_EQ(std::ranges::count_if(info.userList, [](const auto& user) { return user.has_value(); }), 1);

  // With an offset of six, 1 becomes 7 and 7 becomes 4 (13 less 9), while the entries at 12 and -1
  // name no seat and are dropped. Winners keep their order; hands are sorted by screen seat.
  RESULT result{.list = {{.index = 1}, {.index = 12}, {.index = 7}},
                .cardList = {{.index = 7}, {.index = -1}, {.index = 1}, {.index = 3}},
                .coinList = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}};
  rotation.RotatePos(result);
  EXPECT_THAT(result.list, ElementsAre(testing::Field(&WINER::index, 7), testing::Field(&WINER::index, 4)));
  std::vector<int> hands;
  for (const CARD& hand : result.cardList) hands.push_back(hand.index);
  EXPECT_THAT(hands, ElementsAre(0, 4, 7));
  // Slot 0 takes the coins of seat 3, since 3 + 6 wraps to 0. The two values past the ninth seat
  // fall away.
  EXPECT_THAT(result.coinList, ElementsAre(13, 14, 15, 16, 17, 18, 10, 11, 12));

  RESULT uncontested;
  rotation.RotatePos(uncontested);
  EXPECT_TRUE(uncontested.coinList.empty()) << "a missing list stays missing";

  HOLDEM_CARDINIT init;
  init.cardList.resize(9);
  init.cardList[8].emplace().Card1 = 14;
  rotation.RotatePos(init);
  EXPECT_EQ(init.cardList[5]->Card1, 14);
}

}  // namespace
}  // namespace quellin
