#include <deque>
#include <map>
#include <set>
#include <tuple>

#include <gmock/gmock.h>

#include "core/config.h"
#include "engine/base/strings.h"
#include "engine/transport/web_socket.h"
#include "net/http/routes/limit.h"
#include "net/http/routes/room.h"
#include "net/socket/packets/tournament.h"
#include "practice/frame/broker.h"
#include "practice/frame/database.h"
#include "practice/holdem/holdem_tables.h"
#include "practice/holdem/table_chips.h"
#include "practice/player/limits.h"
#include "practice/rooms/rooms.h"
#include "practice/tournament/tournaments.h"
#include "tables/holdem/rules/card_set.h"
#include "tests/practice/table_client.h"
#include "tests/support/practice_test.h"

namespace quellin::practice {
namespace {

using testing::ElementsAre;

class HoldemTableTest : public PracticeTest {
 protected:
  HoldemTableTest() {
    Room& room = Servers().Get<Rooms>().Open(GAMETYPE::TEXASHOLDEM, kRule);
    m_room = room.name;
    m_table = Servers().Get<HoldemTables>().TableOf(m_room);
    m_table->SetBotsComeAndGo(false);
    for (size_t index = 0; index < 3; ++index) {
      m_accounts.push_back(SeededAccount(index));
      Servers().ledger.Credit(m_accounts.back().id, kCoin, 1000, "test");
      Servers().Get<Rooms>().SetBuyIn(m_accounts.back().id, {kCoin, 100});
      m_start.push_back(Money(index));
    }
  }

  TableClient& Sit(size_t index) {
    TableClient& client = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
    client.Join(Token(index), m_room);
    EXPECT_TRUE(RunUntil([&] { return client.seat >= 0; }, 5s));
    return client;
  }
  std::string Token(size_t index) { return Servers().tokens.Issue(TokenKind::Login, m_accounts.at(index)); }
  Decimal Money(size_t index) {
    const AccountId account = m_accounts.at(index).id;
    return Servers().ledger.Balance(account, kCoin) + Servers().ledger.Balance(account, kSubCoin);
  }
  // What the player has gained since the start: a buy-in is paid out of the sub coin first.
  Decimal Wallet(size_t index) { return Money(index) - m_start.at(index); }
  void LimitLosses(size_t index, Decimal daily) {
    const std::string body = ToJson(UpdateLossLimitSettingRequest{
        .houseSeq = kCoin, .lossLimitD1 = daily, .lossLimitD7 = daily * 7, .lossLimitD30 = daily * 30});
    const HttpReply reply = SignedPost(Config::WEB_SERVER_URL() + "Player/UpdateLossLimitSetting", body, Token(index));
    ASSERT_EQ(reply.status, 200);
  }
  // The nine-seat rule at 10/20 with an ante of 2; none when the tables lack it.
  static const BetRule2ScriptData* AnteRule() {
    const auto& rules = HoldemRules();
    const auto rule = std::ranges::find_if(rules, [](const auto& row) {
      return row.type == kCoin && row.people == 9 && row.big_blind == 20 && row.ante == 2;
    });
    return rule == rules.end() ? nullptr : &*rule;
  }
  bool UntilResults(TableClient& client, int results, Seconds limit = 120s) {
    return RunUntil([&] { return client.results >= results; }, limit);
  }

  std::string m_room;
  HoldemTable* m_table = nullptr;
  std::vector<Account> m_accounts;
  std::vector<Decimal> m_start;
  std::deque<TableClient> m_clients;
};

TEST_F(HoldemTableTest, AJoinTellsTheOwnSeatFirstThenTheKeyAndTheTable) {
  TableClient& first = Sit(0);
  RunFor(0.1s);
  EXPECT_THAT(first.Keys(), ElementsAre("ADD", "AESKEY", "INFO"));
  const auto add = first.Take<ADD>("ADD");
  EXPECT_EQ(add.Error, ADD_ERROR::NONE);
  EXPECT_EQ(add.userInfo->uid, m_accounts[0].UserId());
  EXPECT_EQ(add.Coin.Total, 100);
  const auto info = first.Take<INFO>("INFO");
  ASSERT_EQ(info.userList.size(), 9u);
  EXPECT_TRUE(info.userList[add.index]->userInfo->emotion.has_value());
  EXPECT_EQ(Wallet(0), -100);

  TableClient& second = Sit(1);
  RunFor(0.1s);
  EXPECT_THAT(second.Keys(), ElementsAre("ADD", "AESKEY", "INFO"));
  EXPECT_EQ(first.Take<ADD>("ADD").index, second.seat);
}

TEST_F(HoldemTableTest, AHandGoesInTheClientsOrderAndPaysTheBetterHand) {
  // Seat 0 has the button and the small blind heads-up; seat 0 gets aces, seat 1 kings; the board helps neither.
  m_table->StackDeck("AhAdKhKd2c7s9cTd3s");
  TableClient& button = Sit(0);
  TableClient& blind = Sit(1);
  button.acknowledges = blind.acknowledges = false;
  RunFor(0.5s);
  button.heard.clear();
  blind.heard.clear();
  RunFor(3s);
  EXPECT_THAT(button.Keys(), ElementsAre("INFO", "HOLDEM_INFO", "HOLDEM_BETTING", "HOLDEM_BETTING", "CARD"));
  const auto ready = button.Take<INFO>("INFO");
  EXPECT_EQ(ready.state, INFO::STATE::READY);
  EXPECT_EQ(ready.userList[1]->state, User::STATE::GAME);
  EXPECT_EQ(button.Take<HOLDEM_INFO>("HOLDEM_INFO").state, INFO::STATE::PREFLOP);
  EXPECT_EQ(button.Take<HOLDEM_BETTING>("HOLDEM_BETTING").betState, BETSTATE::ONE);
  const auto bigBlind = button.Take<HOLDEM_BETTING>("HOLDEM_BETTING");
  EXPECT_EQ(bigBlind.betState, BETSTATE::DOUBLE);
  EXPECT_EQ(bigBlind.nextIndex, 0);
  const auto own = button.Take<CARD>("CARD");
  EXPECT_EQ(own.index, 0);
  EXPECT_TRUE(own.list.empty());
  EXPECT_THAT(button.Open(own), ElementsAre(CARD::ConvertCard("HA"), CARD::ConvertCard("DA")));
  EXPECT_THAT(blind.Open(blind.Take<CARD>("CARD")), ElementsAre(CARD::ConvertCard("HK"), CARD::ConvertCard("DK")));

  // An action comes into play once every client has shown the deal.
  button.Send(NEXTCMD{.turn = 10000});
  button.Send(Bet(BETSTATE::CALL, 1));
  RunFor(0.5s);
  EXPECT_TRUE(button.heard.empty());
  blind.Send(NEXTCMD{.turn = 10000});
  RunFor(0.1s);
  const auto call = button.Take<HOLDEM_BETTING>("HOLDEM_BETTING");
  EXPECT_EQ(call.betState, BETSTATE::CALL);
  EXPECT_EQ(call.coin.Total, 1);
  EXPECT_EQ(call.nextIndex, 1);
  EXPECT_EQ(call.bettingType, 0);
  EXPECT_EQ(call.CardOpenType, CARD::CardOpenType::GET_CARD) << "a call in the hand neither shows nor mucks the cards";
  blind.Send(Bet(BETSTATE::CHECK));
  RunFor(0.1s);
  const auto closing = button.Take<HOLDEM_BETTING>("HOLDEM_BETTING");
  EXPECT_EQ(closing.bettingType, 1);
  EXPECT_EQ(closing.nextIndex, 1) << "after the flop the big blind acts first heads-up";
  EXPECT_EQ(button.Take<HOLDEM_INFO>("HOLDEM_INFO").state, INFO::STATE::FLOP);
  const auto flop = button.Take<CARD>("CARD");
  EXPECT_EQ(flop.index, -1);
  EXPECT_EQ(flop.list.size(), 3u);

  button.acknowledges = blind.acknowledges = true;
  for (TableClient* client : {&button, &blind}) {
    client->play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::CHECK); };
    client->Send(ANITURNCMD{.aniTurn = 3});
  }
  blind.Send(Bet(BETSTATE::CHECK));
  ASSERT_TRUE(UntilResults(button, 1));
  const RESULT& result = *button.lastResult;
  EXPECT_FALSE(result.isShowDown);
  ASSERT_EQ(result.list.size(), 2u);
  EXPECT_EQ(result.list[1].index, 0) << "from the first after the button";
  EXPECT_EQ(result.list[1].coin, 4);
  EXPECT_EQ(result.list[0].coin, 0);
  EXPECT_EQ(CardSet::CategoryOf(result.list[1].cardResult), HandCategory::OnePair);
  EXPECT_EQ(result.list[1].cardSetList.size(), 5u);
  EXPECT_EQ(result.cardList.size(), 2u);
  ASSERT_EQ(result.coinList.size(), 9u);
  EXPECT_EQ(result.coinList[0], 102);
  EXPECT_EQ(result.coinList[1], 98);

