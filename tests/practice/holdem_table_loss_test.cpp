#include <set>

#include <gmock/gmock.h>

#include "engine/base/clock.h"
#include "practice/frame/database.h"
#include "practice/holdem/table_chips.h"
#include "practice/player/limits.h"
#include "tests/practice/holdem_table_test.h"

namespace quellin::practice {
namespace {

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

// A buy-in is lost only as the hands take it: the limits report, a join's check and the end of a hand all count what
// the wallet and the seat have lost together, and the client's count of each hand's loss adds up to the same.
TEST_F(HoldemTableTest, ChipsAtTheTableAreNotCountedAsLost) {
  LimitLosses(0, 50);
  TableClient& loser = Sit(0);
  EXPECT_EQ(Wallet(0), -100);
  EXPECT_EQ(ReportedLoss(0), 0);
  EXPECT_EQ(LossLeft(Servers(), m_accounts[0].id, kCoin), 50);
  TableClient& winner = Sit(1);
  loser.play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::DIE); };
  winner.play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::CALL); };
  const Tracked watcher;
  std::vector<std::pair<Decimal, Decimal>> lostAndLeft;
  m_table->HandEnded.Add(&watcher, [&](const RESULT& result) {
    lostAndLeft.emplace_back(-(Wallet(0) + result.coinList.at(loser.seat)),
                             LossLeft(Servers(), m_accounts[0].id, kCoin));
  });
  ASSERT_TRUE(UntilResults(loser, 2));
  // The next result waits for the clients, as the player's client asks what the day has cost.
  loser.acknowledges = winner.acknowledges = false;
  ASSERT_TRUE(UntilResults(loser, loser.results + 1));
  ASSERT_GE(lostAndLeft.size(), 3u);
  for (const auto& [lost, left] : lostAndLeft) {
    EXPECT_GT(lost, 0);
    EXPECT_EQ(left, 50 - lost);
  }
  EXPECT_EQ(ReportedLoss(0), lostAndLeft.back().first);
}

// Every way that chips leave a table or come to one, as the ledger and the seats that the servers keep hold it: the
// day's loss is the same in the report to the client and in the check at a join and at a hand's end, what the hands
// took and no more, and the bonus coin's part counts towards its coin's. The bonus coin's own row counts its part of a
// seat as its coin's counts the seat.
struct LossCase {
  struct Entry {
    int coin = kCoin;
    Decimal amount;  // taken out where below 0
    std::string reason = "holdem buy-in";
  };
  struct Held {
    Decimal chips, fromSubCoin;
  };
  std::string name;
  std::vector<Entry> entries;
  std::vector<Held> held;  // a seat each, kept at the table
  Decimal lost, bonusLost;

  friend void PrintTo(const LossCase& test, std::ostream* out) { *out << test.name; }
};

class HoldemLossTest : public HoldemTableTest, public testing::WithParamInterface<LossCase> {};

TEST_P(HoldemLossTest, ADaysLossIsWhatTheHandsTookHoweverTheChipsLeftTheTable) {
  const LossCase& test = GetParam();
  const AccountId account = m_accounts[0].id;
  Ledger& ledger = Servers().ledger;
  ledger.Credit(account, kSubCoin, 100, "test");
  LimitLosses(0, 50);
  for (const LossCase::Entry& entry : test.entries) {
    if (entry.amount < 0) {
      ASSERT_TRUE(ledger.Debit(account, entry.coin, -entry.amount, entry.reason));
    } else {
      ledger.Credit(account, entry.coin, entry.amount, entry.reason);
    }
  }
  const Room& room = *Servers().Get<Rooms>().Find(m_room);
  for (int seat = 0; seat < std::ssize(test.held); ++seat) {
    Servers().Get<TableChips>().Keep(room, seat, account, kCoin, test.held[seat].chips, test.held[seat].fromSubCoin);
  }
  EXPECT_EQ(ReportedLoss(0), test.lost);
  EXPECT_EQ(LossLeft(Servers(), account, kCoin), 50 - test.lost);
  EXPECT_EQ(ReportedLoss(0, kSubCoin), test.bonusLost) << "the bonus coin's own";
}

