/*
 * Builds the payline widgets from bare scene objects and checks the count selector, the numbered
 * line items, the multiplier labels and the fading cover. The fixture passes the highlight widget
 * a starting count, a function that reads the game state and a callback that records chosen
 * counts. Tests then act through the highlight, which opens and closes the panel, updates the
 * label, shows that many line items and reports the choice.
 */
#include "slots/engine/lines/payline_widgets.h"

#include "engine/assets/template.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

class PaylineWidgetsTest : public EngineTest {
 protected:
  // Items Line_1 to Line_30, and a selector whose count buttons carry 5, 9 and 25.
  PaylineWidgetsTest() {
    // Root stays inactive while the tree is built and is switched on once the items, the selector
    // and the highlight component are in place; Initialized comes after that.
    root->SetActive(false);
    for (int i = 1; i <= 30; ++i) {
      const Ref<SceneObject> item = SceneObject::Create(fmt::format("Line_{}", i), root);
      Make<Text>(item, "TextLine");
      item->AddComponent<SlotUI_PaylineHighlightItem>();
    }
    const Ref<SceneObject> select = SceneObject::Create("Select", root);
    Make<Button>(select, "Open");
    const Ref<SceneObject> panel = SceneObject::Create("SelectPanel", select);
    // The count is carried by the button's name, so Count_25 stands for 25 lines.
    for (const int count : {5, 9, 25}) Make<Button>(panel, fmt::format("Count_{}", count));
    label = Make<Text>(select, "TextLine");
    select->AddComponent<SlotUI_PaylineSelect>();
    highlight = root->AddComponent<SlotUI_PaylineHighlight>();
    root->SetActive(true);
    // The state goes in as a function, so a test can change the member later and the widget sees
    // it. The callback already runs during this call, which is why chosen starts with 9.
    highlight->Initialized(nullptr, 9, [this] { return state; },
                           {this, [this](int count) { chosen.push_back(count); }});
  }

  int Shown() const {
    int shown = 0;
    for (int i = 1; i <= 30; ++i) shown += root->Find(fmt::format("Line_{}", i))->IsActive();
    return shown;
  }

  Ref<SceneObject> root = SceneObject::Create("Paylines");
  Ref<SlotUI_PaylineHighlight> highlight;
  Ref<Text> label;
  eState state = eState::Idle;
  std::vector<int> chosen;
};

TEST_F(PaylineWidgetsTest, SelectorStartsWithItsCountAndChangesItByTheButtonsName) {
  EXPECT_EQ(chosen, std::vector<int>{9});
  EXPECT_EQ(label->GetText(), "9");
  EXPECT_EQ(Shown(), 9);
  EXPECT_EQ(root->Find("Line_7/TextLine")->GetComponent<Text>()->GetText(), "7");

  highlight->OnOpenSelectPanel();
  EXPECT_TRUE(highlight->GetSelectState());
  // The argument is a position and not a count: 3 picks the third count button, Count_25.
  highlight->OnClickSelectLine(3);
  EXPECT_FALSE(highlight->GetSelectState());
  EXPECT_EQ(label->GetText(), "25");
  EXPECT_EQ(Shown(), 25);
  EXPECT_EQ(chosen, (std::vector<int>{9, 25}));
}

TEST_F(PaylineWidgetsTest, ClosingThePanelChoosesNothing) {
  highlight->OnOpenSelectPanel();
  ASSERT_TRUE(highlight->GetSelectState());
  highlight->OnCloseSelectPanel();
  EXPECT_FALSE(highlight->GetSelectState());
  EXPECT_EQ(label->GetText(), "9");
  EXPECT_EQ(chosen, std::vector<int>{9});
}

TEST_F(PaylineWidgetsTest, PanelStaysClosedWhileTheReelsSpin) {
  // Opening is refused without an error: the call returns and the panel is still closed.
  state = eState::SpinStart;
  highlight->OnOpenSelectPanel();
  EXPECT_FALSE(highlight->GetSelectState());
}

TEST_F(PaylineWidgetsTest, MultipliersReadAsTheyShouldAndNoneDoesNotAnimate) {
  const Ref<SceneObject> reels = SceneObject::Create("Reels");
  reels->SetActive(false);
  for (int i = 0; i < 3; ++i) {
    const Ref<SceneObject> item = SceneObject::Create(fmt::format("Reel{}", i), reels);
    Make<Text>(item, "Value");
    item->AddComponent<SlotUI_ReelMultiplier_Item>();
  }
  const Ref<SlotUI_ReelMultiplier> multipliers = reels->AddComponent<SlotUI_ReelMultiplier>();
  reels->SetActive(true);
  // Reels count from 0 here, so this sets the middle item, Reel1, to x3.
  multipliers->UpdateText(1, 3);
  EXPECT_EQ(reels->Find("Reel1/Value")->GetComponent<Text>()->GetText(), "x3");
  EXPECT_TRUE(multipliers->ShowAnimation(1));
  // After clearing, the label is a dash and ShowAnimation reports false, as it does for an index
  // past the last reel.
  multipliers->Clear();
  EXPECT_EQ(reels->Find("Reel1/Value")->GetComponent<Text>()->GetText(), "-");
  EXPECT_FALSE(multipliers->ShowAnimation(1));
  EXPECT_FALSE(multipliers->ShowAnimation(7)) << "no such reel";

  const Ref<SceneObject> tag = SceneObject::Create("Tag");
  tag->SetActive(false);
  const Ref<Text> text = Make<Text>(tag, "TextMultiplier");
  const Ref<SlotUI_Multiplier> multiplier = tag->AddComponent<SlotUI_Multiplier>();
  tag->SetActive(true);
  // A multiplier of 0 reads as x1, the same as 1.
  for (const auto& [value, shown] : std::vector<std::pair<int, std::string>>{{0, "x1"}, {1, "x1"}, {5, "x5"}}) {
    multiplier->UpdateMultiplier(value);
    EXPECT_EQ(text->GetText(), shown) << value;
  }
}

// The cover fades to the colour of the index in its time; an index it has no colour for leaves it as it is.
TEST_F(PaylineWidgetsTest, TheCoverFadesToTheColourOfItsIndex) {
  const Ref<SceneObject> fixture = Instantiate(LoadTemplate("tests/slots/lines/fade_fixture"));
  const Ref<SlotUI_Fade> fade = fixture->GetComponent<SlotUI_Fade>();
  const Ref<Image> cover = fixture->Find("BackCover")->GetComponent<Image>();
  const Color black(0, 0, 0, 1);
  // The fixture has colours for 0 and 1, so -1 and 2 lie just outside at either end and must leave
  // the cover black.
  for (const int index : {-1, 2}) {
    fade->Show(index);
    RunFor(0.6s);
    EXPECT_EQ(cover->GetColor(), black) << index;
  }
  // From black to red, the red channel is partway after 0.25 s and full by 0.55 s. The wide bounds
  // check that it is a fade and not a jump, without fixing its exact course.
  fade->Show(0);
  RunFor(0.25s);
  EXPECT_GT(cover->GetColor().r, 0.1f);
  EXPECT_LT(cover->GetColor().r, 0.9f) << "half way";
  RunFor(0.3s);
  EXPECT_EQ(cover->GetColor(), Color(1, 0, 0, 1));
  fade->Show(1);
  RunFor(0.6s);
  // Alpha fades along with the colour: index 1 ends as blue with alpha 0.
  EXPECT_EQ(cover->GetColor(), Color(0, 0, 1, 0));
}

}  // namespace
}  // namespace quellin
