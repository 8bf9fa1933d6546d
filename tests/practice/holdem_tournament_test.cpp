#include <deque>
#include <set>

#include <gmock/gmock.h>

#include "core/config.h"
#include "engine/base/strings.h"
#include "engine/crypto/rsa_key.h"
#include "engine/transport/web_socket.h"
#include "net/http/routes/room.h"
#include "net/http/routes/tournament.h"
#include "net/socket/packets/tournament.h"
#include "practice/frame/broker.h"
#include "practice/frame/database.h"
#include "practice/holdem/holdem_tables.h"
#include "practice/holdem/table_chips.h"
#include "practice/player/limits.h"
#include "practice/rooms/rooms.h"
#include "practice/tournament/tournaments.h"
#include "tests/practice/table_client.h"
#include "tests/support/practice_test.h"

namespace quellin::practice {
namespace {

using testing::ElementsAre;

// The practice tournament, with one player who calls everything and bots at both tables.
class PracticeTournamentTest : public PracticeTest {
 protected:
  PracticeTournamentTest() {
    m_account = SeededAccount(0);
    m_start = Money();
    Servers().settings.tournamentLevelSeconds = 30;
  }

  Tournaments& Tournament() { return Servers().Get<Tournaments>(); }
  // An entry is paid out of the sub coin first.
  Decimal Money() {
    return Servers().ledger.Balance(m_account.id, Tournaments::kCoin) +
           Servers().ledger.Balance(m_account.id, kSubCoin);
  }
  // Since the start.
  Decimal Balance() { return Money() - m_start; }
  TableClient& Join() {
    TableClient& client = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
    client.Send(TOURNAMENTADDCMD{.publicKey = client.PublicKey(),
                                 .TournamentSeq = Tournaments::kSeq,
                                 .Token = Servers().tokens.Issue(TokenKind::Login, m_account)});
    return client;
  }
  // Every chip of the tournament, at the tables and in the hands there.
  Decimal ChipsInPlay() {
    Decimal chips;
    for (HoldemTable* table : Tournament().Tables()) {
      for (const std::optional<Decimal>& stack : table->Stacks()) chips += stack.value_or(0);
      if (table->Hand()) chips += table->Hand()->TotalPot();
    }
    return chips;
  }

  Account m_account;
  Decimal m_start;
  std::deque<TableClient> m_clients;
};

TEST_F(PracticeTournamentTest, ARegisteredPlayerPaysOnceAndSitsWithTheTournamentsChips) {
  EXPECT_FALSE(Tournament().IsRunning());
  ASSERT_EQ(Tournament().Register(m_account.id), 0);
  EXPECT_EQ(Tournament().Register(m_account.id), TournamentJoinResponse::ERROR_ALREADY_EXIST);
  EXPECT_EQ(Balance(), -Tournaments::kEntryFee);
  EXPECT_TRUE(Tournament().IsRunning());
  ASSERT_TRUE(Tournament().EntryOf(m_account.id));
  EXPECT_EQ(Tournament().EntryOf(m_account.id)->state, TournamentPlayer::State::Playing);

  TableClient& client = Join();
  ASSERT_TRUE(RunUntil([&] { return client.seat >= 0; }, 5s));
  EXPECT_EQ(client.Take<TOURNAMENTADD>("TOURNAMENTADD").Result, ERROR::OK);
  const auto own = client.Take<ADD>("ADD");
  EXPECT_EQ(own.Coin.Total, Tournaments::kStack);
  EXPECT_EQ(client.Take<TOURNAMENTINFO>("TOURNAMENTINFO").UserCount, Tournaments::kBots + 1);
  EXPECT_EQ(Balance(), -Tournaments::kEntryFee) << "the chips are not paid for";
  // It sits at the emptier table.
  HoldemTable* table = Tournament().TableOf(m_account.id);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->room().Count(), (Tournaments::kBots + 1) / 2);

