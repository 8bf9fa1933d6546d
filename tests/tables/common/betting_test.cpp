#include <array>
#include <string>

#include "app/game_data.h"
#include "app/game_master.h"
#include "data/csv/bet_rule_scripts.h"
#include "engine/assets/template.h"
#include "engine/input/pointer.h"
#include "engine/render/bitmap.h"
#include "engine/render/graphic.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/slider.h"
#include "tables/common/betting/betting_slider.h"
#include "tables/common/betting/table_game_bet.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/cards/card_control.h"
#include "tests/support/ui_test.h"
#include "wallet/client_coin_manager.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

using BETSTATE = User::BETSTATE;

// The betting bar of a hold'em table whose chip is `chip`, for a player with `stack` to bet.
class BettingTest : public UiTest {
 protected:
  void Open(Decimal chip, Decimal bigBlind, Decimal stack, bool tournament = false) {
    const Ref<GameData> join = GameData::Instance();
    join->BetRuleScript.ChangeDataList({{.id = 7001, .big_blind = bigBlind, .chip1 = chip, .chip2 = chip * 5}});
    join->JoinRoomBetRuleID = 7001;
    if (tournament) join->tournamentData = TournamentData{};
    m_stack = stack;
    if (bar) bar->Object()->Parent()->DestroyNow();
    bar = Instantiate(LoadTemplate("tables/common/betting/betting_bar"), Instantiate(LoadTemplate("kit/canvas")))
              ->GetComponent<TableGameBettingUI>();
    bet = bar->tableGameBet();
    slider = bet->GetBettingSlider();
    bet->FindMaxBetValue = {this, [this] { return m_stack; }};
    bar->UpdateBBValue(bigBlind);
    bar->Init(GAMETYPE::TEXASHOLDEM);
  }

  // What the player's turn does: the minimum raise is where the slider starts.
  void MyTurn(Decimal minimum) {
    bar->canRaise = true;
    bet->SetDefaultBettingValue(minimum, true);
    bar->SetHoldemState(HoldemState::MyTurn, BETSTATE::NO);
    Step();
  }

  // A hand from its start to the others' turn, with `toCall` to call (a raise before the player's turn, or nothing
  // to call) and 6 to raise or bet.
  void OthersAct(Decimal toCall) {
    bar->SetHoldemState(HoldemState::Start, BETSTATE::NO);
    bar->canRaise = true;
    bar->isRaise = toCall > 0;
    bet->SetDefaultBettingValue(6, true);
    bar->UpdateCallCheck(toCall == 0);
    bar->UpdateCallValue(toCall);
    bar->SetHoldemState(HoldemState::OtherTurn, BETSTATE::NO);
    RunFor(1s);
  }

  // Drags the slider there, as the player does.
  Decimal DragTo(float position) {
    slider->GetSlider()->SetValue(position);
    return slider->GetCurValue();
  }

  // How strongly a text shows where it stands: the most that a pixel of its rectangle changes when it turns from red
  // to green, 1 for a text drawn whole and uncovered, less for one greyed or behind a cover, 0 for one not drawn.
  float Showing(Text& text) {
    const Color was = text.GetColor();
    const auto drawnIn = [&](Color color) {
      text.SetColor(color);
      Step(2);
      return Screen::Capture();
    };
    const Bitmap red = drawnIn(Color(1, 0, 0, 1)), green = drawnIn(Color(0, 1, 0, 1));
    text.SetColor(was);
    const Rect area = Pointer::ScreenRect(*text.Rectangle());
    float most = 0;
    for (int x = int(area.min.x); x < int(area.Max().x); ++x) {
      for (int y = int(area.min.y); y < int(area.Max().y); ++y) {
        const int row = red.Size().y - 1 - y;  // the picture's rows run from the top
        if (x < 0 || row < 0 || x >= red.Size().x || row >= red.Size().y) continue;
        most = std::max(most, red.At(x, row).ToColor().r - green.At(x, row).ToColor().r);
      }
    }
    return most;
  }

  Ref<TableGameBettingUI> bar;
  Ref<TableGameBet> bet;
  Ref<BettingSlider> slider;
  Decimal m_stack;
};

