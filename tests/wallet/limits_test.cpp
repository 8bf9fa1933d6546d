/*
 * Plays a signed-in player against the practice servers and compares the limits kept by the client
 * with what the servers booked. Three objects are covered: the loss limit, which locks play, and
 * the deposit and withdrawal limits, which track what was moved in each cycle. Money is booked in
 * the servers' ledger before the client hears of it, since a later reload takes its sums from
 * there. Replies arrive only as the engine steps, so each request is followed by enough steps for
 * its answer.
 */
#include "practice/player/limits.h"

#include "app/game_master.h"
#include "net/nats/nats_events.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_receiver.h"
#include "tests/support/player_test.h"
#include "ui/overlays/wait_overlay.h"
#include "wallet/limits/player_gold_status_info.h"
#include "wallet/limits/transfer_limits.h"

namespace quellin {
namespace {

constexpr int kCoin = Houses::kDefault;
constexpr const char* kLossRoute = "Player/GetLossLimitSettingInfo";

class LimitsTest : public PlayerTest {
 protected:
  // Stores the limits on the server first, so that the load begun by `Init` finds them. The lock
  // counter is hooked up before `Init` as well, so that no lock raised from then on is missed.
  void Start(Decimal day, Decimal week, Decimal month) {
    Ask(UpdateLossLimitSettingRequest{
        .houseSeq = kCoin, .lossLimitD1 = day, .lossLimitD7 = week, .lossLimitD30 = month});
    m_loss.GoldLimitOverAction.Add(m_player, [this] { ++m_locks; });
    m_loss.Init();
    Step(4);
  }

  // Takes the gain as the player sees it, negative for a loss. The ledger books it first, then the
  // limit is told the opposite sign, because it adds up losses: `Play(-50)` debits 50 and reports
  // +50.
  void Play(Decimal gain) {
    if (gain > 0) {
      Servers().ledger.Credit(m_account.id, kCoin, gain, "slot win");
    } else {
      EXPECT_TRUE(Servers().ledger.Debit(m_account.id, kCoin, -gain, "slot bet"));
    }
    m_loss.UpdateGoldStatus(-gain);
    Step(3);
  }

