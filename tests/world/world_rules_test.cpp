/*
 * Pins down small static rules of the world code with literal inputs, starting no engine or scene:
 * which channel is chosen, the idle countdown, nickname masking, crowding levels, and the mapping
 * between buttons and places. The tests share no state and can run in any order. Three of the
 * tables stream the input into the failure message, so that a failing row can be told from its
 * neighbours.
 */
#include <gmock/gmock.h>

#include "world/character_ground_hud.h"
#include "world/ground_timeout.h"
#include "world/meta_executer.h"
#include "world/panels/auto_move_panel.h"
#include "world/panels/channel_panel.h"

namespace quellin {
namespace {

// The maximum is fixed at 100, so a count reads directly as a percentage.
ChannelInfo Channel(CHANNEL_TYPE type, int house, int channel, int count) {
  return {.type = type, .house = house, .channel = channel, .count = count, .max = 100};
}

TEST(WorldChannelTest, ChoosesTheLeastCrowdedChannelOfTheKindAndHouse) {
  using enum CHANNEL_TYPE;
  // Channels 4 and 5 have fewer people than the expected answer, so ignoring either the kind or
  // the house would pick one of them.
  const std::vector<ChannelInfo> list{Channel(STREET, 2, 1, 40), Channel(STREET, 2, 2, 12), Channel(STREET, 2, 3, 12),
                                      Channel(INDOOR, 2, 4, 0), Channel(STREET, 3, 5, 1)};
  EXPECT_EQ(MetaExecuter::ChooseChannel(list, STREET, 2)->channel, 2) << "a tie goes to the earlier entry";
  EXPECT_EQ(MetaExecuter::ChooseChannel(list, INDOOR, 2)->channel, 4);
  EXPECT_FALSE(MetaExecuter::ChooseChannel(list, STADIUM, 2));
  EXPECT_FALSE(MetaExecuter::ChooseChannel({}, STREET, 2));
}

TEST(GroundTimeoutTest, CountsTheWarningDownFromTenMinutes) {
  // The expected values fit 601 minus the idle seconds, rounded down and held within 0 to 600:
  // 300.5 gives 300, and 600 still gives 1.
  const struct {
    double idle;
    int remaining;
  } cases[] = {{300.5, 300}, {301, 300}, {599.5, 1}, {600, 1}, {700, 0}, {-5, 600}};
  for (const auto& [idle, remaining] : cases)
    EXPECT_EQ(GroundTimeout::RemainingSeconds(1000, 1000 + idle), remaining) << idle;
}

TEST(NamePlateTest, MasksEachRunOfTheNicknamesFirstHalf) {
  // The half is rounded up and counted in characters, not bytes: "abc" loses two letters. In
  // "abab" the half "ab" occurs twice, so nothing stays readable.
  const std::pair<std::string, std::string> cases[] = {{"abab", "****"},     {"abc", "**c"}, {"aaa", "**a"},
                                                       {"Marlow", "***low"}, {"a", "*"},     {"", ""},
                                                       {"김철수", "**수"},   {"Zoë", "**ë"}};
  for (const auto& [nickname, masked] : cases)
    EXPECT_EQ(CharacterGroundHUD::GetSecretNickname(nickname, true), masked) << nickname;
  EXPECT_EQ(CharacterGroundHUD::GetSecretNickname("abab", false), "abab");
}

TEST(ChannelPanelTest, ShowsHowCrowdedAChannelIs) {
  // The lower bounds belong to the higher level: 30 is already 2 and 70 already 3. Counts outside
  // 0 to the maximum give 0.
  const std::pair<int, int> cases[] = {{0, 1}, {29, 1}, {30, 2}, {69, 2}, {70, 3}, {100, 3}, {101, 0}, {-1, 0}};
  for (const auto& [count, level] : cases)
    EXPECT_EQ(ChannelListItem::Level({.count = count, .max = 100}), level) << count;
  EXPECT_EQ(ChannelListItem::Level({.count = 0, .max = 0}), 0) << "no share at all";
}

TEST(AutoMovePanelTest, MapsItsButtonsToPlacesBothWays) {
  using enum EVENT_TYPE;
  const EVENT_TYPE places[] = {Indoor, Paradise, Stadium, LottoTower, Shop, PubStreet};
  for (int index = 0; index < 6; ++index) {
    EXPECT_EQ(AutoMovePanel::EventOf(index), places[index]);
    EXPECT_EQ(AutoMovePanel::GetAutoMoveIndex(places[index]), index);
  }
  EXPECT_EQ(AutoMovePanel::GetAutoMoveIndex(None), -1);
  EXPECT_EQ(AutoMovePanel::GetAutoMoveIndex(Street), -1);
  // Index -1 yields a value, None, whereas index 6 yields no value; callers can tell the two
  // apart.
  EXPECT_EQ(AutoMovePanel::EventOf(-1), None);
  EXPECT_FALSE(AutoMovePanel::EventOf(6)) << "past the last button: not ready";
}

}  // namespace
}  // namespace quellin
