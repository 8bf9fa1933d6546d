// The instant games' request bodies, as literal text: client and servers share these records.
#include <gtest/gtest.h>

#include "instant/airplane/airplane_protocol.h"
#include "instant/dice/dice_protocol.h"
#include "instant/mines/mines_protocol.h"
#include "instant/tower/tower_protocol.h"

namespace quellin {
namespace {

// The texts pin field names, their order and how values are written: enums as numbers, decimals
// without padding. Each request is stored by value as a RequestHeader, so its body has to survive
// being copied into the base type.
TEST(InstantRecordsTest, RequestBodies) {
  const std::pair<RequestHeader, std::string> cases[] = {
      {RequestTowerGameInfo{}, "{}"},
      {RequestTowerBetting{.uid = "test", .x = 2, .y = 0}, R"({"uid":"test","x":2,"y":0})"},
      {RequestTowerAutoBetting{.uid = "test",
                               .clientHash = "ab",
                               .gameType = Tower::eGameType::Expert,
                               .betMoney = 100,
                               .positions = {2, 0, 1, 1}},
       R"({"uid":"test","clientHash":"ab","gameType":3,"betMoney":100,"positions":[2,0,1,1]})"},
      {RequestMinesBetting{.uid = "test", .x = Mines::CellCoord(8).x, .y = Mines::CellCoord(8).y},
       R"({"uid":"test","x":2,"y":4})"},
      {RequestMinesAutoBetting{
           .uid = "test", .clientHash = "ab", .minesCount = 3, .betMoney = 12.5_dec, .positions = {12, 3, 20}},
       R"({"uid":"test","clientHash":"ab","minesCount":3,"betMoney":12.5,"positions":[12,3,20]})"},
      {RequestDiceBetting{.uid = "test", .clientHash = "ab", .betMoney = 100, .selectValue = 50, .isRollUp = true},
       R"({"uid":"test","clientHash":"ab","betMoney":100,"selectValue":50,"isRollUp":true})"},
      {RequestAirplaneBettingAccept{.uid = "test", .betMoney = 100}, R"({"uid":"test","betMoney":100})"},
      {RequestAirplaneBettingCollect{.uid = "test", .currentValue = 1.53_dec}, R"({"uid":"test","currentValue":1.53})"},
  };
  for (const auto& [request, body] : cases) {
    // The route is printed on failure to tell which case broke.
    EXPECT_EQ(request.RequestData(), body) << request.GetRoute();
    EXPECT_TRUE(request.IsAuthorized());
  }
  // STREQ compares the characters, where EXPECT_EQ on two C strings would compare pointers. The
  // dice history shares its last word with the Mines one, and the practice servers answer to
  // exactly these names.
  EXPECT_STREQ(RequestMinesPastInfo::GetRoute(), "api/mine/PastMineGames");
  EXPECT_STREQ(RequestDicePastInfo::GetRoute(), "api/dice/PastMineGames");
  EXPECT_STREQ(RequestAirplaneBettingCollect::GetRoute(), "api/airplane/collect");
}

// Money and multipliers must arrive as exact decimals, so 0.01 is compared with a decimal literal,
// while timeValue is a float. The past values are strings, so an entry that is no number still
// reads.
TEST(InstantRecordsTest, RepliesKeepTheirDecimalsAndDates) {
  const auto info = ReadBody<ResponseAirplaneGameInfo>(
      R"({"error":0,"state":2,"timeInfo":[{"currentValue":1,"increaseValue":0.01,"timeValue":-0.1,)"
      R"("endGameTime":"2026-05-01T12:00:05.37Z"}],"rewardValue":1.53,"pastValues":["1.2","..."]})");
  // State 2 on the wire is Play, so reordering the enum would break replies.
  EXPECT_EQ(info.state, Airplane::eState::Play);
  ASSERT_EQ(info.timeInfo.size(), 1u);
  EXPECT_EQ(info.timeInfo[0].increaseValue, 0.01_dec);
  EXPECT_EQ(info.timeInfo[0].timeValue, -0.1f);
  // The fraction .37 means 370 milliseconds, and the Z makes the time UTC.
  EXPECT_EQ(info.timeInfo[0].endGameTime, DateTime(2026, 5, 1, 12, 0, 5, TimeKind::Utc).AddMilliseconds(370));
  EXPECT_EQ(info.rewardValue, 1.53_dec);
}

}  // namespace
}  // namespace quellin