using Entry = LossCase::Entry;
INSTANTIATE_TEST_SUITE_P(
    , HoldemLossTest,
    testing::Values(
        LossCase{.name = "SeatedWithNothingLost", .entries = {{.amount = -40}}, .held = {{40}}},
        LossCase{.name = "AtTheTable", .entries = {{.amount = -40}}, .held = {{37}}, .lost = 3},
        LossCase{
            .name = "CashedOut", .entries = {{.amount = -40}, {.amount = 35, .reason = "holdem cash-out"}}, .lost = 5},
        LossCase{.name = "CashedOutWithAGain",
                 .entries = {{.amount = -40}, {.amount = 60, .reason = "holdem cash-out"}},
                 .lost = -20},
        // The servers' start pays a kept seat back, and the player's going back buys it in again with those chips.
        LossCase{.name = "PaidBackAtARestart",
                 .entries = {{.amount = -40}, {.amount = 37, .reason = "holdem cash-out"}},
                 .lost = 3},
        LossCase{.name = "SeatedAgainAfterARestart",
                 .entries = {{.amount = -40}, {.amount = 37, .reason = "holdem cash-out"}, {.amount = -37}},
                 .held = {{36}},
                 .lost = 4},
        LossCase{.name = "AtAnotherTable",
                 .entries = {{.amount = -40}, {.amount = 38, .reason = "holdem cash-out"}, {.amount = -38}},
                 .held = {{35}},
                 .lost = 5},
        LossCase{.name = "AtTwoTables", .entries = {{.amount = -40}, {.amount = -60}}, .held = {{37}, {60}}, .lost = 3},
        LossCase{.name = "BustedAndBoughtInAgain",
                 .entries = {{.amount = -40}, {.amount = -40}},
                 .held = {{39}},
                 .lost = 41},
        LossCase{.name = "ToppedUp", .entries = {{.amount = -40}, {.amount = -38}}, .held = {{40}}, .lost = 38},
        LossCase{.name = "BoughtInWithTheBonusCoin",
                 .entries = {{.amount = -25}, {.coin = kSubCoin, .amount = -15}},
                 .held = {{37, 15}},
                 .lost = 3},
        // The coin's part goes first, and then the bonus coin's.
        LossCase{.name = "ThePartOfTheBonusCoinLost",
                 .entries = {{.amount = -25}, {.coin = kSubCoin, .amount = -15}},
                 .held = {{12, 15}},
                 .lost = 28,
                 .bonusLost = 3},
        LossCase{.name = "CashedOutIntoTheBonusCoin",
                 .entries = {{.amount = -25},
                             {.coin = kSubCoin, .amount = -15},
                             {.coin = kSubCoin, .amount = 15, .reason = "holdem cash-out"},
                             {.amount = 20, .reason = "holdem cash-out"}},
                 .lost = 5},
        LossCase{.name = "ATournamentsEntryBesideASeat",
                 .entries = {{.amount = -40}, {.amount = -10, .reason = "tournament entry"}},
                 .held = {{40}},
                 .lost = 10},
        LossCase{.name = "ASlotBesideASeat",
                 .entries = {{.amount = -40}, {.coin = kSubCoin, .amount = -7, .reason = "slot"}},
                 .held = {{38}},
                 .lost = 9,
                 .bonusLost = 7},
        LossCase{.name = "PastTheLimit", .entries = {{.amount = -100}}, .held = {{45}}, .lost = 55}),
    [](const testing::TestParamInfo<LossCase>& info) { return info.param.name; });

// A seat held as a window begins, bought into before it: the window counts what its hands take of the chips that the
// seat held then, and its cash-out pays back no more than that, whichever cycle's window it is. The windows that began
// before the buy-in count the buy-in as lost as the hands take it.
struct WindowCase {
  std::string name;
  DateTime begins;             // of the windows that the seat is held across
  std::set<LimitCycle> begun;  // there

  friend void PrintTo(const WindowCase& test, std::ostream* out) { *out << test.name; }
};

class HoldemLossWindowTest : public HoldemTableTest, public testing::WithParamInterface<WindowCase> {
 protected:
  HoldemLossWindowTest() {
    s_start = s_virtualStart = DateTime::UtcNow() - TimeSpan::FromSeconds(Time::RealNow());
    DateTime::SetClock(&MovedClock);
  }
  // The virtual clock again, which the next engine sets up anew.
  ~HoldemLossWindowTest() override { s_start = s_virtualStart; }

  // The losses reported of the coin in the windows that the case's time begins and in the others; none of its sub coin.
  void ExpectLost(Decimal inBegun, Decimal inOthers, const char* when) {
    for (const LimitCycle cycle : kLimitCycles) {
      const Decimal lost = GetParam().begun.contains(cycle) ? inBegun : inOthers;
      EXPECT_EQ(ReportedLoss(0, kCoin, cycle), lost) << when << ", " << EnumName(cycle);
      EXPECT_EQ(ReportedLoss(0, kSubCoin, cycle), 0) << when << ", " << EnumName(cycle);
    }
  }

