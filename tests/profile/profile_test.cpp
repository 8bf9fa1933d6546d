/*
 * Checks the player's profile on the client against the practice servers: symbols and frames,
 * mounts, tournament points and game history. The ProfileTest cases work with a signed-in player,
 * often storing an account or a canned answer first, then acting through a client class and
 * comparing its state with what the server returns. The HistoryRows cases need no player, as they
 * only turn logged rounds into rows for display.
 */
#include "app/game_master.h"
#include "avatar/owned_items.h"
#include "engine/scene/scene.h"
#include "practice/player/belongings.h"
#include "profile/game_history_manager.h"
#include "profile/player_symbol_info.h"
#include "tests/support/player_test.h"
#include "tournament/tournament_point_rating.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using ProfileTest = PlayerTest;

TEST_F(ProfileTest, ClaimsFreeSymbolsAndTakesOffOneThatHasRunOut) {
  constexpr int kLent = 10;
  // Stored before the player's info is asked for, because the symbols are set up from that answer.
  // The loan ends after two seconds: the first check falls about one second in, the second after
  // about three.
  Servers().accounts.Store(m_account.id,
                           practice::OwnedSymbols{.limited = {{kLent, DateTime::UtcNow().AddSeconds(2)}}});
  m_info = Ask(PlayerInfo{});
  PlayerSymbolInfo symbols;
  symbols.Init(m_info.symbol, m_info.limitedSymbolList);
  symbols.EquipSymbol(kLent);
  RunFor(1s);
  symbols.CheckEquipSymbolTime();
  Step(3);
  // The lent symbol 10 is worn but stays out of the owned text, which lists only the permanent
  // ones.
  EXPECT_EQ(symbols.mySymbol.own, "1,2,3,4,5,6");
  EXPECT_TRUE(symbols.IsEquipSymbol(kLent));

  RunFor(2s);
  symbols.CheckEquipSymbolTime();
  WaitFor(WordsWith("time is up"));
  Step(3);
  // Asks the server again, so this proves that the account itself went back to icon 1, not just
  // the client's copy.
  EXPECT_EQ(Ask(PlayerInfo{}).symbol.icon, 1);

  bool failed = false;
  // The second argument is the callback for success, left empty here; the third is the one for
  // failure.
  symbols.EquipSymbol(kLent, {}, {m_player, [&] { failed = true; }});
  Step(3);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(symbols.IsOwnSymbol(kLent));
}

TEST_F(ProfileTest, ChangingTheFrameKeepsTheSymbolAndTheOtherWayRound) {
  Servers().accounts.Store(m_account.id, practice::OwnedSymbols{.icon = 3, .symbols = {1, 3}, .frames = {0, 2}});
  m_info = Ask(PlayerInfo{});
  PlayerSymbolInfo symbols;
  symbols.Init(m_info.symbol, m_info.limitedSymbolList);
  int successes = 0;
  const Callback<> succeeded{m_player, [&] { ++successes; }};
  // Reads the pair from the server each time, so a change that overwrote the other half with a
  // stale value would show here.
  const auto worn = [&] {
    const Symbol stored = Ask(PlayerInfo{}).symbol;
    return std::pair(stored.icon, stored.frame);
  };

  symbols.EquipFrame(2, succeeded);
  Step(3);
  EXPECT_EQ(worn(), std::pair(3, 2));
  symbols.EquipSymbol(1, succeeded);
  Step(3);
  EXPECT_EQ(worn(), std::pair(1, 2));
  // Frame 2 is still worn after the symbol changed, so this call does not run the callback and the
  // count stays at 2.
  symbols.EquipFrame(2, succeeded);
  Step(3);
  EXPECT_EQ(successes, 2) << "what is worn already is not asked for";
  EXPECT_EQ(std::pair(symbols.mySymbol.icon, symbols.mySymbol.frame), std::pair(1, 2));
}

// A frame is owned once it is added, and only then: a symbol lent for a time is no frame. Its owned text lists every
// addition, a repeated one too.
TEST_F(ProfileTest, AFrameIsOwnedOnceAddedAndItsTextListsEachAddition) {
  PlayerSymbolInfo symbols;
  EXPECT_FALSE(symbols.IsOwnFrame(PlayerSymbolInfo::kDefaultFrame));
  symbols.AddOwnFrame(4);
  EXPECT_EQ(symbols.mySymbol.frameOwn, "4");
  symbols.AddOwnFrame(2);
  symbols.AddOwnFrame(4);
  EXPECT_EQ(symbols.mySymbol.frameOwn, "4,2,4");
  EXPECT_TRUE(symbols.IsOwnFrame(2) && symbols.IsOwnFrame(4));
  EXPECT_FALSE(symbols.IsOwnFrame(3));
  // A lent symbol counts as owned, yet is written to neither the owned text nor the frames.
  symbols.AddOwnLimitedSymbols(9, "60");
  EXPECT_TRUE(symbols.IsOwnSymbol(9));
  EXPECT_FALSE(symbols.IsOwnFrame(9));
  EXPECT_EQ(symbols.mySymbol.own, "") << "frames and symbols apart";
}