TEST_F(BettingTest, APositionCountsTenthsOfABigBlindCutToWholeChips) {
  struct Case {
    Decimal chip, bigBlind;
    bool tournament;
    float position;
    Decimal amount;
  };
  for (const Case& c : {Case{0.5_dec, 2, false, 33, 6.5_dec}, Case{0.5_dec, 2, false, 35, 7}, Case{1, 2, true, 33, 7},
                        Case{1, 1, true, 25, 2}, Case{1, 1, true, 35, 4}}) {
    SCOPED_TRACE(testing::Message() << c.chip.ToString() << " " << c.bigBlind.ToString() << " " << c.position);
    Open(c.chip, c.bigBlind, 100, c.tournament);
    MyTurn(c.bigBlind);
    EXPECT_EQ(DragTo(c.position), c.amount);
    EXPECT_EQ(bar->myBetValue(), c.amount) << "the bar shows what the slider gives";
  }
}

TEST_F(BettingTest, TheMinimumRaiseAndAmountsSetByCodeStayExact) {
  // Big blind 3 and chip 1: the minimum raise of 4 lies at position 13.33, which a float makes 3.99.
  Open(1, 3, 100);
  MyTurn(4);
  EXPECT_EQ(slider->GetCurValue(), 4);
  EXPECT_EQ(bar->myBetValue(), 4);
  EXPECT_EQ(bar->MyBetValueText(), "4");

  EXPECT_EQ(DragTo(slider->GetSlider()->MinValue()), 4) << "the lowest position is the minimum";
  EXPECT_EQ(DragTo(14), 4) << "4.2 is cut to the chip";
  EXPECT_EQ(DragTo(17), 5);

  bet->SetBettingValue(7);  // a quick bet
  EXPECT_EQ(slider->GetCurValue(), 7);
  bet->SetBettingValue(2);
  EXPECT_EQ(slider->GetCurValue(), 4) << "never below the minimum";
  bet->SetBettingValue(250);
  EXPECT_EQ(slider->GetCurValue(), 100) << "never above the stack";
}

TEST_F(BettingTest, AnAmountUnderOneChipMeansTheWholeStackWhichOnlyThatReaches) {
  Open(1, 1, 10.3_dec);
  MyTurn(0);
  EXPECT_EQ(DragTo(0), 10.3_dec) << "slider amount 0 is the maximum";
  EXPECT_EQ(DragTo(103), 10);
}

TEST_F(BettingTest, ANewRangeKeepsTheSliderUnlessItIsAskedToMove) {
  Open(1, 2, 100);
  MyTurn(4);
  DragTo(40);
  slider->InitMinMaxValue(6, 100, 1, 100, false);
  EXPECT_EQ(slider->GetCurValue(), 8);
  slider->InitMinMaxValue(6, 100, 1, 100, true);
  EXPECT_EQ(slider->GetCurValue(), 6);
}

TEST_F(BettingTest, AReservedCallSurvivesAnAmountThatIsNotHigher) {
  Open(1, 2, 100);
  bar->UpdateCallCheck(false);
  bar->UpdateCallValue(4);
  bar->SetHoldemState(HoldemState::Start, BETSTATE::NO);
  bar->SetHoldemState(HoldemState::OtherTurn, BETSTATE::NO);
  Step();
  Click("ReserveCall");
  EXPECT_EQ(bar->State(), BETSTATE::CALL);
  bar->CheckReserveState(4, 0);
  EXPECT_EQ(bar->State(), BETSTATE::CALL);
  bar->CheckReserveState(8, 0);
  EXPECT_EQ(bar->State(), BETSTATE::NO);
  EXPECT_EQ(bar->callValue(), 8);

  Click("ReserveFold");
  bar->CheckReserveState(20, 20);
  EXPECT_EQ(bar->State(), BETSTATE::DIE) << "a fold is never cancelled";
  Click("ReserveFold");
  EXPECT_EQ(bar->State(), BETSTATE::NO) << "a second press disarms it";
}

TEST_F(BettingTest, TheAllInLabelIsOutlinedOnlyWhileAllInCanBePressed) {
  Open(1, 2, 100);
  const Ref<Text> label = bar->Object()->Find("Group/Actions/AllIn/Face/Label")->GetComponent<Text>();
  MyTurn(4);
  EXPECT_GT(label->OutlineWidth(), 0);
  bar->SetHoldemState(HoldemState::MyTurnAction, BETSTATE::CALL);
  EXPECT_EQ(label->OutlineWidth(), 0) << "greyed, without the outline";
  bar->SetHoldemState(HoldemState::Start, BETSTATE::NO);
  bar->SetHoldemState(HoldemState::OtherTurn, BETSTATE::NO);
  EXPECT_EQ(label->OutlineWidth(), 0) << "others' turns arm only the reserves";
  MyTurn(4);
  EXPECT_GT(label->OutlineWidth(), 0);
}

