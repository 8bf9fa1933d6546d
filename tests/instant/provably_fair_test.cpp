// The derivations, against digests worked out with sha256sum: echo -n 1a2b3cc0ffee0 | sha256sum gives
// 06b17ff1 034c6c28 9efffec4..., and 1a2b3cc0ffee gives 73e0dc7e...
#include "instant/common/provably_fair.h"

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "instant/airplane/airplane_rules.h"
#include "instant/dice/dice_rules.h"
#include "instant/mines/mines_rules.h"
#include "instant/tower/tower_rules.h"

namespace quellin {
namespace {

// The expected digests, traps, mines and roll below all derive from these two strings. Changing
// either one means working them out again.
constexpr const char* kServer = "1a2b3c";
constexpr const char* kClient = "c0ffee";

// The accented letter is two bytes in UTF-8, yet its digest has 64 digits like any other.
// HashToBytes reads capitals as well as small letters, two digits to a byte.
TEST(ProvablyFairTest, HashesAreLowerCaseHexOfTheUtf8Bytes) {
  EXPECT_EQ(ProvablyFair::MakeSHA256("1a2b3cc0ffee"),
            "73e0dc7e1ef36790197bc1d099b5d645731066f5e3903b01936510671eaca285");
  EXPECT_EQ(ProvablyFair::MakeSHA256("é").size(), 64u);
  EXPECT_EQ(ProvablyFair::HashToBytes("80fFa0"), (std::vector<uint8_t>{0x80, 0xFF, 0xA0}));
}

// A fraction is four bytes, highest first, over 2^32, and the second argument picks the group of
// four: 0x40 leading group 1 is 64 / 256 = 0.25.
TEST(ProvablyFairTest, FractionsAndPicks) {
  EXPECT_EQ(ProvablyFair::HashFraction({0x80, 0, 0, 0}, 0), 0.5);
  const double nearlyOne = ProvablyFair::HashFraction({0xFF, 0xFF, 0xFF, 0xFF}, 0);
  EXPECT_LT(nearlyOne, 1.0);
  EXPECT_GT(nearlyOne, 0.999999);
  EXPECT_EQ(ProvablyFair::HashFraction({0, 0, 0, 0, 0x40, 0, 0, 0}, 1), 0.25);
  EXPECT_EQ(ProvablyFair::PickIndex(0.99, 4), 3u);
  EXPECT_EQ(ProvablyFair::PickIndex(0.25, 2), 0u);
  // The largest fraction stays below 1, so 25 times it is cut to 24, the last valid index. A
  // fraction of exactly 1 would point past the end.
  EXPECT_EQ(ProvablyFair::PickIndex(nearlyOne, 25), 24u);
}

TEST(ProvablyFairTest, ShortHashesAreSixHexDigitsOfAFewThousandKinds) {
  Random random(7);
  std::set<std::string> seen;
  for (int i = 0; i < 3000; ++i) {
    const std::string hash = ProvablyFair::MakeClientHash("test", random);
    ASSERT_EQ(hash.size(), 6u);
    ASSERT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos);
    seen.insert(hash);
  }
  EXPECT_LE(seen.size(), 10000u);
  // "test" and 42.
  EXPECT_EQ(ProvablyFair::MakeSHA256("test42").substr(0, 6), "338c06");
}

// The pair is columns, then safe cells: Easy is 4 wide with 3 safe, so one trap. An unknown
// difficulty falls back to 3 and 2.
TEST(TowerRulesTest, ShapesOfTheDifficulties) {
  EXPECT_EQ(Tower::GameTypeSize(Tower::eGameType::Easy), (Tower::TypeInfo{4, 3}));
  EXPECT_EQ(Tower::GameTypeSize(Tower::eGameType::Hard), (Tower::TypeInfo{2, 1}));
  EXPECT_EQ(Tower::GameTypeSize(Tower::eGameType::Master), (Tower::TypeInfo{4, 1}));
  EXPECT_EQ(Tower::GameTypeSize(static_cast<Tower::eGameType>(9)), (Tower::TypeInfo{3, 2}));
}

// Each safe column is taken out of those left before the next fraction is applied. On Easy, 0 and
// 1 go first, leaving 2 and 3; 0.62 * 2 is cut to 1, which takes 3, and the trap is column 2.
TEST(TowerRulesTest, TrapsFollowTheRowHashes) {
  // Row 0: 06.. picks column 0 of 4 as the one safe cell. Row 1: a4.. is 0.64, so column 2 of 4.
  EXPECT_EQ(Tower::RowTraps(kServer, kClient, 0, Tower::eGameType::Master),
            (std::vector<Vec2i>{{1, 0}, {2, 0}, {3, 0}}));
  EXPECT_EQ(Tower::RowTraps(kServer, kClient, 1, Tower::eGameType::Master),
            (std::vector<Vec2i>{{0, 1}, {1, 1}, {3, 1}}));
  // Easy takes three safe cells: 0.03 of 4, 0.01 of 3, 0.62 of 2 remove columns 0, 1 and 3.
  EXPECT_EQ(Tower::RowTraps(kServer, kClient, 0, Tower::eGameType::Easy), (std::vector<Vec2i>{{2, 0}}));
}

TEST(TowerRulesTest, BoardsHaveTheirDifficultysTrapsInEveryRow) {
  const std::vector<bool> expert = Tower::BoardTraps(kServer, kClient, Tower::eGameType::Expert);
  // Nine rows of three cells. Expert has one safe cell per row, so 9 * 2 = 18 traps.
  ASSERT_EQ(expert.size(), 27u);
  EXPECT_EQ(std::count(expert.begin(), expert.end(), true), 18);
  const std::vector<bool> master = Tower::BoardTraps(kServer, kClient, Tower::eGameType::Master);
  // With four columns, cells 4 and 6 are columns 0 and 2 of row 1, a trap and the safe cell found
  // above.
  EXPECT_FALSE(master[0]);
  EXPECT_TRUE(master[4]);
  EXPECT_FALSE(master[6]);
  EXPECT_EQ(master, Tower::BoardTraps(kServer, kClient, Tower::eGameType::Master));
  EXPECT_NE(master, Tower::BoardTraps(kServer, "c0ffef", Tower::eGameType::Master));
}

TEST(MinesRulesTest, MinesFollowTheHashes) {
  // 0.026 of 25 is cell number 0, 0.013 of 24 number 1, 0.621 of 23 the 15th left, number 16.
  EXPECT_EQ(Mines::MinePositions(kServer, kClient, 3), (std::vector<Vec2i>{{1, 5}, {2, 5}, {2, 2}}));
  // Flags go by CellIndex, not by the number drawn: (1, 5) is index 4, (2, 5) is 9 and (2, 2) is
  // 6.
  const std::vector<bool> flags = Mines::MineFlags(kServer, kClient, 3);
  EXPECT_TRUE(flags[4]);
  EXPECT_TRUE(flags[9]);
  EXPECT_TRUE(flags[6]);
  EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 3);
}

