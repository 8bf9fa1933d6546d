// The practice servers' instant-game routes, spoken to in literal text.
#include "core/config.h"
#include "data/csv/coin_script.h"
#include "instant/airplane/airplane_protocol.h"
#include "instant/dice/dice_protocol.h"
#include "instant/dice/dice_rules.h"
#include "instant/mines/mines_protocol.h"
#include "instant/tower/tower_protocol.h"
#include "practice/instant/airplane_round.h"
#include "tests/support/practice_test.h"

namespace quellin {
namespace {

// The balance checks in these tests read this coin, so a route that staked or paid in another one
// would break their sums.
constexpr int kCoin = 101;

// Request bodies, and replies with a fixed answer, are spelled out as JSON, so a renamed field or
// a number written differently fails here even if client and servers change together. Across these
// tests error 1 means no game or bet fits the request, 2 a refused stake or setting, 3 too little
// cash and 4 a refused pick.
class InstantRoutesTest : public PracticeTest {
 protected:
  // Returns the body alone. A test that needs the HTTP status calls SignedPost itself.
  std::string Post(const std::string& route, const std::string& body) {
    return SignedPost(Config::WEB_SERVER_URL() + route, body, m_token).body;
  }
  // For replies that carry a server hash or a rolled value, which no literal could foresee.
  template <class T>
  T PostAs(const std::string& route, const std::string& body) {
    return ReadBody<T>(Post(route, body));
  }

  Decimal Balance() { return Servers().ledger.Balance(m_player.id, kCoin); }

