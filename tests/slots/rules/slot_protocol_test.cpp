#include "slots/rules/slot_protocol.h"

#include <gtest/gtest.h>

#include "engine/base/json.h"
#include "slots/rules/slot_routes.h"

namespace quellin {
namespace {

TEST(SlotProtocolTest, WritesRequestsAsTheServerReadsThem) {
  EXPECT_EQ(RequestHeader(ReqSlotBetData{.slotIdx = 3, .betLevel = 2, .type = eFreeEvent::MF}).RequestData(),
            R"({"slotIdx":3,"kind":6,"betLevel":2,"lineBet":1,"isCheat":0,"type":2,"slotBayNumber":0})");
  EXPECT_EQ(RequestHeader(ReqSlotInitData{.slotIdx = 19, .slotBayNumber = 2}).RequestData(),
            R"({"slotIdx":19,"slotBayNumber":2})");
  EXPECT_EQ(RequestHeader(ReqSlotDivisionEnterData{.slotBayNumber = 1, .value = 500}).RequestData(),
            R"({"kind":6,"slotBayNumber":1,"value":500.0})");
  EXPECT_EQ(RequestHeader(ReqSlotCoinExchangeData{.fromId = 6, .toId = 2, .coin = 12.5_dec}).RequestData(),
            R"({"fromId":6,"toId":2,"coin":12.5})");
  EXPECT_EQ(RequestHeader(SlotWinLoseAll{}).RequestData(), "{}");
  EXPECT_STREQ(ReqSlotMinutesJackpotRewardData::GetRoute(), "game/tenMinutesJackpotResult");
}

TEST(SlotProtocolTest, ReadsABetReplyLeniently) {
  const auto reply = ReadBody<SlotBetData>(R"({"Error":0,"totalPrize":12,"lastBalance":"988.50","turn":[
      {"stopIdx":[1,2,3],"prize":12.0,"reelIdx":0,"featureCount":3,"miniGame":null,
       "hitlines":[{"jackpotType":2,"linePrize":12,"hitPos":[1,1,1]}],"unknown":{"a":1}},
      {"isStop":true,"stopIdx":[0,0,0],"rowCnt":[3,4,3],"reelIdx":10,"symbolPatternIdx":2,
       "convert":[{"type":6,"seq":1,"symbolName":"W_01","convertPos":[0,7,0]}],
       "storyInfo":{"isMakeEvent":true,"dayNight":1,"eventIndex":0,"story":2}}],
      "exp":{"addExp":5},"agentMsg":""})");
  ASSERT_EQ(reply.turn.size(), 2u);
  EXPECT_EQ(reply.lastBalance, 988.5_dec);
  const SpinResult& base = reply.turn[0];
  EXPECT_FALSE(base.rowCnt);
  EXPECT_FALSE(base.miniGame);
  EXPECT_EQ(base.symbolPatternIdx, -1);
  EXPECT_EQ(base.hitlines[0].lineIdx, -1);
  EXPECT_EQ(base.hitlines[0].jackpotType, eJackpotType::Mini);
  EXPECT_TRUE(base.convert.empty());
  const SpinResult& free = reply.turn[1];
  EXPECT_EQ(free.rowCnt, (std::vector{3, 4, 3}));
  EXPECT_EQ(free.convert[0].type, eConvertType::Reel);
  EXPECT_EQ(free.storyInfo->story, 2);
  EXPECT_EQ(reply.exp.oldLevel, 2147483647);
}

// Replies are read leniently, so whole amounts need no point there.
TEST(SlotProtocolTest, WritesABetReplyWithNullsWhereNothingHappened) {
  SlotBetData reply;
  reply.totalPrize = 100;
  reply.lastBalance = 900;
  SpinResult turn;
  turn.stopIdx = {4, 0};
  turn.prize = 100;
  turn.hitlines.push_back({.lineIdx = 0, .linePrize = 100, .hitPos = {1, 1}});
  reply.turn.push_back(turn);
  EXPECT_EQ(WriteBody(reply),
            R"({"error":0,"totalPrize":100,"lastBalance":900,"turn":[{"isStop":false,"stopIdx":[4,0],)"
            R"("rowCnt":null,"isFiveOfKind":false,"winType":0,"prize":100,"reelIdx":0,"featureCount":0,)"
            R"("stackCnt":0,"miniGame":null,"symbolPatternIdx":-1,"multiplier":0,"hitlines":[{"lineIdx":0,)"
            R"("jackpotType":0,"linePrize":100,"hitPos":[1,1]}],"convert":[],"storyInfo":null}],)"
            R"("exp":{"addExp":0,"oldExp":0,"newExp":0,"oldLevel":2147483647,"newLevel":0,"rewardSilver":0,)"
            R"("rewardGold":0,"isUpdate":false},"agentMsg":""})");
}

TEST(SlotProtocolTest, ReadsInitData) {
  const auto init = ReadBody<SlotInitData>(R"({"error":0,"lastBalance":5000,"width":3,"height":3,
      "betList":[1,2,5],"unitTotalbet":20,"payTable":[{"sym":"N_01","value":[0,0,5]}],
      "reelList":[{"reelIdx":0,"reel":[["N_01","W_01"]],"payType":1,"payLines":[[2,2,2]]}],
      "miniGame":[{"idx":0,"gameIdx":[10,10],"count":[5,8]}],"wildSymbolPattern":[[["X","W_01"]]]})");
  EXPECT_EQ(init.reelList[0].payType, ePayType::Allways);
  EXPECT_FALSE(init.reelList[0].exReel);
  EXPECT_EQ(init.payTable[0].value[2], 5);
  EXPECT_EQ((*init.miniGame)[0].count[1], 8);
  EXPECT_EQ((*init.wildSymbolPattern)[0][0][1], "W_01");
}

TEST(SlotProtocolTest, MergesConversionsOfOneKindAndSymbol) {
  SpinResult turn;
  turn.AddConvert(ConvertInfo("W_01", {1, 0, 0}, eConvertType::Normal));
  turn.AddConvert(ConvertInfo("W_01", 3, {2, 1 << 2}, eConvertType::Normal));
  turn.AddConvert(ConvertInfo("W_01", {0, 2, 0}, eConvertType::Reel));
  ConvertInfo later("W_01", {0, 0, 1}, eConvertType::Normal);
  later.seq = 1;
  turn.AddConvert(std::vector{later, ConvertInfo("H_01", {2, 0, 0, 8}, eConvertType::Normal)});
  ASSERT_EQ(turn.convert.size(), 4u);
  EXPECT_EQ(turn.convert[0].convertPos, (std::vector{1, 0, 4}));
  EXPECT_EQ(turn.convert[1].type, eConvertType::Reel);
  EXPECT_EQ(turn.convert[2].seq, 1);
  // Equal by symbol and cells alone.
  EXPECT_EQ(ConvertInfo("W_01", {0, 2, 0}, eConvertType::Reel), ConvertInfo("W_01", {0, 2, 0}, eConvertType::Cell));

  SlotExp exp{.addExp = 4, .oldExp = 9, .newExp = 12, .newLevel = 3};
  exp.Clear();
  EXPECT_EQ(std::tie(exp.addExp, exp.oldExp, exp.newExp, exp.oldLevel, exp.isUpdate),
            std::tuple(4, 9, 0, 2147483647, true));
}

}  // namespace
}  // namespace quellin
