/*
 * Drives the buy-in popup through its amount field, slider and buttons, and checks that the shown
 * text and the amount agree. The fixture opens the popup with a callback that keeps the confirmed
 * amount, then sets the range with InitBetRule before a test touches it.
 */
#include <gtest/gtest.h>

#include "engine/widgets/slider.h"
#include "slots/engine/division/popup_buy_in_slot.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

// What a machine of the split screen is given, asked between nothing and 5,000.
class DivisionBuyInTest : public UiTest {
 protected:
  DivisionBuyInTest() {
    popup = Popups()->ShowPopup<PopupBuyInSlot>(POPUP_TYPE::BuyInSlot, {this, [this](const Parameters& parameters) {
                                                                          given = ParameterAt<Decimal>(parameters);
                                                                        }});
    popup->InitBetRule(0, 5000);
  }

  Ref<PopupBuyInSlot> popup;
  // Empty until the popup's callback runs, so a confirmation that never arrives fails the final
  // comparison.
  std::optional<Decimal> given;
};

TEST_F(DivisionBuyInTest, WhatIsTypedStaysWithinTheRangeAndTheEndsAreAButtonAway) {
  struct Case {
    std::string typed, shown;
    Decimal amount;
  };
  // Grouping commas are accepted, 12,345 is cut to the upper end, and text without a number counts
  // as 0.
  for (const Case& c : {Case{"1,200", "1,200", 1200}, Case{"12,345", "5,000", 5000}, Case{"letters", "0", 0}}) {
    Fill("Amount", c.typed);
    EXPECT_EQ(TextOf("Amount"), c.shown) << c.typed;
    EXPECT_EQ(popup->currentBuyInValue(), c.amount) << c.typed;
  }
  const Ref<Slider> slider = Get<Slider>("Range/Slider");
  Click("Max");
  EXPECT_EQ(popup->currentBuyInValue(), 5000);
  EXPECT_EQ(slider->Value(), slider->MaxValue());
  // The slider moves in fractions but the amount is whole: 1234.6 becomes 1,235.
  slider->SetValue(1234.6f);
  EXPECT_EQ(TextOf("Amount"), "1,235");
  EXPECT_EQ(popup->currentBuyInValue(), 1235);
  Click("Min");
  EXPECT_EQ(TextOf("Amount"), "0");
  Fill("Amount", "2,500");
  Click("Buttons/Yes");
  EXPECT_EQ(given, Decimal(2500));
}

}  // namespace
}  // namespace quellin