  // Someone who has not registered is sent away.
  const Account other = SeededAccount(1);
  TableClient& stranger = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
  stranger.Send(
      TOURNAMENTADDCMD{.TournamentSeq = Tournaments::kSeq, .Token = Servers().tokens.Issue(TokenKind::Login, other)});
  RunFor(0.5s);
  EXPECT_EQ(stranger.Take<TOURNAMENTADD>("TOURNAMENTADD").Result, ERROR::NOJOIN);
}

// A tournament's seat, kept while the client is away, is no table of the game to go back to: the lists do not offer
// it, and a join for a table of the game sits the player at one rather than at the tournament's.
TEST_F(PracticeTournamentTest, ASeatKeptInTheTournamentIsNoTableOfTheGame) {
  ASSERT_EQ(Tournament().Register(m_account.id), 0);
  TableClient& player = Join();
  ASSERT_TRUE(RunUntil([&] { return player.seat >= 0; }, 5s));
  player.Cut();
  RunFor(1s);
  const HoldemTable* tournamentTable = Tournament().TableOf(m_account.id);
  ASSERT_TRUE(tournamentTable) << "the seat is kept";
  const std::string token = Servers().tokens.Issue(TokenKind::Login, m_account);

  const HttpReply reply = SignedPost(
      Config::WEB_SERVER_URL() + "GameServerData/RoomInfo",
      ToJson(GameServerDataRoomInfoRequest{.gameType = GAMETYPE::TEXASHOLDEM, .houseSeq = kCoin, .area = 3}), token);
  ASSERT_EQ(reply.status, 200);
  EXPECT_THAT(FromJson<GameServerDataRoomInfoResponse>(reply.body).replayRoomList, testing::IsEmpty());

  Servers().ledger.Credit(m_account.id, kCoin, 1000, "test");
  Servers().Get<Rooms>().SetBuyIn(m_account.id, {kCoin, 100});
  TableClient& cash = m_clients.emplace_back(Servers().UrlOf(Port::Tables));
  cash.Join(token, "");
  ASSERT_TRUE(RunUntil([&] { return cash.seat >= 0; }, 5s));
  const auto add = cash.Take<ADD>("ADD");
  EXPECT_FALSE(add.Replay);
  EXPECT_NE(add.Channel, tournamentTable->room().name);
  EXPECT_EQ(add.Coin.Total, 100);
}

// A player back on a new connection while the table waits for the old one to show the deal has nothing of it to
// acknowledge: the hand goes on at once, not after the table's limit.
TEST_F(PracticeTournamentTest, ASeatTakenBackOnANewConnectionAsTheDealIsShownHoldsUpNothing) {
  ASSERT_EQ(Tournament().Register(m_account.id), 0);
  TableClient& before = Join();
  before.acknowledges = false;
  ASSERT_TRUE(RunUntil([&] { return before.seat >= 0; }, 5s));
  const HoldemTable* table = Tournament().TableOf(m_account.id);
  ASSERT_TRUE(table);
  ASSERT_TRUE(RunUntil([&] { return table->Hand() != nullptr; }, 10s));
  RunFor(0.5s);
  TableClient& again = Join();
  again.acknowledges = false;
  ASSERT_TRUE(RunUntil([&] { return again.seat >= 0; }, 5s));
  EXPECT_TRUE(RunUntil(
      [&] {
        return std::ranges::any_of(again.heard, [](const auto& frame) { return frame.first == "HOLDEM_BETTING"; });
      },
      Seconds(HoldemTable::kAckLimit.value / 2)))
      << "the table waited for the old connection";
}

// Hands go on until one player has every chip: the blinds rise, the tables merge and each out is ranked.
TEST_F(PracticeTournamentTest, ATournamentRunsToOneWinnerWithRisingBlindsAMergeAndEveryChipAccountedFor) {
  ASSERT_EQ(Tournament().Register(m_account.id), 0);
  TableClient& player = Join();
  player.play = [](const HOLDEM_BETTING&) { return Bet(BETSTATE::CALL); };
  ASSERT_TRUE(RunUntil([&] { return player.seat >= 0; }, 5s));
  TableClient& relay = m_clients.emplace_back(Servers().UrlOf(Port::RelayRooms));
  relay.Send(INFOADDCMD{.TournamentSeq = Tournaments::kSeq});
  RunFor(0.2s);
  EXPECT_TRUE(relay.Take<INFOADD>("INFOADD").OK);
  const auto report = relay.Take<RELAYINFO>("RELAYINFO");
  ASSERT_EQ(report.RoomList.size(), 2u);
  EXPECT_EQ(report.RoomList[0].UserCount + report.RoomList[1].UserCount, Tournaments::kBots + 1);

  const Decimal total = (Tournaments::kBots + 1) * Tournaments::kStack;
  std::set<int> levels;
  bool merged = false;
  for (int look = 0; !Tournament().IsOver(); ++look) {
    ASSERT_LT(look, 1000) << "the tournament stalls with " << Tournament().Left() << " left";
    EXPECT_EQ(ChipsInPlay(), total) << "with " << Tournament().Left() << " left";
    levels.insert(Tournament().Level());
    merged |= Tournament().Tables().size() == 1;
    if (const auto tables = Tournament().Tables(); tables.size() == 2 && !tables[0]->Hand() && !tables[1]->Hand()) {
      EXPECT_LE(std::abs(tables[0]->room().Count() - tables[1]->room().Count()), 2) << "the tables are kept even";
    }
    ASSERT_LT(levels.size(), 14u) << "past the last level";
    RunFor(5s);
  }
  EXPECT_GE(levels.size(), 2u);
  EXPECT_TRUE(merged);
  const auto ranking = Tournament().Ranking();
  std::set<int> places;
  for (const RankInfo& rank : ranking.Ranks) places.insert(rank.R);
  EXPECT_EQ(places.size(), static_cast<size_t>(Tournaments::kBots + 1)) << "each place once";
  EXPECT_EQ(ranking.UserCount, 0);
  EXPECT_EQ(ranking.Ranks.front().C, 0);

  // The player's place pays a share of the pool, or nothing below the third.
  const int place = Tournament().EntryOf(m_account.id)->ranking;
  const Decimal shares[] = {500, 300, 200};
  EXPECT_EQ(Balance(), -Tournaments::kEntryFee + (place <= 3 ? shares[place - 1] : Decimal())) << place;
  if (place == 1) {
    EXPECT_TRUE(RunUntil([&] { return !player.heard.empty() && player.heard.back().first == "TOURNAMENTADD"; }, 10s));
    const auto win = player.Take<TOURNAMENTADD>("TOURNAMENTADD");
    EXPECT_EQ(win.Result, ERROR::YOUWIN);
    ASSERT_TRUE(win.pointList.Find(Tournaments::kCoin));
    EXPECT_EQ(*win.pointList.Find(Tournaments::kCoin), 500);
  }
}

}  // namespace
}  // namespace quellin::practice
