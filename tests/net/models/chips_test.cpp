/*
 * Checks how a sum splits into five chip counts, how stacks carry and borrow, what JSON may set,
 * and how a seat's seed is built. Where a test needs a known unit it calls JoinRoom before it
 * builds chips, because the chip units, and so the counts, follow from the room's smallest chip.
 */
#include "net/models/chips.h"

#include "engine/base/json.h"
#include "net/models/joined_room.h"
#include "net/models/user.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using Counts = Chips::Counts;

class ChipsTest : public EngineTest {
 protected:
  void JoinRoom(Decimal smallestChip) {
    JoinedRoom::Get().SmallestChip = {this, [smallestChip] { return smallestChip; }};
  }

  static Chips Stack(Counts counts) {
    Chips chips;
    chips.list = counts;
    for (int i = 0; i < Chips::MAX_CHIP_LIST; ++i) chips.Total += counts[i] * Chips::unit[i];
    return chips;
  }
};

TEST_F(ChipsTest, SplitsByTheRoomsUnitAndKeepsTheRestInTheTotal) {
  EXPECT_EQ(Chips(1.25_dec).list, (Counts{2, 0, 1, 0, 0}));
  EXPECT_EQ(Chips(1.25_dec).GetCoin(), 1.25_dec);
  EXPECT_EQ(Chips(1.25_dec).GetAvailableCoin(), 1.2_dec);
  JoinRoom(0.5_dec);
  EXPECT_EQ(Chips::GetMaxUnitChips(), 500);

  JoinRoom(1);
  // With a unit of 1, 1234 is 4 ones, 3 tens and 12 hundreds. Smooth breaks big chips up: 5 stays
  // five ones and 100 becomes 5 + 5 + 40 + 50.
  const struct {
    int coin;
    bool smooth;
    Counts counts;
  } cases[] = {{1234, false, {4, 0, 3, 0, 12}},
               {7, true, {2, 1, 0, 0, 0}},
               {5, true, {5, 0, 0, 0, 0}},
               {100, true, {5, 1, 4, 1, 0}}};
  for (const auto& [coin, smooth, counts] : cases) {
    Chips chips;
    chips.Set(coin, smooth);
    EXPECT_EQ(chips.list, counts) << coin;
  }
  EXPECT_EQ(Stack({0, 0, 0, 0, 2}).SetFloor().list, (Counts{5, 1, 4, 1, 1}));
}

TEST_F(ChipsTest, CarriesAndBorrowsWithoutChangingTheWorth) {
  JoinRoom(1);
  // Addition carries only above ten: 9 + 1 stays ten ones, while 9 + 3 becomes 2 ones and 2 fives.
  // A borrow may leave the top count negative, yet 7 + 40 + 60 + 400 - 500 is still 7.
  // ChipCountAdd never carries here.
  const struct {
    Chips result;
    Counts counts;
  } cases[] = {
      {Stack({9}) + Stack({3}), {2, 2, 0, 0, 0}},
      {Stack({9}) + Stack({1}), {10, 0, 0, 0, 0}},
      {Stack({9, 9, 9, 9}) + Stack({2}), {1, 1, 4, 1, 5}},
      {Stack({0, 0, 1}) - Stack({3}), {7, 8, 6, 8, -5}},
      {Stack({0, 2}) - Stack({10}), {0, 0, 0, 0, 0}},
      {Stack({9}) + 1, {0, 0, 1, 0, 0}},
      {Stack({9}) * 2, {3, 1, 1, 0, 0}},
      {Chips().ChipCountAdd(Stack({9}), Stack({9})), {18, 0, 0, 0, 0}},
      {Chips().ChipCountSub(Stack({9, 1}), Stack({2})), {7, 1, 0, 0, 0}},
      {Chips().ChipCountSub(Stack({0, 0, 1}), Stack({3})), {2, 1, 0, 0, 0}},
  };
  for (const auto& [result, counts] : cases) {
    EXPECT_EQ(result.list, counts);
    EXPECT_EQ(result.Total, Stack(counts).Total);
  }
}

TEST_F(ChipsTest, TheWireCannotChangeTheUnit) {
  JoinRoom(2);
  EXPECT_EQ(ToJson(FromJson<Chips>(R"({"list":[1,0,0,0,3],"Chip1":3,"Total":602.50})")),
            R"({"list":[1,0,0,0,3],"Chip1":2,"Total":602.50})");
}

TEST_F(ChipsTest, ASeatsSeedComesFromChipsRoomAndLevel) {
  User seat;
  seat.coin.Set(1.5_dec);
  EXPECT_EQ(seat.GetRandomSeed(), 65551);
  JoinedRoom::Get().Number = {this, [] { return 12; }};
  seat.userInfo.emplace().level = 5;
  seat.coin.Set(2'147'483'647);
  // The sum 2'147'483'647 + 12 + 5 wraps round in 32 bits: 17 past the largest value is 16 past
  // the smallest.
  EXPECT_EQ(seat.GetRandomSeed(), std::numeric_limits<int32_t>::min() + 16);
}

}  // namespace
}  // namespace quellin
