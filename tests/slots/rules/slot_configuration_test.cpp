#include "slots/rules/slot_configuration.h"

#include <functional>

#include <gtest/gtest.h>

namespace quellin {
namespace {

SlotConfiguration Configured(std::vector<PayList> pays) {
  SlotInitData data;
  data.width = 5;
  data.height = 3;
  data.unitTotalbet = 20;
  data.betList = {1, 5};
  data.payTable = std::move(pays);
  data.reelList = {{.reelIdx = 0, .payType = ePayType::Allways},
                   {.reelIdx = 10, .payLines = std::vector(25, std::vector<int>(5, 1))}};
  return SlotConfiguration(std::move(data));
}

TEST(SlotConfigurationTest, PricesASymbolAtTheBet) {
  SlotConfiguration configuration = Configured({{"N_10", {0, 0, 1}}, {"N_1", {0, 0, 5, 10, 50}}, {"W_02", {0, 0, 7}}});
  EXPECT_EQ(configuration.GetSymbolPrize("N_1", 3, 100), 25);
  EXPECT_EQ(configuration.GetSymbolPrize("N_1", 7, 100), 250);
  EXPECT_EQ(configuration.GetSymbolPrize("N_1", 0, 100), 0);
  EXPECT_EQ(configuration.GetSymbolPrize("H_01", 3, 100), 0);
  // A wild without a row of its own pays as the first wild row.
  EXPECT_EQ(configuration.GetSymbolPrize("W_09", 3, 100), 35);
  EXPECT_EQ(configuration.GetSymbolPrize("N_1", 100),
            (std::vector<std::pair<int, Decimal>>{{5, 250}, {4, 50}, {3, 25}}));
  // By substring, as the paytable looks rows up: N_1 finds the row N_10 first.
  EXPECT_EQ(configuration.GetSymbolValue("N_1"), 0);
  EXPECT_EQ(configuration.GetUserBetMoney(1), 100);
  EXPECT_THROW(configuration.GetUserBetMoney(2), DataError);

  const auto& names = configuration.GetAllSymbols();
  configuration.Data().payTable.clear();
  EXPECT_EQ(configuration.GetAllSymbols(), names);
  EXPECT_EQ(configuration.GetSymbolPrize("N_1", 3, 100), -1);
  EXPECT_TRUE(configuration.GetSymbolPrize("N_1", 100).empty());
}

TEST(SlotConfigurationTest, ASymbolsMultiplierIsItsFirstPayOverTheUnitBet) {
  // The unit total bet is 20; only a positive first pay gives a multiplier.
  const SlotConfiguration configuration = Configured({{"B_03", {50, 0}}, {"B_04", {0, 40}}, {"B_05", {-20}}});
  for (const auto& [name, multiplier] :
       std::vector<std::pair<std::string, Decimal>>{{"B_03", Decimal(5) / 2}, {"B_04", 0}, {"B_05", 0}, {"B_09", 0}}) {
    EXPECT_EQ(configuration.GetSymbolMultiplier(name), multiplier) << name;
  }
}

TEST(SlotConfigurationTest, GroupsEqualPaysAndLabelsLines) {
  const SlotConfiguration configuration = Configured({{"H_01", {0, 0, 5, 5, 20}}});
  const auto groups = configuration.GetDuplicateSymbolPaytable("H_01");
  ASSERT_TRUE(groups);
  ASSERT_EQ(groups->size(), 2u);
  EXPECT_EQ(std::tie((*groups)[0].index, (*groups)[0].count, (*groups)[0].value), std::tuple(5, 1, Decimal(1)));
  EXPECT_EQ(std::tie((*groups)[1].index, (*groups)[1].count, (*groups)[1].value), std::tuple(3, 2, Decimal(5) / 20));
  EXPECT_FALSE(configuration.GetDuplicateSymbolPaytable("S_01"));
  EXPECT_EQ(configuration.GetPaylinesInfo(0, {3, 4, 4, 4, 3}), "576\nWays");
  EXPECT_EQ(configuration.GetPaylinesInfo(10, {3, 3, 3, 3, 3}), "25 Lines");
  EXPECT_THROW(configuration.GetReelList(20), DataError);
  EXPECT_THROW(configuration.GetCurrentStoryTable(0), DataError);
  EXPECT_EQ(configuration.GetSymbolPattern(), nullptr);
}

TEST(SlotConfigurationTest, RefusesAConfigurationThatCannotBePlayed) {
  const auto good = [] {
    SlotInitData data;
    std::tie(data.width, data.height, data.unitTotalbet) = std::tuple(3, 3, Decimal(1));
    data.betList = {1};
    data.reelList = {{.reelIdx = 0, .reel = std::vector(3, std::vector<std::string>{"N_01"})}};
    return data;
  };
  EXPECT_NO_THROW(CheckInitData(good()));
  std::vector<std::function<void(SlotInitData&)>> faults{
      [](SlotInitData& data) { data.betList.clear(); },
      [](SlotInitData& data) { data.unitTotalbet = 0; },
      [](SlotInitData& data) { data.reelList[0].reelIdx = 10; },
      [](SlotInitData& data) { data.reelList[0].reel.pop_back(); },
      [](SlotInitData& data) { data.reelList[0].reel[1].clear(); },
      [](SlotInitData& data) { data.reelList[0].exReel = Strips{{"B_01"}}; },
      [](SlotInitData& data) { data.reelList[0].payLines = {{1, 1}}; },
  };
  for (size_t at = 0; at < faults.size(); ++at) {
    SlotInitData data = good();
    faults[at](data);
    EXPECT_THROW(CheckInitData(data), DataError) << at;
  }
}

}  // namespace
}  // namespace quellin
