/*
 * Checks how server stamps are read, shown as elapsed time and moved to the next day. The expected
 * values rest on the test clock, which stands still between steps.
 */
#include "core/text/time_util.h"

#include "data/lang.h"
#include "engine/base/finally.h"
#include "engine/base/format.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using TimeUtilTest = EngineTest;

TEST_F(TimeUtilTest, ElapsedTimeUsesItsLargestUnit) {
  Await(Lang::INITAsync(true));
  Time::Reset(DateTime(2026, 3, 2, 12).Ticks());  // back on a whole second, as stamps are
  // Each unit gives way at a fixed edge: days last through 30, 31 days are 31 / 30 = 1 month, 365
  // / 30 is cut to 12, and years start at 366 days. A stamp in the future stays in seconds.
  const std::pair<TimeSpan, const char*> cases[] = {
      {-90s, "-90s ago"},    {59s, "59s ago"},      {60s, "1m ago"},         {24h - 1s, "23h ago"},
      {30 * 24h, "30d ago"}, {31 * 24h, "1mo ago"}, {365 * 24h, "12mo ago"}, {366 * 24h, "1y ago"},
  };
  for (const auto& [ago, text] : cases) {
    EXPECT_EQ(TimeUtil::CalcLastTime(Format("yyyy/MM/dd HH:mm:ss", DateTime::UtcNow() - ago)), text);
  }
}

TEST_F(TimeUtilTest, AServersStampIsReadInEveryCulture) {
  Culture::SetCurrent(Culture::Named("de-DE"));
  // The culture is shared by later tests, so it is put back even if this one ends early.
  const Finally restore([] { Culture::SetCurrent(Culture::Invariant()); });
  for (const char* stamp : {"2026/01/31 08:00:00", "2026.01.31 08:00:00"}) {
    EXPECT_EQ(TimeUtil::CalcUTC2LocalTime(stamp).ToUtc(), DateTime(2026, 1, 31, 8));
  }
}

TEST_F(TimeUtilTest, AMalformedStampIsLogged) {
  EXPECT_EQ(TimeUtil::CalcLastTime("2026-03-01"), "");
  // A stamp that cannot be read gives the current time here, but empty text from CalcLastTime.
  EXPECT_EQ(TimeUtil::CalcUTC2LocalTime("2026-03-01"), DateTime::UtcNow());
  EXPECT_TRUE(WasLogged("'2026-03-01' => DateTime, Parse Fail"));
}

TEST_F(TimeUtilTest, TomorrowAndNow) {
  EXPECT_EQ(GameUtil::GetUTCNextDay(false, 5), DateTime(2026, 3, 3, 12));
  // With true the result is midnight plus the 5 seconds; with false the time of day stays and the
  // 5 is ignored.
  EXPECT_EQ(GameUtil::GetUTCNextDay(true, 5), DateTime(2026, 3, 3, 0, 0, 5));
  EXPECT_THAT(TimeUtil::ShowNowUTCTime(), testing::MatchesRegex("2026-03-0. ..:..:00 UTC[+-]..:.."));
}

}  // namespace
}  // namespace quellin