TEST_F(BettingTest, OnlyTheChosenQuickBetsShowAndEachAsksForItsMultiple) {
  Open(1, 2, 100);
  std::vector<std::pair<int, Decimal>> pot, blinds;
  bar->PotBetAction = {this, [&](int index, Decimal multiple) { pot.push_back({index, multiple}); }};
  bar->BBBetAction = {this, [&](int index, Decimal multiple) { blinds.push_back({index, multiple}); }};
  MyTurn(2);
  int shown = 0;
  for (const Ref<BetCustomButton>& quick : bar->BetCustomButtons()) shown += quick->Object()->IsActive();
  EXPECT_EQ(shown, 4);
  Click("Quick2");
  Click("Quick10");
  EXPECT_EQ(pot, (std::vector<std::pair<int, Decimal>>{{2, 0.3333333_dec}, {10, 2}}));
  EXPECT_TRUE(blinds.empty());

  bar->UpdateBetCustomGroup(30, 60);
  EXPECT_TRUE(bar->BetCustomButtons()[2]->IsDisabled()) << "a third of 60 is below the minimum of 30";
  EXPECT_FALSE(bar->BetCustomButtons()[6]->IsDisabled());
  EXPECT_TRUE(bar->BetCustomButtons()[10]->IsDisabled()) << "twice the pot is more than the stack";
}

// Whichever four the player chose in the settings, each quick bet shows its whole label, the longest "1.5 Pot" too.
TEST_F(BettingTest, EveryQuickBetShowsItsWholeLabel) {
  Open(1, 2, 100);
  MyTurn(2);
  for (const Vec2i& window : {Vec2i(1280, 720), Vec2i(1920, 1080)}) {
    SetScreenSize(window);
    for (const std::vector<int>& chosen :
         {std::vector{0, 1, 2, 3}, std::vector{4, 5, 6, 7}, std::vector{8, 9, 10, 11}}) {
      bar->SetBetCustomButtons(chosen);
      Step(1);
      for (const int index : chosen) {
        const Ref<Text> label = bar->BetCustomButtons()[index]->Object()->Find("Face/Label")->GetComponent<Text>();
        EXPECT_FALSE(label->IsTruncated()) << label->GetText() << " at " << window.x << "x" << window.y;
      }
    }
  }
}

// Greyed while others act, the action buttons still hide what stands behind them, the seated players at a table, and
// so do the quick bets out of reach: over a red and then a blue backdrop every button looks the same.
TEST_F(BettingTest, AGreyedButtonHidesWhatStandsBehindIt) {
  Open(1, 2, 100);
  bar->UpdateBetCustomGroup(30, 60);  // a third of the pot is below the minimum, twice the pot above the stack
  const Ref<RectTransform> backdrop = Make<RectTransform>(bar->Object()->Parent(), "Backdrop");
  backdrop->SetAnchors({0, 0}, {1, 1});
  backdrop->SetOffsets({0, 0}, {0, 0});
  backdrop->Object()->SetAsFirstSibling();
  const Ref<Image> behind = backdrop->Object()->AddComponent<Image>();
  const auto drawnOver = [&](Color color) {
    behind->SetColor(color);
    Step(2);
    return Screen::Capture();
  };
  RunFor(0.5s);  // the buttons' fade to their greyed look
  const Bitmap overRed = drawnOver(Color(1, 0, 0, 1)), overBlue = drawnOver(Color(0, 0, 1, 1));
  for (const char* name : {"Actions/Fold", "Actions/Call", "Actions/Bet", "Actions/AllIn",
                           "ChipSlot/ChipPanel/QuickBets/Quick2", "ChipSlot/ChipPanel/QuickBets/Quick10"}) {
    const Ref<SceneObject> button = bar->Object()->Find(std::string("Group/") + name);
    ASSERT_TRUE(button && button->IsActiveInHierarchy()) << name;
    ASSERT_TRUE(button->Find("Dim")->IsActive()) << name << " greyed";
    const Rect area = Pointer::ScreenRect(*button->Rectangle());
    // Beside the label, clear of the rounded corners; the picture's rows run from the top, the screen's from the
    // bottom.
    for (const float across : {0.1f, 0.9f}) {
      const Vec2i point(area.min + area.size * Vec2(across, 0.5f));
      const int row = overRed.Size().y - 1 - point.y;
      const Color red = overRed.At(point.x, row).ToColor(), blue = overBlue.At(point.x, row).ToColor();
      EXPECT_NEAR(red.r, blue.r, 2 / 255.f) << name << " shows the backdrop through it";
      EXPECT_NEAR(red.b, blue.b, 2 / 255.f) << name << " shows the backdrop through it";
    }
  }
}

