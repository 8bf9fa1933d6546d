/*
 * Drives one bet-level row through Init, SetSelectedStatus and OnClicked, and reads the outcome
 * from the labels and icon of the row's template. The fixture waits for the language data before
 * it makes the row. The callback given to the first Init appends to clicked, so an empty vector
 * means that the row refused the click.
 */
#include "lobby/rooms/bet_info_level_item.h"

#include "core/text/amounts.h"
#include "data/lang.h"
#include "engine/assets/template.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/text/text.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

class BetInfoLevelItemTest : public UiTest {
 protected:
  BetInfoLevelItemTest() {
    Await(Lang::INITAsync(true));
    row = Instantiate(LoadTemplate("lobby/rooms/bet_level_row"), Screens()->Object())->GetComponent<BetInfoLevelItem>();
    Step();
  }
  Ref<Text> Label(std::string_view name) { return row->Object()->FindDescendant(name)->GetComponent<Text>(); }
  Ref<Image> Chip() { return row->Object()->FindDescendant("Icon")->GetComponent<Image>(); }

  Ref<BetInfoLevelItem> row;
  std::vector<int> clicked;
};

TEST_F(BetInfoLevelItemTest, ALevelTooDearIsDimmedAndClosedUntilItIsAffordable) {
  row->Init(3, 1000, 250000, 40000, false, {this, [this](int level) { clicked.push_back(level); }});
  EXPECT_EQ(Label("Level")->GetText(), "Level 3");
  EXPECT_EQ(Label("MaxBet")->GetText(), CalculateLongChips::ConvertChipsToString(Decimal(250000), true));
  EXPECT_TRUE(IsShown("Short"));
  EXPECT_EQ(Chip()->GetSprite()->name, "Bet-Level-Disable");
  EXPECT_FLOAT_EQ(Chip()->GetColor().a, 0.7f);
  EXPECT_EQ(Label("MinBet")->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(Label("MinDeposit")->GetColor(), kWhite);
  // Selecting a closed row must not recolour it: the grey of the amounts outranks the colour of a
  // choice.
  row->SetSelectedStatus(true);
  EXPECT_EQ(Label("MinBet")->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
  row->OnClicked();
  EXPECT_TRUE(clicked.empty());

  // Afforded, without a new action: the first one answers, and choosing it turns the amounts black.
  row->Init(3, 1000, 250000, 40000, true);
  EXPECT_FALSE(IsShown("Short"));
  EXPECT_FLOAT_EQ(Chip()->GetColor().a, 1);
  row->SetSelectedStatus(true);
  EXPECT_EQ(Label("MinDeposit")->GetColor(), kBlack);
  row->SetSelectedStatus(false);
  EXPECT_EQ(Label("MinDeposit")->GetColor(), kWhite);
  // The choice was taken back just above, so the click needs no selection. Exactly one 3 also
  // shows that the click refused earlier was not kept and delivered late.
  row->OnClicked();
  EXPECT_THAT(clicked, testing::ElementsAre(3));
}

}  // namespace
}  // namespace quellin