  PlayerGoldStatusInfo m_loss;
  int m_locks = 0;
};

// After a win of 300 and a loss of 399.99 the net loss is 99.99, one cent short of the day's 100.
// The last 0.01 makes it exactly 100, and reaching the limit is enough to lock.
TEST_F(LimitsTest, LosingLocksUntilTheWindowRollsOverAndWinningDoesNot) {
  Start(100, 500, 900);
  Play(300);
  Play(-399.99_dec);
  EXPECT_FALSE(m_loss.IsLimitOverCoin(true));
  // Both plays were counted on the client; the one request is the load made by `Init`.
  EXPECT_EQ(Received(kLossRoute).size(), 1u);

  Play(-0.01_dec);
  EXPECT_EQ(m_locks, 1);
  EXPECT_TRUE(m_loss.IsLimitOverCoin(true));
  WaitFor(WordsWith("play again"));

  // The lock belongs to a coin: switching to 102 lifts it from view, and switching back shows it
  // again.
  m_loss.ChangeWalletLimit(102);
  EXPECT_FALSE(m_loss.IsLimitOver());
  m_loss.ChangeWalletLimit(kCoin);
  EXPECT_TRUE(m_loss.IsLimitOver());

  // The locked client looks every minute whether the window has ended, and asks again once it has.
  const size_t asked = Received(kLossRoute).size();
  Skip(24h);
  RunFor(61s);
  EXPECT_EQ(Received(kLossRoute).size(), asked + 1);
  EXPECT_FALSE(m_loss.IsLimitOver());
  EXPECT_EQ(m_loss.GetRemainingValue(kCoin, LimitCycle::d1), 100);
  EXPECT_GT(m_loss.LeftLockTime(), TimeSpan());
}

// A machine tells the limit of its balance changes, which the limit counts the other way round. It plays in slot
// points, so they count against the limit of slot points while the lobby shows another coin, and the server, which
// books them there too, keeps the lock on a reload.
TEST_F(LimitsTest, AMachinesResultsCountAgainstTheLimitOfSlotPointsWhicheverCoinIsShown) {
  constexpr int kPoints = Houses::kSlotPoint;
  const Ref<GameMaster> master = Make<GameMaster>();
  master->LoadInit();
  IPlayerHost::SetCurrent(m_player);
  PlayerGoldStatusInfo& limit = *master->playerGoldStatusInfo;
  Ask(UpdateLossLimitSettingRequest{.houseSeq = kPoints, .lossLimitD1 = 100, .lossLimitD7 = 500, .lossLimitD30 = 900});
  // The coin shown gets the same limits as the slot points, so finding it unlocked later proves a
  // separate count and not merely a missing limit.
  Ask(UpdateLossLimitSettingRequest{.houseSeq = kCoin, .lossLimitD1 = 100, .lossLimitD7 = 500, .lossLimitD30 = 900});
  // The 1000 is booked as an exchange, which the server does not count as winnings: the reload at
  // the end reports a loss of 100.
  Servers().ledger.Credit(m_account.id, kPoints, 1000, "exchange");
  limit.Init();
  Step(4);
  ASSERT_NE(m_player->GetWalletKind(), kPoints);
  const Ref<SlotMain> machine = Make<SlotMain>();
  machine->Object()->SetActive(false);
  machine->SetUIUserInfo(1000);
  // Books bet and prize on the server, then hands the machine the balance after the bet together
  // with the prize.
  const auto spin = [&](Decimal bet, Decimal prize) {
    EXPECT_TRUE(Servers().ledger.Debit(m_account.id, kPoints, bet, "slot bet"));
    if (prize > 0) Servers().ledger.Credit(m_account.id, kPoints, prize, "slot win");
    machine->UpdateUserInfo(machine->TotalUserCoin - bet, prize, false);
    Step(3);
  };
  spin(10, 60);
  EXPECT_FALSE(limit.IsLimitOverCoin(true, kPoints));
  // Winnings beyond the bet make the loss negative: 10 - 60 = -50. The next bet of 150 without a
  // prize brings it to -50 + 150 = 100, just at the day's limit.
  EXPECT_EQ(limit.GetCycleLimit(kPoints, LimitCycle::d1)->loss, -50);
  spin(150, 0);
  EXPECT_EQ(limit.GetCycleLimit(kPoints, LimitCycle::d1)->loss, 100);
  EXPECT_TRUE(limit.IsLimitOverCoin(true, kPoints));
  EXPECT_FALSE(limit.IsLimitOver()) << "the coin shown keeps its own count";
  EXPECT_EQ(limit.currentLimitCoin(), 0);

  limit.ResetCall();
  Step(3);
  EXPECT_EQ(limit.GetCycleLimit(kPoints, LimitCycle::d1)->loss, 100);
  EXPECT_TRUE(limit.IsLimitOverCoin(true, kPoints));
  master->Object()->DestroyNow();  // before the client's quit, which it was never connected for
}

// Each cycle's window ends its length after it began; a house with no limits has no end.
TEST_F(LimitsTest, EachCycleResetsAsItsWindowEnds) {
  Start(100, 500, 900);
  for (const LimitCycle cycle : {LimitCycle::d1, LimitCycle::d7, LimitCycle::d30}) {
    EXPECT_EQ(m_loss.GetLossResetTime(kCoin, cycle).ToString(),
              practice::WindowStart(cycle).AddDays(CycleDays(cycle)).ToString());
  }
  EXPECT_EQ(m_loss.GetLossResetTime(555, LimitCycle::d7), DateTime());
}

// The developers' lock holds until a reload, which asks the server again.
TEST_F(LimitsTest, ATestLockHoldsUntilATestReset) {
  Start(100, 500, 900);
  const size_t asked = Received(kLossRoute).size();
  // The lock is raised with nothing lost, so the server knows nothing of it and the reload lifts
  // it.
  m_loss.TestLockGame();
  EXPECT_EQ(m_locks, 1);
  EXPECT_TRUE(m_loss.IsLimitOver());
  EXPECT_TRUE(WasLogged("Lock TableGame by Limit Over"));

  m_loss.TestReset();
  Step(3);
  EXPECT_EQ(Received(kLossRoute).size(), asked + 1);
  EXPECT_FALSE(m_loss.IsLimitOver());
  EXPECT_TRUE(WasLogged("Reset Limit"));
}

TEST_F(LimitsTest, AReloadKeepsToTheSmallestLimitAndChangesAreCounted) {
  Start(500, 300, 300);
  m_loss.ResetCall();
  Step(3);
  // The week and the month share the smallest limit of 300, and the tie goes to the shorter cycle:
  // index 1 is the week.
  EXPECT_EQ(m_loss.LimitCoin(), 300);
  EXPECT_EQ(m_loss.GetCycleTimeIndex(), 1);

  Play(-50);
  // The week's limit drops to the 50 already lost, which locks at once. This is the second change
  // of the month, after the one made by `Start`, so the next one is not accepted and 50 stays.
  m_loss.LimitSettingOnClient(kCoin, 500, 50, 300);
  EXPECT_TRUE(m_loss.IsLimitOver());
  m_loss.LimitSettingOnClient(kCoin, 900, 900, 900);
  EXPECT_EQ(m_loss.LimitCoin(), 50) << "a third change in the month";
}

TEST_F(LimitsTest, AFailedLoadReleasesTheOverlayAndKeepsTheLimit) {
  Start(100, 500, 900);
  Servers().faults.Refuse(kLossRoute);
  // Losing the whole 100 locks the client and leads to a load, which is refused. The lock must
  // outlive that, and the wait overlay must not stay up.
  Play(-100);
  EXPECT_TRUE(UIGameWaitPacket::IsReceivePacket());
  EXPECT_TRUE(m_loss.IsLimitOver());

  // The refused load and a refused reload each say so, and change nothing.
  ExpectError("GetLossLimitSettingInfo WebRequset Error : 1");
  const Target refusal = WordsWith("could not handle the request");
  WaitFor(refusal);
  Click(Words("OK"));
  // The first message has to be gone before the reload, or the wait below would find it instead of
  // the second one.
  WaitForGone(refusal);
  Servers().faults.Fail(kLossRoute, 1);
  m_loss.ResetCall();
  WaitFor(refusal);
  EXPECT_TRUE(m_loss.IsLimitOver());
}

TEST_F(LimitsTest, DepositsAreCachedUntilTheBusTellsOfOne) {
  PlayerLimitDepositInfo deposits;
  deposits.Init();
  int done = 0, failed = 0;
  const auto ask = [&] {
    deposits.RequsetLimitDeposit(kCoin, {m_player, [&] { ++done; }}, {m_player, [&] { ++failed; }});
    Step(3);
  };
  // The first request fails and is not kept, so the second asks again and stores a sum of 0. The
  // third is answered from that store and misses the deposit of 40. Only the bus event makes the
  // fourth load anew, which gives three successes and one failure.
  Servers().faults.Fail("Player/GetLimit", 5);
  ask();
  ask();
  Servers().ledger.Credit(m_account.id, kCoin, 40, "deposit");
  ask();
  EXPECT_EQ(deposits.GetDpositValue(kCoin, LimitCycle::d7), 0);
  NatsEvents::Get().DepositLimitsChanged();
  ask();
  EXPECT_EQ(std::pair(done, failed), std::pair(3, 1));
  EXPECT_EQ(Received("Player/GetLimit").back(), R"({"houseSeq":101,"type":2})");

  const UpdateLimitSettingRequest change{.houseSeq = kCoin, .limitD1 = 50, .limitD7 = 60, .limitD30 = 70, .type = 2};
  deposits.UpdateLimitData(change, Ask(change));
  // The accepted change is merged without another load: the week's new limit of 60 less the 40
  // deposited leaves 20.
  EXPECT_EQ(deposits.GetRemainingValue(kCoin, LimitCycle::d7), 20);
  EXPECT_FALSE(deposits.CheckResetChangeCount(kCoin, LimitCycle::d7));
}

TEST_F(LimitsTest, WithdrawalsUnderWayCountAndEveryInquirerIsAnswered) {
  const auto entry = [](int wallet, const char* uuid, const char* action, const char* amount, const char* fee) {
    return VirtualCurrencyLogData{wallet, uuid, "", "", action, amount, fee, DateTime::UtcNow()};
  };
  Servers().accounts.Store(
      m_account.id, practice::CoinTransfers{{entry(1, "A", "Request", "10", "1"), entry(1, "A", "PendingOK", "10", "1"),
                                             entry(1, "A", "Success", "10", "1"), entry(2, "0", "Pending", "5", "0"),
                                             entry(2, "0", "Pending", "3", "0"), entry(2, "B", "Failed", "70", "0")}});
  PlayerLimitWithdrawInfo withdrawals;
  int done = 0;
  const Callback<> count{m_player, [&] { ++done; }};
  withdrawals.RequsetLimitWithdraw(kCoin, count);
  Step(8);
  // Wallet 2 gives 8 of the 9: its two pending rows of 5 and 3 both count although they share the
  // id "0", and the failed 70 adds nothing. The remaining 1 comes from the rows of wallet 1.
  EXPECT_EQ(withdrawals.GetWithdrawValue(kCoin, LimitCycle::d1), 9);

  Servers().faults.Drop("VirtualCurrency/WalletInquiry");
  // One wallet's answer is lost, and the second call comes while the first is still under way.
  // Both callers must be answered all the same, making three with the load above. The overlay
  // still waits after 3 seconds and is released by the time 17 have passed.
  withdrawals.SerchWalletInquiry(kCoin, count);
  withdrawals.SerchWalletInquiry(kCoin, count);
  RunFor(3s);
  EXPECT_FALSE(UIGameWaitPacket::IsReceivePacket());
  RunFor(14s);
  EXPECT_EQ(done, 3);
  EXPECT_TRUE(UIGameWaitPacket::IsReceivePacket());
  EXPECT_EQ(withdrawals.GetWithdrawValue(kCoin, LimitCycle::d1), 8) << "the wallet that gave no answer counts 0";
  // This test sets no withdrawal limit, and the remainder is then counted from 100,000.
  EXPECT_EQ(withdrawals.GetRemainingValue(kCoin), 100'000 - 8);
}

TEST_F(LimitsTest, TheWithdrawalLimitTellsItsCyclesItsChangesLeftAndWhatWasWithdrawnSince) {
  Ask(UpdateLimitSettingRequest{.houseSeq = kCoin, .limitD1 = 50, .limitD7 = 60, .limitD30 = 70, .type = 3});
  PlayerLimitWithdrawInfo withdrawals;
  withdrawals.Init();
  int done = 0;
  withdrawals.RequsetLimitWithdraw(kCoin, {m_player, [&] { ++done; }});
  Step(8);
  ASSERT_EQ(done, 1);

  const std::tuple<LimitCycle, int, Decimal> cycles[] = {
      {LimitCycle::d1, 0, 50}, {LimitCycle::d7, 1, 60}, {LimitCycle::d30, 2, 70}};
  for (const auto& [cycle, index, limit] : cycles) {
    EXPECT_EQ(withdrawals.GetCycleIndex(kCoin, cycle), index);
    EXPECT_EQ(withdrawals.GetCycleValue(kCoin, cycle), index);
    EXPECT_EQ(withdrawals.GetLimitWithdrawValue(kCoin, cycle), limit);
    EXPECT_EQ(withdrawals.GetChangeChance(kCoin, cycle), 1) << "one of the month's two changes is spent";
    const auto changed = DateTime::TryParse(withdrawals.GetChangeTime(kCoin, cycle));
    ASSERT_TRUE(changed);
    // The change was made moments ago on the server; a minute's tolerance covers the steps in
    // between.
    EXPECT_LT(std::abs((DateTime::UtcNow() - *changed).TotalSeconds()), 60);
  }
  EXPECT_EQ(withdrawals.GetLimitWithdrawValue(kCoin), 50) << "the day's limit binds";

  // Each accepted withdrawal is added to its wallet's sum until the next load; other wallets are not followed.
  withdrawals.UpdateHistoryData(1, 5);
  withdrawals.UpdateHistoryData(2, 2.5_dec);
  withdrawals.UpdateHistoryData(1, 1);
  withdrawals.UpdateHistoryData(0, 100);
  withdrawals.UpdateHistoryData(3, 100);
  // Wallet 1 adds 5 + 1 and wallet 2 adds 2.5, which makes 8.5; the 100s of wallets 0 and 3 are
  // left out.
  EXPECT_EQ(withdrawals.GetWithdrawValue(kCoin, LimitCycle::d7), 8.5_dec);
  EXPECT_EQ(withdrawals.GetRemainingValue(kCoin), 50 - 8.5_dec);

  // A coin that was never loaded gives nothing.
  ExpectError("Can't find Spending Limit CoinId : 102");
  EXPECT_EQ(withdrawals.GetChangeChance(102, LimitCycle::d1), 0);
  EXPECT_EQ(withdrawals.GetCycleIndex(102, LimitCycle::d30), 0);
  EXPECT_EQ(withdrawals.GetChangeTime(102, LimitCycle::d1), "");
  EXPECT_EQ(withdrawals.GetLimitWithdrawValue(102), 0);
}

}  // namespace
}  // namespace quellin