// While the others act, the amounts to call and to bet stand whole over the reserves that arm them, drawn over them as
// over the actions at the player's own turn, and the reserves' labels move down under them; where there is nothing to
// call, or the turn is over, the amount is not shown and the label is back in the middle.
TEST_F(BettingTest, TheAmountsStandOverTheReservesThatArmThemAsOverTheActions) {
  Open(1, 2, 100);
  const Ref<Text> call = bar->Object()->Find("Group/Amounts/Call/Amount")->GetComponent<Text>();
  const Ref<Text> raise = bar->Object()->Find("Group/Amounts/Bet/Amount")->GetComponent<Text>();
  ASSERT_TRUE(call && raise);
  const auto labelAt = [&](const char* button) {
    return bar->Object()->Find(std::string("Group/") + button + "/Face")->Rectangle()->AnchoredPosition().y;
  };

  OthersAct(4);
  EXPECT_EQ(bar->CallValueText(), "4");
  EXPECT_GT(Showing(*call), 0.9f) << "the amount to call over the call's reserve";
  EXPECT_FLOAT_EQ(labelAt("Reserves/ReserveCall"), -17.5f);
  EXPECT_EQ(bar->MyBetValueText(), "6");
  EXPECT_GT(Showing(*raise), 0.9f) << "the amount to raise over the raise's reserve";
  EXPECT_FLOAT_EQ(labelAt("Reserves/ReserveRaise"), -17.5f);

  bar->SetHoldemState(HoldemState::MyTurn, BETSTATE::NO);
  RunFor(1s);
  EXPECT_GT(Showing(*call), 0.9f) << "the amount to call over the call at the turn";
  EXPECT_FLOAT_EQ(labelAt("Actions/Call"), -17.5f);
  bar->SetHoldemState(HoldemState::MyTurnAction, BETSTATE::CALL);
  RunFor(1s);
  EXPECT_EQ(Showing(*call), 0) << "the turn is over";
  EXPECT_FLOAT_EQ(labelAt("Actions/Call"), 0);

  OthersAct(0);
  EXPECT_EQ(Showing(*call), 0) << "nothing to call";
  EXPECT_FLOAT_EQ(labelAt("Reserves/ReserveCall"), 0);
  EXPECT_GT(Showing(*raise), 0.9f) << "the amount to bet over the bet's reserve";
  EXPECT_FLOAT_EQ(labelAt("Reserves/ReserveBet"), -17.5f);
}

// In an all-in-or-fold game the bar has no call or bet to press, and so no amount of theirs over the buttons that take
// their places at the player's own turn.
TEST_F(BettingTest, AnAllInOrFoldGameShowsNoAmountsOverTheButtonsItKeeps) {
  GameData::Instance()->tournamentData.emplace().kind = TournamentData::Kind::SitNGoANF;
  Open(1, 2, 100);
  ASSERT_TRUE(bar->Object()->Find("Group/Actions/OnlyAllIn")->IsActive());
  bar->canRaise = true;
  bet->SetDefaultBettingValue(6, true);
  bar->UpdateCallCheck(false);
  bar->UpdateCallValue(4);
  bar->SetHoldemState(HoldemState::MyTurn, BETSTATE::NO);
  RunFor(1s);
  for (const char* name : {"Call", "Bet"}) {
    const Ref<Text> amount =
        bar->Object()->Find(std::string("Group/Amounts/") + name + "/Amount")->GetComponent<Text>();
    EXPECT_EQ(Showing(*amount), 0) << name;
  }
}

