#include "tables/holdem/canvas/holdem_public_card_panel.h"

#include "app/game_data.h"
#include "core/config.h"
#include "core/deployment.h"
#include "engine/assets/template.h"
#include "engine/input/pointer.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

class HoldemPublicCardPanelTest : public UiTest {
 protected:
  HoldemPublicCardPanelTest() {
    panel = Instantiate(LoadTemplate("tables/holdem/canvas/public_card_panel"), Instantiate(LoadTemplate("kit/canvas")))
                ->GetComponent<HoldemPublicCardPanel>();
    Step();
  }

  std::string SpriteOf(const std::string& path) {
    const std::shared_ptr<Sprite>& sprite = panel->Object()->Find(path)->GetComponent<Image>()->GetSprite();
    return sprite ? sprite->name : "";
  }
  std::string Pot() { return panel->Object()->Find("Group/Pot/Amount")->GetComponent<Text>()->GetText(); }

  Ref<HoldemPublicCardPanel> panel;
};

TEST_F(HoldemPublicCardPanelTest, TheBoardDropsNoCardsAndAnAddedCardBringsThoseBeforeIt) {
  std::vector<uint8_t> cards{12, 0, 30, 0, 0};
  panel->SetCard(cards);
  EXPECT_EQ(cards, (std::vector<uint8_t>{12, 30})) << "the caller's list loses its no-cards";
  EXPECT_EQ(SpriteOf("Group/Board/Place0/Face"), "Card-12");
  EXPECT_EQ(SpriteOf("Group/Board/Place1/Face"), "Card-30");
  EXPECT_EQ(SpriteOf("Group/Board/Place2/Face"), "");

  panel->InitCard();
  panel->AddCard({3, 17, 40, 51});
  EXPECT_EQ(panel->CurrentCards(), (std::vector<uint8_t>{3, 17, 40, 51}));
  EXPECT_EQ(SpriteOf("Group/Board/Place3/Face"), "Card-51");
  EXPECT_EQ(SpriteOf("Group/Board/Place4/Face"), "");
}

TEST_F(HoldemPublicCardPanelTest, APotRollsInFromTheRightAndEveryWriteStopsTheRollBeforeIt) {
  panel->ActiveTotalBetting(1250, false);
  EXPECT_TRUE(panel->IsShown());
  RunFor(0.15s);
  EXPECT_EQ(Pot().size(), 2u) << "the last digit is placed, the next rolls";
  EXPECT_EQ(Pot().back(), '0');
  RunFor(0.2s);
  EXPECT_EQ(Pot().substr(1), ",250") << "the comma comes at once";
  RunFor(0.2s);
  EXPECT_EQ(Pot(), "1,250");

  panel->ActiveTotalBetting(11250, false);  // a roll of six places
  RunFor(0.1s);
  panel->ResetTotalBet();
  RunFor(1s);
  EXPECT_EQ(Pot(), "0") << "the older roll never ends over a newer pot";
  panel->ActiveTotalBetting(40, false);
  RunFor(0.05s);
  panel->ActiveTotalBetting(7, true);
  RunFor(1s);
  EXPECT_EQ(Pot(), "7");
}

TEST_F(HoldemPublicCardPanelTest, ThePotButtonSwitchesToBigBlindsOnceInItsCoolDown) {
  std::vector<bool> told;
  panel->OnClickChangeBBAction = {this, [&](bool isBB) { told.push_back(isBB); }};
  panel->UpdateBBValue(4);
  panel->ActiveTotalBetting(30, true);
  Click(Target("Pot").In("Group"));
  Click(Target("Pot").In("Group"));
  EXPECT_EQ(told, std::vector<bool>{true});
  RunFor(0.6s);
  EXPECT_EQ(Pot(), "7.5 BB");
  Click(Target("Pot").In("Group"));
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  RunFor(0.6s);
  EXPECT_EQ(Pot(), "30");

  panel->UpdateBBValue(0);
  panel->SetBBState(true);
  RunFor(0.6s);
  EXPECT_EQ(Pot(), "30 BB") << "a big blind of 0 counts as 1";
}

TEST_F(HoldemPublicCardPanelTest, TheRoleBadgeCountsFromTheDealer) {
  struct Case {
    int players, turn;
    const char *badge, *back;
  };
  panel->Show();
  for (const Case& c : {Case{2, 0, "Badge-1", "Back-0"}, Case{2, 1, "Badge-2", "Back-1"},
                        Case{6, 4, "Badge-7", "Back-1"}, Case{9, 2, "Badge-2", "Back-0"}}) {
    SCOPED_TRACE(testing::Message() << c.players << " " << c.turn);
    panel->UpdateRoleName(c.players, c.turn);
    EXPECT_EQ(SpriteOf("Mine/Badge"), c.badge);
    EXPECT_EQ(SpriteOf("Mine/Badge/Ground"), c.back);
  }
  panel->DeactiveRoleName();
  panel->UpdateRoleName(1, 0);
  EXPECT_TRUE(panel->Object()->Find("Mine/Badge")->IsActive());
  EXPECT_EQ(SpriteOf("Mine/Badge"), "Badge-2") << "alone, the badge shows unchanged";
  panel->UpdateRoleName(4, 7);  // a seat count from a stale table: nothing to show, nothing out of range
  EXPECT_EQ(SpriteOf("Mine/Badge"), "Badge-2");

  // The role and the crown fade out with the board and the own cards beside them, none going before the others,
  // and come back with them.
  panel->SetCrown(true);
  panel->ActiveShowdownCard(true);
  const auto drawn = [&](bool isShown, const char* when) {
    for (const char* part : {"Mine/Badge", "Mine/Crown", "Mine/Cards", "Group/Pot"})
      EXPECT_EQ(IsShown(panel->Object()->Find(part)), isShown) << part << " " << when;
  };
  panel->Hide();
  RunFor(0.1s);
  drawn(true, "half-way out");
  RunFor(0.3s);
  drawn(false, "once the board is gone");
  panel->Show();
  RunFor(0.1s);
  drawn(true, "half-way in");
}

