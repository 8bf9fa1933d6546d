#include <gtest/gtest.h>

#include "tables/common/popups/popup_buy_in.h"

namespace quellin {
namespace {

// A rule of 40 to 200 in chips of 0.5.
BuyInAmounts Rule(Decimal wallet) {
  return {.min_buy_in = 40, .max_buy_in = 200, .chip1 = 0.5_dec, .enableWallet = wallet};
}

TEST(BuyInAmounts, AnAmountIsBroughtWithinTheTableAndTheWallet) {
  struct Case {
    Decimal wallet, typed, settled;
  };
  for (const Case& c : {Case{1000, 120, 120}, Case{1000, 10, 40}, Case{1000, 900, 200},
                        Case{1000, 150.5_dec, 150.5_dec}, Case{90, 150, 90}, Case{25, 150, 25}, Case{25, 10, 25}}) {
    SCOPED_TRACE(testing::Message() << c.wallet.ToString() << " " << c.typed.ToString());
    EXPECT_EQ(Rule(c.wallet).Settled(c.typed), c.settled);
  }
}

TEST(BuyInAmounts, TheMinimumButtonAndTheStartRespectAPoorWallet) {
  EXPECT_EQ(Rule(1000).MinValue(), 40);
  EXPECT_EQ(Rule(25).MinValue(), 25);
  EXPECT_EQ(Rule(1000).Starting(std::nullopt), 40);
  EXPECT_EQ(Rule(1000).Starting(75), 75);
  EXPECT_EQ(Rule(25).Starting(std::nullopt), 40) << "the table's minimum, which the end of an edit brings down";
  EXPECT_EQ(Rule(50).Starting(180), 180) << "a remembered amount above the wallet is shown";
}

TEST(BuyInAmounts, TheSliderCountsChipsAndTypingIsWhole) {
  const BuyInAmounts rule = Rule(150);
  EXPECT_EQ(rule.SliderMin(), 80);
  EXPECT_EQ(rule.SliderMax(), 400);
  EXPECT_EQ(rule.FromSlider(123), 61.5_dec);
  EXPECT_EQ(rule.FromSlider(390), 150) << "at most the wallet";
  EXPECT_EQ(rule.WhileTyping(1500.75_dec), 200);
  EXPECT_EQ(Rule(5000).WhileTyping(150.75_dec), 150);
}

}  // namespace
}  // namespace quellin