  button.play = blind.play = nullptr;
  button.Send(REMOVECMD{.Channel = m_room});
  RunFor(0.5s);
  EXPECT_EQ(blind.Take<REMOVE>("REMOVE").index, 0);
  EXPECT_EQ(Wallet(0), 2);
}

TEST_F(HoldemTableTest, ARaiseBelowTheMinimumIsRefusedAndOneAtItGoesThrough) {
  TableClient& button = Sit(0);
  TableClient& blind = Sit(1);
  ASSERT_TRUE(RunUntil([&] { return !button.heard.empty() && m_table->Hand() && m_table->Hand()->ToAct(); }));
  RunFor(0.5s);
  button.heard.clear();
  button.Send(Bet(BETSTATE::RAISE, 2));  // to 3, where 4 is the least
  RunFor(0.2s);
  EXPECT_TRUE(button.heard.empty());
  button.Send(Bet(BETSTATE::RAISE, 3));
  RunFor(0.2s);
  const auto raise = button.Take<HOLDEM_BETTING>("HOLDEM_BETTING");
  EXPECT_EQ(raise.betState, BETSTATE::RAISE);
  EXPECT_EQ(raise.nowBetting.Total, 4);
  EXPECT_EQ(raise.userCoin.Total, 96);
  blind.Send(Bet(BETSTATE::MAX));
  RunFor(0.2s);
  const auto allIn = button.Take<HOLDEM_BETTING>("HOLDEM_BETTING");
  EXPECT_EQ(allIn.betState, BETSTATE::MAX);
  EXPECT_EQ(allIn.userBetState, BETSTATE::ALLIN);
  EXPECT_EQ(allIn.nowBetting.Total, 100);
}

// Seat 0 has the least, seats 1 and 2 tie for the side pot with the same straight; seat 0's set wins the main pot.
TEST_F(HoldemTableTest, AllInsRunOutAfterTheShowdownWithASidePotAndASplit) {
  Servers().Get<Rooms>().SetBuyIn(m_accounts[0].id, {kCoin, 50});
  m_table->StackDeck("9s9hTdJcTcJd9d8c7h9c2s");
  std::vector<TableClient*> clients = {&Sit(0), &Sit(1), &Sit(2)};
  for (TableClient* client : clients) {
    client->play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::MAX); };
  }
  ASSERT_TRUE(UntilResults(*clients[0], 1));
  const auto keys = clients[0]->Keys();
  const auto showdown = std::ranges::find(keys, "SHOWDOWNRESULT");
  ASSERT_NE(showdown, keys.end());
  EXPECT_EQ(std::count(showdown, keys.end(), "CARD"), 3) << "the flop, the turn and the river after the hands";
  const RESULT& result = *clients[0]->lastResult;
  EXPECT_TRUE(result.isShowDown);
  EXPECT_EQ(result.coinList[0], 150);
  EXPECT_EQ(result.coinList[1], 50);
  EXPECT_EQ(result.coinList[2], 50);
  Decimal paid;
  for (const WINER& entry : result.list) paid += entry.coin;
  EXPECT_EQ(paid, 250);
}

// An all-in that the only caller's stack matches in part: from the call that ends the betting on, the pot that the
// table tells holds what can be won, and the rest comes back with the result.
TEST_F(HoldemTableTest, TheAllInsUncalledPartIsLeftOutOfThePotThatTheTableTells) {
  Servers().Get<Rooms>().SetBuyIn(m_accounts[1].id, {kCoin, 50});
  m_table->StackDeck("2c3dAhAs7c8d9hJsQs");
  std::vector<TableClient*> clients = {&Sit(0), &Sit(1)};
  for (TableClient* client : clients) {
    client->play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::MAX); };
  }
  ASSERT_TRUE(UntilResults(*clients[0], 1));
  std::vector<Decimal> closing, streets;
  for (const auto& [key, data] : clients[0]->heard) {
    if (key == "HOLDEM_BETTING" && FromJson<HOLDEM_BETTING>(data).bettingType == 1) {
      closing.push_back(FromJson<HOLDEM_BETTING>(data).stake.Total);
    }
    if (key == "HOLDEM_INFO") streets.push_back(FromJson<HOLDEM_INFO>(data).stake.Total);
  }
  EXPECT_THAT(closing, ElementsAre(100));
  EXPECT_THAT(streets, ElementsAre(3, 100, 100, 100)) << "the blinds, then the flop, the turn and the river";
  const RESULT& result = *clients[0]->lastResult;
  EXPECT_EQ(result.coinList[clients[0]->seat], 50);
  EXPECT_EQ(result.coinList[clients[1]->seat], 100);
}

// "Top up automatically" at the buy-in: a player who loses every chip is bought in again, between the hands, where the
// buy-in asked for it and the wallet and the loss limit allow. Otherwise the player goes, told that the chips ran out.
// Leaving later, the chips go back into the sub coin first, up to its part of the stack. A friends' table tops up out
// of the coin alone, as it is bought into.
struct TopUpCase {
  std::string name;
  bool refill = true;
  bool isPrivate = false;        // a friends' table
  int coin = kCoin;              // that the top-up was asked for in
  Decimal held = 900;            // of the coin, once the first buy-in of 100 is paid
  Decimal subCoin;               // which pays first
  Decimal subCoinAtBuyIn;        // of the first buy-in, which the sub coin pays first too
  Decimal lossLimit;             // none when 0
  Decimal left;                  // of the player's 100 after the hand: the others sit down with the rest
  std::optional<Decimal> stack;  // after the hand; none once the player has gone

  friend void PrintTo(const TopUpCase& test, std::ostream* out) { *out << test.name; }
};

class HoldemTopUpTest : public HoldemTableTest, public testing::WithParamInterface<TopUpCase> {};

