#include "tests/practice/holdem_table_test.h"

#include <map>

#include <gmock/gmock.h>

#include "engine/base/strings.h"
#include "net/http/routes/room.h"
#include "net/socket/packets/tournament.h"
#include "practice/frame/broker.h"
#include "practice/frame/database.h"
#include "tables/holdem/rules/card_set.h"

namespace quellin::practice {
namespace {

using testing::ElementsAre;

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

// An all-in that the only caller's stack matches in part: the pot that the table tells never falls within the hand,
// and the part that nobody matched comes back with the result.
TEST_F(HoldemTableTest, TheAllInsUncalledPartStaysInThePotThatTheTableTells) {
  Servers().Get<Rooms>().SetBuyIn(m_accounts[1].id, {kCoin, 50});
  m_table->StackDeck("2c3dAhAs7c8d9hJsQs");
  std::vector<TableClient*> clients = {&Sit(0), &Sit(1)};
  for (TableClient* client : clients) {
    client->play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::MAX); };
  }
  ASSERT_TRUE(UntilResults(*clients[0], 1));
  std::vector<Decimal> told, closing, streets;
  for (const auto& [key, data] : clients[0]->heard) {
    if (key == "HOLDEM_BETTING") {
      const HOLDEM_BETTING bet = FromJson<HOLDEM_BETTING>(data);
      // The blinds count up to the deal's pot, which holds them both already.
      if (bet.betState != BETSTATE::ONE && bet.betState != BETSTATE::DOUBLE) told.push_back(bet.stake.Total);
      if (bet.bettingType == 1) closing.push_back(bet.stake.Total);
    }
    if (key == "HOLDEM_INFO") {
      told.push_back(FromJson<HOLDEM_INFO>(data).stake.Total);
      streets.push_back(told.back());
    }
  }
  EXPECT_TRUE(std::ranges::is_sorted(told)) << testing::PrintToString(told);
  EXPECT_THAT(closing, ElementsAre(150));
  EXPECT_THAT(streets, ElementsAre(3, 150, 150, 150)) << "the blinds, then the flop, the turn and the river";
  const RESULT& result = *clients[0]->lastResult;
  EXPECT_EQ(result.coinList[clients[0]->seat], 50);
  EXPECT_EQ(result.coinList[clients[1]->seat], 100);
}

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

// A client plays each action out before the next and acknowledges what it waits for once it has shown all before it,
// so a turn told behind a run of quick bots starts there well after it is told. The table allows up to 4 s an action
// from when the client last acknowledged all it was told, and beyond its own timer 5 s of grace: an answer given as
// that timer is about to run out is taken; the table folds only a turn that the client has let run out, or one of a
// client that has gone, and by that allowance, not one that grew with every hand.
struct TurnCase {
  std::string name;
  double showing = 0;                     // the client's seconds for each action
  std::optional<double> answersWithLeft;  // on its own timer; none where it lets every turn run out
  int goesAfterHands = 0;                 // it shows and answers nothing more after that many; 0 for never
  int turns = 0;                          // the turns to try, answered or folded by the table

  friend void PrintTo(const TurnCase& test, std::ostream* out) { *out << test.name; }
};

class HoldemTurnTest : public HoldemTableTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(HoldemTurnTest, ATurnLastsFromWhenTheClientCanHaveShownIt) {
  const TurnCase& test = GetParam();
  constexpr double kAllowed = 4, kGrace = 5, kAckLimit = 20, kSlack = 0.25;
  for (const int seat : {0, 1, 3, 4, 5, 6}) m_table->SeatBot(seat, 100);
  TableClient& player = Sit(0);
  player.acknowledges = false;

  struct Ack {
    DateTime due, asked;
    NEXTCMD next;
    std::optional<ANITURNCMD> aniTurn;
  };
  struct Turn {
    std::optional<DateTime> starts, answerAt;  // none for a turn that begins once the street has been shown
    DateTime latest;                           // by when the table must have begun it, at the latest
    double time = 0;
    bool isAnswered = false;
  };
  std::deque<Ack> acks;
  std::optional<DateTime> shown, allowed;  // the client's own showing; the table's allowance for it
  std::optional<Turn> turn;
  size_t board = 0;
  int hands = 0, tried = 0, folded = 0, behind = 0;  // folded: once gone
  const auto turnTime = [&] { return board == 0 || board == 5 ? 12.0 : 8.0; };
  const auto isGone = [&] { return test.goesAfterHands > 0 && hands >= test.goesAfterHands; };
  const auto begin = [&](Turn& at, DateTime starts, DateTime latest) {
    at.time = turnTime();
    at.latest = latest;
    if (isGone()) return;
    at.starts = starts;
    if (test.answersWithLeft) at.answerAt = starts.AddSeconds(std::max(0.0, at.time - *test.answersWithLeft));
  };
  const auto ack = [&](DateTime now, NEXTCMD next, std::optional<ANITURNCMD> aniTurn = {}) {
    if (!isGone()) acks.push_back({shown ? std::max(now, *shown) : now, now, next, aniTurn});
  };

