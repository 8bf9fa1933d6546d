// The ways a player leaves an Airplane flight with a bet out: going home, quitting and signing out, each paying the
// bet once.
#include "tests/journeys/airplane.h"

namespace quellin::journeys {
namespace {

// A bet goes with a player who leaves the round: in flight it is cashed out at the value reached, and one that waits
// for its flight comes back as the plane takes off. The wallet at home is the ledger's either way.
TEST_F(AirplaneJourney, airplane_left) {
  auto& round = Servers().Get<practice::AirplaneRound>();
  round.SetFlightLength(6.0);
  ArriveAt("Airplane");
  const auto phase = [&] { return Scenes::FindComponent<Airplane::AirplaneMain>()->GetCurrState(); };
  WaitUntil("the round", [&] { return phase() == Airplane::eState::Ready; }, 60s);
  Click("ButtonBet");
  WaitUntil("the bet", [&] { return Received("api/airplane/betting").size() == 1; }, 60s);
  WaitUntil("the flight", [&] { return phase() == Airplane::eState::Play; }, 60s);
  RunFor(1s);
  Screenshot("leaving in flight");
  Leave();
  const auto collects = Received("api/airplane/collect");
  ASSERT_EQ(collects.size(), 1u);
  const Decimal at = ReadBody<RequestAirplaneBettingCollect>(collects[0]).currentValue;
  EXPECT_GT(at, 1);
  WaitUntil("the cash-out", [&] { return Ledger() == m_start - 100 + 100 * at; });
  ExpectWalletIsTheLedgers();

  Enter("Airplane");
  const Decimal before = Ledger();
  WaitUntil("the next round", [&] { return phase() == Airplane::eState::Ready; }, 60s);
  Click("ButtonBet");
  WaitUntil("the bet", [&] { return Received("api/airplane/betting").size() == 2 && Ledger() == before - 100; }, 60s);
  EXPECT_EQ(phase(), Airplane::eState::Betting);
  Leave();
  WaitUntil("the stake back at take-off", [&] { return Ledger() == before; }, 30s);
  EXPECT_EQ(ReadBody<RequestAirplaneBettingCollect>(Received("api/airplane/collect").at(1)).currentValue, 1);
  ExpectWalletIsTheLedgers();

  // The scene plays on while the next one loads, a second and more where music fades out, and asks for the player
  // list no more: after a sign-out the ask would find no session and report it expired.
  Enter("Airplane");
  const auto lists = [&] { return Received("api/airplane/UserInfo").size(); };
  const size_t shown = lists();
  WaitUntil("a player list", [&] { return lists() > shown; });
  SceneEvents::Get().Leaving();
  const size_t asked = lists();
  RunFor(3s);
  EXPECT_EQ(lists(), asked);
  // Nor, when the round it shows ends, for the next one.
  const auto rounds = [&] { return Received("api/airplane/GameInfo").size(); };
  const size_t known = rounds();
  WaitUntil("the round's end", [&] { return phase() == Airplane::eState::End; }, 60s);
  RunFor(15s);
  EXPECT_EQ(rounds(), known);
  Leave();
}

// A bet in flight goes with a player who signs out in the game's own settings, which clear the login token before the
// game's scene has gone: it is cashed out once for the account that placed it, and nothing says that the session has
// expired, neither the title nor, on the way there, what the cash-out brings (the wallet's notice on the message bus).
TEST_F(AirplaneJourney, airplane_signed_out_in_flight) {
  Servers().Get<practice::AirplaneRound>().SetFlightLength(20.0);
  ArriveAt("Airplane");
  BetOnTheNextRound();
  const Decimal before = Ledger();
  WaitForTheFlight();
  RunFor(1s);
  SignOut();
  bool expired = false;
  WaitUntil("the title screen", [&] {
    expired = expired || IsShown(WordsWith("Your session has expired."));
    return IsShown("Choices/LogIn");
  });
  EXPECT_FALSE(expired);
  WaitUntil("the cash-out", [&] { return !Received("api/airplane/collect").empty(); }, 30s);
  RunFor(2s);
  EXPECT_EQ(Received("api/airplane/collect").size(), 1u);
  EXPECT_GT(LastCashOut(), 1);
  EXPECT_EQ(Ledger(), before + 100 * LastCashOut()) << "paid once";
  EXPECT_FALSE(IsShown(WordsWith("Your session has expired.")));
}

// A sign-out is a leave from the moment it is pressed: a flight that ends while the title loads still pays the bet
// at the value it had reached.
TEST_F(AirplaneJourney, airplane_signed_out_as_the_flight_ends) {
  Servers().Get<practice::AirplaneRound>().SetFlightLength(1.5);
  ArriveAt("Airplane");
  BetOnTheNextRound();
  const Decimal before = Ledger();
  WaitForTheFlight();
  Click("RightTop/Menu");
  Click("Screens/Setting");
  Click(Words("Account").In("Tabs"));
  RunFor(1.0s);
  ASSERT_EQ(AirplanePhase(), Airplane::eState::Play);
  Click(Words("Sign out"));
  ASSERT_EQ(AirplanePhase(), Airplane::eState::Play) << "signed out in flight";
  WaitForTitle();
  WaitUntil("the cash-out", [&] { return !Received("api/airplane/collect").empty(); }, 30s);
  RunFor(2s);
  EXPECT_EQ(Received("api/airplane/collect").size(), 1u);
  EXPECT_EQ(Ledger(), before + 100 * LastCashOut()) << "paid once";
  EXPECT_FALSE(IsShown(WordsWith("Your session has expired.")));
}

// A cash-out that went wrong in flight does not lose the bet: leaving sends it again, and the server, which pays a bet
// once, refuses it when the first had in fact been paid.
TEST_F(AirplaneJourney, airplane_left_after_a_failed_cash_out) {
  ExpectError("Betting Collect Error");
  ExpectError("Betting Error.");
  ExpectError("Error");  // what the executer says of a lost reply
  Servers().Get<practice::AirplaneRound>().SetFlightLength(20.0);
  ArriveAt("Airplane");
  const auto cashOuts = [&] { return Received("api/airplane/collect").size(); };
  const auto leftInFlight = [&](std::string_view what, size_t sent) {
    WaitUntil(what, [&] { return cashOuts() == sent; });
    WaitForScene(SceneType::Home);
    EXPECT_EQ(Servers().Get<practice::AirplaneRound>().State(), Airplane::eState::Play);
  };

  // A cash-out clicked in flight meets each fault; its popup is answered, and the player goes home, by the button when
  // the popup does not take them. The bet goes with them at the value reached, unless it was paid after all.
  struct Case {
    std::string what;
    std::function<void()> fault;
    std::string popup;
    bool byButton = false;  // the popup leaves the player in the game
    bool paidFirst = false;
  };
  const Case cases[] = {
      {"the refused cash-out sent again",
       [&] { Servers().faults.Fail("api/airplane/collect", InstantError::kBadPick); },
       "The flight has not climbed that far.", true},
      {"the lost cash-out sent again", [&] { Servers().faults.Refuse("api/airplane/collect"); },
       "The connection to the server was lost."},
      {"the paid cash-out sent again", [&] { Servers().faults.LoseReply("api/airplane/collect"); },
       "The connection to the server was lost.", false, true},
      // What a cash-out that reaches the server after the plane flew away hears: the round's own refusal.
      {"the cash-out refused by the round",
       [&] { Servers().faults.Fail("api/airplane/collect", InstantError::kNoGame); }, kRoundRefused, true},
  };
  for (size_t at = 0; at < std::size(cases); ++at) {
    const Case& each = cases[at];
    SCOPED_TRACE(each.what);
    if (at > 0) Enter("Airplane");
    BetOnTheNextRound();
    WaitForTheFlight();
    RunFor(1s);
    each.fault();
    const Decimal before = Ledger();
    Click("ButtonBetCollect");
    Dismiss(each.popup, each.what);
    if (each.byButton) Leave();
    leftInFlight(each.what, 2 * at + 2);
    const Decimal paidAt =
        ReadBody<RequestAirplaneBettingCollect>(Received("api/airplane/collect").at(2 * at + (each.paidFirst ? 0 : 1)))
            .currentValue;
    EXPECT_GT(paidAt, 1);
    WaitUntil("the cash-out", [&] { return Ledger() == before + 100 * paidAt; });
    RunFor(1s);
    EXPECT_EQ(Ledger(), before + 100 * paidAt) << "paid once";
    ExpectWalletIsTheLedgers();
  }

  // The bet was taken but its reply lost: the client cannot tell, and a cash-out on leaving in flight brings it back.
  Enter("Airplane");
  WaitUntil("the next round", [&] { return AirplanePhase() == Airplane::eState::Ready; }, 60s);
  const Decimal before = Ledger();
  Servers().faults.LoseReply("api/airplane/betting");
  Click("ButtonBet");
  WaitUntil("the bet", [&] { return Ledger() == before - 100; }, 60s);
  WaitFor(WordsWith("The connection to the server was lost."));
  WaitForTheFlight();
  RunFor(1s);
  Dismiss("The connection to the server was lost.", "bet reply lost");
  leftInFlight("the cash-out of a bet whose reply was lost", 2 * std::size(cases) + 1);
  EXPECT_GT(LastCashOut(), 1);
  WaitUntil("the cash-out", [&] { return Ledger() == before - 100 + 100 * LastCashOut(); });
  ExpectWalletIsTheLedgers();
}

// A cash-out pressed just before the player goes home is still under way when the scene closes: it goes on, its answer
// is heard at home, and the bet is cashed out once more only when that one did not come through. Whatever became of
// the first, the ledger pays the bet once, at the value of the request that it took.
TEST_F(AirplaneJourney, airplane_left_while_its_cash_out_was_unanswered) {
  ExpectError("Betting Collect Error");
  ExpectError("Error");  // what the executer says of a lost reply
  Servers().Get<practice::AirplaneRound>().SetFlightLength(20.0);
  ArriveAt("Airplane");
  auto& faults = Servers().faults;
  const std::string route = "api/airplane/collect";
  constexpr Seconds kLate = 1.5s;
  struct Case {
    std::string what;
    std::function<void()> fault;
    size_t sent;        // cash-outs of the bet in all
    size_t paidBy;      // the one of them that the server paid
    bool lost = false;  // the connection popup comes at home
  };
  const Case cases[] = {
      {"answered before the leave", [] {}, 1, 0},
      {"paid after the leave", [&] { faults.Delay(route, kLate); }, 1, 0},
      {"refused after the leave", [&] { faults.Fail(route, InstantError::kBadPick, 1, kLate); }, 2, 1},
      {"lost after the leave", [&] { faults.Refuse(route, 1, kLate); }, 2, 1, true},
      {"paid with its reply lost after the leave", [&] { faults.LoseReply(route, 1, kLate); }, 2, 0, true},
      {"never answered", [&] { faults.Drop(route); }, 2, 1},
  };
  size_t earlier = 0;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    if (earlier > 0) Enter("Airplane");
    BetOnTheNextRound();
    WaitForTheFlight();
    RunFor(1s);
    const Decimal before = Ledger();
    each.fault();
    Click("ButtonBetCollect");
    WaitUntil("the cash-out", [&] { return Received(route).size() == earlier + 1; });
    if (each.what == "answered before the leave") {
      WaitUntil("its answer", [&] { return Ledger() > before; });
    }
    Click("TopArea/Side/RightTop/Home");
    WaitForScene(SceneType::Home);
    if (each.lost) Dismiss("The connection to the server was lost.", each.what);
    RunFor(Seconds{Airplane::AirplaneMain::kPatience.value + 2});
    ASSERT_EQ(Servers().Get<practice::AirplaneRound>().State(), Airplane::eState::Play) << "landed meanwhile";
    ASSERT_EQ(Received(route).size(), earlier + each.sent);
    const Decimal paidAt =
        ReadBody<RequestAirplaneBettingCollect>(Received(route).at(earlier + each.paidBy)).currentValue;
    EXPECT_GT(paidAt, 1);
    EXPECT_EQ(Ledger(), before + 100 * paidAt);
    ExpectWalletIsTheLedgers();
    earlier += each.sent;
  }
  // The dropped one is given up by the executer in time, with the connection popup.
  Dismiss("The connection to the server was lost.", "dropped");
}

// Going home is a leave from the press: the scene runs on while home loads, and a flight that ends meanwhile would take
// the bet along, as the next betting window would take a bet armed just before.
TEST_F(AirplaneJourney, airplane_left_as_the_flight_ends) {
  auto& round = Servers().Get<practice::AirplaneRound>();
  round.SetFlightLength(1.5);
  ArriveAt("Airplane");
  BetOnTheNextRound();
  const Decimal before = Ledger();
  WaitForTheFlight();
  RunFor(0.5s);
  Click("TopArea/Side/RightTop/Home");
  RunFor(0.1s);
  ASSERT_TRUE(Scenes::FindComponent<Airplane::AirplaneMain>()) << "the game's scene runs on";
  EXPECT_EQ(Received("api/airplane/collect").size(), 1u) << "cashed out at the press";
  WaitForScene(SceneType::Home);
  WaitUntil("the cash-out", [&] { return Ledger() == before + 100 * LastCashOut(); });
  EXPECT_EQ(Received("api/airplane/collect").size(), 1u);
  ExpectWalletIsTheLedgers();

  Enter("Airplane");
  const size_t bets = Received("api/airplane/betting").size();
  // The scene goes a few frames after the press: the last moments of the pause.
  WaitUntil(
      "the end of the pause before the betting window",
      [&] {
        const DateTime opens = round.Schedule().at(ToInt(Airplane::eState::Ready)).endGameTime;
        return AirplanePhase() == Airplane::eState::Ready && opens - round.Now() < TimeSpan::FromSeconds(0.1);
      },
      60s);
  Click("ButtonBet");
  Click("TopArea/Side/RightTop/Home");
  WaitForScene(SceneType::Home);
  RunFor(8s);
  EXPECT_EQ(Received("api/airplane/betting").size(), bets) << "no bet placed on the way home";
  ExpectWalletIsTheLedgers();
}

// Quitting takes a bet along as leaving does, and the program waits for it, no longer than it must: a bet in flight is
// cashed out at once, one still waiting for its flight as the plane takes off, also when the player has gone home
// first. Without a bet the program ends at once.
TEST_F(AirplaneJourney, airplane_quit) {
  Servers().Get<practice::AirplaneRound>().SetFlightLength(20.0);
  ArriveAt("Airplane");
  WaitUntil("the round", [&] { return AirplanePhase() == Airplane::eState::Ready; }, 60s);
  EXPECT_LT(Quit(), 0.1);

  PlayAgain();
  Enter("Airplane");
  BetOnTheNextRound();
  WaitForTheFlight();
  RunFor(1s);
  Decimal before = Ledger();
  EXPECT_LT(Quit(), 0.5);
  ASSERT_EQ(Received("api/airplane/collect").size(), 1u);
  EXPECT_GT(LastCashOut(), 1);
  EXPECT_EQ(Ledger(), before + 100 * LastCashOut());

  PlayAgain();
  Enter("Airplane");
  BetOnTheNextRound();
  before = Ledger();
  ASSERT_EQ(AirplanePhase(), Airplane::eState::Betting);
  const double waited = Quit();
  EXPECT_LT(waited, 5.5) << "the betting window lasts 5 s";
  EXPECT_EQ(LastCashOut(), 1);
  EXPECT_EQ(Ledger(), before + 100);

  PlayAgain();
  Enter("Airplane");
  BetOnTheNextRound();
  before = Ledger();
  Leave();
  ASSERT_EQ(Received("api/airplane/collect").size(), 2u) << "nothing before take-off";
  Quit();
  EXPECT_EQ(Received("api/airplane/collect").size(), 3u);
  EXPECT_EQ(Ledger(), before + 100);
}

// A bet left waiting for its flight comes back at take-off when the player signs out in between: the cash-out goes for
// the account that placed it, once, and the title is left as the sign-out left it.
TEST_F(AirplaneJourney, airplane_left_then_signed_out) {
  Servers().Get<practice::AirplaneRound>().SetFlightLength(20.0);
  ArriveAt("Airplane");
  BetOnTheNextRound();
  const Decimal before = Ledger();
  Leave();
  SignOut();
  ASSERT_EQ(Servers().Get<practice::AirplaneRound>().State(), Airplane::eState::Betting) << "signed out after take-off";
  EXPECT_TRUE(Received("api/airplane/collect").empty()) << "nothing before take-off";
  WaitForTitle();
  WaitUntil("the stake back at take-off", [&] { return Ledger() == before + 100; }, 30s);
  RunFor(2s);
  EXPECT_EQ(Received("api/airplane/collect").size(), 1u);
  EXPECT_EQ(LastCashOut(), 1);
  EXPECT_EQ(Ledger(), before + 100) << "paid once";
  EXPECT_FALSE(IsShown(WordsWith("Your session has expired.")));
  EXPECT_TRUE(IsShown("Choices/LogIn"));

  // When that cash-out meets a refused connection, it is sent again a second later, out of sight: the title, which ends
  // the program on a connection error of its own, says nothing of it.
  SignInAtTitle();
  WaitForScene(SceneType::Home);
  Enter("Airplane");
  BetOnTheNextRound();
  const Decimal again = Ledger();
  Leave();
  Servers().faults.Refuse("api/airplane/collect");
  SignOut();
  WaitForTitle();
  WaitUntil("the second try", [&] { return Received("api/airplane/collect").size() == 3; }, 30s);
  WaitUntil("the stake back", [&] { return Ledger() > again; });
  RunFor(2s);
  Screenshot("title after a refused cash-out");
  EXPECT_EQ(Received("api/airplane/collect").size(), 3u);
  EXPECT_EQ(Ledger(), again + 100 * LastCashOut());
  EXPECT_FALSE(IsShown(WordsWith("The server cannot be reached.")));
  EXPECT_FALSE(Engine::Get().IsQuitRequested());
  EXPECT_TRUE(IsShown("Choices/LogIn"));
}

// A bet left waiting for its flight by a player who then signs out is cashed out for that player even when another
// has signed in on the same client before the cash-out comes through: the one who signs in next is neither paid nor
// charged for it, and sees their own wallet.
TEST_F(AirplaneJourney, airplane_left_then_another_signed_in) {
  Servers().Get<practice::AirplaneRound>().SetFlightLength(60.0);
  ArriveAt("Airplane");
  BetOnTheNextRound();
  const Decimal before = Ledger();
  const std::string route = "api/airplane/collect";
  // Refused for long enough that the next player is at home before it is paid.
  constexpr int kRefused = 15;
  Servers().faults.Refuse(route, kRefused);
  Leave();
  SignOut();
  WaitForTitle();
  const practice::Account next = SignInAtTitle(1);
  ASSERT_NE(next.id, m_account.id);
  const Decimal nextHeld = Servers().ledger.Balance(next.id, kCoin);
  ASSERT_LT(Received(route).size(), static_cast<size_t>(kRefused)) << "paid before the next player signed in";
  WaitUntil("the cash-out for the player who left it", [&] { return Ledger() > before; }, 60s);
  RunFor(2s);
  EXPECT_EQ(Received(route).size(), static_cast<size_t>(kRefused + 1)) << "nothing after the payment";
  EXPECT_EQ(Ledger(), before + 100 * LastCashOut()) << "at the value that the flight had reached";
  EXPECT_EQ(Servers().ledger.Balance(next.id, kCoin), nextHeld);
  EXPECT_EQ(Master()->GetWalletCoin(kCoin), nextHeld);
  EXPECT_FALSE(IsShown(WordsWith("Your session has expired.")));
}

}  // namespace
}  // namespace quellin::journeys