TEST_P(HoldemTopUpTest, ABustedPlayerIsBoughtInAgainOnlyWhereTheBuyInAskedForItAndTheWalletAllows) {
  const TopUpCase& test = GetParam();
  const AccountId account = m_accounts[0].id;
  Ledger& ledger = Servers().ledger;
  ASSERT_TRUE(ledger.Debit(account, kSubCoin, ledger.Balance(account, kSubCoin), "test"));
  ASSERT_TRUE(
      ledger.Debit(account, kCoin, ledger.Balance(account, kCoin) - 100 + test.subCoinAtBuyIn - test.held, "test"));
  ledger.Credit(account, kSubCoin, test.subCoinAtBuyIn, "test");
  if (test.lossLimit > 0) LimitLosses(0, test.lossLimit);
  if (test.isPrivate) {
    m_room = Servers().Get<Rooms>().Open(GAMETYPE::TEXASHOLDEM, kRule, 0, true).name;
    m_table = Servers().Get<HoldemTables>().TableOf(m_room);
  }
  for (const size_t other : {1, 2}) Servers().Get<Rooms>().SetBuyIn(m_accounts[other].id, {kCoin, 100 - test.left});
  m_table->StackDeck("2c7dAhAs3c8dKsQc9h4s5h");  // the second player's aces take every chip they cover
  std::vector<TableClient*> clients = {&Sit(0), &Sit(1), &Sit(2)};
  // Asked for once seated, as the bar's buy-in box at the table does.
  Servers().Get<Rooms>().SetBuyIn(account, {test.coin, 100, test.refill});
  ledger.Credit(account, kSubCoin, test.subCoin, "test");
  for (TableClient* client : clients) {
    client->play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::MAX); };
  }
  const int seat = clients[0]->seat, busted = clients[2]->seat;
  ASSERT_TRUE(UntilResults(*clients[1], 1));
  ASSERT_EQ(clients[1]->lastResult->coinList[seat], test.left);
  RunFor(0.5s);
  ASSERT_EQ(m_table->HandsPlayed(), 1) << "still between the hands";
  EXPECT_EQ(m_table->Stacks()[seat], test.stack);
  const Decimal paid = test.stack ? *test.stack - test.left : Decimal();
  const Decimal paidBySubCoin = test.isPrivate ? Decimal() : std::min(test.subCoin, paid);
  EXPECT_EQ(ledger.Balance(account, kSubCoin), test.subCoin - paidBySubCoin);
  EXPECT_EQ(Money(0), test.held + test.subCoin - paid + (test.stack ? Decimal() : test.left))
      << "exactly the top-up is paid";
  EXPECT_FALSE(m_table->Stacks()[busted]) << "no top-up asked for";
  // Whoever goes for want of chips is said to have run out, before going, so that their client can tell them. A player
  // who has reached the loss limit goes as before.
  const auto isToldOut = [&](int at) {
    for (const auto& [key, data] : clients[1]->heard) {
      if (key == "REMOVE" && FromJson<REMOVE>(data).index == at) return false;
      if (key == "EMPTY" && FromJson<EMPTY>(data).index == at) return FromJson<EMPTY>(data).IsEmpty;
    }
    return false;
  };
  EXPECT_TRUE(isToldOut(busted));
  EXPECT_EQ(isToldOut(seat), !test.stack && test.lossLimit == 0);
  if (!test.stack) return;

  const Room& room = *Servers().Get<Rooms>().Find(m_room);
  ASSERT_TRUE(room.seats[seat]);
  EXPECT_EQ(room.seats[seat]->chips, *test.stack) << "the lists show the new stack";
  // Killed servers would pay back the new stack, and as much of it into the sub coin as a cash-out would.
  const Decimal subCoinPart = std::min(test.subCoinAtBuyIn, test.left) + paidBySubCoin;
  const auto kept =
      Servers().database.Run("SELECT chips, from_sub_coin FROM holdem_chips WHERE account = ?", {account});
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0][0].Amount(), *test.stack);
  EXPECT_EQ(kept[0][1].Amount(), subCoinPart);
  // The others see it at once, in a table state between the hands, as the player's own client does.
  clients[1]->Take<RESULT>("RESULT");
  const auto state = clients[1]->Take<INFO>("INFO");
  EXPECT_EQ(state.state, INFO::STATE::READY);
  ASSERT_TRUE(state.userList[seat]);
  EXPECT_EQ(state.userList[seat]->coin.Total, *test.stack);
  EXPECT_EQ(state.gameIndex, 1);
  // And the player plays the next hand with it.
  EXPECT_TRUE(RunUntil([&] { return m_table->Hand() && m_table->Hand()->At(seat); }, 10s));

  // What was lost came out of the cash first: of the chips left, the sub coin's part is at most what it paid for them.
  const Decimal leaving = *m_table->Stacks()[seat];
  clients[0]->Send(REMOVECMD{.Channel = m_room});
  ASSERT_TRUE(RunUntil([&] { return clients[0]->seat < 0; }));
  EXPECT_EQ(ledger.Balance(account, kSubCoin), test.subCoin - paidBySubCoin + std::min(leaving, subCoinPart));
}

INSTANTIATE_TEST_SUITE_P(
    , HoldemTopUpTest,
    testing::Values(TopUpCase{.name = "AskedFor", .stack = 100}, TopUpCase{.name = "NotAskedFor", .refill = false},
                    TopUpCase{.name = "UpFromWhatIsLeft", .left = 1, .stack = 100},
                    TopUpCase{.name = "AfterABonusBuyIn", .subCoinAtBuyIn = 40, .left = 1, .stack = 100},
                    TopUpCase{.name = "NotInAnotherCoin", .coin = 102},
                    TopUpCase{.name = "InWholeChipsToWhatTheWalletHolds", .held = 20.5_dec, .subCoin = 50, .stack = 70},
                    TopUpCase{.name = "NotBelowTheTablesLeastBuyIn", .held = 10, .subCoin = 20},
                    TopUpCase{.name = "NotPastTheLossLimit", .lossLimit = 100},
                    TopUpCase{.name = "AtAFriendsTableOutOfTheCoin", .isPrivate = true, .subCoin = 50, .stack = 100},
                    TopUpCase{.name = "AtAFriendsTableNotWithTheBonus", .isPrivate = true, .held = 10, .subCoin = 200}),
    [](const testing::TestParamInfo<TopUpCase>& info) { return info.param.name; });

// A fold on the clock and a raise pressed with it: the first answers the turn, before the deal has been shown
// everywhere as after. The second is for a turn that is over and is never played, in this turn or a later one.
TEST_F(HoldemTableTest, ATurnTakesItsFirstAnswerAndRefusesASecond) {
  std::vector<TableClient*> clients = {&Sit(0), &Sit(1), &Sit(2)};
  for (TableClient* client : clients) {
    client->play = [client, answered = false](const HOLDEM_BETTING&) mutable -> std::optional<HOLDEMBETTINGCMD> {
      if (std::exchange(answered, true)) return Bet(BETSTATE::CALL);
      client->Send(Bet(BETSTATE::DIE));
      return Bet(BETSTATE::RAISE, 10);
    };
  }
  ASSERT_TRUE(UntilResults(*clients[0], 1));
  std::vector<BETSTATE> actions;
  for (const auto& [key, data] : clients[0]->heard) {
    if (key != "HOLDEM_BETTING") continue;
    const auto bet = FromJson<HOLDEM_BETTING>(data);
    if (bet.betState != BETSTATE::ONE && bet.betState != BETSTATE::DOUBLE) actions.push_back(bet.betState);
  }
  // The first to act answered early, while the deal was being shown; the next in time. The big blind is left.
  EXPECT_THAT(actions, ElementsAre(BETSTATE::DIE, BETSTATE::DIE));
}