// One 32-byte digest holds eight fractions, so the ninth mine needs another hash, and the first
// eight must stay as they were. A count of 30 is cut to 24, which leaves one cell free.
TEST(MinesRulesTest, LaterMinesComeFromLaterHashesAndAtMost24) {
  const std::vector<Vec2i> eight = Mines::MinePositions(kServer, kClient, 8);
  const std::vector<Vec2i> nine = Mines::MinePositions(kServer, kClient, 9);
  ASSERT_EQ(nine.size(), 9u);
  EXPECT_TRUE(std::equal(eight.begin(), eight.end(), nine.begin()));
  EXPECT_EQ(Mines::MinePositions(kServer, kClient, 30).size(), 24u);
  const std::vector<bool> all = Mines::MineFlags(kServer, kClient, 24);
  EXPECT_EQ(std::count(all.begin(), all.end(), true), 24);
}

// Coordinates start at 1 and y moves fastest: index 8 is 8 / 5 = 1 and 8 % 5 = 3, so (2, 4).
TEST(MinesRulesTest, CoordinatesAndIndices) {
  EXPECT_EQ(Mines::CellCoord(8), Vec2i(2, 4));
  EXPECT_EQ(Mines::CellCoord(24), Vec2i(5, 5));
  EXPECT_EQ(Mines::CellIndex({1, 1}), 0);
  EXPECT_EQ(Mines::CellIndex({2, 1}), 5);
  EXPECT_FALSE(Mines::IsOnBoard({0, 3}));
  EXPECT_FALSE(Mines::IsOnBoard({3, 6}));
}

