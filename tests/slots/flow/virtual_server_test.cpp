/*
 * Exercises VirtualServer as a slot scene uses it, against the practice servers of the test. Most
 * tests sign a player in, open a machine and ask for a bet, then compare what the host was told
 * with the ledger and with the requests received. Faults are set before the call they are to hit;
 * they lose, drop or replace answers. The host's stake links the two sides, since the balance
 * given back after a failed spin is worked out from it.
 */
#include "slots/flow/server/virtual_server.h"

#include "data/json/slot_data_table.h"
#include "engine/assets/asset_store.h"
#include "slots/rules/slot_machine_rules.h"
#include "tests/support/practice_test.h"

namespace quellin {
namespace {

using Popup = std::tuple<int, std::string, bool>;

// The scene root as the result source sees it: a spin under way, and what it was told to do.
class Host final : public Component, public ISlotServerHost {
 public:
  // Returns what the test last put in `stake`; a test that imitates a ticket sets `taken` to 0.
  Stake CurrentStake() const override { return stake; }
  // Records the balance to go back to: the stake's `balance` plus what the spin took.
  void DoSpinError(Decimal lastBalance) override { spinErrors.push_back(lastBalance); }
  void EnterErrorState() override { ++errorStates; }
  void ShowSlotError(int code, std::string text, bool toLobby) override { popups.emplace_back(code, text, toLobby); }
  void OnConfigurationChanged(Decimal lastBalance) override { shownBalance = lastBalance; }

  Stake stake;
  std::vector<Decimal> spinErrors;
  int errorStates = 0;
  std::vector<Popup> popups;
  // Empty until a change of configuration is reported, which keeps "not told" apart from a balance
  // of zero.
  std::optional<Decimal> shownBalance;
};

class VirtualServerTest : public PracticeTest {
 protected:
  // Opens machine `slot` in server mode for the player, and readies a spin at `level` that took its stake.
  void Open(int slot, practice::Account player, int level) {
    // Points() reads the ledger by this player's id, so it is set before the stake is worked out
    // below.
    m_player = player;
    bool ready = false;
    m_server->OnInitialize(m_host, slot, eServerType::Server, {m_host, [&](bool ok) { ready = ok; }},
                           {m_host, [](Decimal, Decimal) {}});
    ASSERT_TRUE(RunUntil([&] { return ready; }));
    const Decimal stake = m_server->GetUserBetMoney(level);
    // The server has not taken the bet yet, so the stake is subtracted here, as a spin under way
    // would have done. With 1000 points and a bet of 40, `balance` is 960 and `taken` 40, and a
    // refund must lead back to 1000.
    m_host->stake = {.betLevel = level, .betMoney = stake, .balance = Points() - stake, .taken = stake};
  }

  // Asks for one bet and runs the engine until a reply, a spin error or a popup arrives. Without a
  // reply it returns nothing. Errors or popups left from an earlier spin end the wait at once, so
  // a test that spins again after a failure clears both first.
  std::optional<SlotBetData> Spin(int slot) {
    std::optional<SlotBetData> reply;
    m_server->Start(m_server->RecvBetData(slot, {m_host, [&](SlotBetData got) { reply = std::move(got); }}));
    (void)RunUntil([&] { return reply || !m_host->spinErrors.empty() || !m_host->popups.empty(); });
    return reply;
  }

  // Read from the practice ledger and not from the client, so it is the server's own view of the
  // balance.
  Decimal Points() { return Servers().ledger.Balance(m_player.id, 6); }

