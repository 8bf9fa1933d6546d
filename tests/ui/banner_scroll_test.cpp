#include "ui/controls/banner_scroll.h"

#include "engine/animation/tween.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/dropdown.h"
#include "tests/support/driver.h"
#include "tests/ui/controls_test.h"
#include "ui/controls/buttons.h"
#include "ui/controls/focus_sequencer.h"
#include "ui/controls/radio_button.h"
#include "ui/controls/texts.h"

namespace quellin {
namespace {

using testing::ElementsAre;

class WordBanner final : public BannerScroll<std::string> {};

class WordPage final : public ScrollBannerItem<std::string> {
  void UpdateBanner() override { GetComponentInChildren<Text>()->SetText(m_currentData); }
};

REGISTER_COMPONENT(WordBanner);
REGISTER_COMPONENT(WordPage);

TEST_F(SharedControlsTest, ABannerTurnsByItselfAndByDragAndSurvivesAShorterList) {
  const Ref<WordBanner> banner = The<WordBanner>();
  const auto shown = [&] {
    std::vector<std::string> words;
    for (const Ref<Text> text : banner->GetComponentsInChildren<Text>()) words.push_back(text->GetText());
    return words;
  };
  // The markers stand 30 apart from x = 30; the highlight sits on the page's.
  const auto marked = [&] {
    return (banner->Object()->Find("Dots/Here")->Rectangle()->AnchoredPosition().x - 30) / 30;
  };
  banner->UpdateBannerItem({"a", "b", "c", "d"});
  RunFor(5.6s);
  EXPECT_THAT(shown(), ElementsAre("c"));
  EXPECT_EQ(marked(), 2);
  HoldDown("Banner");
  for (int step = 1; step <= 10; ++step) {
    Step();
    Input::Post(Device::PointerMove{CenterOf("Banner") + Vec2(step * 12, 0)});
  }
  LetGo();
  RunFor(0.5s);
  EXPECT_THAT(shown(), ElementsAre("b"));
  EXPECT_EQ(marked(), 1);
  // The drag held the paging, which goes on once it is let go.
  RunFor(2.6s);
  EXPECT_THAT(shown(), ElementsAre("c"));
  EXPECT_EQ(marked(), 2);
  banner->UpdateBannerItem({"x"});
  RunFor(3s);
  EXPECT_THAT(shown(), ElementsAre("x"));
}

// A strip that runs from right to left turns the other way under the same drag, stands still without automatic
// paging, and goes round from the first page to the last.
TEST_F(SharedControlsTest, ABannerFromRightToLeftTurnsTheOtherWayAndGoesRound) {
  const Ref<WordBanner> banner = root->FindDescendant("BannerBack")->GetComponent<WordBanner>();
  const auto shown = [&] {
    std::vector<std::string> words;
    for (const Ref<Text> text : banner->GetComponentsInChildren<Text>()) words.push_back(text->GetText());
    return words;
  };
  const auto drag = [&](float by) {
    HoldDown("BannerBack");
    for (int step = 1; step <= 10; ++step) {
      Step();
      Input::Post(Device::PointerMove{CenterOf("BannerBack") + Vec2(step * by, 0)});
    }
    LetGo();
    RunFor(0.5s);
  };
  std::vector<float> places;
  for (const Ref<WordPage> view : banner->GetComponentsInChildren<WordPage>(Inactive::Include)) {
    if (view->Object()->Name() != "Page") places.push_back(view->Rectangle()->AnchoredPosition().x);
  }
  EXPECT_THAT(places, ElementsAre(400, 0, -400));
  banner->UpdateBannerItem({"a", "b", "c", "d"});
  banner->MoveBeforePage();
  RunFor(3s);
  EXPECT_THAT(shown(), ElementsAre("d"));
  EXPECT_EQ(banner->CurrentIndex(), 3);
  drag(12);  // let go at the strip's start: onward, from the last page to the first
  EXPECT_THAT(shown(), ElementsAre("a"));
  drag(-12);
  EXPECT_THAT(shown(), ElementsAre("d"));
}

// A scene change kills every tween, also a page turn under way; a drag stops the views where it finds them.
TEST_F(SharedControlsTest, ABannerViewCutShortLandsOnItsSlotUnlessADragStoppedIt) {
  const Ref<WordBanner> banner = The<WordBanner>();
  const auto views = [&] {
    std::vector<Ref<WordPage>> copies;
    for (const Ref<WordPage> page : banner->GetComponentsInChildren<WordPage>(Inactive::Include)) {
      if (page->Object()->Name() != "Page") copies.push_back(page);
    }
    return copies;
  };
  const auto places = [&] {
    std::vector<float> x;
    for (const Ref<WordPage> view : views()) x.push_back(view->Rectangle()->AnchoredPosition().x);
    return x;
  };
  const auto shown = [&] { return std::ranges::count_if(views(), [](const auto& view) { return view->IsActive(); }); };
  banner->UpdateBannerItem({"a", "b", "c", "d"});
  ASSERT_THAT(places(), ElementsAre(-400, 0, 400));

  banner->MoveNextPage();
  RunFor(0.2s);
  Tweens::KillAll();
  EXPECT_THAT(places(), ElementsAre(400, -400, 0));

  banner->MoveNextPage();
  RunFor(0.2s);
  HoldDown("Banner");
  for (int step = 1; step <= 3; ++step) {
    Step();
    Input::Post(Device::PointerMove{CenterOf("Banner") - Vec2(step * 4, 0)});
  }
  Step();
  const std::vector<float> dragged = places();
  EXPECT_GT(dragged[0], 0);
  EXPECT_LT(dragged[0], 400);
  EXPECT_EQ(shown(), 3);
  // Let go between two pages: only the centre stays in sight, and all three go back to their slots.
  LetGo();
  EXPECT_EQ(shown(), 1);
  RunFor(0.2s);
  EXPECT_THAT(places(), ElementsAre(0, 400, -400));

  // Sent to another slot's place, a view keeps its own slot.
  views()[1]->MoveRight(0.1f);
  RunFor(0.2s);
  EXPECT_EQ(places()[1], -400);
  EXPECT_FALSE(views()[1]->IsActive());
}

}  // namespace
}  // namespace quellin
