/*
 * Sends literal JSON to the slot server's HTTP routes and checks each reply against the ledger
 * behind it. Requests go out through one signed helper, and refusals come back with status 200 and
 * an error number in the body. Balances are also read straight from the ledger, so a reply that
 * disagrees with the stored money fails. Calls within a test build on each other: stakes, tickets,
 * bay money and draw scores left by one step are what the next step measures.
 */
#include <fmt/format.h>

#include "core/config.h"
#include "data/csv/coin_script.h"
#include "engine/base/strings.h"
#include "net/http/routes/slot_lobby.h"
#include "practice/slots/slot_tables.h"
#include "slots/rules/slot_routes.h"
#include "tests/support/practice_test.h"

namespace quellin::practice {
namespace {

// Speaks to the slot server in literal text, over its own port.
class SlotServerTest : public PracticeTest {
 protected:
  // Issues a new login token for the given account on each call, so one test can act as several
  // players. The status check does not stop the test; the body is returned either way for the
  // caller to examine.
  std::string Post(const std::string& route, const std::string& body, const Account& account) {
    const std::string token = Servers().tokens.Issue(TokenKind::Login, account);
    const HttpReply reply = SignedPost(Config::SLOT_WEB_SERVER_SILVER_URL() + route, body, token);
    EXPECT_EQ(reply.status, 200) << route << " " << body;
    return reply.body;
  }
  std::string Post(const std::string& route, const std::string& body) { return Post(route, body, m_player); }

  // Kind 6 and a line bet of 1 are fixed here. The doubled braces are fmt escapes for the single
  // braces of the JSON.
  SlotBetData Bet(int slot, int level, int type = 0, int bay = 0) {
    return ReadBody<SlotBetData>(
        Post("game/bet", fmt::format(R"({{"slotIdx":{},"kind":6,"betLevel":{},"lineBet":1,"isCheat":0,"type":{},)"
                                     R"("slotBayNumber":{}}})",
                                     slot, level, type, bay)));
  }

  // Bypasses the HTTP routes, which makes it an independent check on the balances that replies
  // report.
  Decimal Points(const Account& account) { return Servers().ledger.Balance(account.id, Houses::kSlotPoint); }

