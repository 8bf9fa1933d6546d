/*
 * Checks how a player is seated without picking a table: which row of a room list is taken, then
 * how much is brought to it. Both answers come from static functions given plain values, so the
 * cases differ only in their arguments. Row builds a room that can be joined, and the cases spoil
 * single properties of it to see the room passed over.
 */
#include "app/browser/webgl_quick_seat.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using QuickSeatTest = EngineTest;

GameServerData::RoomInfo Row(int number, uint8_t now, uint8_t max, int area = 1, bool dummy = false) {
  GameServerData::RoomInfo row;
  row.number = number;
  row.countNow = now;
  row.countMax = max;
  row.area = area;
  row.isDummy = dummy;
  row.GameType = GAMETYPE::TEXASHOLDEM;
  row.seat = 0b11;
  return row;
}

TEST_F(QuickSeatTest, TakesTheFirstHoldemRoomWithAFreePlace) {
  GameServerData::RoomInfo noSeats = Row(5, 2, 9), baccarat = Row(6, 1, 9), speed = Row(8, 1, 9);
  // With no bit set the room is passed over, although its count of 2 out of 9 alone would let it
  // through.
  noSeats.seat = 0;
  baccarat.GameType = GAMETYPE::BACCARA;
  speed.kind = "s";
  struct Case {
    std::vector<GameServerData::RoomInfo> list;
    bool skipDummies;
    std::optional<int> chosen;
  };
  // In the third case area 6, the empty seat mask and the other game type each rule a room out,
  // which leaves 7.
  const Case cases[] = {
      {{Row(1, 9, 9), Row(2, 8, 9)}, false, 2},
      {{Row(1, 9, 9), Row(2, 6, 6)}, false, std::nullopt},
      {{Row(3, 1, 9, 6), noSeats, baccarat, Row(7, 1, 9)}, false, 7},
      {{Row(4, 1, 9, 1, true), Row(7, 1, 9)}, true, 7},
      {{Row(4, 1, 9, 1, true), Row(7, 1, 9)}, false, 4},
  };
  for (const Case& test : cases) {
    const std::optional<RoomData> room = WebGlState_FindHoldemRoom::ChooseRoom(test.list, test.skipDummies);
    ASSERT_EQ(room.has_value(), test.chosen.has_value());
    if (room) EXPECT_EQ(room->roomNumber, *test.chosen);
  }
  const std::optional<RoomData> fast = WebGlState_FindHoldemRoom::ChooseRoom({speed}, false);
  ASSERT_TRUE(fast);
  EXPECT_TRUE(fast->isSpeedRoom);
  // The mask 0b11 becomes one flag per place, lowest bit first, and countMax 9 sets the length.
  EXPECT_EQ(fast->seats, (std::vector<bool>{true, true, false, false, false, false, false, false, false}));
}

TEST_F(QuickSeatTest, BuysInWithAsMuchAsTheRuleAndTheBalancesAllow) {
  BetRule2ScriptData rule;
  rule.max_buy_in = Decimal(1000);
  rule.chip1 = Decimal(10);
  // The smallest of the three limits wins: 250 of 1000, 250 and 100000, then the rule's 1000, then
  // 40.
  EXPECT_EQ(WebGlState_HoldemSetBuyIn::GetBuyInValue(rule, Decimal(250), Decimal(100000), 2).value, Decimal(250));
  EXPECT_EQ(WebGlState_HoldemSetBuyIn::GetBuyInValue(rule, Decimal(5000), Decimal(100000), 2).value, Decimal(1000));
  const PlayerSetReBuyIn lowHouse = WebGlState_HoldemSetBuyIn::GetBuyInValue(rule, Decimal(5000), Decimal(40), 3);
  EXPECT_EQ(lowHouse.value, Decimal(40));
  EXPECT_EQ(lowHouse.houseSeq, 3);
  EXPECT_EQ(lowHouse.refill, 0);
}

}  // namespace
}  // namespace quellin
