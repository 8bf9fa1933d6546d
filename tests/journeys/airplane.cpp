// Airplane against the practice servers: bets and cash-outs in flight, the wallet following the servers' pushes.
#include "tests/journeys/airplane.h"

namespace quellin::journeys {
namespace {

TEST_F(AirplaneJourney, airplane) {
  ExpectError("Betting Error.");
  ExpectError("GameInfo Error");
  ExpectError("Error");  // what the executer says of a lost reply
  // The servers' clock is hours and seconds off the device's; rounds fly four seconds, to 1.39.
  auto& round = Servers().Get<practice::AirplaneRound>();
  round.SetFlightLength(4.0);
  round.SetClockOffset(TimeSpan::FromHours(-5) + TimeSpan::FromSeconds(37.25));
  ArriveAt("Airplane");
  const Ref<Airplane::AirplaneMain> main = Scenes::FindComponent<Airplane::AirplaneMain>();
  const auto phase = [&] { return main->GetCurrState(); };
  WaitUntil("the round", [&] { return phase() == Airplane::eState::Ready; });
  Screenshot("ready");

  // Collect by itself at 1.1. A refused bet leaves the rounds going, and stays armed for the next window.
  Click("ToggleAutoCollect");
  Servers().faults.Fail("api/airplane/betting", 1);
  Click("ButtonBet");
  Dismiss(kRoundRefused);
  EXPECT_EQ(Received("api/airplane/betting").size(), 1u);
  WaitUntil("the next window", [&] { return phase() == Airplane::eState::Ready; });
  WaitUntil("the betting window", [&] { return phase() == Airplane::eState::Betting; });
  RunFor(1.5s);
  Screenshot("betting");
  EXPECT_EQ(Received("api/airplane/betting").size(), 2u);
  WaitUntil("the flight", [&] { return phase() == Airplane::eState::Play; });
  RunFor(1.2s);
  Screenshot("flying");
  // The multiplier stands in the middle of the sky, as the countdown and "Flew away!" do.
  EXPECT_NEAR(Pointer::ScreenRect(*WaitFor("TextCurrentValue")->Rectangle()).Center().x,
              Pointer::ScreenRect(*WaitFor("Machine/Sky")->Rectangle()).Center().x, 1);
  WaitUntil("the collect", [&] { return Received("api/airplane/collect").size() == 1; });
  EXPECT_NE(Received("api/airplane/collect")[0].find(R"("currentValue":1.1)"), std::string::npos);
  WaitUntil("the won amount", [&] { return Ledger() == m_start - 100 + 110; });
  RunFor(0.3s);
  Screenshot("collected");
  // The amount won rises in the sky beside the multiplier, where the plane never flies: every frame of the rest of this
  // flight at 16:9, and of a whole round at 4:3 after it.
  RunFor(0.3s);
  EXPECT_FALSE(WayOfTheAmountWon().Overlaps(InkOnScreen("TextCurrentValue")));
  ExpectWalletIsTheLedgers();
  EXPECT_THAT(AllTexts(), testing::Contains(m_account.nickname));  // the own row, unmasked
  Rect way;
  int planeOverTheWay = 0;
  const auto sizeTheWindow = [&](Vec2i window) {
    SetScreenSize(window);
    RunFor(0.1s);
    way = WayOfTheAmountWon();
    const Rect sky = Pointer::ScreenRect(*WaitFor("Machine/Sky")->Rectangle());
    EXPECT_TRUE(sky.Contains(way.min) && sky.Contains(way.Max())) << window.x << "x" << window.y;
  };
  const auto lookAtThePlane = [&] {
    for (const char* part : {"Plane/Body/Picture", "Plane/Body/Trail"}) {
      if (way.Overlaps(Pointer::ScreenRect(*WaitFor(part)->Rectangle()))) ++planeOverTheWay;
    }
  };
  sizeTheWindow({1920, 1080});

  // The next round's end is missed: the bet is lost.
  WaitUntil(
      "the end of the round",
      [&] {
        lookAtThePlane();
        return phase() == Airplane::eState::End;
      },
      60s);
  Screenshot("crashed");
  Click("TogglePastMore");
  RunFor(0.2s);
  Screenshot("past-rounds");
  Click("TogglePastMore");
  Click("ToggleAutoCollect");
  sizeTheWindow({1024, 768});
  WaitUntil("the next round", [&] { return phase() == Airplane::eState::Ready; }, 60s);
  Click("ButtonBet");
  WaitUntil("the bet", [&] { return Received("api/airplane/betting").size() == 3; });
  WaitUntil("the flight", [&] { return phase() == Airplane::eState::Play; });
  WaitUntil(
      "the crash",
      [&] {
        lookAtThePlane();
        return phase() == Airplane::eState::End;
      },
      60s);
  EXPECT_EQ(planeOverTheWay, 0) << "frames of the plane over the amount won's way";
  RunFor(0.5s);
  Screenshot("missed");
  EXPECT_EQ(Received("api/airplane/collect").size(), 1u);
  EXPECT_EQ(Ledger(), m_start - 200 + 110);
  EXPECT_EQ(TextOf("TextCurrentValue"), "1.39x");
  EXPECT_TRUE(IsShown(Words("Flew away!")));

  // The next round clears the last one's end from the sky with its numbers.
  WaitUntil("the next round", [&] { return phase() == Airplane::eState::Ready; }, 60s);
  RunFor(Seconds{2 * Time::kFrame});
  EXPECT_FALSE(IsShown(Words("Flew away!")));
  EXPECT_EQ(TextOf("TextCurrentValue"), "");

  // A cash-out pressed twice is sent once.
  Click("ButtonBet");
  WaitUntil("the flight", [&] { return phase() == Airplane::eState::Play; }, 60s);
  RunFor(1s);
  DoubleClick("ButtonBetCollect");
  WaitUntil("the cash-out", [&] { return Received("api/airplane/collect").size() == 2; });
  RunFor(1s);
  EXPECT_EQ(Received("api/airplane/collect").size(), 2u);
  EXPECT_GT(Ledger(), m_start - 300 + 110 + 100);
  ExpectWalletIsTheLedgers();

  // A reply that comes after the pause between rounds is over lands in the countdown: the last round's multiplier and
  // "Flew away!" go as the countdown shows, as they would have gone with the pause.
  WaitUntil("the end of the round", [&] { return phase() == Airplane::eState::End; }, 60s);
  Servers().faults.Delay("api/airplane/GameInfo", 1.6s);
  WaitUntil("the late countdown", [&] { return phase() == Airplane::eState::Betting; }, 60s);
  EXPECT_NE(TextOf("TextCurrentBettingTime"), "");
  EXPECT_FALSE(IsShown(Words("Flew away!")));
  EXPECT_EQ(TextOf("TextCurrentValue"), "");
  RunFor(0.5s);
  Screenshot("late-countdown");

  // Information for a phase that the round does not have is asked for again a second later, not at once.
  std::string unknownPhase = R"({"error":0,"state":7,"timeInfo":[)";
  for (int entry = 0; entry < 4; ++entry) {
    unknownPhase += std::string(entry ? "," : "") + R"({"maxValue":1,"currentValue":1,"increaseValue":-1,)" +
                    R"("timeValue":-1.0,"endGameTime":"2026-05-01T12:00:05Z"})";
  }
  unknownPhase += R"(],"serverTime":"2026-05-01T12:00:00Z","rewardValue":1,"pastValues":[]})";
  const size_t asked = Received("api/airplane/GameInfo").size();
  Servers().faults.Answer("api/airplane/GameInfo", unknownPhase, 2);
  WaitUntil("the unknown phase", [&] { return Received("api/airplane/GameInfo").size() == asked + 1; }, 60s);
  RunFor(0.5s);
  EXPECT_EQ(Received("api/airplane/GameInfo").size(), asked + 1);
  WaitUntil("the rounds going on", [&] { return phase() == Airplane::eState::Ready; }, 60s);
  EXPECT_GE(Received("api/airplane/GameInfo").size(), asked + 3);

  // A lost reply is asked for again a second later, and the rounds go on under the connection popup, which takes the
  // player home.
  Servers().faults.LoseReply("api/airplane/GameInfo");
  WaitFor(WordsWith("The connection to the server was lost."));
  const size_t lost = Received("api/airplane/GameInfo").size();
  RunFor(0.5s);
  EXPECT_EQ(Received("api/airplane/GameInfo").size(), lost);
  WaitUntil("the next ask", [&] { return Received("api/airplane/GameInfo").size() > lost; });
  WaitUntil("the next round", [&] { return phase() == Airplane::eState::Ready; }, 60s);
  Dismiss("The connection to the server was lost.", "lost");
  WaitForScene(SceneType::Home);
  ExpectWalletIsTheLedgers();
}

// When the client's clock runs ahead of the servers', it asks to cash out a little above where the flight has climbed:
// the server pays at the value reached, and the won amount shown is what it paid, both for a cash-out pressed in flight
// and for one that goes with a player who leaves.
TEST_F(AirplaneJourney, airplane_cashed_out_ahead_of_the_servers_clock) {
  auto& round = Servers().Get<practice::AirplaneRound>();
  round.SetFlightLength(20.0);
  ArriveAt("Airplane");
  // The client keeps the clock that it took at the round's start; the servers' falls a second behind it.
  const auto aheadByASecond = [&] {
    BetOnTheNextRound();
    round.TurnClockBack(TimeSpan::FromSeconds(1));
    WaitForTheFlight();
    RunFor(2s);
  };

  aheadByASecond();
  const Decimal before = Ledger();
  const Decimal reached = round.CurrentMultiplier();
  Click("ButtonBetCollect");
  WaitUntil("the cash-out", [&] { return Ledger() > before; });
  const Decimal asked = LastCashOut();
  const Decimal paid = Ledger() - before;
  EXPECT_GE(asked, reached + 0.09_dec) << "a second ahead";
  EXPECT_GE(paid, 100 * reached);
  EXPECT_LT(paid, 100 * asked);
  RunFor(0.3s);
  Screenshot("paid at the value reached");
  EXPECT_EQ(TextOf("Win/TextWinReward"), "+" + Format(Airplane::FORMAT_RESULT, paid));
  EXPECT_FALSE(IsShown(WordsWith("The flight has not climbed that far.")));
  Leave();
  EXPECT_EQ(Received("api/airplane/collect").size(), 1u);

  Enter("Airplane");
  aheadByASecond();
  const Decimal left = Ledger();
  Leave();
  WaitUntil("the cash-out on leaving", [&] { return Ledger() > left; });
  EXPECT_EQ(Received("api/airplane/collect").size(), 2u);
  EXPECT_LT(Ledger() - left, 100 * LastCashOut());
  ExpectWalletIsTheLedgers();

  // Left before the take-off: the cash-out sent as the client's clock reaches it comes before the servers' flight and
  // is refused, and is asked again until their flight has begun.
  Enter("Airplane");
  BetOnTheNextRound();
  round.TurnClockBack(TimeSpan::FromSeconds(1));
  ASSERT_EQ(AirplanePhase(), Airplane::eState::Betting);
  const Decimal waiting = Ledger();
  Leave();
  WaitUntil("the cash-out after the take-off", [&] { return Ledger() > waiting; }, 30s);
  EXPECT_GE(Received("api/airplane/collect").size(), 4u) << "refused at first";
  ExpectWalletIsTheLedgers();
}

}  // namespace
}  // namespace quellin::journeys