  // The virtual clock, as if it had started at `s_start`.
  static DateTime MovedClock() { return s_start + TimeSpan::FromSeconds(Time::RealNow()); }
  static void MoveClockTo(DateTime time) { s_start = time - TimeSpan::FromSeconds(Time::RealNow()); }

  static inline DateTime s_start, s_virtualStart;
};

TEST_P(HoldemLossWindowTest, ASeatHeldAsAWindowBeginsLosesInItWhatItsHandsTake) {
  const WindowCase& test = GetParam();
  const AccountId account = m_accounts[0].id;
  const Room& room = *Servers().Get<Rooms>().Find(m_room);
  TableChips& seats = Servers().Get<TableChips>();
  MoveClockTo(test.begins - TimeSpan::FromHours(1));
  ASSERT_TRUE(Servers().ledger.Debit(account, kCoin, 40, "holdem buy-in"));
  seats.Keep(room, 0, account, kCoin, 40, 0);
  seats.Keep(room, 0, account, kCoin, 35, 0);  // a hand lost before the windows begin
  MoveClockTo(test.begins + TimeSpan::FromHours(1));
  ExpectLost(0, 5, "as they begin");
  seats.Keep(room, 0, account, kCoin, 30, 0);
  ExpectLost(5, 10, "at the table");
  // As a cash-out is booked: the seat goes with the ledger's entry.
  Servers().database.Transaction([&] {
    seats.Forget(m_room, 0);
    Servers().ledger.Credit(account, kCoin, 30, "holdem cash-out");
  });
  ExpectLost(5, 10, "cashed out");
}

// Servers from before the chips were kept as the windows began leave a seat, bought into before the windows that the
// case's time begins and topped up in them, partly out of the sub coin. The windows in which the seat was bought count
// what its hands took, and the others what they take once the next start has paid the seat back; a top-up counts
// once, and so does the sub coin's part of it.
TEST_P(HoldemLossWindowTest, AFolderFromBeforeTheWindowsWereKeptCountsEachBuyInOnce) {
  const WindowCase& test = GetParam();
  const AccountId account = m_accounts[0].id;
  Ledger& ledger = Servers().ledger;
  const Decimal bonus = ledger.Balance(account, kSubCoin);
  MoveClockTo(test.begins - TimeSpan::FromHours(1));
  ASSERT_TRUE(ledger.Debit(account, kCoin, 40, "holdem buy-in"));
  MoveClockTo(test.begins + TimeSpan::FromHours(1));
  ASSERT_TRUE(ledger.Debit(account, kCoin, 12, "holdem buy-in"));
  ASSERT_TRUE(ledger.Debit(account, kSubCoin, 8, "holdem buy-in"));
  // The hands have taken 10 of the 60, and the folder has no record of the windows.
  Servers().database.Run("DROP TABLE holdem_chips_as_window_began");
  Servers().database.Run(
      "INSERT INTO holdem_chips (room, seat, account, coin, chips, from_sub_coin) VALUES (?, 0, ?, ?, '50', '8')",
      {m_room, account, kCoin});
  RestartServers();
  ASSERT_EQ(Servers().ledger.Balance(account, kSubCoin), bonus) << "the sub coin's part paid back into it";
  ExpectLost(0, 10, "paid back");
  // As the client sits down again with what was paid back, and loses a hand.
  ASSERT_TRUE(Servers().ledger.Debit(account, kCoin, 50, "holdem buy-in"));
  const Room& room = Servers().Get<Rooms>().Open(GAMETYPE::TEXASHOLDEM, kRule);
  Servers().Get<TableChips>().Keep(room, 0, account, kCoin, 50, 0);
  Servers().Get<TableChips>().Keep(room, 0, account, kCoin, 45, 0);
  ExpectLost(5, 15, "seated again");
}

INSTANTIATE_TEST_SUITE_P(, HoldemLossWindowTest,
                         testing::Values(WindowCase{"ADay", DateTime(2026, 3, 3), {LimitCycle::d1}},
                                         WindowCase{"AWeek", DateTime(2026, 3, 9), {LimitCycle::d1, LimitCycle::d7}},
                                         WindowCase{"AMonth", DateTime(2026, 3, 6), {LimitCycle::d1, LimitCycle::d30}}),
                         [](const testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quellin::practice