  // Must stay declared above m_token: members are initialised in order of declaration, and the
  // token is issued for this account.
  const practice::Account m_player = SeededAccount();
  const std::string m_token = Servers().tokens.Issue(practice::TokenKind::Login, m_player);
};

// The server picks its own hash, so the same two picks may clear both rows or hit a trap. The test
// follows whichever happened and rebuilds the board from the revealed hash to check it.
TEST_F(InstantRoutesTest, TowerKeepsItsHashUntilTheGameEndsAndPaysTheRowsCleared) {
  const Decimal start = Balance();
  EXPECT_EQ(Post("api/tower/Start", R"({"uid":"test","clientHash":"c0ffee","gameType":3,"betMoney":5})"),
            R"({"error":2})");
  // The refused start left no game behind, so there is nothing to collect.
  EXPECT_EQ(Post("api/tower/Collect", R"({"uid":"test"})"), R"({"error":1})");
  EXPECT_EQ(Post("api/tower/Start", R"({"uid":"test","clientHash":"c0ffee","gameType":1,"betMoney":100})"),
            R"({"error":0})");
  EXPECT_EQ(Balance(), start - 100);
  // Here y is the row, and a game begins at row 0, so row 1 is out of turn. The refusal leaves the
  // game open for the picks below.
  EXPECT_EQ(Post("api/tower/Betting", R"({"uid":"test","x":0,"y":1})"), R"({"error":4})");

  std::vector<int> picks;
  ResponseTowerBetting pick;
  // An empty serverHash means the game is still on. The pick is counted before it is sent, so
  // size() - 1 is the row asked for: 0, then 1.
  while (pick.serverHash.empty() && picks.size() < 2) {
    picks.push_back(0);
    pick = PostAs<ResponseTowerBetting>("api/tower/Betting",
                                        fmt::format(R"({{"uid":"test","x":0,"y":{}}})", picks.size() - 1));
  }
  // Asked for before any collect, so a game still open must be missing from the list.
  const auto past = PostAs<ResponseTowerPastInfo>("api/tower/PastGames", R"({"uid":"test"})");
  if (!pick.serverHash.empty()) {
    // A trap: the board it reveals is the one the hashes give, and the lower picks were safe on it.
    const auto board = Tower::BoardTraps(pick.serverHash, "c0ffee", Tower::eGameType::Medium);
    EXPECT_EQ(pick.result, board);
    // Cells are numbered row by row with three columns on Medium, and column 0 was picked each
    // time. A trap on the second pick is therefore cell (2 - 1) * 3 = 3.
    EXPECT_TRUE(board[static_cast<size_t>((picks.size() - 1) * 3)]);
    EXPECT_EQ(Balance(), start - 100);
    ASSERT_EQ(past.pastInfo.size(), 1u);
    EXPECT_EQ(past.pastInfo[0].reward, 0);
  } else {
    EXPECT_TRUE(past.pastInfo.empty());
    const auto collect = PostAs<ResponseTowerCollect>("api/tower/Collect", R"({"uid":"test"})");
    // Medium pays 1.5 squared, less 3%: 2.18.
    EXPECT_EQ(collect.reward, 218);
    // Collecting ends the game, so this reply may reveal the hash that the picks withheld.
    EXPECT_EQ(collect.result, Tower::BoardTraps(collect.serverHash, "c0ffee", Tower::eGameType::Medium));
    EXPECT_EQ(Balance(), start + 118);
  }
  // Both branches end the game, so even a well-formed first pick gets error 1 and not 4.
  EXPECT_EQ(Post("api/tower/Betting", R"({"uid":"test","x":0,"y":0})"), R"({"error":1})");
}

// An automatic game sends its picks with the stake, one column per row from row 0 up, and gets
// hash and reward in the same reply.
TEST_F(InstantRoutesTest, TowerAutomaticGamesEndInOneRequest) {
  const Decimal start = Balance();
  EXPECT_EQ(
      Post("api/tower/AutoBetting", R"({"uid":"test","clientHash":"ab","gameType":2,"betMoney":50,"positions":[]})"),
      R"({"error":4})");
  const auto game = PostAs<ResponseTowerAutoBetting>(
      "api/tower/AutoBetting", R"({"uid":"test","clientHash":"ab","gameType":2,"betMoney":50,"positions":[1]})");
  const auto board = Tower::BoardTraps(game.serverHash, "ab", Tower::eGameType::Hard);
  // Hard has two columns with one trap, and the single pick is column 1 of row 0, cell 1. Clearing
  // it pays 2 less 3%, 1.94, so 50 becomes 97.
  EXPECT_EQ(game.reward, board[1] ? 0 : 97);
  // Only one stake of 50 is missing, so the request without positions cost nothing.
  EXPECT_EQ(Balance(), start - 50 + game.reward);
  EXPECT_EQ(PostAs<ResponseTowerPastInfo>("api/tower/PastGames", "{}").pastInfo.at(0).positions, std::vector<int>{1});
}

TEST_F(InstantRoutesTest, MinesRefusesRepeatsAndPaysBySafePicks) {
  const Decimal start = Balance();
  EXPECT_EQ(Post("api/mine/Start", R"({"uid":"test","clientHash":"c0ffee","minesCount":0,"betMoney":10})"),
            R"({"error":2})");
  EXPECT_EQ(Post("api/mine/Start", R"({"uid":"test","clientHash":"c0ffee","minesCount":1,"betMoney":10})"),
            R"({"error":0})");
  // Mines coordinates run from 1 to 5, so x = 6 is off the board.
  EXPECT_EQ(Post("api/mine/Betting", R"({"uid":"test","x":6,"y":1})"), R"({"error":4})");
  const auto first = PostAs<ResponseMinesBetting>("api/mine/Betting", R"({"uid":"test","x":3,"y":3})");
  // One cell in 25 holds the mine. If this pick hit it the game is over, and the checks below,
  // which need an open game, do not apply.
  if (!first.serverHash.empty()) {
    EXPECT_EQ(first.result, Mines::MineFlags(first.serverHash, "c0ffee", 1));
    EXPECT_EQ(Balance(), start - 10);
    return;
  }
  EXPECT_EQ(Post("api/mine/Betting", R"({"uid":"test","x":3,"y":3})"), R"({"error":4})");
  const auto collect = PostAs<ResponseMinesCollect>("api/mine/Collect", R"({"uid":"test"})");
  // 25 / 24, less 3%: 1.01.
  EXPECT_EQ(collect.reward, 10.1_dec);
  EXPECT_EQ(Balance(), start - 10 + 10.1_dec);
  const auto past = PostAs<ResponseMinesPastInfo>("api/mine/PastMineGames", R"({"uid":"test"})");
  ASSERT_EQ(past.pastInfo.size(), 1u);
  // The history keeps cell indices: (3, 3) is (3 - 1) * 5 + (3 - 1) = 12. It appears once, so the
  // refused repeat was not recorded.
  EXPECT_EQ(past.pastInfo[0].positions, std::vector<int>{12});
  EXPECT_EQ(past.pastInfo[0].serverHash, collect.serverHash);
}

// A game collected before its first pick (by a player leaving it) gives the stake back, once, and is remembered.
TEST_F(InstantRoutesTest, AGameCollectedBeforeAnyPickGivesTheStakeBack) {
  const struct {
    std::string word, start, past;
  } games[] = {
      {"tower", R"({"uid":"test","clientHash":"c0ffee","gameType":1,"betMoney":100})", "PastGames"},
      {"mine", R"({"uid":"test","clientHash":"c0ffee","minesCount":3,"betMoney":100})", "PastMineGames"},
  };
  for (const auto& game : games) {
    SCOPED_TRACE(game.word);
    const Decimal start = Balance();
    ASSERT_EQ(Post("api/" + game.word + "/Start", game.start), R"({"error":0})");
    EXPECT_EQ(Balance(), start - 100);
    // The Mines record reads the Tower reply as well, since only error and reward are looked at.
    const auto collect = PostAs<ResponseMinesCollect>("api/" + game.word + "/Collect", R"({"uid":"test"})");
    EXPECT_EQ(collect.error, 0);
    EXPECT_EQ(collect.reward, 100);
    EXPECT_EQ(Balance(), start);
    EXPECT_EQ(Post("api/" + game.word + "/Collect", R"({"uid":"test"})"), R"({"error":1})");
    // Searched as text because the two games' histories have different record types.
    const std::string past = Post("api/" + game.word + "/" + game.past, R"({"uid":"test"})");
    EXPECT_NE(past.find(R"("reward":100)"), std::string::npos) << past;
  }
}

TEST_F(InstantRoutesTest, DiceRollsFromTheHashesAndChecksTheTarget) {
  const Decimal start = Balance();
  // The stake is good here. Rolling up from 99 is what gets refused.
  EXPECT_EQ(Post("api/dice/Betting",
                 R"({"uid":"test","clientHash":"c0ffee","betMoney":100,"selectValue":99,"isRollUp":true})"),
            R"({"error":2})");
  const auto roll = PostAs<ResponseDiceBetting>(
      "api/dice/Betting", R"({"uid":"test","clientHash":"c0ffee","betMoney":100,"selectValue":50,"isRollUp":true})");
  EXPECT_EQ(roll.value, Dice::Roll(roll.serverHash, "c0ffee"));
  // The target itself wins when rolling up. A target of 50 pays 1.98, so 100 returns 198.
  EXPECT_EQ(roll.rewardValue, roll.value >= 50 ? 198 : 0);
  EXPECT_EQ(Balance(), start - 100 + roll.rewardValue);
  EXPECT_EQ(PostAs<ResponseDicePastInfo>("api/dice/PastMineGames", "{}").pastInfo.size(), 1u);
  // Empties the account, so the next bet, valid in all else, fails for want of cash with error 3.
  ASSERT_TRUE(Servers().ledger.Debit(m_player.id, kCoin, Balance(), "test"));
  EXPECT_EQ(Post("api/dice/Betting",
                 R"({"uid":"test","clientHash":"c0ffee","betMoney":100,"selectValue":50,"isRollUp":true})"),
            R"({"error":3})");
}

// A stake is taken as the bet panel can type it: anywhere from the list's first entry to its last, at one decimal.
TEST_F(InstantRoutesTest, TakesAnyStakeTheBetPanelCanSendAndNoOther) {
  // The stake is kept as text and pasted into the body as it stands, so 25.55 reaches the server
  // with both its decimals.
  const struct {
    const char* bet;
    bool taken;
  } cases[] = {{"10", true},   {"25", true},     {"30.5", true},   {"499.9", true}, {"500", true},
               {"9.9", false}, {"500.1", false}, {"25.55", false}, {"0", false},    {"-20", false}};
  for (const auto& c : cases) {
    // Read afresh for each case, because the earlier rolls may have won or lost.
    const Decimal start = Balance();
    const std::string reply = Post(
        "api/dice/Betting",
        fmt::format(R"({{"uid":"test","clientHash":"c0ffee","betMoney":{},"selectValue":50,"isRollUp":true}})", c.bet));
    if (c.taken) {
      const auto roll = ReadBody<ResponseDiceBetting>(reply);
      EXPECT_EQ(Balance(), start - Decimal::Parse(c.bet) + roll.rewardValue) << c.bet;
    } else {
      EXPECT_EQ(reply, R"({"error":2})") << c.bet;
      EXPECT_EQ(Balance(), start) << c.bet;
    }
  }
  // Tower and Mines stake through the same check.
  EXPECT_EQ(Post("api/tower/Start", R"({"uid":"test","clientHash":"c0ffee","gameType":1,"betMoney":25})"),
            R"({"error":0})");
  // Three mines are accepted elsewhere, so the error comes from the second decimal of the stake.
  EXPECT_EQ(Post("api/mine/Start", R"({"uid":"test","clientHash":"c0ffee","minesCount":3,"betMoney":25.55})"),
            R"({"error":2})");
}

// The games are staked in the coin's own cash, never out of its bonus wallet, so what they pay back is cash rightly.
TEST_F(InstantRoutesTest, StakesAndWinsLeaveTheBonusWalletAlone) {
  // A function and not a value, so that each check reads the wallet as it is at that moment.
  const auto bonus = [this] { return Servers().ledger.Balance(m_player.id, Houses::kEditionPoint); };
  Servers().ledger.Credit(m_player.id, Houses::kEditionPoint, 500, "test");
  const Decimal start = Balance(), held = bonus();
  const std::string bet = R"({"uid":"test","clientHash":"c0ffee","betMoney":100,"selectValue":50,"isRollUp":true})";
  const auto roll = PostAs<ResponseDiceBetting>("api/dice/Betting", bet);
  EXPECT_EQ(Balance(), start - 100 + roll.rewardValue);
  EXPECT_EQ(bonus(), held);
  // Without cash, the bonus wallet does not stand in for it.
  ASSERT_TRUE(Servers().ledger.Debit(m_player.id, kCoin, Balance(), "test"));
  EXPECT_EQ(Post("api/dice/Betting", bet), R"({"error":3})");
  EXPECT_EQ(bonus(), held);
}

// Rounds run by themselves on the server. The tests wait for a phase by reading the round
// directly, then act through the routes.
class AirplaneRoutesTest : public InstantRoutesTest {
 protected:
  // A new round whose flight lasts 4 s, to 1.39.
  AirplaneRoutesTest() {
    m_round.SetFlightLength(4.0);
    m_round.SetClockOffset({});
  }