// A player who takes the seat back on a new connection while the table waits for the deal to be shown, before the
// old connection is gone, is shown the hand as it stands and has nothing to acknowledge: the answer sent for the turn
// that follows is played as soon as the others have shown the deal, not refused while the table waits out its limit.
TEST_F(HoldemTableTest, ASeatTakenBackOnANewConnectionAsTheDealIsShownPlaysItsTurn) {
  TableClient& button = Sit(0);
  TableClient& blind = Sit(1);
  button.acknowledges = blind.acknowledges = false;
  ASSERT_TRUE(RunUntil([&] { return m_table->Hand() != nullptr; }, 5s));
  RunFor(0.5s);
  TableClient& again = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
  again.acknowledges = false;
  again.Join(Token(0), m_room, true);
  ASSERT_TRUE(RunUntil([&] { return again.seat >= 0; }, 5s));
  ASSERT_EQ(again.seat, 0) << "the button's seat, first to act heads-up";
  RunFor(0.1s);
  blind.heard.clear();
  again.Send(Bet(BETSTATE::CALL, 1));
  blind.Send(NEXTCMD{.turn = 10000});
  RunFor(0.5s);
  const auto call = blind.Take<HOLDEM_BETTING>("HOLDEM_BETTING");
  EXPECT_EQ(call.index, 0);
  EXPECT_EQ(call.betState, BETSTATE::CALL);
}

// Heads-up, the big blind closes the betting before the flop and acts first after it. A second answer sent with its
// check comes while the flop is still being shown elsewhere, and is not the flop's answer; the real one, sent as soon
// as the big blind has shown the flop, is, though the button never shows it and the turn begins at the limit.
TEST_F(HoldemTableTest, AnAnswerIsTakenOnlyForTheTurnThatTheSeatHasShown) {
  TableClient& button = Sit(0);
  TableClient& blind = Sit(1);
  button.play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::CALL); };
  blind.play = [&blind, turns = 0](const HOLDEM_BETTING&) mutable -> std::optional<HOLDEMBETTINGCMD> {
    if (++turns > 1) return Bet(BETSTATE::CHECK);
    blind.Send(Bet(BETSTATE::CHECK));
    return Bet(BETSTATE::RAISE, 10);
  };
  button.holdsAtBoard = 3;
  ASSERT_TRUE(UntilResults(blind, 1));
  std::vector<std::pair<int, BETSTATE>> actions;
  for (const auto& [key, data] : blind.heard) {
    if (key != "HOLDEM_BETTING") continue;
    const auto bet = FromJson<HOLDEM_BETTING>(data);
    if (bet.betState != BETSTATE::ONE && bet.betState != BETSTATE::DOUBLE)
      actions.emplace_back(bet.index, bet.betState);
  }
  // The button, which shows no more, runs out of time on the flop.
  EXPECT_THAT(actions, ElementsAre(std::pair(button.seat, BETSTATE::CALL), std::pair(blind.seat, BETSTATE::CHECK),
                                   std::pair(blind.seat, BETSTATE::CHECK), std::pair(button.seat, BETSTATE::DIE)));
}

// One who leaves while an all-in that closed the betting is being shown folds with the round over, and the table is
// told who opens the next street, who then plays it: not that nobody is to act, which left the turn to the clock.
TEST_F(HoldemTableTest, OneWhoLeavesBetweenTheBettingAndTheStreetLeavesItsFirstTurnTold) {
  m_accounts.push_back(SeededAccount(3));
  Servers().ledger.Credit(m_accounts.back().id, kCoin, 1000, "test");
  Servers().Get<Rooms>().SetBuyIn(m_accounts.back().id, {kCoin, 100});
  Servers().Get<Rooms>().SetBuyIn(m_accounts[2].id, {kCoin, 40});  // the big blind's, all in with a call
  std::vector<TableClient*> clients = {&Sit(0), &Sit(1), &Sit(2), &Sit(3)};
  for (TableClient* client : clients) client->play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::CALL); };
  clients[3]->play = [turns = 0](const HOLDEM_BETTING&) mutable {
    return ++turns == 1 ? Bet(BETSTATE::RAISE, 60) : Bet(BETSTATE::CALL);
  };
  // The button calls, then shows nothing more, and leaves as the big blind's all-in is shown.
  clients[0]->play = [button = clients[0]](const HOLDEM_BETTING&) {
    button->acknowledges = false;
    return Bet(BETSTATE::CALL);
  };
  ASSERT_TRUE(RunUntil([&] { return m_table->Hand() && m_table->Hand()->At(2)->IsAllIn(); }));
  clients[0]->Send(REMOVECMD{.Channel = m_room});
  ASSERT_TRUE(UntilResults(*clients[1], 1));
  std::vector<std::pair<int, BETSTATE>> actions;
  for (const auto& [key, data] : clients[1]->heard) {
    if (key != "HOLDEM_BETTING") continue;
    const auto bet = FromJson<HOLDEM_BETTING>(data);
    if (bet.betState == BETSTATE::ONE || bet.betState == BETSTATE::DOUBLE) continue;
    actions.emplace_back(bet.index, bet.betState);
    if (bet.index == 0 && bet.betState == BETSTATE::DIE) {
      EXPECT_EQ(bet.bettingType, 1);
      EXPECT_EQ(bet.nextIndex, 1) << "the small blind opens the flop";
    }
  }
  using Action = std::pair<int, BETSTATE>;
  EXPECT_THAT(actions, ElementsAre(Action(3, BETSTATE::RAISE), Action(0, BETSTATE::CALL), Action(1, BETSTATE::CALL),
                                   Action(2, BETSTATE::MAX), Action(0, BETSTATE::DIE), Action(1, BETSTATE::CHECK),
                                   Action(3, BETSTATE::CHECK), Action(1, BETSTATE::CHECK), Action(3, BETSTATE::CHECK),
                                   Action(1, BETSTATE::CHECK), Action(3, BETSTATE::CHECK)));
}

TEST_F(HoldemTableTest, ALostPlayerKeepsTheSeatAndCardsThenGoesWithTheChipsAfterFourTimeOuts) {
  m_table->StackDeck("AhAdKhKd");
  TableClient& lost = Sit(0);
  TableClient& other = Sit(1);
  other.play = [](const HOLDEM_BETTING& turn) {
    return Bet(turn.nowBetting.Total > 0 ? BETSTATE::CALL : BETSTATE::CHECK);
  };
  ASSERT_TRUE(RunUntil([&] { return m_table->Hand() && m_table->Hand()->ToAct() == lost.seat; }));
  lost.Cut();
  RunFor(1s);

  TableClient& back = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
  back.Join(Token(0), "", true);
  RunFor(0.5s);
  EXPECT_THAT(back.Keys(), ElementsAre("ADD", "AESKEY", "INFO", "HOLDEM_CARDINIT"));
  EXPECT_TRUE(back.Take<ADD>("ADD").Replay);
  const auto init = back.Take<HOLDEM_CARDINIT>("HOLDEM_CARDINIT");
  ASSERT_TRUE(init.cardList[0].has_value());
  EXPECT_EQ(init.cardList[0]->Card1, CARD::ConvertCard("HA"));
  EXPECT_EQ(init.cardList[1]->Card1, 0) << "nobody else's cards";
  EXPECT_EQ(Wallet(0), -100) << "no second buy-in";

  back.Cut();
  const Decimal atTable = *m_table->Stacks()[0];
  ASSERT_TRUE(RunUntil([&] { return !m_table->Stacks()[0]; }, 600s));
  RunFor(0.1s);
  EXPECT_EQ(other.Take<REMOVE>("REMOVE").index, 0);
  EXPECT_GT(Wallet(0), -100);
  EXPECT_LT(Wallet(0), -100 + atTable);
  EXPECT_EQ(Wallet(0) + Wallet(1) + *m_table->Stacks()[1], 0);
}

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

TEST_F(HoldemTableTest, ARoomOfTwoTakesTwoAndListsNineSeatsAsTheClientCountsThem) {
  constexpr int kHeadsUpRule = 4;
  m_room = Servers().Get<Rooms>().Open(GAMETYPE::TEXASHOLDEM, kHeadsUpRule).name;
  for (size_t index = 0; index < 3; ++index) Servers().Get<Rooms>().SetBuyIn(m_accounts[index].id, {kCoin, 40});
  TableClient& first = Sit(0);
  Sit(1);
  TableClient& third = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
  third.Join(Token(2), m_room);
  RunFor(0.2s);
  EXPECT_EQ(third.Take<ADD>("ADD").Error, ADD_ERROR::FULL);
  EXPECT_EQ(first.Take<INFO>("INFO").userList.size(), 9u);
  const HoldemTable& table = *Servers().Get<HoldemTables>().TableOf(m_room);
  ASSERT_TRUE(RunUntil([&] { return table.Hand() != nullptr; }));
  EXPECT_EQ(table.Hand()->Players().size(), 2u);
}

