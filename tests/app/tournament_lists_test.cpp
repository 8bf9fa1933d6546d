/*
 * Exercises the lists that the game master keeps: open tournaments, joined ones and tickets.
 * Tournament lists are keyed by the coin of the main prize, and a flag beside the data tells
 * sit-and-go from ordinary tournaments, which are stored apart. What the player may do next is
 * worked out from the joined list together with the tournament's times, so the tests build records
 * relative to the present moment. Tickets are keyed by type, and a listener counts which changes
 * are announced.
 */
#include "app/game_data.h"
#include "app/game_master.h"
#include "net/http/routes/tournament_ticket.h"
#include "tests/support/data_test.h"
#include "tournament/tournament_join_state.h"

namespace quellin {
namespace {

using Entry = TournamentPlayer::State;

// Makes a tournament that by default began 5 minutes ago, so entry stays open for another 25
// minutes and it closes in 115. Without an entry the record has no player in it, as in a plain
// listing.
TournamentData Tournament(int seq, std::optional<Entry> entry = {}, int startsInMinutes = -5) {
  TournamentData tournament;
  tournament.seq = seq;
  tournament.houseSeq = 101;
  tournament.state = TournamentData::State::Open;
  tournament.buyinType = TournamentData::BuyinType::ReEntry;
  tournament.buyCount = 2;
  tournament.maxPlayer = 9;
  tournament.startTime = DateTime::UtcNow().AddMinutes(startsInMinutes);
  tournament.enterTime = tournament.startTime.AddMinutes(30);
  tournament.closeTime = tournament.startTime.AddMinutes(120);
  if (entry) tournament.TournamentPlayers = {{.state = *entry, .buyCount = 1}};
  return tournament;
}

class TournamentListsTest : public DataTest {
 protected:
  const Ref<GameMaster> master = Make<GameMaster>();
};

TEST_F(TournamentListsTest, AListReplacesItsOwnCoinInOrder) {
  const int coin = Tournament(0).GetMainPrizeSeq();
  // Another coin's list, which must survive the calls for the first coin.
  master->tournamentList[coin + 1] = {Tournament(7)};
  master->SetTournamentList({Tournament(1)}, false);
  master->SetTournamentList({Tournament(2, {}, 10), Tournament(3, {}, 5)}, false);
  // Number 3 is listed already, so adding it again must not make a second entry. The result is
  // ordered by start time: 3 in 5 minutes, then 2 in 10.
  master->AddTournament(Tournament(3, {}, 5), false);

  std::vector<int> listed;
  for (const TournamentData& each : master->tournamentList[coin]) listed.push_back(each.seq);
  EXPECT_THAT(listed, testing::ElementsAre(3, 2));
  EXPECT_EQ(master->tournamentList[coin + 1].size(), 1u);
}

TEST_F(TournamentListsTest, TellsWhereThePlayerStands) {
  using enum TournamentJoinState;
  // The last two cases differ only in time. Started 31 minutes ago, the tournament stopped taking
  // entries a minute ago, so an ended player is no longer offered a re-entry.
  const std::pair<TournamentData, TournamentJoinState> cases[] = {
      {Tournament(1), None},
      {Tournament(1, Entry::Cancel), None},
      {Tournament(1, Entry::Join), Possible},
      {Tournament(1, Entry::Playing), Replay},
      {Tournament(1, Entry::Ended), Reentry},
      {Tournament(1, Entry::Ended, -31), Possible},
  };
  for (const auto& [joined, state] : cases) {
    // The cases all use number 1, so the answer has to come from the entry just set and not from
    // the case before.
    master->SetJoinTournamentList({joined}, false);
    EXPECT_EQ(master->GetJoinTournamentState(joined), state);
  }

  master->SetJoinTournamentList({Tournament(1, Entry::Ended)}, false);
  // The argument carries no player, so the entry comes from the joined list, where its buyCount
  // goes from 1 to 2.
  EXPECT_EQ(master->SetReentryTournamentPlayer(Tournament(1))->TournamentPlayers[0].buyCount, 2);
  EXPECT_EQ(master->GetJoinTournamentState(Tournament(1)), Possible);
  // Number 2 was never joined, so there is nothing to re-enter.
  EXPECT_FALSE(master->SetReentryTournamentPlayer(Tournament(2)));
}

TEST_F(TournamentListsTest, ReturnsToTheEarliestOneBeingPlayed) {
  // Numbers 4 and 1 began earlier, but one has no entry and the other has ended. Of the two being
  // played, 3 began 20 minutes ago and 2 only 10, so 3 is chosen although it is listed later.
  GameMaster::CheckTournamentJoin({Tournament(1, Entry::Ended, -30), Tournament(2, Entry::Playing, -10),
                                   Tournament(3, Entry::Playing, -20), Tournament(4, {}, -40)},
                                  {});
  EXPECT_EQ(GameData::Instance()->replayTournamentData.value().seq, 3);
  EXPECT_FALSE(GameData::Instance()->replaySitAndGoData);
}

TEST_F(TournamentListsTest, ReplacesAndCountsTickets) {
  int notices = 0;
  master->TournamentTicketCreated.Add(this, [&] { ++notices; });
  master->AddTournamentTicket(3, 2);
  master->AddTournamentTicket(3, 2);
  EXPECT_EQ(master->GetTicketByType(3).amount, 4);

  // Setting the tickets replaces them all: type 3 is gone, and asking for it gives an amount of 0
  // instead of failing.
  master->SetTournamentTicket(std::vector<TournamentTicketData>{{.type = 254, .lastFreeGainDate = DateTime::UtcNow()}});
  EXPECT_EQ(master->GetTicketByType(3).amount, 0);
  // Equal only while the clock stands still between the two calls to UtcNow.
  EXPECT_EQ(master->LastFreeGainDate.Value(), DateTime::UtcNow());
  // The one notice comes from setting the list; the two additions before it give none.
  EXPECT_EQ(notices, 1);
}

std::vector<int> SeqsOf(const std::vector<TournamentData>& tournaments) {
  std::vector<int> seqs;
  for (const TournamentData& each : tournaments) seqs.push_back(each.seq);
  return seqs;
}

TEST_F(TournamentListsTest, ListsAreSearchedAndJoinedOnesReplacedAndRemovedByCoin) {
  using testing::ElementsAre;
  const int coin = Tournament(0).GetMainPrizeSeq();
  master->SetTournamentList({Tournament(1), Tournament(2, {}, 10), Tournament(3, {}, 5)}, false);
  const auto notTwo = [](const TournamentData& each) { return each.seq != 2; };
  EXPECT_THAT(SeqsOf(master->FindAllTournamentList(coin, false, notTwo)), testing::UnorderedElementsAre(1, 3));
  // The flag selects the sit-and-go lists, and nothing has been put there yet.
  EXPECT_THAT(SeqsOf(master->FindAllTournamentList(coin, true, notTwo)), testing::IsEmpty()) << "no sit-and-go";
  EXPECT_THAT(SeqsOf(master->FindAllTournamentList(coin + 1, false, notTwo)), testing::IsEmpty());

  TournamentData bigger = Tournament(5, Entry::Join);
  bigger.maxPlayer = 20;
  EXPECT_EQ(master->SetJoinTournamentInfo(coin, Tournament(5, Entry::Join), false).seq, 5);
  EXPECT_EQ(master->SetJoinTournamentInfo(coin, bigger, false).maxPlayer, 20);
  master->SetJoinTournamentInfo(coin, Tournament(6), false);
  // Number 5 again, but as a sit-and-go: it goes into its own list and leaves the tournament of
  // that number as it is.
  master->SetJoinTournamentInfo(coin, Tournament(5), true);
  EXPECT_THAT(SeqsOf(master->joinTournamentList[coin]), ElementsAre(5, 6));
  EXPECT_EQ(master->joinTournamentList[coin][0].maxPlayer, 20) << "replaced in its place";

  // A cancel takes the tournament out, and leaves the sit-and-go of the same number.
  master->RemoveJoinTournament(coin, 5);
  // The coin has to match too: 6 is joined under the first coin, so this call removes nothing and
  // makes no list for the other.
  master->RemoveJoinTournament(coin + 1, 6);
  EXPECT_THAT(SeqsOf(master->joinTournamentList[coin]), ElementsAre(6));
  EXPECT_THAT(SeqsOf(master->joinSitAndGoList[coin]), ElementsAre(5));
  EXPECT_FALSE(master->joinTournamentList.contains(coin + 1));
}

// An agent's store adds to the tickets held, and tells nobody.
TEST_F(TournamentListsTest, AnAgentsTicketsJoinThoseHeld) {
  int notices = 0;
  master->TournamentTicketCreated.Add(this, [&] { ++notices; });
  const DateTime freeGained = DateTime::UtcNow().AddDays(-1);
  master->SetTournamentTicket(
      std::vector<TournamentTicketData>{{.type = 3, .amount = 2}, {.type = 254, .lastFreeGainDate = freeGained}});
  master->SetTournamentTicket(std::vector<AgentTournamentTicketStoreInfo>{
      {.name = "Gold", .round = 2, .type = 3, .houseSeq = 101, .price = 5, .amount = 4, .remain = 9},
      {.name = "Silver", .type = 7, .amount = 1, .remain = 3}});
  const TournamentTicketData& gold = master->GetTicketByType(3);
  // The store's amount of 4 takes the place of the 2 held, not 6 in sum, and its remain becomes
  // maxAmount.
  EXPECT_EQ(std::tuple(gold.name, gold.amount, gold.maxAmount, gold.houseSeq, gold.price, gold.round),
            std::tuple("Gold", 4, 9, 101, Decimal(5), 2));
  EXPECT_EQ(master->GetTicketByType(7).maxAmount, 3);
  // The store does not offer this type, so the ticket and its date stay as they were.
  EXPECT_EQ(master->GetTicketByType(254).lastFreeGainDate, freeGained);
  EXPECT_EQ(master->LastFreeGainDate.Value(), freeGained);
  EXPECT_EQ(notices, 1);
}

}  // namespace
}  // namespace quellin
