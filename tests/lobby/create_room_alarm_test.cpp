/*
 * Tests the two queues of the alarm. Tournament data is sorted as it is added and taken from the
 * front by TryTournamentQueueData, while OpenAlarm lines up banners that play one after another.
 * The tests look at the queues themselves as well as the screen, so a game that is dropped can be
 * told from one that is kept waiting.
 */
#include "lobby/alarms/create_room_alarm.h"

#include "engine/assets/template.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

// The ticket type gives the tournament's type: 2 the first, 3 the second, 0 a free one.
TournamentData Game(int seq, int ticketType, int startMinutes, int enterMinutes) {
  // Both times are offsets from now in minutes, and a negative one lies in the past.
  TournamentData t;
  t.seq = seq;
  t.ticketType = ticketType;
  t.startTime = DateTime::UtcNow().AddMinutes(startMinutes);
  t.enterTime = DateTime::UtcNow().AddMinutes(enterMinutes);
  return t;
}

class CreateRoomAlarmTest : public UiTest {
 protected:
  CreateRoomAlarmTest() {
    alarm = Instantiate(LoadTemplate("lobby/alarms/create_room_alarm"))->GetComponent<CreateRoomAlarm>();
    alarm->Object()->SetActive(true);
  }
  std::vector<int> Queued() const {
    std::vector<int> seqs;
    for (const TournamentData& t : alarm->TournamentQueue()) seqs.push_back(t.seq);
    return seqs;
  }

  Ref<CreateRoomAlarm> alarm;
};

TEST_F(CreateRoomAlarmTest, QueuesGamesByStartThenTypeThenNumber) {
  // Game 9 starts in 5 minutes and leads in spite of its number. The others start in 10: type 2
  // puts 4 first, and 3 goes before 5 by number.
  alarm->AddTournamentQueue({Game(5, 3, 10, 20), Game(4, 2, 10, 20), Game(3, 3, 10, 20), Game(9, 0, 5, 20)});
  EXPECT_THAT(Queued(), testing::ElementsAre(9, 4, 3, 5));
}

TEST_F(CreateRoomAlarmTest, DropsAGameWhoseRegistrationHasClosedAndWaitsForOneNotYetStarted) {
  // Game 1 closed a minute ago, so the first try removes it. Game 2 starts in 10 minutes, so the
  // second try leaves it in place. Both return false, and only the queue tells them apart.
  alarm->AddTournamentQueue({Game(1, 0, -30, -1), Game(2, 0, 10, 20)});
  EXPECT_FALSE(alarm->TryTournamentQueueData()) << "registration over: no banner";
  EXPECT_THAT(Queued(), testing::ElementsAre(2));
  EXPECT_FALSE(alarm->TryTournamentQueueData()) << "not yet started";
  EXPECT_THAT(Queued(), testing::ElementsAre(2));
}

TEST_F(CreateRoomAlarmTest, PlaysOneBannerAtATimeForOnePlusTwiceItsHoldTime) {
  alarm->OpenAlarm({.BuyIn = "40", .Player = "9", .HoldTime = 3});
  alarm->OpenAlarm({.BuyIn = "80", .Player = "6", .HoldTime = 3});
  EXPECT_TRUE(alarm->IsPlaying());
  EXPECT_EQ(alarm->WaitingAlarms(), 1u);
  // A hold time of 3 gives 1 + 2 * 3 = 7 seconds: at 6.8 the first banner still plays, at 7.2 the
  // second has left the queue.
  RunFor(6.8s);
  EXPECT_TRUE(alarm->IsPlaying());
  RunFor(0.4s);
  EXPECT_EQ(alarm->WaitingAlarms(), 0u) << "the next one follows";
  EXPECT_TRUE(IsShown(Words("80")));

  // Stopped while playing: the banner goes at once, and a new one waits for the start.
  alarm->CreateRoomAlarmStop();
  EXPECT_FALSE(alarm->IsPlaying());
  alarm->OpenAlarm({.BuyIn = "120", .HoldTime = 3});
  RunFor(1s);
  EXPECT_EQ(alarm->WaitingAlarms(), 1u);
  alarm->CreateRoomAlarmStart();
  RunFor(0.1s);
  EXPECT_TRUE(alarm->IsPlaying());
}

}  // namespace
}  // namespace quellin