// Where the servers' own heads-up table is full, a join opens a table of its own; bots come to it as they do between
// hands at the servers' own tables, and the player alone there is dealt in. The second join carries the friends' flag
// that a client keeps from the last table it opened: it asked for no new table, so the one opened is public.
TEST_F(HoldemTableTest, ATableThatAPlayerOpensFillsWithBotsAndDeals) {
  constexpr int kHeadsUpRule = 4;
  for (size_t index = 0; index < 2; ++index) Servers().Get<Rooms>().SetBuyIn(m_accounts[index].id, {kCoin, 40});
  std::vector<std::string> rooms;
  for (size_t index = 0; index < 2; ++index) {
    TableClient& client = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
    client.Send(ADDCMD{.IsUnableCreateRoom = false,
                       .IsPrivateChannel = index == 1,
                       .SID = kHeadsUpRule,
                       .publicKey = client.PublicKey(),
                       .Token = Token(index)});
    ASSERT_TRUE(RunUntil([&] { return client.seat >= 0; }, 5s));
    for (const Room& room : Servers().Get<Rooms>().All()) {
      if (room.game == GAMETYPE::TEXASHOLDEM && room.SeatOf(m_accounts[index].id)) rooms.push_back(room.name);
    }
  }
  ASSERT_EQ(rooms.size(), 2u);
  ASSERT_NE(rooms[0], rooms[1]) << "the second join opens a table";
  const HoldemTable& opened = *Servers().Get<HoldemTables>().TableOf(rooms[1]);
  ASSERT_TRUE(RunUntil([&] { return opened.Hand() != nullptr; }, 120s)) << "nobody came to the table";
  EXPECT_EQ(opened.Hand()->Players().size(), 2u);
  EXPECT_TRUE(opened.Hand()->At(m_clients.back().seat)) << "the player is dealt in";
}

// "New table" opens one even where a seat is free at another of the same blinds.
TEST_F(HoldemTableTest, ANewTableIsOpenedWhereASeatIsFreeElsewhere) {
  const auto tables = [&] {
    return std::ranges::count_if(Servers().Get<Rooms>().All(), [](const Room& room) { return room.rule == kRule; });
  };
  const auto before = tables();
  TableClient& client = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
  client.Send(ADDCMD{.IsCreateRoom = true,
                     .IsUnableCreateRoom = false,
                     .SID = kRule,
                     .publicKey = client.PublicKey(),
                     .Token = Token(0)});
  ASSERT_TRUE(RunUntil([&] { return client.seat >= 0; }, 5s));
  EXPECT_EQ(tables(), before + 1);
  EXPECT_FALSE(Servers().Get<Rooms>().Find(m_room)->SeatOf(m_accounts[0].id)) << "not at the free table";
}

// A table that a player opens for friends is theirs: listed to nobody else, and no bot sits down at it, though the
// player waits there alone. Given back after a restart, it is opened again as a friends' table, not a public one.
TEST_F(HoldemTableTest, BotsKeepOffAFriendsTableAlsoWhenARestartOpensItAgain) {
  const auto openFor = [&](TableClient& client, const std::string& channel, bool isReplay) {
    client.Send(ADDCMD{.Channel = channel,
                       .IsCreateRoom = !isReplay,
                       .IsUnableCreateRoom = false,
                       .IsPrivateChannel = true,
                       .SID = kRule,
                       .publicKey = client.PublicKey(),
                       .Replay = isReplay,
                       .Token = Token(0)});
    EXPECT_TRUE(RunUntil([&] { return client.seat >= 0; }, 5s));
    return client.Take<ADD>("ADD").Channel;
  };
  const std::string opened = openFor(m_clients.emplace_back(Servers().UrlOf(Port::Tables)), "", false);
  ASSERT_TRUE(Servers().Get<Rooms>().Find(opened));
  EXPECT_TRUE(Servers().Get<Rooms>().Find(opened)->isPrivate);
  const auto listed = Servers().Get<Rooms>().Listed(GAMETYPE::TEXASHOLDEM, kRule);
  EXPECT_FALSE(std::ranges::count(listed, opened, &Room::name)) << "not listed";
  RunFor(60s);
  EXPECT_EQ(Servers().Get<Rooms>().Find(opened)->Count(), 1) << "a bot sat down";

  m_clients.clear();
  RestartServers();
  const std::string again = openFor(m_clients.emplace_back(Servers().UrlOf(Port::Tables)), opened, true);
  ASSERT_TRUE(Servers().Get<Rooms>().Find(again));
  EXPECT_TRUE(Servers().Get<Rooms>().Find(again)->isPrivate) << "the player was seated at a public table";
  RunFor(60s);
  EXPECT_EQ(Servers().Get<Rooms>().Find(again)->Count(), 1) << "a bot sat down";
}

// A friends' table is bought into with the coin alone, as the client counts it there (its buy-in shows no bonus
// wallet): the bonus stays whole, and the chips go back to the coin.
TEST_F(HoldemTableTest, AFriendsTableIsBoughtIntoWithTheCoinAlone) {
  Ledger& ledger = Servers().ledger;
  const AccountId account = m_accounts[0].id;
  ledger.Credit(account, kSubCoin, 500, "test");
  const Decimal coin = ledger.Balance(account, kCoin), bonus = ledger.Balance(account, kSubCoin);
  TableClient& client = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
  client.Send(ADDCMD{.IsCreateRoom = true,
                     .IsUnableCreateRoom = false,
                     .IsPrivateChannel = true,
                     .SID = kRule,
                     .publicKey = client.PublicKey(),
                     .Token = Token(0)});
  ASSERT_TRUE(RunUntil([&] { return client.seat >= 0; }, 5s));
  ASSERT_TRUE(Servers().Get<Rooms>().Find(client.Take<ADD>("ADD").Channel)->isPrivate);
  EXPECT_EQ(ledger.Balance(account, kCoin), coin - 100);
  EXPECT_EQ(ledger.Balance(account, kSubCoin), bonus);
  client.Send(REMOVECMD{});
  ASSERT_TRUE(RunUntil([&] { return client.seat < 0; }, 5s));
  EXPECT_EQ(ledger.Balance(account, kCoin), coin);
  EXPECT_EQ(ledger.Balance(account, kSubCoin), bonus);
}

// A player alone where no bot comes, as at a friends' table, is told that no hand is being got ready, so the client
// shows no wait for the next one; the friend who sits down is dealt in with them.
TEST_F(HoldemTableTest, APlayerAloneWhereNoBotComesIsToldNoHandIsComingUntilAFriendSits) {
  TableClient& alone = Sit(0);
  RunFor(10s);
  EXPECT_EQ(alone.Take<INFO>("INFO").state, INFO::STATE::NONE);
  EXPECT_FALSE(m_table->Hand());
  EXPECT_FALSE(std::ranges::count(alone.Keys(), "INFO")) << "told of a hand";

  TableClient& joined = Sit(1);
  RunFor(0.1s);
  EXPECT_EQ(joined.Take<INFO>("INFO").state, INFO::STATE::READY);
  ASSERT_TRUE(RunUntil([&] { return m_table->Hand() != nullptr; }, 10s));
  RunFor(0.1s);
  EXPECT_EQ(alone.Take<INFO>("INFO").state, INFO::STATE::READY);
  EXPECT_EQ(m_table->Hand()->Players().size(), 2u);
}

