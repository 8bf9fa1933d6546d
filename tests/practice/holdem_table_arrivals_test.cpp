#include <gmock/gmock.h>

#include "tests/practice/holdem_table_test.h"

namespace quellin::practice {
namespace {

using testing::ElementsAre;

// One who sits down after the flop is told the board that is out, and that the others hold cards, though not which;
// the newcomer's own seat is not in the hand.
TEST_F(HoldemTableTest, ANewcomerToARunningHandIsToldTheBoardAndNobodysCards) {
  TableClient& first = Sit(0);
  TableClient& second = Sit(1);
  for (TableClient* client : {&first, &second}) {
    client->play = [](const HOLDEM_BETTING& turn) {
      return Bet(turn.nowBetting.Total > 0 ? BETSTATE::CALL : BETSTATE::CHECK);
    };
  }
  // The flop then waits the longest for the first to have shown it.
  first.holdsAtBoard = 3;
  ASSERT_TRUE(RunUntil([&] { return m_table->Hand() && m_table->Hand()->Board().size() == 3; }, 120s));
  const std::vector<uint8_t> flop = m_table->Hand()->Board();
  TableClient& late = Sit(2);
  RunFor(0.1s);
  EXPECT_THAT(late.Keys(), ElementsAre("ADD", "AESKEY", "INFO", "HOLDEM_CARDINIT"));
  EXPECT_FALSE(late.Take<ADD>("ADD").Replay);
  const auto init = late.Take<HOLDEM_CARDINIT>("HOLDEM_CARDINIT");
  EXPECT_EQ(init.dealerCard.list, flop);
  ASSERT_EQ(init.cardList.size(), 9u);
  for (const TableClient* seated : {&first, &second}) {
    ASSERT_TRUE(init.cardList[seated->seat].has_value());
    EXPECT_EQ(init.cardList[seated->seat]->CardOpenType, CARD::CardOpenType::GET_CARD);
    EXPECT_EQ(init.cardList[seated->seat]->Card1, 0) << "nobody else's cards";
  }
  EXPECT_FALSE(init.cardList[late.seat].has_value()) << "dealt in from the next hand";
}

// One who comes in while a hand's result is being shown is told that it is the result, not the last street: the
// showdown is over, and a client that comes back or watches plays none of it again.
TEST_F(HoldemTableTest, OneWhoComesInDuringTheResultIsToldItIsTheResult) {
  m_table->StackDeck("AhAdKhKd2c7s9cTd3s");
  TableClient& first = Sit(0);
  TableClient& second = Sit(1);
  for (TableClient* client : {&first, &second}) {
    client->play = [](const HOLDEM_BETTING& turn) {
      return Bet(turn.nowBetting.Total > 0 ? BETSTATE::MAX : BETSTATE::CHECK);
    };
  }
  first.holdsAtBoard = 5;  // and then shows neither the hands nor the result
  ASSERT_TRUE(UntilResults(second, 1));
  TableClient& late = Sit(2);
  RunFor(0.1s);
  ASSERT_TRUE(m_table->Hand()) << "still in the result";
  EXPECT_THAT(late.Keys(), ElementsAre("ADD", "AESKEY", "INFO", "HOLDEM_CARDINIT"));
  const auto info = late.Take<INFO>("INFO");
  EXPECT_EQ(info.state, INFO::STATE::RESULT);
  EXPECT_TRUE(info.IsSendShowdown) << "as it was";
}

TEST_F(HoldemTableTest, AnObserverSeesTheHandButNoHoleCards) {
  m_table->StackDeck("AhAd");
  TableClient& player = Sit(0);
  Sit(1);
  for (TableClient& client : m_clients) client.play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::CALL); };
  TableClient& observer = m_clients.emplace_back(Servers().UrlOf(Port::Relay));
  observer.Send(RELAYADDCMD{.Channel = m_room});
  RunFor(0.2s);
  EXPECT_TRUE(observer.Take<RELAYADD>("RELAYADD").OK);
  ASSERT_TRUE(UntilResults(observer, 1));
  EXPECT_EQ(player.results, 1);
  for (const auto& [key, data] : observer.heard) {
    if (key != "CARD") continue;
    const auto cards = FromJson<CARD>(data);
    EXPECT_TRUE(cards.slist.empty());
    if (cards.index != -1) EXPECT_EQ(cards.index, -2);
  }
  observer.Send(RELAYREMOVECMD{});
  RunFor(0.2s);
  EXPECT_EQ(observer.Keys().back(), "RELAYREMOVE");

  TableClient& idle = m_clients.emplace_back(Servers().UrlOf(Port::Relay));
  idle.Send(RELAYREMOVECMD{});
  RunFor(0.2s);
  ASSERT_FALSE(idle.Keys().empty());
  EXPECT_EQ(idle.Keys().back(), "RELAYREMOVE") << "one that watches nothing has nothing to stop";
}

// One who comes in the middle of a round is told what each seat's last action put in, besides the round's total; on a
// new street nobody has put anything in yet.
TEST_F(HoldemTableTest, TheTableStateTellsWhatEachSeatLastPutInThisRound) {
  TableClient& button = Sit(0);
  TableClient& blind = Sit(1);
  // Heads-up the button posts the small blind and calls; the big blind raises to 6, and waits after the flop.
  button.play = [](const HOLDEM_BETTING& last) {
    return last.betState == BETSTATE::DOUBLE ? std::optional(Bet(BETSTATE::CALL, 1)) : std::nullopt;
  };
  int raises = 0;
  blind.play = [&raises](const HOLDEM_BETTING&) {
    return raises++ == 0 ? std::optional(Bet(BETSTATE::RAISE, 4)) : std::nullopt;
  };
  RunFor(3s);
  const auto watch = [this] {
    TableClient& observer = m_clients.emplace_back(Servers().UrlOf(Port::Relay));
    observer.Send(RELAYADDCMD{.Channel = m_room});
    RunFor(0.2s);
    return observer.Take<INFO>("INFO");
  };
  const INFO preflop = watch();
  ASSERT_TRUE(preflop.userList[0] && preflop.userList[1]);
  EXPECT_EQ(preflop.userList[0]->nowTurnBet.Total, 2);
  EXPECT_EQ(preflop.userList[0]->nowTurnLastBet.Total, 1) << "the call";
  EXPECT_EQ(preflop.userList[1]->nowTurnBet.Total, 6);
  EXPECT_EQ(preflop.userList[1]->nowTurnLastBet.Total, 4) << "the raise";

  button.Send(Bet(BETSTATE::CALL, 4));
  ASSERT_TRUE(RunUntil([this] { return m_table->Hand() && m_table->Hand()->Board().size() == 3; }, 10s));
  RunFor(0.5s);
  const INFO flop = watch();
  for (const int seat : {0, 1}) {
    ASSERT_TRUE(flop.userList[seat]);
    EXPECT_EQ(flop.userList[seat]->nowTurnBet.Total, 0) << "seat " << seat;
    EXPECT_EQ(flop.userList[seat]->nowTurnLastBet.Total, 0) << "seat " << seat << ": the preflop's bet is behind";
  }
}

}  // namespace
}  // namespace quellin::practice
