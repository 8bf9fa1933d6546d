#include <gtest/gtest.h>

#include "app/game_master.h"
#include "data/csv/coin_script.h"
#include "engine/render/panel.h"
#include "engine/widgets/button.h"
#include "tables/common/popups/popup_buy_in.h"
#include "tests/support/ui_test.h"
#include "wallet/client_coin_manager.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

// A rule of 40 to 200 in chips of 0.5.
BuyInAmounts Rule(Decimal wallet) {
  return {.min_buy_in = 40, .max_buy_in = 200, .chip1 = 0.5_dec, ._enableWallet = wallet};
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

// The popup itself, for a player with 300 in the table's coin.
class BuyInPopupTest : public UiTest {
 protected:
  BuyInPopupTest() {
    master = GameMaster::FindOrCreate();
    ClientCoinManager::Instance()->InitClientCoin();
    const PlayerWalletInfo coin{.houseSeq = Houses::kDefault, .point = 300};
    master->wallet->Init(std::span(&coin, 1), 0, 0, 0);
    popup = Popups()->ShowPopup<PopupBuyIn>(POPUP_TYPE::BuyIn);
    popup->InitBetRule({.id = 8001, .type = Houses::kDefault, .min_buy_in = 40, .max_buy_in = 200, .chip1 = 0.5_dec},
                       false, PopupBuyIn::BUTTON_TYPE::SetBuyIn);
  }

  std::string Shown() { return TextOf("Amount"); }
  // The fill of the one shown button that these words name.
  std::vector<Color> FillOf(const Target& words) {
    const std::vector<Ref<SceneObject>> shown = AllShown(words);
    EXPECT_EQ(shown.size(), 1u) << "buttons with these words";
    const Ref<Button> button = shown.empty() ? nullptr : shown[0]->GetComponentInParent<Button>();
    return button ? button->Object()->GetComponent<Panel>()->Fill() : std::vector<Color>{};
  }

  Ref<GameMaster> master;
  Ref<PopupBuyIn> popup;
};

TEST_F(BuyInPopupTest, ShowsTheAmountThatWillBeSentFractionAndAll) {
  EXPECT_EQ(popup->currentBuyInValue(), 40);
  popup->SetCurrentBuyInValue(150.5_dec);
  EXPECT_EQ(popup->currentBuyInValue(), 150.5_dec);
  EXPECT_EQ(Shown(), "150.5");
  Click("Max");
  EXPECT_EQ(popup->currentBuyInValue(), 200);
  EXPECT_EQ(Shown(), "200");
  Click("Min");
  EXPECT_EQ(Shown(), "40");
  EXPECT_TRUE(IsShown("ReBuyInOk"));
  EXPECT_FALSE(IsShown("Entry"));
}

// A club table's rule names the club wallet kind, whose money is the default coin: the popup counts that coin, so the
// wallet line and what the slider may take are the player's 300, not nothing.
TEST_F(BuyInPopupTest, AClubTableCountsTheDefaultCoin) {
  popup->InitBetRule({.id = 8101, .type = ToInt(WalletKind::Club), .min_buy_in = 40, .max_buy_in = 200, .chip1 = 1},
                     false, PopupBuyIn::BUTTON_TYPE::EntryRoom);
  EXPECT_EQ(popup->mainWalletValue(), 300);
  EXPECT_EQ(popup->Amounts()._enableWallet, 300);
  EXPECT_THAT(TextOf("MainWallet/Value"), testing::StartsWith("300"));
  popup->SetCurrentBuyInValue(150);
  EXPECT_EQ(popup->currentBuyInValue(), 150);
}

// A club table's rule takes the title's place: the title gives way to it, and no empty band stays above it.
TEST_F(BuyInPopupTest, AClubTablesRuleStandsWhereTheTitleWas) {
  RunFor(1s);  // its opening
  const Vec2 title = CenterOf("Header/Title");
  popup->InitClubRule({.bettingLevel = 2, .rake = 3.5, .payback = 10});
  EXPECT_FALSE(IsShown("Header/Title"));
  ASSERT_TRUE(IsShown(Words("Level 2")));
  EXPECT_NEAR(CenterOf(Words("Level 2")).y, title.y, 1);
}

// The sub coin's line calls the coin by its name, which the wallet and the slot-point exchange show, as the bonus.
TEST_F(BuyInPopupTest, TheSubCoinsLineNamesTheBonusCoin) {
  const PlayerWalletInfo coins[] = {{.houseSeq = Houses::kDefault, .point = 300}, {.houseSeq = 10, .point = 50}};
  master->wallet->Init(coins, 0, 0, 0);
  popup->InitBetRule({.id = 8001, .type = Houses::kDefault, .min_buy_in = 40, .max_buy_in = 200, .chip1 = 1}, true,
                     PopupBuyIn::BUTTON_TYPE::SetBuyIn);
  ASSERT_TRUE(IsShown("SubWallet"));
  EXPECT_EQ(TextOf("SubWallet/Caption"), "Bonus KXP");
}

// A view has one gold button, its way on: beside "Sit down" the button that opens a new table is plain, and where it
// is the only way on, at a private table, it wears the gold.
TEST_F(BuyInPopupTest, TheOneWayOnWearsTheGold) {
  const BetRule2ScriptData rule{.id = 8001, .type = Houses::kDefault, .min_buy_in = 40, .max_buy_in = 200, .chip1 = 1};
  popup->InitBetRule(rule, false, PopupBuyIn::BUTTON_TYPE::EntryRoom);
  const std::vector<Color> gold = FillOf(Words("Sit down"));
  EXPECT_NE(FillOf(Words("New table")), gold);
  popup->InitBetRule(rule, false, PopupBuyIn::BUTTON_TYPE::CreateCustom);
  EXPECT_FALSE(IsShown(Words("Sit down")));
  EXPECT_EQ(FillOf(Words("New table")), gold);
}

}  // namespace
}  // namespace quellin