TEST_F(HoldemTableTest, RefusesAForgedTokenAFullTableAndAnEmptyPurse) {
  TableClient& stranger = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
  stranger.Join("forged", m_room);
  RunFor(0.2s);
  EXPECT_EQ(stranger.Take<ADD>("ADD").Error, ADD_ERROR::TOKEN);

  const AccountId poorest = m_accounts[2].id;
  ASSERT_TRUE(Servers().ledger.Debit(poorest, kSubCoin, Servers().ledger.Balance(poorest, kSubCoin), "test"));
  ASSERT_TRUE(Servers().ledger.Debit(poorest, kCoin, Servers().ledger.Balance(poorest, kCoin) - 20, "test"));
  TableClient& poor = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
  poor.Join(Token(2), m_room);
  RunFor(0.2s);
  EXPECT_EQ(poor.Take<ADD>("ADD").Error, ADD_ERROR::HOLDEM_JOIN);

  for (int seat = 0; seat < 9; ++seat) m_table->SeatBot(seat, 100);
  TableClient& late = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
  late.Join(Token(0), m_room);
  RunFor(0.2s);
  EXPECT_EQ(late.Take<ADD>("ADD").Error, ADD_ERROR::FULL);
  EXPECT_EQ(Wallet(0), 0);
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

TEST_F(HoldemTableTest, BotsAloneWaitUntilSomeoneWatchesThem) {
  m_table->SeatBot(0, 100);
  m_table->SeatBot(3, 100);
  RunFor(10s);
  EXPECT_FALSE(m_table->Hand()) << "nobody to see it";
  TableClient& observer = m_clients.emplace_back(Servers().UrlOf(Port::Relay));
  observer.acknowledges = false;
  observer.Send(RELAYADDCMD{.Channel = m_room});
  ASSERT_TRUE(RunUntil([&] { return m_table->Hand(); }, 10s));
  // The deal waits for the watcher to have shown it, as it would for a seated player.
  RunFor(10s);  // half the limit
  EXPECT_EQ(observer.results, 0);
  observer.acknowledges = true;
  observer.Send(NEXTCMD{.turn = 10000});
  EXPECT_TRUE(UntilResults(observer, 1));
}

// What the floor shows of the table's bots, seat by seat, is what the table tells the player who sits down.
TEST_F(HoldemTableTest, BotsAtTheTableWearWhatTheFloorShowsThemIn) {
  for (const int seat : {0, 2, 5, 7}) m_table->SeatBot(seat, 100);
  const auto info = Sit(1).Take<INFO>("INFO");
  const std::string body = ToJson(GameServerDataRoomInDoorInfoRequest{
      .gameTypes = {{GAMETYPE::TEXASHOLDEM, 0}}, .houseSeq = FindHoldemRule(kRule)->type, .SID = kRule});
  const HttpReply reply = SignedPost(Config::WEB_SERVER_URL() + "GameServerData/RoomInDoorInfo", body, Token(1));
  ASSERT_EQ(reply.status, 200);
  const auto floor = FromJson<GameServerDataRoomInDoorInfoResponse>(reply.body);
  const auto room = std::ranges::find(floor.list, m_room, &RoomInDoorInfo::roomName);
  ASSERT_NE(room, floor.list.end());

  std::set<std::tuple<int, int, int, int, int, std::string>> outfits;
  for (const int seat : {0, 2, 5, 7}) {
    SCOPED_TRACE(seat);
    const RoomUserInfo& shown = room->users.at(seat);
    const UserInfo& told = *info.userList.at(seat)->userInfo;
    EXPECT_EQ(told.nickname, shown.nickname);
    EXPECT_EQ(told.gender, shown.gender);
    EXPECT_EQ(told.level, shown.level);
    EXPECT_EQ(std::tie(told.body, told.face, told.hair, told.eyebrows, told.bodyUp, told.bodyDown, told.feet),
              std::tie(shown.body, shown.face, shown.hair, shown.eyebrows, shown.bodyUp, shown.bodyDown, shown.feet));
    EXPECT_EQ(told.colorHair, shown.colorHair);
    outfits.emplace(told.gender, told.face, told.hair, told.bodyUp, told.bodyDown, told.colorHair);
  }
  EXPECT_GT(outfits.size(), 1u) << "every bot is dressed alike";
}

TEST_F(HoldemTableTest, LiveActionsAndChatReachEveryoneTheSenderToo) {
  TableClient& sender = Sit(0);
  TableClient& other = Sit(1);
  RunFor(0.2s);
  sender.Send(USERACTIONCMD{.action = 5, .progress = 0.5f});
  sender.Send(CHATCMD{.message = "aGk="});
  RunFor(0.2s);
  for (TableClient* client : {&sender, &other}) {
    const auto action = client->Take<USERACTION>("USERACTION");
    EXPECT_EQ(action.index, sender.seat);
    EXPECT_EQ(action.progress, 0.5f);
    EXPECT_EQ(client->Take<CHAT>("CHAT").index, sender.seat);
  }
}

// The one who leaves gives up the hand and takes the rest of the chips; the others play on.
TEST_F(HoldemTableTest, LeavingDuringAHandFoldsAndCashesOut) {
  std::vector<TableClient*> clients = {&Sit(0), &Sit(1), &Sit(2)};
  for (TableClient* client : clients) client->play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::CALL); };
  ASSERT_TRUE(RunUntil([&] { return m_table->Hand() && m_table->Hand()->ToAct(); }));
  const int leaver = (*m_table->Hand()->ToAct() + 1) % 3;
  const Decimal before = *m_table->Stacks()[leaver];
  clients[leaver]->Send(REMOVECMD{.Channel = m_room});
  RunFor(0.5s);
  const TableClient& stays = *clients[(leaver + 1) % 3];
  const bool hasFolded = std::ranges::any_of(stays.heard, [&](const auto& frame) {
    if (frame.first != "HOLDEM_BETTING") return false;
    const auto betting = FromJson<HOLDEM_BETTING>(frame.second);
    return betting.index == leaver && betting.userBetState == BETSTATE::DIE;
  });
  EXPECT_TRUE(hasFolded);
  EXPECT_FALSE(m_table->Stacks()[leaver]);
  EXPECT_EQ(Wallet(leaver), before - 100);
  const int other = (leaver + 1) % 3;
  ASSERT_TRUE(UntilResults(*clients[other], 1));
  EXPECT_EQ(clients[other]->lastResult->list.size(), 2u) << "the two who stayed";
  EXPECT_EQ(clients[other]->lastResult->coinList[leaver], 0);
}

