#include "app/game_data.h"
#include "app/game_master.h"
#include "tests/support/data_test.h"
#include "tournament/tournament_join_state.h"

namespace quellin {
namespace {

using Entry = TournamentPlayer::State;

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
  master->tournamentList[coin + 1] = {Tournament(7)};
  master->SetTournamentList({Tournament(1)}, false);
  master->SetTournamentList({Tournament(2, {}, 10), Tournament(3, {}, 5)}, false);
  master->AddTournament(Tournament(3, {}, 5), false);

  std::vector<int> listed;
  for (const TournamentData& each : master->tournamentList[coin]) listed.push_back(each.seq);
  EXPECT_THAT(listed, testing::ElementsAre(3, 2));
  EXPECT_EQ(master->tournamentList[coin + 1].size(), 1u);
}

TEST_F(TournamentListsTest, TellsWhereThePlayerStands) {
  using enum TournamentJoinState;
  const std::pair<TournamentData, TournamentJoinState> cases[] = {
      {Tournament(1), None},
      {Tournament(1, Entry::Cancel), None},
      {Tournament(1, Entry::Join), Possible},
      {Tournament(1, Entry::Playing), Replay},
      {Tournament(1, Entry::Ended), Reentry},
      {Tournament(1, Entry::Ended, -31), Possible},
  };
  for (const auto& [joined, state] : cases) {
    master->SetJoinTournamentList({joined}, false);
    EXPECT_EQ(master->GetJoinTournamentState(joined), state);
  }

  master->SetJoinTournamentList({Tournament(1, Entry::Ended)}, false);
  EXPECT_EQ(master->SetReentryTournamentPlayer(Tournament(1))->TournamentPlayers[0].buyCount, 2);
  EXPECT_EQ(master->GetJoinTournamentState(Tournament(1)), Possible);
  EXPECT_FALSE(master->SetReentryTournamentPlayer(Tournament(2)));
}

TEST_F(TournamentListsTest, ReturnsToTheEarliestOneBeingPlayed) {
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

  master->SetTournamentTicket(std::vector<TournamentTicketData>{{.type = 254, .lastFreeGainDate = DateTime::UtcNow()}});
  EXPECT_EQ(master->GetTicketByType(3).amount, 0);
  EXPECT_EQ(master->LastFreeGainDate.Value(), DateTime::UtcNow());
  EXPECT_EQ(notices, 1);
}

}  // namespace
}  // namespace quellin