// While the others act each reserve stands over the place of the action it arms, from the fold on, and each amount
// over its reserve: at hold'em over the fold, the call and the bet; in an all-in-or-fold game, which shows neither the
// call nor the bet, over the fold and the two all-in buttons that stand after it.
TEST_F(BettingTest, EachReserveStandsOverThePlaceOfTheActionItArms) {
  struct Case {
    bool allInOrFold;
    std::array<const char*, 3> under;
  };
  for (const Case& c : {Case{false, {"Fold", "Call", "Bet"}}, Case{true, {"Fold", "OnlyAllIn", "AllIn"}}}) {
    SCOPED_TRACE(c.allInOrFold ? "all-in or fold" : "hold'em");
    if (c.allInOrFold) GameData::Instance()->tournamentData.emplace().kind = TournamentData::Kind::SitNGoANF;
    Open(1, 2, 100);
    const auto expectOver = [&](const std::string& over, const std::string& under) {
      const Ref<SceneObject> top = bar->Object()->Find("Group/" + over), bottom = bar->Object()->Find("Group/" + under);
      ASSERT_TRUE(top && bottom && top->IsActiveInHierarchy() && bottom->IsActiveInHierarchy())
          << over << ", " << under;
      const Rect a = Pointer::ScreenRect(*top->Rectangle()), b = Pointer::ScreenRect(*bottom->Rectangle());
      EXPECT_NEAR(a.min.x, b.min.x, 0.5f) << over << " over " << under;
      EXPECT_NEAR(a.Max().x, b.Max().x, 0.5f) << over << " over " << under;
    };
    const auto expectLabelClear = [&](const std::string& reserve) {
      const Ref<SceneObject> button = bar->Object()->Find("Group/Reserves/" + reserve);
      EXPECT_GE(Pointer::ScreenRect(*button->Find("Face/Label")->Rectangle()).min.x,
                Pointer::ScreenRect(*button->Find("Box")->Rectangle()).Max().x)
          << reserve << "'s label clear of its box";
      const Rect label = Pointer::ScreenRect(*button->Find("Face/Label")->Rectangle());
      const Rect over = Pointer::ScreenRect(*bar->Object()->Find("Group/Amounts/Bet/Amount")->Rectangle());
      EXPECT_NEAR(over.Center().x, label.Center().x, 0.5f) << "the amount over " << reserve << "'s label";
    };
    const auto amount = [&](const char* name) {
      return bar->Object()->Find(std::string("Group/Amounts/") + name + "/Amount")->GetComponent<Text>();
    };

    OthersAct(4);
    expectOver("Reserves/ReserveFold", std::string("Actions/") + c.under[0]);
    expectOver("Reserves/ReserveCall", std::string("Actions/") + c.under[1]);
    expectOver("Reserves/ReserveRaise", std::string("Actions/") + c.under[2]);
    expectOver("Amounts/Call", "Reserves/ReserveCall");
    expectOver("Amounts/Bet", "Reserves/ReserveRaise");
    expectLabelClear("ReserveRaise");
    EXPECT_GT(Showing(*amount("Call")), 0.9f);
    EXPECT_GT(Showing(*amount("Bet")), 0.9f);

    OthersAct(0);
    expectOver("Reserves/ReserveBet", std::string("Actions/") + c.under[2]);
    expectOver("Amounts/Bet", "Reserves/ReserveBet");
    expectLabelClear("ReserveBet");
    EXPECT_GT(Showing(*amount("Bet")), 0.9f);
  }
}