// The chips that leave the table go back to the wallets that paid for them: into the sub coin first, up to what the
// buy-in took out of it, and the rest, winnings included, into the coin itself. Here the players hold nothing, 40 and
// 250 in the sub coin, buy in for 100 each, and the second wins the first hand's pot of 6.
TEST_F(HoldemTableTest, ChipsGoBackToTheWalletsThatBoughtThem) {
  const std::array<Decimal, 3> subCoin{0, 40, 250};
  Ledger& ledger = Servers().ledger;
  std::array<Decimal, 3> coin;
  for (size_t index = 0; index < 3; ++index) {
    const AccountId account = m_accounts[index].id;
    ASSERT_TRUE(ledger.Debit(account, kSubCoin, ledger.Balance(account, kSubCoin), "test"));
    ledger.Credit(account, kSubCoin, subCoin[index], "test");
    coin[index] = ledger.Balance(account, kCoin);
  }
  m_table->StackDeck("7c2dAhAdKhKdAs9c4h3s8d");
  std::vector<TableClient*> clients = {&Sit(0), &Sit(1), &Sit(2)};
  for (TableClient* client : clients) client->play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::CALL); };
  ASSERT_TRUE(UntilResults(*clients[0], 1));
  const std::array<Decimal, 3> stacks{98, 104, 98};
  for (size_t index = 0; index < 3; ++index) EXPECT_EQ(m_table->Stacks()[clients[index]->seat], stacks[index]);
  for (TableClient* client : clients) client->Send(REMOVECMD{.Channel = m_room});
  ASSERT_TRUE(
      RunUntil([&] { return std::ranges::all_of(clients, [](TableClient* client) { return client->seat < 0; }); }));
  // What each has gained in the coin, and holds in the sub coin.
  const auto balances = [&](size_t index) {
    const AccountId account = m_accounts[index].id;
    return std::pair(ledger.Balance(account, kCoin) - coin[index], ledger.Balance(account, kSubCoin));
  };
  EXPECT_EQ(balances(0), std::pair(Decimal(-2), Decimal(0)));
  EXPECT_EQ(balances(1), std::pair(Decimal(4), Decimal(40))) << "the bonus back, the winnings as cash";
  EXPECT_EQ(balances(2), std::pair(Decimal(0), Decimal(248))) << "bonus money stays bonus money";
}

// Servers stopped with players at the table give each their chips back, what they put into the unfinished hand too,
// which nothing will settle: the next servers find the money where it was before the table.
TEST_F(HoldemTableTest, StoppedServersGiveTheSeatedTheirChipsBack) {
  Sit(0);
  Sit(1);
  ASSERT_TRUE(RunUntil([&] { return m_table->Hand() && m_table->Hand()->ToAct(); }));
  ASSERT_EQ(Wallet(0) + Wallet(1), -200) << "both bought in, and the blinds are in the pot";
  RestartServers();
  EXPECT_EQ(Wallet(0), 0);
  EXPECT_EQ(Wallet(1), 0);
}

// One who left the unfinished hand took their stack, and their blind stayed in the pot: with nobody to win it now, it
// is theirs again, and no coin is lost. Each bought in with bonus money alone, which is where the blind goes back.
TEST_F(HoldemTableTest, StoppedServersGiveBackTheBlindOfOneWhoLeftTheHand) {
  Ledger& ledger = Servers().ledger;
  std::array<Decimal, 3> coin;
  for (size_t index = 0; index < 3; ++index) {
    const AccountId account = m_accounts[index].id;
    ASSERT_TRUE(ledger.Debit(account, kSubCoin, ledger.Balance(account, kSubCoin), "test"));
    ledger.Credit(account, kSubCoin, 100, "test");
    coin[index] = ledger.Balance(account, kCoin);
    m_start[index] = Money(index);
  }
  std::vector<TableClient*> clients = {&Sit(0), &Sit(1), &Sit(2)};
  ASSERT_TRUE(RunUntil([&] { return m_table->Hand() && m_table->Hand()->ToAct(); }));
  const int leaver = (*m_table->Hand()->ToAct() + 1) % 3;
  ASSERT_GT(m_table->Hand()->At(leaver)->committed, 0) << "a blind";
  clients[leaver]->Send(REMOVECMD{.Channel = m_room});
  ASSERT_TRUE(RunUntil([&] { return clients[leaver]->seat < 0; }));
  ASSERT_LT(Wallet(leaver), 0);
  RestartServers();
  for (size_t index = 0; index < 3; ++index) {
    const AccountId account = m_accounts[index].id;
    EXPECT_EQ(ledger.Balance(account, kCoin), coin[index]) << "player " << index;
    EXPECT_EQ(ledger.Balance(account, kSubCoin), 100) << "player " << index;
  }
}

// What killed servers would pay back follows a player whom the table moves: once, from the new seat.
TEST_F(HoldemTableTest, TheChipsKeptForAKillFollowAMovedSeat) {
  const TableClient& player = Sit(0);
  const int from = player.seat, to = from == 0 ? 1 : 0;
  ASSERT_TRUE(m_table->MoveSeat(from, to));
  const auto kept =
      Servers().database.Run("SELECT seat, chips FROM holdem_chips WHERE account = ?", {m_accounts[0].id});
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0][0].Int(), to);
  EXPECT_EQ(kept[0][1].Amount(), 100);
}

TEST_F(HoldemTableTest, ATimeChipLengthensOnlyTheOwnTurn) {
  TableClient& button = Sit(0);
  TableClient& blind = Sit(1);
  ASSERT_TRUE(RunUntil([&] { return m_table->Hand() && m_table->Hand()->ToAct(); }));
  RunFor(0.5s);
  blind.Send(TIMECHIPCMD{});
  button.Send(TIMECHIPCMD{});
  RunFor(0.2s);
  EXPECT_FALSE(blind.Take<TIMECHIP>("TIMECHIP").ok);
  const auto chip = button.Take<TIMECHIP>("TIMECHIP");
  EXPECT_TRUE(chip.ok);
  EXPECT_EQ(chip.count, HoldemTable::kTimeChips - 1);
  // The turn would have run out after 17 s; it now runs for 15 more.
  RunFor(20s);
  EXPECT_EQ(m_table->Hand()->ToAct(), button.seat);
  RunFor(15s);
  EXPECT_NE(m_table->Hand()->ToAct(), button.seat);
}

TEST_F(HoldemTableTest, ALossLimitRemovesThePlayerAndRefusesTheNextJoin) {
  LimitLosses(0, 50);
  EXPECT_EQ(LossLeft(Servers(), m_accounts[0].id, kCoin), 50);
  TableClient& loser = Sit(0);
  TableClient& winner = Sit(1);
  loser.play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::DIE); };
  winner.play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::CALL); };
  // A blind at a time, until what went with the buy-in and did not come back is the limit.
  ASSERT_TRUE(RunUntil([&] { return !m_table->Stacks()[0]; }, 600s));
  EXPECT_GE(Wallet(0), -52);
  EXPECT_LE(Wallet(0), -50);
  TableClient& again = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
  again.Join(Token(0), m_room);
  RunFor(0.2s);
  EXPECT_EQ(again.Take<ADD>("ADD").Error, ADD_ERROR::LOSS_LIMIT_OVER);
}

// Bots and a player who does anything legal: no hand stalls and no chip is made or lost.
TEST_F(HoldemTableTest, BotsComeAndGoAndEveryChipIsAccountedFor) {
  m_table->SetBotsComeAndGo(true);
  for (int seat = 3; seat < 9; seat += 2) m_table->SeatBot(seat, 150);
  TableClient& player = Sit(0);
  Random random(7);
  player.play = [&](const HOLDEM_BETTING& turn) {
    const BETSTATE moves[] = {BETSTATE::CALL, BETSTATE::CALL, BETSTATE::RAISE, BETSTATE::DIE};
    const BETSTATE move = random.Pick(moves);
    return Bet(move, move == BETSTATE::RAISE ? turn.nowBetting.Total * 2 + 2 : 0);
  };
  // Whoever loses everything buys in again.
  while (player.results < 12) {
    ASSERT_TRUE(RunUntil([&] { return player.results >= 12 || player.seat == -1; }, 600s)) << m_table->HandsPlayed();
    if (player.seat == -1) player.Join(Token(0), m_room);
    RunFor(0.1s);
  }
  // What was on the table as each hand began is there after its result.
  std::optional<Decimal> before;
  int hands = 0;
  for (const auto& [key, data] : player.heard) {
    if (key == "INFO" && FromJson<INFO>(data).state == INFO::STATE::READY) {
      before.emplace();
      for (const auto& user : FromJson<INFO>(data).userList) *before += user ? user->coin.Total : 0;
    } else if (key == "RESULT" && before) {
      Decimal after;
      for (const Decimal stack : FromJson<RESULT>(data).coinList) after += stack;
      EXPECT_EQ(after, *before) << "hand " << hands;
      ++hands;
    }
  }
  EXPECT_GE(hands, 11);
}