  const Account m_player = SeededAccount();
};

TEST_F(SlotServerTest, OpensAMachineWithTheBalanceOfItsWallet) {
  const auto init = ReadBody<SlotInitData>(Post("game/init", R"({"slotIdx":2,"slotBayNumber":0})"));
  ASSERT_EQ(init.error, 0);
  EXPECT_EQ(init.lastBalance, Points(m_player));
  EXPECT_EQ(std::tie(init.width, init.height), std::tuple(5, 3));
  EXPECT_EQ(init.reelList.size(), 3u);
  EXPECT_EQ(init.betList.size(), 8u);
  // The whole body is compared, so a refused machine must return the error and no other field.
  EXPECT_EQ(Post("game/init", R"({"slotIdx":99,"slotBayNumber":0})"), R"({"error":7})");
  // Listed, but an instant game, with no reels.
  EXPECT_EQ(Post("game/init", R"({"slotIdx":201,"slotBayNumber":0})"), R"({"error":7})");
  const auto featured = ReadBody<SlotListInfoResponse>(Post("game/featuredSlotList", "{}")).featuredSlotList;
  ASSERT_EQ(featured.size(), 3u);
  EXPECT_EQ(featured[0].state, 0);
  EXPECT_EQ(featured[0].jackpotMoney.size(), 4u);
  EXPECT_EQ(featured[1].state, 1);
}

TEST_F(SlotServerTest, BooksEveryStakeAndPrizeInTheLedger) {
  Post("game/init", R"({"slotIdx":3,"slotBayNumber":0})");
  // A bet at level 1 on this machine costs 40, so the 150 bets below stake 6000 in total.
  const Decimal stake = 2 * 20;
  Decimal won;
  bool sawNull = false;
  for (int bet = 0; bet < 150; ++bet) {
    const Decimal before = Points(m_player);
    const std::string text =
        Post("game/bet", R"({"slotIdx":3,"kind":6,"betLevel":1,"lineBet":1,"isCheat":0,"type":0,"slotBayNumber":0})");
    // Searched for in the raw text because the literal null on the wire is what counts. One such
    // reply among the 150 is enough.
    sawNull |= Contains(text, R"("miniGame":null)");
    const auto reply = ReadBody<SlotBetData>(text);
    ASSERT_EQ(reply.error, 0);
    // The reported balance is taken after the stake but before the prize. From 1000 with a prize
    // of 15, the reply says 960 while the ledger already holds 975.
    EXPECT_EQ(reply.lastBalance, before - stake);
    EXPECT_EQ(Points(m_player), reply.lastBalance + reply.totalPrize);
    Decimal turns;
    for (const SpinResult& turn : reply.turn) turns += turn.prize;
    EXPECT_EQ(turns, reply.totalPrize);
    // A plain cascade ends with a step that pays nothing.
    EXPECT_TRUE(reply.turn.back().hitlines.empty());
    won += reply.totalPrize;
  }
  EXPECT_TRUE(sawNull);
  const auto totals = ReadBody<SlotWinLoseAllResponse>(Post("game/winLoseAll", "{}"));
  // Winnings come first, stakes second. The totals match only if no other bet of this player is
  // counted, so a further bet in this test must be added to both sums.
  EXPECT_EQ(totals.slotWinLose, (std::vector<Decimal>{won, stake * 150}));
  const auto balance = ReadBody<ResponseSlotUpdateBalance>(Post("game/balance", "{}"));
  EXPECT_EQ(balance.balance, Points(m_player));
}

// A refusal must leave the ledger untouched, return no turns and still carry the current balance,
// even when the machine is unknown.
TEST_F(SlotServerTest, RefusesABetWithTheBalanceToShow) {
  struct Case {
    Account player;
    std::string body;
    int error;
  };
  const Account poor = SeededAccount(2);
  // In order: a bet level out of range, a kind other than 6, a stake the second account cannot
  // cover, and a machine that does not exist.
  const Case cases[] = {
      {m_player, R"({"slotIdx":2,"kind":6,"betLevel":99,"lineBet":1,"type":0,"slotBayNumber":0})", 101},
      {m_player, R"({"slotIdx":2,"kind":1,"betLevel":0,"lineBet":1,"type":0,"slotBayNumber":0})", 101},
      {poor, R"({"slotIdx":2,"kind":6,"betLevel":7,"lineBet":1,"type":0,"slotBayNumber":0})", 150},
      {m_player, R"({"slotIdx":99,"kind":6,"betLevel":0,"lineBet":1,"type":0,"slotBayNumber":0})", 7},
  };
  for (const Case& c : cases) {
    const Decimal before = Points(c.player);
    const auto reply = ReadBody<SlotBetData>(Post("game/bet", c.body, c.player));
    EXPECT_EQ(reply.error, c.error) << c.body;
    EXPECT_EQ(reply.lastBalance, before) << c.body;
    EXPECT_TRUE(reply.turn.empty());
    EXPECT_EQ(Points(c.player), before);
  }
}

TEST_F(SlotServerTest, PlaysTicketsForNothingAndBonusTicketsIntoTheirFeature) {
  const auto tickets = ReadBody<SlotEventListResponse>(Post("game/eventList", "{}"));
  ASSERT_FALSE(tickets.slotEventList.empty());
  EXPECT_EQ(tickets.slotEventList[0].slotIdx, 2);
  ASSERT_EQ(tickets.slotEventList[0].items.size(), 7u);
  EXPECT_EQ(tickets.slotEventList[0].items[0].count, 3);

  const Decimal before = Points(m_player);
  // The ticket replaces the stake, so the reported balance equals the one before the bet even at
  // level 5, and only the prize moves the ledger.
  const SlotBetData free = Bet(2, 5, static_cast<int>(eFreeEvent::LF));
  ASSERT_EQ(free.error, 0);
  EXPECT_EQ(free.lastBalance, before);
  EXPECT_EQ(Points(m_player), before + free.totalPrize);

  const SlotBetData bonus = Bet(2, 0, static_cast<int>(eFreeEvent::LB));
  ASSERT_EQ(bonus.error, 0);
  EXPECT_GE(bonus.turn.size(), 2u);
  EXPECT_TRUE(bonus.turn[0].miniGame);
  // The reels never spin for the turn that opens the feature, so it wins nothing that the player would not see.
  EXPECT_EQ(bonus.turn[0].prize, 0);
  EXPECT_GE(bonus.turn[1].reelIdx, 10) << "the second turn opens the free spins";
  // The first bonus bet used up the only ticket of its type.
  EXPECT_EQ(Bet(2, 0, static_cast<int>(eFreeEvent::LB)).error, SlotBetData::ERROR_NO_TICKET);
  const auto left = ReadBody<SlotEventListResponse>(Post("game/eventList", "{}"));
  // Down from 3 by the one free bet; neither the bonus bet nor the refused one touches this count.
  EXPECT_EQ(left.slotEventList[0].items[0].count, 2);
}

TEST_F(SlotServerTest, PlaysABayWithItsOwnMoney) {
  const Decimal wallet = Points(m_player);
  const auto entered =
      ReadBody<SlotDivisionData>(Post("game/enterMultiBaySlot", R"({"kind":6,"slotBayNumber":1,"value":500.0})"));
  EXPECT_EQ(std::tie(entered.valueWallet, entered.valueSlotBay), std::tuple(wallet - 500, Decimal(500)));
  const auto init = ReadBody<SlotInitData>(Post("game/init", R"({"slotIdx":15,"slotBayNumber":1})"));
  EXPECT_EQ(init.lastBalance, 500);
  const SlotBetData bet = Bet(15, 0, 0, 1);
  // 500 less the stake of 20, again before any prize.
  EXPECT_EQ(bet.lastBalance, 480);
  // The wallet must not move even if the spin wins, because the prize goes to the bay.
  EXPECT_EQ(Points(m_player), wallet - 500);
  const auto left = ReadBody<SlotDivisionData>(Post("game/allExitMultiBaySlot", R"({"kind":6})"));
  // Leaving returns what the bay holds: wallet - 500 + 480 + prize, which is wallet - 20 + prize.
  EXPECT_EQ(left.valueWallet, wallet - 20 + bet.totalPrize);
  EXPECT_EQ(Servers().ledger.Balance(m_player.id, BayCoin(1)), 0);
  EXPECT_EQ(Post("game/enterMultiBaySlot", R"({"kind":6,"slotBayNumber":5,"value":1.0})"), R"({"error":101})");
}

TEST_F(SlotServerTest, ExchangesAndGivesSlotPoints) {
  const auto list = ReadBody<SlotCoinExchangeListData>(Post("game/coinExchangeSpecificationList", "{}"));
  ASSERT_FALSE(list.list.empty());
  const SlotCoinExchangeListItem offer = list.list[0];
  ASSERT_EQ(offer.houseSeq, Houses::kDefault);
  const int sub = Houses::kEditionPoint;
  const int subHeld = Servers().ledger.Balance(m_player.id, sub).ToInt();
  const Decimal coins = Servers().ledger.Balance(m_player.id, offer.houseSeq), points = Points(m_player);
  // The amount is passed as text so that its decimal point and sign reach the server exactly as
  // written.
  const auto exchange = [&](int from, int to, std::string_view coin) {
    return Post("game/exchangeCoin", fmt::format(R"({{"fromId":{},"toId":{},"coin":{}}})", from, to, coin));
  };
  // The balances above were read before these five refusals and are compared after the valid
  // exchange, so a refusal that moved money would show up there.
  EXPECT_EQ(exchange(offer.houseSeq, 6, "2.5"), R"({"error":1})");
  EXPECT_EQ(exchange(offer.houseSeq, 6, "-1.0"), R"({"error":5})");
  EXPECT_EQ(exchange(6, offer.houseSeq, "1000.0"), R"({"error":1})");
  EXPECT_EQ(exchange(7, 6, "1.0"), R"({"error":3})");
  EXPECT_EQ(exchange(offer.houseSeq, 6, "100000.0"), R"({"error":4})");

  // The sub coin pays first.
  const int given = subHeld + 2;
  // With 3 sub coins held, 5 are exchanged: 3 come from the sub coin, which ends at 0, and 2 from
  // the main coin. The points gained are 5 times the offer's rate.
  const auto exchanged = ReadBody<SlotCoinExchangeData>(exchange(offer.houseSeq, 6, fmt::format("{}.0", given)));
  EXPECT_EQ(exchanged.coin, given * offer.exChangeCoin);
  EXPECT_EQ(Points(m_player), points + given * offer.exChangeCoin);
  EXPECT_EQ(Servers().ledger.Balance(m_player.id, sub), 0);
  EXPECT_EQ(Servers().ledger.Balance(m_player.id, offer.houseSeq), coins - 2);

  const Account friendly = SeededAccount(1);
  const Decimal theirs = Points(friendly);
  Post("game/present", fmt::format(R"({{"nickname":"{}","pointKind":6,"coin":25.0}})", friendly.nickname));
  EXPECT_EQ(Points(friendly), theirs + 25);
  EXPECT_EQ(Post("game/present", R"({"nickname":"nobody at all","pointKind":6,"coin":25.0})"), R"({"error":1})");
}

TEST_F(SlotServerTest, RanksStakesInTheTimedDraw) {
  Bet(15, 3);
  const auto info = ReadBody<SlotMinutesJackpotData>(Post("game/tenMinutesJackpotGameInfo", "{}"));
  ASSERT_EQ(info.userCount, 1);
  // The score is fixed whatever the reels show, so a prize does not count towards it.
  EXPECT_EQ(info.top3[0].score, 100);
  EXPECT_EQ(info.aroundMe.size(), 1u);
  EXPECT_EQ(info.payouts.size(), 3u);
  // Both times come from the server's reply, so the wait does not depend on when the draw began.
  // With 60 seconds left it runs 61, just past the end.
  RunFor(static_cast<float>((info.time - info.now).TotalSeconds() + 1));
  // The result stands under a new number, by which a machine that has followed the draw knows to claim it.
  const auto result = ReadBody<SlotMinutesJackpotData>(Post("game/tenMinutesJackpotGameInfo", "{}"));
  EXPECT_EQ(result.status, MinutesJackpotState::RESULT);
  EXPECT_NE(result.gameIdx, info.gameIdx);
  // Read after the spin has settled, so that only the reward can change it.
  const Decimal before = Points(m_player);
  const auto reward = ReadBody<SlotMinutesJackpotRewardData>(Post("game/tenMinutesJackpotResult", "{}"));
  EXPECT_EQ(reward.ranking, 1);
  EXPECT_EQ(Points(m_player), before + reward.rewardMoney);
  // A second claim must pay nothing, so the balance stays where the first claim left it.
  Post("game/tenMinutesJackpotResult", "{}");
  EXPECT_EQ(Points(m_player), before + reward.rewardMoney);
}

}  // namespace
}  // namespace quellin::practice