// The last two cases pin the float rounding. Ending in 0x7F the fraction stays just under 1 and
// gives 100.00; ending in 0x80 it rounds up to 1 and gives 10001 / 100 = 100.01. In double both
// would give 100.00.
TEST(DiceRulesTest, RollsInSinglePrecision) {
  struct Case {
    std::array<uint8_t, 4> bytes;
    float roll;
  };
  const Case cases[] = {
      {{0x80, 0, 0, 0}, 50.0f},
      {{0xC0, 0, 0, 0}, 75.0f},
      {{0, 0, 0, 0}, 0.0f},
      {{0xFF, 0xFF, 0xFF, 0x7F}, 100.0f},
      {{0xFF, 0xFF, 0xFF, 0x80}, 100.01f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Dice::RollOfBytes(c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3]), c.roll);
  }
  // 73e0dc7e: 0.4526498... of 10001 is 4526.95.
  EXPECT_EQ(Dice::Roll(kServer, kClient), 45.26f);
}

// The multiplier is 99 over the chance in percent, to two decimals. Rolling up from 7 wins 93
// times in 100, and 99 / 93 is 1.06.
TEST(DiceRulesTest, ChancesAndMultipliers) {
  EXPECT_EQ(Dice::Multiplier(Dice::WinChance(50, true)), 1.98_dec);
  EXPECT_EQ(Dice::Multiplier(Dice::WinChance(98, true)), 49.5_dec);
  EXPECT_EQ(Dice::Multiplier(Dice::WinChance(2, false)), 49.5_dec);
  EXPECT_EQ(Dice::Multiplier(Dice::WinChance(5, true)), 1.04_dec);
  EXPECT_EQ(Dice::Multiplier(Dice::WinChance(7, true)), 1.06_dec);
  EXPECT_EQ(Dice::Multiplier(Dice::WinChance(3, false)), 33_dec);
  EXPECT_TRUE(Dice::IsWin(50.0f, 50, true));
  EXPECT_FALSE(Dice::IsWin(97.99f, 98, true));
  EXPECT_TRUE(Dice::IsWin(3.0f, 3, false));
}

// The value gains 0.01 for each tenth of a second strictly before the end: 5.37 s passes 53 of
// them, while 5.30 s passes only 52, the last falling on the end itself.
TEST(AirplaneRulesTest, FlightsEndOneStepAWholeTenth) {
  const DateTime start(2026, 5, 1, 12, 0, 0, TimeKind::Utc);
  const auto ending = [&](double flight) { return Airplane::FinalMultiplier(Airplane::BuildSchedule(start, flight)); };
  EXPECT_EQ(ending(5.37), 1.53_dec);
  EXPECT_EQ(ending(5.30), 1.52_dec);
  EXPECT_EQ(ending(1.00), 1.09_dec);
  EXPECT_EQ(ending(0), 1_dec);
  const auto schedule = Airplane::BuildSchedule(start, 5.37);
  // Six seconds before take-off, 5.37 of flight and five more after it make 16.37.
  EXPECT_EQ(schedule[3].endGameTime - start, TimeSpan::FromMilliseconds(16370));
  EXPECT_EQ(Airplane::FlightValueAt(schedule, start.AddSeconds(6 + 2.05)), 1.20_dec);
  // Long after the end the value rests at the final multiplier.
  EXPECT_EQ(Airplane::FlightValueAt(schedule, start.AddSeconds(30)), 1.53_dec);
  EXPECT_EQ(Airplane::AutoCollectSteps().size(), 40u);
}

}  // namespace
}  // namespace quellin