  const auto hear = [&] {
    const DateTime now = DateTime::UtcNow();
    while (!acks.empty() && acks.front().due <= now) {
      const Ack sent = acks.front();
      acks.pop_front();
      if (sent.aniTurn) {
        player.Send(*sent.aniTurn);
      } else {
        player.Send(sent.next);
      }
      // Taken while the table still waited for it: from here it counts the client as having shown everything.
      if ((sent.due - sent.asked).TotalSeconds() < kAckLimit - kSlack) allowed.reset();
      if (turn && !turn->starts && !isGone()) begin(*turn, now, now);
    }
    while (!player.heard.empty()) {
      const auto [key, data] = player.heard.front();
      player.heard.pop_front();
      if (key == "CARD") {
        const auto card = FromJson<CARD>(data);
        if (card.index == HoldemTable::kBoard) {
          board = card.list.size();
          ack(now, {}, ANITURNCMD{.aniTurn = static_cast<int>(board)});
        } else {
          ack(now, NEXTCMD{.turn = 10000});
        }
        if (turn && !turn->starts && isGone())
          begin(*turn, now, std::max(now.AddSeconds(kAckLimit), allowed.value_or(now)));
      } else if (key == "SHOWDOWNRESULT") {
        ack(now, {}, ANITURNCMD{.aniTurn = 2});
      } else if (key == "RESULT") {
        ++hands;
        turn.reset();
        board = 0;
        ack(now, NEXTCMD{.turn = 20000});
      }
      if (key != "HOLDEM_BETTING") continue;
      const auto betting = FromJson<HOLDEM_BETTING>(data);
      const bool isBlind = betting.betState == BETSTATE::ONE || betting.betState == BETSTATE::DOUBLE;
      if (!isBlind) {
        shown = (shown ? std::max(now, *shown) : now).AddSeconds(test.showing);
        allowed = (allowed ? std::max(now, *allowed) : now).AddSeconds(kAllowed);
      }
      if (betting.betState == BETSTATE::MAX) ack(now, NEXTCMD{.turn = betting.turn});
      if (betting.index == player.seat && !isBlind && turn) {
        const double latest = (turn->latest.AddSeconds(turn->time + kGrace + kSlack) - now).TotalSeconds();
        if (turn->isAnswered) {
          EXPECT_NE(betting.betState, BETSTATE::DIE) << "an answer given in time";
        } else {
          EXPECT_EQ(betting.betState, BETSTATE::DIE);
          EXPECT_GE(latest, 0) << "folded " << latest << " s after the allowance";
          if (turn->starts) {
            EXPECT_GE((now - *turn->starts).TotalSeconds(), turn->time - kSlack) << "folded with the client's timer on";
          }
        }
        ++tried;
        folded += isGone();
        turn.reset();
      }
      if (betting.nextIndex != player.seat || betting.betState == BETSTATE::ONE) continue;
      turn.emplace();
      // A turn that opens the hand or a street begins once the deal or the street has been shown.
      if (betting.betState == BETSTATE::DOUBLE || betting.bettingType == 1) continue;
      const DateTime starts = std::max(now, *shown);
      behind += (starts - now).TotalSeconds() >= 6;
      begin(*turn, starts, std::max(now, *allowed));
    }
    if (turn && turn->answerAt && now >= *turn->answerAt && !isGone()) {
      turn->answerAt.reset();
      turn->isAnswered = true;
      player.Send(Bet(BETSTATE::CALL));
    }
    return tried >= test.turns && (test.goesAfterHands == 0 || folded >= 2);
  };
  ASSERT_TRUE(RunUntil(hear, 1800s)) << tried << " turns tried in " << hands << " hands";
  if (test.showing > kAllowed - 1) EXPECT_GT(behind, 0) << "no turn was told well behind the bots";
}

INSTANTIATE_TEST_SUITE_P(
    , HoldemTurnTest,
    testing::Values(
        TurnCase{.name = "ShownAtOnceAndLeftToRunOut", .turns = 6},
        TurnCase{.name = "ShownSlowlyAndAnsweredLate", .showing = 3.5, .answersWithLeft = 0.5, .turns = 8},
        TurnCase{.name = "ShownSlowlyAndLeftToRunOut", .showing = 3.5, .turns = 6},
        TurnCase{.name = "GoneAfterTwoHandsAnsweredAtOnce", .answersWithLeft = 99, .goesAfterHands = 2, .turns = 4}),
    [](const auto& info) { return info.param.name; });