TEST_F(ProfileTest, SignInFillsTheOwnedMounts) {
  using Kind = PlayerMountItemInfo::Kind;
  PlayerInfoResponse info = m_info;
  info.mount = {.own = "2,4", .equip = 2};
  const Ref<GameMaster> master = GameMaster::FindOrCreate();
  Await(master->LoadAsync());
  master->SetPlayerInfo(info);
  // One owned text, "2,4", serves both kinds of move: the list is read for one and a single mount
  // is looked up for the other.
  EXPECT_THAT(master->playerMountItemInfo->GetMountItemList(Kind::WorldMove), testing::Pointee(ElementsAre(2, 4)));
  EXPECT_TRUE(master->playerMountItemInfo->IsMountItem(Kind::SceneMove, 4));
}

TEST_F(ProfileTest, ShowsEachTournamentResultOnceInTheLobby) {
  TournamentPointRating rating;
  rating.SetRating(10, 1);
  // Calls the client's own handler for results, so the two results arrive without a tournament
  // being played.
  const auto& deliver = m_player->GetNatsExecuter()->RecvTournamentAction;
  deliver({.addTp = 5, .tournamentName = "First", .seasonPoint = 20, .weekPoint = 1});
  deliver({.addTp = -40, .tournamentName = "Second", .seasonPoint = 30, .weekPoint = 25});
  WaitFor(WordsWith("First"));
  Click(Words("OK"));
  // What the popup rolled in: the result's totals are from before its points.
  EXPECT_EQ(rating.MySeasonTP(), 25);
  EXPECT_EQ(rating.MyWeekTP(), 6);
  PopupManager::Instance()->AllClearPopup();

  // The second result is still waiting, and must not pop up while the player is at a table.
  m_player->place.isTableGameScene = true;
  RunFor(1s);
  EXPECT_FALSE(PopupManager::Instance()->IsPopupVisible());
  m_player->place.isTableGameScene = false;
  rating.CheckTournamentResult();
  // Checking twice in a row must still show the result once, which the last expectation of this
  // block confirms after the popup is closed.
  rating.CheckTournamentResult();
  WaitFor(WordsWith("Second"));
  Click(Words("OK"));
  RunFor(2s);
  // 30 - 40 and 25 - 40 are both negative, so season and week are each held at 0.
  EXPECT_EQ(rating.MySeasonTP(), 0) << "a loss below 0 leaves none";
  EXPECT_EQ(rating.MyWeekTP(), 0);
  EXPECT_FALSE(PopupManager::Instance()->IsPopupVisible());

  // One that arrives at a table waits through the table's own scene start, and is shown by the lobby's next.
  m_player->place.isTableGameScene = true;
  deliver({.addTp = 1, .tournamentName = "Third"});
  rating.CheckTournamentResult();
  RunFor(1s);
  EXPECT_FALSE(PopupManager::Instance()->IsPopupVisible()) << "not at a table";
  m_player->place.isTableGameScene = false;
  RunFor(1s);
  EXPECT_FALSE(PopupManager::Instance()->IsPopupVisible()) << "the wait at the table has ended";
  // Leaving the table does not revive the earlier check. A new call is needed, and the result is
  // still there for it to show.
  rating.CheckTournamentResult();
  WaitFor(WordsWith("Third"));
  Click(Words("OK"));
  EXPECT_EQ(rating.MySeasonTP(), 1);
}

TEST_F(ProfileTest, MergesHistoryAndAsksAgainAfterAnError) {
  constexpr const char* kRoute = "Table/GetBlackjackGoldHistory";
  std::vector<std::string> shown;
  int answers = 0;
  const auto ask = [&] {
    shown.clear();
    GameHistoryManager::Instance()->ReqBlackjackGoldHistory(
        {m_player, [&](const std::vector<BlackjackRoomHistoryData>& rows) {
           ++answers;
           for (const auto& row : rows) shown.push_back(row.transactionKey);
         }});
    Step(3);
  };
  // Only the first request fails; the callback runs all the same, with no rows.
  Servers().faults.Fail(kRoute, 1);
  ask();
  EXPECT_EQ(answers, 1) << "the page hears of the refusal, with what is cached";
  Servers().faults.Answer(kRoute, R"({"l":[{"gameIndex":1,"transactionKey":"old","wrtime":"2026-01-01"}]})");
  ask();
  ask();
  EXPECT_THAT(shown, ElementsAre("old"));
  // Three asks made two requests, the refused one and the one answered. The third was served from
  // the cache, so a failure is not cached but an answer is.
  EXPECT_EQ(Received(kRoute).size(), 2u);

  m_player->house = Houses::kGold;
  // A hand played makes the cached history stale, so the next ask goes to the server again.
  GameHistoryManager::Instance()->PlayBlackjack();
  Servers().faults.Answer(kRoute,
                          R"({"l":[{"gameIndex":3,"transactionKey":"undated"},{"gameIndex":1,"transactionKey":"again"},
                                          {"gameIndex":2,"transactionKey":"new","wrtime":"2026-01-02"}]})");
  ask();
  // Rows are matched by gameIndex: "again" shares index 1 with "old" and is dropped in favour of
  // the row already held. The rest run from newest to oldest, and a row without a date comes last
  // even though its index is the highest.
  EXPECT_THAT(shown, ElementsAre("new", "old", "undated"));
}