TEST_F(HoldemPublicCardPanelTest, TheOwnCardsNameTheHandAndTheChance) {
  const Ref<Text> chance = panel->Object()->Find("Mine/Cards/Chance")->GetComponent<Text>();
  const Ref<Text> hand = panel->Object()->Find("Mine/Cards/Hand")->GetComponent<Text>();
  EXPECT_EQ(panel->UpdateHandName({5}, false), HoldemPublicCardPanel::kNoHand) << "no cards of its own yet";
  // The aces of spades and hearts, with a 5, a 6 and a 9 on the board.
  EXPECT_EQ(panel->SetShowdownCard({1, 14}, true, false, {5, 19, 0, 35}, 0.4567), 9);
  EXPECT_EQ(hand->GetText(), "One pair");
  EXPECT_EQ(chance->GetText(), "45.7%");
  EXPECT_EQ(SpriteOf("Mine/Cards/Card1"), "Card-14");
  EXPECT_EQ(panel->SetShowdownCard({1, 14}, false, false, {}, -1), HoldemPublicCardPanel::kNoHand);
  EXPECT_EQ(hand->GetText(), "");
  EXPECT_FALSE(chance->Object()->IsActive());
}

// Folded cards land on the felt where the line of whose turn it is lies: the line stands on a plate, under its words
// and as wide as them, which goes where the line goes and away when the line names no one.
TEST_F(HoldemPublicCardPanelTest, TheTurnsLineStandsOnAPlateUnderItsWordsWhileItNamesASeat) {
  const Ref<Text> line = panel->Object()->Find("Group/Turn")->GetComponent<Text>();
  const Ref<SceneObject> plate = panel->Object()->Find("Group/TurnPlate");
  ASSERT_TRUE(plate);
  EXPECT_LT(plate->SiblingIndex(), line->Object()->SiblingIndex()) << "the plate is drawn under the words";
  GameData::Instance()->SetInGamePlayerState(GameData::InGamePlayerState::Observer_Mode);
  for (const bool raised : {false, true}) {
    SCOPED_TRACE(raised ? "raised" : "at the player's height");
    panel->ChangePosY(raised);
    panel->SetCurrentTurn("Wren57");
    Step();
    ASSERT_TRUE(plate->IsActiveInHierarchy());
    const Rect under = Pointer::ScreenRect(*plate->Rectangle()),
               words = Pointer::ScreenRect(*line->Object()->Rectangle());
    const float scale = words.size.x / line->Area().size.x, inked = line->TextBounds().size.x * scale;
    EXPECT_NEAR(under.Center().x, words.Center().x, 1);
    EXPECT_NEAR(under.Center().y, words.Center().y, 1);
    EXPECT_GT(under.size.x, inked) << "the words run off their plate";
    EXPECT_LT(under.size.x, inked + 60 * scale) << "the plate is wider than its words";
    panel->SetCurrentTurn("");
    EXPECT_FALSE(plate->IsActive());
  }
  // A long name keeps its plate within the line's place, which the seats' boxes keep clear of.
  panel->SetCurrentTurn("Wwwwwwwwwwwwwwwwwwwwwwww");
  Step();
  EXPECT_LE(Pointer::ScreenRect(*plate->Rectangle()).size.x, Pointer::ScreenRect(*line->Object()->Rectangle()).size.x);
}

// Watched from above the panel is raised to the felt's far edge and the board hangs from its top, over the pot; an
// edition that keeps the panel at one height keeps the board where a seated player has it.
TEST_F(HoldemPublicCardPanelTest, WatchedFromAboveTheBoardGoesUnderThePanelsTopOnlyWhereThePanelRises) {
  GameData::Instance()->SetInGamePlayerState(GameData::InGamePlayerState::Observer_Mode);
  const auto placeOf = [&](const char* path) { return panel->Object()->Find(path)->Rectangle()->AnchoredPosition().y; };
  const float board = placeOf("Group/Board"), pot = placeOf("Group/Pot");
  panel->ChangePosY(true);
  EXPECT_GT(panel->Rectangle()->AnchoredPosition().y, 250);
  EXPECT_LT(placeOf("Group/Board"), board);
  EXPECT_LT(placeOf("Group/Pot"), placeOf("Group/Turn"));
  panel->ChangePosY(false);
  EXPECT_EQ(placeOf("Group/Board"), board);
  EXPECT_EQ(placeOf("Group/Pot"), pot);

  Config::Current().BRINDLE_BUILD = true;
  const auto brindle =
      Instantiate(LoadTemplate("tables/holdem/canvas/public_card_panel"), Instantiate(LoadTemplate("kit/canvas")))
          ->GetComponent<HoldemPublicCardPanel>();
  brindle->ChangePosY(true);
  EXPECT_EQ(brindle->Object()->Find("Group/Board")->Rectangle()->AnchoredPosition().y, board);
  EXPECT_EQ(brindle->Object()->Find("Group/Pot")->Rectangle()->AnchoredPosition().y, pot);
}

}  // namespace
}  // namespace quellin