// A fold told while the table waits for a street to be shown reaches the client after the street: the client shows it
// only after it has acknowledged the street, so the table still allows for it when the acknowledgement comes. A client
// that shows each action in 6 s, within the grace beyond the table's 4 s, and answers with half a second left on its
// own timer is in time.
TEST_F(HoldemTableTest, AFoldToldWhileTheStreetIsShownIsAllowedForAfterItsAcknowledgement) {
  std::vector<TableClient*> clients;
  for (const size_t index : {0, 1, 2}) {
    clients.push_back(&Sit(index));
    clients.back()->play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::CALL); };
  }
  TableClient &player = *clients[0], &leaver = *clients[1];
  player.holdsAtBoard = leaver.holdsAtBoard = 3;
  constexpr double kShowing = 6, kFlopTurn = 8, kAnswersWithLeft = 0.5;
  std::optional<DateTime> flop, shown, answerAt;
  std::optional<BETSTATE> answered;
  const auto hear = [&] {
    const DateTime now = DateTime::UtcNow();
    if (flop && !shown && now >= flop->AddSeconds(1)) {
      // The street shown, a second after the leaver went.
      player.Send(ANITURNCMD{.aniTurn = 3});
      shown = now;
    }
    while (!player.heard.empty()) {
      const auto [key, data] = player.heard.front();
      if (!shown && flop) break;
      player.heard.pop_front();
      if (key == "CARD" && FromJson<CARD>(data).list.size() == 3 && FromJson<CARD>(data).index == HoldemTable::kBoard) {
        flop = now;
        leaver.Send(REMOVECMD{.Channel = m_room});
      }
      if (key != "HOLDEM_BETTING" || !shown) continue;
      const auto betting = FromJson<HOLDEM_BETTING>(data);
      shown = std::max(now, *shown).AddSeconds(kShowing);
      if (betting.index == player.seat) return answered.emplace(betting.betState), true;
      if (betting.nextIndex == player.seat) answerAt = shown->AddSeconds(kFlopTurn - kAnswersWithLeft);
    }
    if (answerAt && now >= *answerAt) {
      answerAt.reset();
      player.Send(Bet(BETSTATE::CHECK));
    }
    return false;
  };
  ASSERT_TRUE(RunUntil(hear, 120s));
  EXPECT_EQ(answered, BETSTATE::CHECK);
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

// A seat whose socket has gone is folded at each of its turns, and goes after the fourth in a row, at that hand's end:
// the turns count, not the hands. A return in between starts the count again, though its turns run out too.
class HoldemTableGoneSeatTest : public HoldemTableTest, public testing::WithParamInterface<bool> {};

TEST_P(HoldemTableGoneSeatTest, GoesAfterFourTurnsInARowRunOut) {
  const bool isBackBetween = GetParam();
  TableClient& lost = Sit(0);
  TableClient& other = Sit(1);
  other.play = [](const HOLDEM_BETTING& turn) {
    return Bet(turn.nowBetting.Total > 0 ? BETSTATE::CALL : BETSTATE::CHECK);
  };
  const int seat = lost.seat;
  // The seat's folds that the other player has been told of, and whether the seat has gone.
  const auto folds = [&] {
    return std::ranges::count_if(other.heard, [&](const auto& frame) {
      if (frame.first != "HOLDEM_BETTING") return false;
      const auto betting = FromJson<HOLDEM_BETTING>(frame.second);
      return betting.index == seat && betting.betState == BETSTATE::DIE;
    });
  };
  const auto isGone = [&] {
    return std::ranges::any_of(other.heard, [&](const auto& frame) {
      return frame.first == "REMOVE" && FromJson<REMOVE>(frame.second).index == seat;
    });
  };
  lost.Cut();
  long before = 0;
  if (isBackBetween) {
    ASSERT_TRUE(RunUntil([&] { return folds() == 2; }, 300s));
    ASSERT_FALSE(isGone());
    TableClient& back = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
    back.Join(Token(0), "", true);
    ASSERT_TRUE(RunUntil([&] { return back.seat == seat; }, 5s));
    back.Cut();
    before = 2;
  }
  ASSERT_TRUE(RunUntil(isGone, 600s));
  EXPECT_EQ(folds() - before, 4);
  // Every chip the seat had is the player's again.
  RunFor(0.5s);
  EXPECT_FALSE(m_table->Stacks()[seat]);
  EXPECT_EQ(Wallet(0) + Wallet(1) + *m_table->Stacks()[other.seat], 0);
}

INSTANTIATE_TEST_SUITE_P(, HoldemTableGoneSeatTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "BackBetween" : "NeverBack"; });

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