// At baccarat a bet is built from chips, within the wallet and the table's maximum.
TEST_F(BettingTest, FiveChipsOfAKindMakeOneOfTheNext) {
  const Ref<GameMaster> master = GameMaster::FindOrCreate();
  ClientCoinManager::Instance()->InitClientCoin();
  const PlayerWalletInfo coin{.houseSeq = Wallet::ConvertWalletKind(WalletKind::Baccarat), .point = 1000};
  master->wallet->Init(std::span(&coin, 1), 0, 0, 0);
  const auto& rules = GetScript<BetRule1Script>()->GetList();
  const BetRule1ScriptData& rule = *std::ranges::find_if(rules, [](const auto& row) { return row.chip1 > 0; });
  GameData::Instance()->JoinRoomBetRuleID = rule.id;
  const ChipValues chips = GetScript<BetRule1Script>()->GetChipsByID(rule.id);
  GameData::Instance()->JoinRoomChips.assign(chips.begin(), chips.end());
  bar = Instantiate(LoadTemplate("tables/common/betting/betting_bar"), Instantiate(LoadTemplate("kit/canvas")))
            ->GetComponent<TableGameBettingUI>();
  bet = bar->tableGameBet();
  bar->Init(GAMETYPE::BACCARA);
  int told = 0;
  bet->OnClickChipAction = {this, [&](bool) { ++told; }};

  const int promoted = static_cast<int>((chips[1] / chips[0]).Truncate().ToInt());
  for (int i = 0; i < promoted; ++i) bet->OnClickChip(0);
  EXPECT_EQ(bet->GetChipCount()[0], 0);
  EXPECT_EQ(bet->GetChipCount()[1], 1);
  EXPECT_EQ(bet->GetTotalBetValue(), chips[1]);
  EXPECT_GE(told, promoted) << "each chip tells the screen, and so does the slider that follows it";

  while (bet->GetTotalBetValue() + chips[4] <= std::min<Decimal>(1000, rule.max_bet_amount)) bet->OnClickChip(4);
  const Decimal most = bet->GetTotalBetValue();
  bet->OnClickChip(4);
  EXPECT_EQ(bet->GetTotalBetValue(), most) << "a chip beyond the wallet or the maximum is refused";
}

// The total of the chips picked fades in with its border over an eighth of a second, and out before its box hides.
TEST_F(BettingTest, TheTotalFadesInWithItsBorderAndOutBeforeItsBoxHides) {
  Open(1, 2, 100);
  MyTurn(2);
  const Ref<SceneObject> box = bet->Object()->Find("SliderRow/Total/Box");
  const Ref<Graphic> value = box->Find("Value")->GetComponent<Graphic>();
  const Ref<Graphic> border = box->GetComponent<Graphic>();
  bet->SetBettingValue(20);
  bet->RefreshChipCount(true, false, false);
  RunFor(0.5s);
  ASSERT_FALSE(box->IsActive());
  bet->RefreshChipCount(true, true, false);
  ASSERT_TRUE(box->IsActive());
  EXPECT_EQ(value->Alpha(), 0);
  RunFor(0.0625s);
  EXPECT_NEAR(value->Alpha(), 0.5f, 0.1f);
  EXPECT_EQ(border->Alpha(), value->Alpha());
  RunFor(0.0625s);
  EXPECT_EQ(value->Alpha(), 1);
  EXPECT_EQ(border->Alpha(), 1);

  bet->RefreshChipCount(true, false, false);
  RunFor(0.0625s);
  EXPECT_TRUE(box->IsActive());
  EXPECT_NEAR(value->Alpha(), 0.5f, 0.1f);
  RunFor(0.0625s);
  EXPECT_EQ(value->Alpha(), 0);
  EXPECT_FALSE(box->IsActive());
}

// At the player's fold the squeeze button slides out of the place where the folded cards show from that moment: it
// stays over them as it goes, so that they come into sight as it leaves and are never seen through it.
TEST_F(BettingTest, AtAFoldTheSqueezeButtonSlidesAwayOverTheFoldedCards) {
  Open(1, 2, 100);
  MyTurn(2);
  bar->BlockSqueezeButton(false);
  RunFor(0.5s);
  const Ref<SceneObject> button = bar->Object()->Find("Group/SqueezeSlot/Squeeze");
  const Ref<FoldCards> folded = bar->foldCards;
  folded->SetCardImage(13, 26);
  bar->BlockSqueezeButton(true);
  folded->ActiveFoldCards();
  int met = 0;
  for (int frame = 0; frame < 10; ++frame) {
    const Rect at = Pointer::ScreenRect(*button->Rectangle());
    for (const char* card : {"Card0", "Card1"}) {
      const Rect both = at.Intersection(Pointer::ScreenRect(*folded->Object()->Find(card)->Rectangle()));
      if (both.size.x < 1 || both.size.y < 1) continue;
      ++met;
      const Ref<SceneObject> hit = Pointer::ObjectAt(both.Center());
      EXPECT_TRUE(hit && hit->IsWithin(button)) << "the folded " << card << " over the button in frame " << frame;
    }
    Step();
  }
  EXPECT_GT(met, 0) << "the button left before the folded cards showed";
}

}  // namespace
}  // namespace quellin