TEST_F(ProfileTest, KeepsTheLastTenHandsOnTheDevice) {
  for (uint8_t hand = 1; hand <= 11; ++hand)
    GameHistoryManager::Instance()->SaveHoldemMyCard("12_a", hand, "Marlow", {hand, 40});
  // Drops the instance so that the next one has to read the hands back from the device.
  GameHistoryManager::Instance()->DestroyObject();
  const auto history = GameHistoryManager::Instance();
  // Saved under "12_a" but looked up with the game's prefix. Of eleven hands the first was pushed
  // out, so hand 2 is the oldest kept, and a hand not found reads as two zeros. Tournament hands
  // are looked up apart from these.
  EXPECT_THAT(history->GetHoldemMyCard("TEXASHOLDEM12_a", 2, "Marlow"), ElementsAre(2, 40));
  EXPECT_THAT(history->GetHoldemMyCard("TEXASHOLDEM12_a", 1, "Marlow"), ElementsAre(0, 0));
  EXPECT_THAT(history->GetHoldemTournamentMyCard("TEXASHOLDEM12_a", 2, "Marlow"), ElementsAre(0, 0));
}

TEST(HistoryRows, MarkTheWheelBetsThatHit) {
  BigWheelBetRoundInfo round{
      .n = 9, .b = {.amount1 = "0,5,x,7", .amount2 = 1, .bet3 = 1, .amount3 = 1, .bet4 = 5, .amount4 = 1}};
  // Captures the round by reference, so the second call sees the changed n. The selected numbers
  // are the places, counted from 1, whose amount is above zero: in "0,5,x,7" those are 2 and 4,
  // while the unreadable entry is passed over.
  const auto hits = [&] {
    const MachineHistoryData row = GameHistoryManager::CreateBigWheelHistoryData(round);
    EXPECT_THAT(row.m_1_1_selectedNums, ElementsAre(2, 4));
    return std::array{row.m_2_1_hit, row.m_2_2_hit, row.m_1_2_hit};
  };
  EXPECT_THAT(hits(), ElementsAre(true, false, true));
  round.n = 10;
  EXPECT_THAT(hits(), ElementsAre(false, true, false));
}

TEST(HistoryRows, SettleBlackjackHands) {
  using enum BlackjackHistoryData::RESULT;
  // The dealer's total is worked out from the cards in the text: 12 and 13 count ten, and an ace
  // counts 11 unless that goes over 21. So 1,1 makes 12, while 1,5,13 makes 16. After a split the
  // dealer's result covers both hands: LOSE if one of them wins, as with 21 and 22, WIN if both
  // lose, as with 18 and 22, and NONE for a draw beside a loss, as with 19 and 18.
  const struct {
    std::string dealer;
    std::vector<int8_t> totals;  // two after a split
    int dealerTotal;
    BlackjackHistoryData::RESULT player, dealerResult;
  } cases[] = {
      {"[D:1,1]/", {12}, 12, DRAW, DRAW},       {"[D:1,5,13]/", {17}, 16, WIN, LOSE},
      {"[D:10,9]/", {21}, 19, BLACKJACK, LOSE}, {"dealer blackjack/[D:1,13]", {20}, 21, LOSE, BLACKJACK},
      {"[D:10,6,12]/", {22}, 26, BUST, BUST},   {"[D:10,9]/", {21, 22}, 19, WIN, LOSE},
      {"[D:10,9]/", {18, 22}, 19, LOSE, WIN},   {"[D:10,9]/", {19, 18}, 19, DRAW, NONE},
  };
  for (const auto& each : cases) {
    BlackjackRoomHistoryData log{{.gameResult = each.dealer}};
    for (const int8_t total : each.totals) {
      // The index is the log's size before the push, so split hands are numbered 0 and 1. Each has
      // the same card text, and the expected results follow resultNumber instead.
      log.playerLogs.push_back({{.cardSetIndex = static_cast<int8_t>(log.playerLogs.size()),
                                 .resultNumber = total,
                                 .cardResult = "[P:1,10]/",
                                 .split = each.totals.size() > 1},
                                "me"});
    }
    const BlackjackHistoryData row = log.GetHistoryData("me");
    // For a split only the first hand's result is compared directly; the second shows through the
    // dealer's result. A first hand of 21 after a split is a WIN, not a BLACKJACK.
    EXPECT_EQ(std::tuple(row.dealerCardNumber, row.isSplit ? row.splitResult_1 : row.result, row.dealerResult),
              std::tuple(each.dealerTotal, each.player, each.dealerResult))
        << each.dealer;
  }
}

}  // namespace
}  // namespace quellin