  // A failed ASSERT leaves only this helper and the calling test runs on, hence the message naming
  // the phase that never came.
  void AwaitBetting() {
    ASSERT_TRUE(RunUntil([&] { return m_round.State() == Airplane::eState::Betting; })) << "no betting window";
  }
  void Bet() {
    AwaitBetting();
    ASSERT_EQ(Post("api/airplane/betting", R"({"uid":"test","betMoney":100})"), R"({"error":0})");
  }
  // Waits only for the betting phase to be over, so it returns at once if the window has not
  // opened yet. Call it after Bet().
  void TakeOff() {
    ASSERT_TRUE(RunUntil([&] { return m_round.State() != Airplane::eState::Betting; })) << "no take-off";
  }
  std::string CashOut(Decimal at) {
    return Post("api/airplane/collect", fmt::format(R"({{"uid":"test","currentValue":{}}})", at));
  }

  practice::AirplaneRound& m_round = Servers().Get<practice::AirplaneRound>();
};

// A typed bet between the list's entries is taken; one finer than a tenth is not.
TEST_F(AirplaneRoutesTest, TakesATypedBetBetweenTheListsEntries) {
  const Decimal start = Balance();
  AwaitBetting();
  EXPECT_EQ(Post("api/airplane/betting", R"({"uid":"test","betMoney":99.9})"), R"({"error":2})");
  EXPECT_EQ(Post("api/airplane/betting", R"({"uid":"test","betMoney":250.05})"), R"({"error":2})");
  // Taken in the same window as the two refusals, so a refused stake does not use up the round's
  // one bet.
  EXPECT_EQ(Post("api/airplane/betting", R"({"uid":"test","betMoney":250.5})"), R"({"error":0})");
  EXPECT_EQ(Balance(), start - 250.5_dec);
}

// A bet is taken once a round, in the window; its cash-out is paid once, in flight, at the value asked, or at the value
// reached when the client's clock has run ahead of the flight's and asks for more.
TEST_F(AirplaneRoutesTest, TakesBetsInTheWindowAndPaysOneCashOutAtNoMoreThanTheFlightReached) {
  const Decimal start = Balance();
  EXPECT_EQ(Post("api/airplane/betting", R"({"uid":"test","betMoney":100})"), R"({"error":1})");
  Bet();
  EXPECT_EQ(Post("api/airplane/betting", R"({"uid":"test","betMoney":100})"), R"({"error":1})");
  EXPECT_EQ(Balance(), start - 100);
  const auto players = PostAs<ResponseAirplaneUserInfo>("api/airplane/UserInfo", R"({"uid":"test"})");
  // Counted by flag and not by list size, as the list may hold other players too.
  EXPECT_EQ(std::ranges::count_if(players.userInfo, &Airplane::UserInfo::isMe), 1);
  EXPECT_EQ(CashOut(1), R"({"error":1})");
  TakeOff();
  // Waiting until 1.03 makes sure that 1.02 has been passed, so the asked value is paid in full:
  // 100 * 1.02 = 102.
  ASSERT_TRUE(RunUntil([&] { return m_round.CurrentMultiplier() >= 1.03_dec; })) << "the flight stayed low";
  EXPECT_EQ(CashOut(1.02_dec), R"({"error":0,"rewardValue":102})");
  EXPECT_EQ(Balance(), start + 2);
  // A second cash-out, as after a lost reply, is refused.
  EXPECT_EQ(CashOut(1.02_dec), R"({"error":1})");
  EXPECT_EQ(Balance(), start + 2);

  Bet();
  TakeOff();
  RunFor(1s);
  const Decimal reached = m_round.CurrentMultiplier();
  ASSERT_GT(reached, 1);
  // A second of flight gains about 0.10, so the 1.2 asked for below is still ahead and the payment
  // must be cut to the value reached.
  ASSERT_LT(reached, 1.2_dec);
  EXPECT_EQ(CashOut(1.2_dec), fmt::format(R"({{"error":0,"rewardValue":{}}})", (100 * reached).Trimmed()));
  // The 2 is the first round's gain. This round takes 100 and returns 100 times the value reached.
  EXPECT_EQ(Balance(), start + 2 - 100 + 100 * reached);
  const auto paid = PostAs<ResponseAirplaneUserInfo>("api/airplane/UserInfo", R"({"uid":"test"})");
  const auto own = std::ranges::find_if(paid.userInfo, &Airplane::UserInfo::isMe);
  ASSERT_NE(own, paid.userInfo.end());
  EXPECT_EQ(own->collectValue, reached);
  EXPECT_EQ(CashOut(0.5_dec), R"({"error":1})");

  const auto info = PostAs<ResponseAirplaneGameInfo>("api/airplane/GameInfo", R"({"uid":"test"})");
  EXPECT_EQ(info.timeInfo.size(), 4u);
  EXPECT_EQ(info.rewardValue, m_round.FinalMultiplier());
}

// A cash-out whose booking fails leaves the bet open, so the client's next one is paid instead of refused.
TEST_F(AirplaneRoutesTest, ACashOutThatCouldNotBeBookedMayBeAskedAgain) {
  ExpectError("Practice servers:");
  Bet();
  TakeOff();
  // Read after the bet, so the stake is already gone and a paid cash-out at 1 shows as +100.
  const Decimal start = Balance();
  // Aborts just the ledger rows with this reason, so other bookings still go through. The text
  // must match the reason the server books a win under, or nothing fails and the test proves
  // nothing.
  Servers().database.Run(
      R"(CREATE TEMP TRIGGER lost_win BEFORE INSERT ON ledger WHEN NEW.reason = 'instant airplane win'
      BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END)");
  EXPECT_EQ(SignedPost(Config::WEB_SERVER_URL() + "api/airplane/collect", R"({"uid":"test","currentValue":1})", m_token)
                .status,
            500);
  EXPECT_EQ(Balance(), start);
  Servers().database.Run("DROP TRIGGER lost_win");
  // The flight must still be on for this retry. Asking for 1, the lowest value of a flight, makes
  // the reward exactly the stake.
  EXPECT_EQ(CashOut(1), R"({"error":0,"rewardValue":100})");
  EXPECT_EQ(Balance(), start + 100);
  EXPECT_EQ(CashOut(1), R"({"error":1})");
}

}  // namespace
}  // namespace quellin
