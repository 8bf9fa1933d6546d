/*
 * Runs plain functions, without an engine fixture, over tables of inputs placed at the edges of
 * their rules.
 */
#include "scenes/downloads.h"
#include "scenes/mini_game/ranking_rules.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

TEST(DownloadsTest, FormatsBytes) {
  // A unit gives way only above its limit: 1048576 is still 1024.00 KB, and one byte more is 1.00
  // MB. 1152 / 1024 = 1.125 shows as 1.13, and megabytes do not turn into gigabytes.
  const std::pair<int64_t, const char*> kCases[] = {
      {-5, "0 Bytes"},   {1, "0 Bytes"},          {2, "2.00 Bytes"},    {1536, "1.50 KB"},
      {1152, "1.13 KB"}, {1048576, "1024.00 KB"}, {1048577, "1.00 MB"}, {3221225472, "3072.00 MB"}};
  for (const auto& [bytes, text] : kCases) EXPECT_EQ(Downloads::FormatBytes(bytes), text);
}

TEST(RankingRulesTest, JudgesNames) {
  using enum CheckNickNameError;
  // Latin names pass from 3 to 12 letters. The Korean name of 12 syllables passes although it
  // takes 36 bytes in UTF-8, and a thirteenth makes it Forbidden, not Long.
  const std::pair<const char*, CheckNickNameError> kCases[] = {{"Al", Short},
                                                               {"Ada", OK},
                                                               {"Abcdefghijkl", OK},
                                                               {"Abcdefghijklm", Long},
                                                               {"Ada Lee", Forbidden},
                                                               {"<b>Ada", Forbidden},
                                                               {"가나다라마바사아자차카타", OK},
                                                               {"가나다라마바사아자차카타파", Forbidden}};
  for (const auto& [name, verdict] : kCases) EXPECT_EQ(CheckNickname(name), verdict) << name;
}

TEST(RankingRulesTest, FindsOnlyThePlayersOwnRecord) {
  using PatchGame::Ranking;
  const Ranking after{.records = {{"Bo", 3}, {"Ada", 5}, {"Ada", 7.25f}}};
  EXPECT_EQ(FindOwnRecord({"Ada", 7.25f}, std::nullopt, after)->time, 7.25f);
  // Ada's 5 was there before, so the new 7.25 is found, although the time asked for is 0.0012
  // higher.
  EXPECT_EQ(FindOwnRecord({"Ada", 7.2512f}, Ranking{.records = {{"Bo", 3}, {"Ada", 5}}}, after)->time, 7.25f);
  EXPECT_FALSE(FindOwnRecord({"Ada", 9}, after, after));
  EXPECT_FALSE(FindOwnRecord({"Cy", 9}, Ranking(), after));
}

}  // namespace
}  // namespace quellin