  practice::Account m_player;
  const Ref<Host> m_host = Make<Host>();
  const Ref<VirtualServer> m_server = Make<VirtualServer>();
};

TEST_F(VirtualServerTest, PlaysABetOfTheServer) {
  Open(2, SignIn(), 1);
  EXPECT_EQ(m_server->GetWidth(), 5);
  EXPECT_EQ(m_server->GetLastBalance(), Points());
  const Decimal before = Points();
  const auto reply = Spin(2);
  ASSERT_TRUE(reply);
  // The reply's balance is the one after the stake and before the prize, while the ledger already
  // holds both. From 1000 points with a prize of 25, the reply says 960 and the ledger 985.
  EXPECT_EQ(reply->lastBalance, before - 40);
  EXPECT_EQ(Points(), reply->lastBalance + reply->totalPrize);
}

TEST_F(VirtualServerTest, GivesBackWhatASpinTookWhenItsBetIsLost) {
  ExpectError("Error : 4");
  Open(2, SignIn(), 1);
  // Three losses use up all the attempts of a bet. With fewer, the spin would go on, as another
  // test here shows.
  Servers().faults.LoseReply("game/bet", 3);
  EXPECT_FALSE(Spin(2));
  EXPECT_EQ(Received("game/bet").size(), 3u);
  EXPECT_EQ(m_host->spinErrors, std::vector{m_host->stake.balance + 40});
  EXPECT_EQ(m_host->popups, (std::vector<Popup>{{4, "", false}}));

  // A ticket took nothing, and nothing more comes back.
  m_host->spinErrors.clear();
  m_host->popups.clear();
  // With nothing taken, the balance to go back to is `balance` itself; adding the bet here would
  // hand out 40 points too many.
  m_host->stake.taken = 0;
  Servers().faults.LoseReply("game/bet", 3);
  EXPECT_FALSE(Spin(2));
  EXPECT_EQ(m_host->spinErrors, std::vector{m_host->stake.balance});
}

TEST_F(VirtualServerTest, ALostAnswerForAMachineLeftIsNeitherAskedAgainNorShown) {
  Open(2, SignIn(), 1);
  Servers().faults.LoseReply("game/bet", 3);
  Servers().faults.LoseReply("game/bonusBet", 3);
  // The callbacks belong to `m_server`, which outlives the host here, so their silence cannot be
  // put down to an owner that is gone.
  m_server->Start(m_server->RecvBetData(2, {m_server, [](SlotBetData) { ADD_FAILURE() << "no one to answer"; }}));
  m_server->RecvBonusBetData({m_server, [](SlotBonusBetData) { ADD_FAILURE() << "no one to answer"; }});
  // No time is run between the two requests and this line, so both losses come in after the host
  // has left.
  m_host->DestroyComponentNow();
  RunFor(5s);
  EXPECT_EQ(Received("game/bet").size(), 1u) << "the lost answer is not asked for again";
  EXPECT_EQ(Received("game/bonusBet").size(), 1u) << "nor the bonus's";
}

// A machine left before its configuration is asked for, or while it is asked again after a loss: when nothing comes,
// no one is told, and the caller still hears that the machine did not load.
TEST_F(VirtualServerTest, AConfigurationLostForAMachineLeftIsShownToNoOne) {
  SignIn();
  // With 0 the wait below is over at once and the host leaves before a request is counted; with 1
  // it leaves after the first request.
  for (const size_t askedBeforeLeaving : {0u, 1u}) {
    const Ref<Host> host = Make<Host>();
    const Ref<VirtualServer> server = Make<VirtualServer>();
    // Requests add up over both passes of the loop, so each pass counts from where it began.
    const size_t before = Received("game/init").size();
    Servers().faults.LoseReply("game/init", 3);
    std::optional<bool> loaded;
    // Owned by the server object, since the host is destroyed before the answer is known. `loaded`
    // stays empty if the caller is never told, which would be a different failure from hearing
    // false.
    server->OnInitialize(host, 2, eServerType::Server, {server, [&](bool ok) { loaded = ok; }},
                         {server, [](Decimal, Decimal) {}});
    ASSERT_TRUE(RunUntil([&] { return Received("game/init").size() == before + askedBeforeLeaving; }));
    host->DestroyComponentNow();
    EXPECT_TRUE(RunUntil([&] { return loaded.has_value(); }, 120s)) << askedBeforeLeaving;
    EXPECT_EQ(loaded, false) << askedBeforeLeaving;
  }
}

// The same loss for a machine still open is shown, and the popup sends the player out of the machine.
TEST_F(VirtualServerTest, AConfigurationLostForAMachineStillOpenIsShown) {
  ExpectError("Error : 3");
  SignIn();
  Servers().faults.LoseReply("game/init", 3);
  std::optional<bool> loaded;
  m_server->OnInitialize(m_host, 2, eServerType::Server, {m_host, [&](bool ok) { loaded = ok; }},
                         {m_host, [](Decimal, Decimal) {}});
  ASSERT_TRUE(RunUntil([&] { return loaded.has_value(); }, 120s));
  EXPECT_EQ(loaded, false);
  EXPECT_EQ(Received("game/init").size(), 3u);
  // The last value sends the player to the lobby: without its configuration the machine cannot be
  // played. A lost bet shows code 4 with false instead, and the player stays.
  EXPECT_EQ(m_host->popups, (std::vector<Popup>{{3, "", true}}));
}

TEST_F(VirtualServerTest, AnsweredOnceMoreASpinGoesOn) {
  Open(2, SignIn(), 0);
  // One loss fewer than the attempts: the third request is answered, and the host hears of no
  // error.
  Servers().faults.LoseReply("game/bet", 2);
  EXPECT_TRUE(Spin(2));
  EXPECT_EQ(Received("game/bet").size(), 3u);
  EXPECT_TRUE(m_host->spinErrors.empty());
}

TEST_F(VirtualServerTest, AMachinesConfigurationLostTwiceIsAskedForAThirdTime) {
  const practice::Account player = SignIn();
  // Set before Open, because Open is what asks for the configuration.
  Servers().faults.LoseReply("game/init", 2);
  Open(2, player, 1);
  EXPECT_EQ(Received("game/init").size(), 3u);
  EXPECT_TRUE(WasLogged("retry : True"));
}

TEST_F(VirtualServerTest, ALostBonusAnswerIsAskedAgainAsASpinsIs) {
  ExpectError("Error : 101");  // the practice machines have no wheel, so the answer that comes is a refusal
  Open(2, SignIn(), 0);
  Servers().faults.LoseReply("game/bonusBet", 1);
  m_server->RecvBonusBetData({m_host, [](SlotBonusBetData) {}});
  ASSERT_TRUE(RunUntil([&] { return !m_host->popups.empty(); }));
  EXPECT_EQ(Received("game/bonusBet").size(), 2u);
  EXPECT_TRUE(WasLogged("retry : False"));
  // Code 101 is that of the second answer. A popup for the lost first one would show that the loss
  // had been reported before the retry was done.
  EXPECT_EQ(m_host->popups, (std::vector<Popup>{{101, "", false}})) << "the answer is handled, not the loss";
}

TEST_F(VirtualServerTest, EndsASpinOnAReplyThatCannotBeShown) {
  ExpectError("A slot reply that cannot be shown");
  ExpectError("Error : 4");
  Open(2, SignIn(), 1);
  // In turn: no turns at all, two stops for a machine five reels wide, a stop index of 900, a reel
  // index of 55, and text that is not JSON. Each must end the spin with a refund instead of
  // reaching the reels.
  for (const char* reply :
       {R"({"error":0,"totalPrize":0,"turn":[]})", R"({"error":0,"turn":[{"stopIdx":[1,2],"reelIdx":0}]})",
        R"({"error":0,"turn":[{"stopIdx":[0,0,0,0,900],"reelIdx":0}]})",
        R"({"error":0,"turn":[{"stopIdx":[0,0,0,0,0],"reelIdx":55}]})", "not a reply"}) {
    m_host->spinErrors.clear();
    m_host->popups.clear();
    Servers().faults.Answer("game/bet", reply);
    const size_t sent = Received("game/bet").size();
    EXPECT_FALSE(Spin(2)) << reply;
    // A reply that cannot be shown still counts as an answer, so the bet is sent once and not
    // three times as after a loss.
    EXPECT_EQ(Received("game/bet").size(), sent + 1) << reply;
    EXPECT_EQ(m_host->spinErrors, std::vector{m_host->stake.balance + 40}) << reply;
  }
}

TEST_F(VirtualServerTest, CodesTheClientHandlesItselfStillEndTheSpinAndGiveTheStakeBack) {
  ExpectError("Error : 4");
  Open(2, SignIn(), 1);
  for (const char* reply :
       {R"({"error":-3})", R"({"error":100001,"eng":"Soon"})", R"({"error":100000,"eng":"Later"})"}) {
    m_host->spinErrors.clear();
    m_host->popups.clear();
    Servers().faults.Answer("game/bet", reply);
    EXPECT_FALSE(Spin(2)) << reply;
    // Only the refund is compared, since it has to be the same for all three codes; the popups are
    // cleared but not checked.
    EXPECT_EQ(m_host->spinErrors, std::vector{m_host->stake.balance + 40}) << reply;
  }
}

TEST_F(VirtualServerTest, RefundsCodesAboveAHundredAndSendsThePlayerOutOnOthers) {
  ExpectError("Error : 150");
  ExpectError("Error : 7");
  Open(2, SignIn(2), 7);
  EXPECT_FALSE(Spin(2));
  // The refused bet left the ledger alone, so balance less stake plus stake is again exactly what
  // the ledger holds.
  EXPECT_EQ(m_host->spinErrors, std::vector{Points()});
  EXPECT_EQ(m_host->popups, (std::vector<Popup>{{150, "", false}}));
  EXPECT_EQ(m_host->errorStates, 0);

  m_host->popups.clear();
  m_host->spinErrors.clear();
  // Machine 99 is not the one opened. The server refuses with 7, a code below a hundred, so the
  // host enters its error state and the popup leads to the lobby.
  EXPECT_FALSE(Spin(99));
  EXPECT_EQ(m_host->errorStates, 1);
  EXPECT_EQ(m_host->popups, (std::vector<Popup>{{7, "", true}}));
}

TEST_F(VirtualServerTest, SwitchesToTheMachinesOwnRulesAndBack) {
  // Test mode plays from these assets, so they are in place before the switch to it.
  m_server->_txtInitData = Assets().Load<TextAsset>(SlotMachineAddress(2, "init"));
  m_server->_txtRules = Assets().Load<TextAsset>(SlotMachineAddress(2, "rules"));
  Open(2, SignIn(), 0);
  std::vector<bool> changes;
  const Callback<void(bool)> changed{m_host, [&](bool ok) { changes.push_back(ok); }};
  // The machine is already in server mode, and asking for the mode in force adds no report: after
  // both calls `changes` holds a single true.
  m_server->ChangeInitialize(eServerType::Server, changed);
  m_server->ChangeInitialize(eServerType::Test, changed);
  ASSERT_TRUE(RunUntil([&] { return !changes.empty(); }));
  EXPECT_EQ(changes, std::vector{true});
  EXPECT_EQ(m_host->shownBalance, m_server->TestTotalCoin);
  const size_t sent = Received("game/bet").size();
  EXPECT_TRUE(Spin(2));
  // An unchanged count shows that the spin was played by the machine's own rules without a
  // request.
  EXPECT_EQ(Received("game/bet").size(), sent);

  // Makes the way back to the server fail. The caller hears false and the machine stays in test
  // mode, so a failed switch does not leave it between the two.
  Servers().faults.Drop("game/init", 3);
  m_server->ChangeInitialize(eServerType::Server, changed);
  ExpectError("Error : 5");
  ASSERT_TRUE(RunUntil([&] { return changes.size() == 2; }));
  EXPECT_FALSE(changes[1]);
  EXPECT_EQ(m_server->ServerType(), eServerType::Test);
}

TEST_F(VirtualServerTest, TakesTicketsInTurnAndMovesTheChoiceOn) {
  Await(SlotData_Table::GetInstance());
  // Without the game master the result source fetches the tickets itself: three LF and one LB on machine 2.
  Open(2, SignIn(), 0);
  SlotData_Property* machine = SlotData_Table::Instance()->GetProperty(2);
  ASSERT_TRUE(machine && machine->ticket.Value());
  // Minus one means that no ticket is chosen: the spin is a normal one, and ending it must leave
  // the tickets as they are.
  machine->ticketIndex.SetValue(-1);
  EXPECT_EQ(m_server->UpdateFreeEvent(), eFreeEvent::Normal);
  m_server->EndUpdateFreeEvent();
  ASSERT_TRUE(machine->ticket.Value()) << "a spin that used no ticket took the player's tickets";
  machine->ticketIndex.SetValue(3);
  EXPECT_EQ(m_server->UpdateFreeEvent(), eFreeEvent::LB);
  // The ticket is used up by UpdateFreeEvent itself; the choice moves only in EndUpdateFreeEvent,
  // so the two calls belong together in this order.
  EXPECT_EQ(machine->ticket.Value()->items[3].count, 0);
  m_server->EndUpdateFreeEvent();
  EXPECT_EQ(machine->ticketIndex.Value(), 0);
  // Three rounds use the three LF tickets. After the last one the choice returns to -1 and the
  // ticket list itself is emptied, not left with counts of zero.
  for (int left = 2; left >= 0; --left) {
    EXPECT_EQ(m_server->UpdateFreeEvent(), eFreeEvent::LF);
    m_server->EndUpdateFreeEvent();
  }
  EXPECT_EQ(machine->ticketIndex.Value(), -1);
  EXPECT_FALSE(machine->ticket.Value());
  EXPECT_EQ(m_server->UpdateFreeEvent(), eFreeEvent::Normal);
}

TEST_F(VirtualServerTest, TellsItsCallerWhenAFigureDoesNotCome) {
  Open(2, SignIn(), 0);
  Servers().faults.Drop("game/tenMinutesJackpotResult");
  bool told = false;
  // A dropped answer reaches the caller as an empty optional, so whoever waits for the figure can
  // go on.
  m_server->RecvMinutesJackpotRewardData(
      {m_host, [&](std::optional<SlotMinutesJackpotRewardData> reward) { told = !reward.has_value(); }});
  EXPECT_TRUE(RunUntil([&] { return told; }));
  std::optional<SlotJackpotData> jackpot;
  m_server->RecvJackpotData(2, 1, {m_host, [&](std::optional<SlotJackpotData> got) { jackpot = std::move(got); }});
  ASSERT_TRUE(RunUntil([&] { return jackpot.has_value(); }));
  EXPECT_EQ(jackpot->jackpot.size(), 4u);
}

TEST_F(VirtualServerTest, PlaysTheMachinesOwnRulesInTestMode) {
  m_server->_txtInitData = Assets().Load<TextAsset>(SlotMachineAddress(15, "init"));
  m_server->_txtRules = Assets().Load<TextAsset>(SlotMachineAddress(15, "rules"));
  m_server->_txtStartStrips = Assets().Load<TextAsset>(SlotMachineAddress(15, "start"));
  bool ready = false;
  m_server->OnInitialize(m_host, 15, eServerType::Test, {m_host, [&](bool ok) { ready = ok; }},
                         {m_host, [](Decimal, Decimal) {}});
  ASSERT_TRUE(RunUntil([&] { return ready; }));
  EXPECT_TRUE(m_server->TestCoin());
  EXPECT_EQ(m_server->GetLastBalance(), VirtualServer::kStandAloneBalance);
  EXPECT_EQ(m_server->GetStartStrips().size(), 3u);
  // Filled by hand because this test does not go through Open. The reply takes its balance from
  // here: 980 in the stake comes back as 980, before any prize.
  m_host->stake = {.betMoney = 20, .balance = 980, .taken = 20};
  const auto reply = Spin(15);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->lastBalance, 980);
  EXPECT_TRUE(Received("game/bet").empty());
}

}  // namespace
}  // namespace quellin