// At 10/20 with an ante of 2 the client takes the blind as `BigBlind` less the ante and, before the flop, a seat's bet
// with its ante counted in: the first to act owes 20 and the big blind's smallest bet is one blind. Each call owes what
// the table's bet is over the seat's own, and the chips still add up hand by hand. The pot that the client counts up
// from the actions (each action's chips, and with the big blind the antes of the seats yet to act) is the table's pot
// after every action, six at the table.
TEST_F(HoldemTableTest, AtATableWithAnAnteTheBetsCountTheAnteAsTheClientDoes) {
  const BetRule2ScriptData* rule = AnteRule();
  ASSERT_TRUE(rule);
  const std::string room = Servers().Get<Rooms>().Open(GAMETYPE::TEXASHOLDEM, rule->id).name;
  HoldemTable& table = *Servers().Get<HoldemTables>().TableOf(room);
  table.SetBotsComeAndGo(false);
  for (const int seat : {2, 3, 5, 6, 8}) table.SeatBot(seat, 2000);
  Servers().Get<Rooms>().SetBuyIn(m_accounts[0].id, {kCoin, 2000});
  Servers().ledger.Credit(m_accounts[0].id, kCoin, 2000, "test");
  TableClient& player = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
  player.Join(Token(0), room, false, rule->id);
  ASSERT_TRUE(RunUntil([&] { return player.seat >= 0; }, 5s));
  Random random(11);
  // Calls and raises small bets and folds to big ones, so as to stay for a few hands.
  player.play = [&](const HOLDEM_BETTING& last) {
    if (last.nowBetting.Total > 100) return Bet(BETSTATE::DIE);
    const BETSTATE moves[] = {BETSTATE::CALL, BETSTATE::CALL, BETSTATE::RAISE};
    const BETSTATE move = random.Pick(moves);
    return Bet(move, move == BETSTATE::RAISE ? Decimal(40) : Decimal(0));
  };
  ASSERT_TRUE(UntilResults(player, 4, 300s));

  std::optional<INFO> info;
  std::map<int, Decimal> turnBets;  // each seat's bet as the packets last told it
  Decimal nowBetting, before;
  Decimal pot, stake;        // the pot as the client shows it, and as the table last told it
  bool isPotBehind = false;  // an all-in that closed its street is counted in with the next street's cards
  int doubles = 0, calls = 0, hands = 0, pots = 0;
  for (const auto& [key, data] : player.heard) {
    if (key == "INFO") {
      info = FromJson<INFO>(data);
      stake = info->stake.Total;
      if (info->state != INFO::STATE::READY) continue;
      before = 0;
      for (const auto& user : info->userList) before += user ? user->coin.Total : 0;
      turnBets.clear();
    } else if (key == "HOLDEM_INFO") {
      stake = FromJson<HOLDEM_INFO>(data).stake.Total;
    } else if (key == "CARD" && FromJson<CARD>(data).index == -1) {
      turnBets.clear();
      nowBetting = 0;
      pot = stake;
      isPotBehind = false;
    } else if (key == "HOLDEM_BETTING" && info) {
      const auto bet = FromJson<HOLDEM_BETTING>(data);
      if (bet.turn == 1) pot = 0;
      const bool isAllIn = bet.betState == BETSTATE::MAX || bet.betState == BETSTATE::ALLIN;
      if (isAllIn && bet.bettingType == 1) {
        isPotBehind = true;
      } else if (bet.bettingType == 1) {
        // The action that ends the betting takes the client's count to the table's pot, which leaves out a raise
        // that everyone folded to.
        EXPECT_LE(bet.stake.Total, pot + bet.coin.Total);
        pot = bet.stake.Total;
      } else {
        pot += bet.coin.Total;
      }
      if (bet.betState == BETSTATE::DOUBLE) {
        for (int seat = 0; seat < std::ssize(info->userList); ++seat) {
          const auto& user = info->userList[seat];
          if (!user || user->state != User::STATE::GAME || seat == bet.index || turnBets.contains(seat)) continue;
          pot += std::min(info->Ante, user->coin.Total);
        }
      }
      stake = bet.stake.Total;
      if (!isPotBehind) {
        ++pots;
        EXPECT_EQ(pot, stake) << "hand " << hands << ", turn " << bet.turn << ", state "
                              << static_cast<int>(bet.betState);
      }
      if (bet.betState == BETSTATE::DOUBLE) {
        ++doubles;
        EXPECT_EQ(info->BigBlind - info->Ante, 20) << "the blind, and the big blind's smallest bet of 1 BB";
        EXPECT_EQ(bet.nowBetting.Total - info->Ante, 20) << "what the first to act owes after the deal";
        // The client shows every other seat dealt in as posting the ante.
        for (int seat = 0; seat < std::ssize(info->userList); ++seat) {
          if (info->userList[seat] && !turnBets.contains(seat)) turnBets[seat] = info->Ante;
        }
      }
      if (bet.betState == BETSTATE::CALL) {
        ++calls;
        EXPECT_EQ(bet.coin.Total, nowBetting - turnBets[bet.index]) << "a call puts in what the seat owed";
      }
      nowBetting = bet.nowBetting.Total;
      turnBets[bet.index] = bet.userNowTurnBet.Total;
    } else if (key == "RESULT" && before > 0) {
      Decimal after;
      for (const Decimal stack : FromJson<RESULT>(data).coinList) after += stack;
      EXPECT_EQ(after, before) << "hand " << hands;
      ++hands;
    }
  }
  EXPECT_GE(doubles, 4);
  EXPECT_GT(calls, 0);
  EXPECT_GE(hands, 4);
  EXPECT_GT(pots, doubles);
}

// "Top up automatically" at 10/20 ante 2 buys a stack up again from the big blind down, where the client offers its
// re-buy (at `BigBlind` less the ante): a player left with 19 plays the next hand with the buy-in, not with 19.
TEST_F(HoldemTableTest, AtATableWithAnAnteATopUpStartsAtTheBigBlind) {
  const BetRule2ScriptData* rule = AnteRule();
  ASSERT_TRUE(rule);
  const std::string room = Servers().Get<Rooms>().Open(GAMETYPE::TEXASHOLDEM, rule->id).name;
  HoldemTable& table = *Servers().Get<HoldemTables>().TableOf(room);
  table.SetBotsComeAndGo(false);
  table.StackDeck("2c7dAhAs3c8dKsQc9h4s5h");  // the second player's aces take every chip they cover
  // The player covers the others by 19, which come back when all are in.
  constexpr Decimal kLeft = 19;
  const Decimal buyIn = rule->min_buy_in + kLeft;
  Servers().Get<Rooms>().SetBuyIn(m_accounts[0].id, {kCoin, buyIn});
  std::vector<TableClient*> clients;
  for (const size_t index : {0, 1, 2}) {
    TableClient& client = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
    client.Join(Token(index), room, false, rule->id);
    ASSERT_TRUE(RunUntil([&] { return client.seat >= 0; }, 5s));
    client.play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::MAX); };
    clients.push_back(&client);
  }
  Servers().Get<Rooms>().SetBuyIn(m_accounts[0].id, {kCoin, buyIn, true});
  const int seat = clients[0]->seat;
  ASSERT_TRUE(UntilResults(*clients[1], 1));
  ASSERT_EQ(clients[1]->lastResult->coinList[seat], kLeft);
  RunFor(0.5s);
  ASSERT_EQ(table.HandsPlayed(), 1) << "still between the hands";
  EXPECT_EQ(table.Stacks()[seat], buyIn);
}

}  // namespace
}  // namespace quellin::practice
