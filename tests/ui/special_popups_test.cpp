/*
 * Opens each of the special popups on the test screen, works it by clicks, drags, typed text and
 * held presses, and checks the values and callbacks that come out. Time and input move only when a
 * test steps or runs the engine, so each press, scroll or layout change is followed by a step
 * before its effect is read. The tab tests also fill the menu table and create the cool-down
 * object before the bar is initialised. Callbacks write into locals of the test body.
 */
#include "ui/popups/special_popups.h"

#include "data/assets/resource_table.h"
#include "engine/assets/template.h"
#include "engine/input/input.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "tests/support/ui_test.h"
#include "ui/controls/tab_item.h"
#include "ui/effects/small_effects.h"
#include "ui/keys/key_bindings.h"
#include "ui/overlays/wait_overlay.h"

namespace quellin {
namespace {

using SpecialPopupsTest = UiTest;

// The slider works in units of 100 between 5 and 1000. A drag goes to the nearest unit and a tie
// to the even one, so 350 gives 400 (3.5 to 4) while 250 gives 200 (2.5 to 2). 49 rounds to 0 and
// is raised to the minimum of 5.
TEST_F(SpecialPopupsTest, TheSliderMovesInUnitsAndOkGivesTheAmountShown) {
  std::string given;
  const auto popup = Popups()->ShowPopup<PopupSliderMsg>(
      POPUP_TYPE::AdminPresentPoint,
      {this, [&](const Parameters& parameters) { given = ParameterAt<std::string>(parameters).value(); }});
  popup->SetSlider(5, 1000, 100, true);
  for (const auto& [dragged, stored] : {std::pair(349, 300), {350, 400}, {250, 200}, {49, 5}}) {
    popup->GetComponentInChildren<Slider>()->SetValue(dragged);
    EXPECT_EQ(popup->currentValue(), stored) << dragged;
  }
  Click("Max");
  EXPECT_EQ(popup->currentValue(), 1000);
  Click("Min");
  EXPECT_EQ(popup->currentValue(), 5);
  // A typed amount is held to the same range: 12345 is past the maximum, so OK hands over "1000"
  // as text.
  Fill("Amount", "12345");
  Click("Yes");
  EXPECT_EQ(given, "1000");
}

TEST_F(SpecialPopupsTest, AHoldButtonActsOnlyAfterItsWholeTime) {
  int yes = 0, no = 0;
  const auto popup = Popups()->ShowPopup<PopupHoldButtonBase>(POPUP_TYPE::PopupHoldBtnBase, {this, [&] { ++yes; }},
                                                              {this, [&] { ++no; }});
  // Yes needs no hold and acts on a plain click; No must be held for 2 seconds.
  popup->SetHold(0, 2);
  Click("Yes");
  const Vec2 point = Pointer::ScreenRect(*popup->Object()->FindDescendant("No")->Rectangle()).Center();
  // Each pair is a press length and the total of acts after it. Two presses of 1.5 seconds do not
  // add up to one hold, and a press of 5 seconds acts once, not once per 2 seconds.
  for (const auto& [seconds, acted] : {std::pair(1.5, 0), {1.5, 0}, {5.0, 1}}) {
    Input::Post(Device::PointerChange{point, true});
    RunFor(seconds);
    Input::Post(Device::PointerChange{point, false});
    Step();
    EXPECT_EQ(no, acted);
  }
  EXPECT_EQ(yes, 1);
}

TEST_F(SpecialPopupsTest, TermsCanBeAgreedToOnlyAtTheirEnd) {
  bool agreed = false;
  const auto popup = Popups()->ShowPopup<PopupTerms>(POPUP_TYPE::TERMS, {this, [&] { agreed = true; }});
  popup->ShowWindow(PopupTerms::Window::TermsOfCreateClub);
  RunFor(1s);
  EXPECT_FALSE(popup->Object()->FindDescendant("Agree")->GetComponent<Button>()->IsInteractable());
  // Position 0 is the end of the text and 1 its top. Having been at the end once is not enough:
  // after scrolling back up, the click on Agree does nothing, and only the return to 0 lets the
  // last click through.
  for (const float position : {0.f, 1.f, 0.f}) {
    popup->GetComponentInChildren<ScrollView>()->SetVerticalPosition(position);
    Step();
    if (position > 0) Click("Agree");
    EXPECT_FALSE(agreed);
  }
  Click("Agree");
  EXPECT_TRUE(agreed);
}

TEST_F(SpecialPopupsTest, ATabBarFollowsItsRowAndItsRefreshCoolsDown) {
  MainUI_Table::NewCreate();
  MainUI_Table::Instance()->ReadJson(R"([{"TYPE": "Quest", "IsRefresh": true, "TabList": [
      {"Name_String": "POPUP_NO"}, {"Name_String": "POPUP_YES", "Active": true, "REDDOTCATEGORY": "Mail"}]}])");
  Make<CoolDownUI>();
  const auto resources = ResourceData_ScriptableTable::Instance();
  resources->LoadResourcesAsync(ResourceType::ClickPrefab)->GetComponentInChildren<ClickEffect>()->Init();
  const auto bar = resources->LoadResourcesAsync<TabItem>(ResourceType::UITab, Instantiate(LoadTemplate("kit/canvas")));
  int refreshes = 0;
  bar->Init(MAIN_UI_TYPE::Quest);
  bar->RefreshAction = {this, [&] { ++refreshes; }};
  Click("Tab_POPUP_YES");
  // The first tab is not marked active, so its object is hidden, yet it keeps its index and the
  // second tab is still number 1.
  EXPECT_EQ(bar->currentTabIndex(), 1);
  EXPECT_FALSE(bar->Item(0)->myObj->IsActive());
  Click("Refresh");
  Click("Refresh");
  // The second click falls within the cool-down and is dropped; after 5.1 seconds the button works
  // again.
  EXPECT_EQ(refreshes, 1);
  RunFor(5.1s);
  Click("Refresh");
  EXPECT_EQ(refreshes, 2);
}

// Seven tabs three a line: rows of 3, 3 and 1 keeping the row's pitch, and a bar three tabs tall.
TEST_F(SpecialPopupsTest, TabsPutThreeALineMakeRowsOfThreeThreeAndOne) {
  MainUI_Table::NewCreate();
  std::string tabs;
  for (int i = 0; i < 7; ++i) tabs += std::string(i ? ", " : "") + R"({"Name_String": "POPUP_NO", "Active": true})";
  MainUI_Table::Instance()->ReadJson(R"([{"TYPE": "Quest", "TabList": [)" + tabs + "]}]");
  Make<CoolDownUI>();
  const auto bar = ResourceData_ScriptableTable::Instance()->LoadResourcesAsync<TabItem>(
      ResourceType::UITab, Instantiate(LoadTemplate("kit/canvas")));
  bar->Init(MAIN_UI_TYPE::Quest);
  Step();
  // Places are read when asked for, so the same lambda serves before and after the tabs are laid
  // out anew.
  const auto at = [&](int index) { return bar->Item(index)->myObj->Rectangle()->AnchoredPosition(); };
  const Vec2 origin = at(0);
  const float pitch = at(1).x - origin.x, height = bar->Item(0)->myObj->Rectangle()->Size().y;
  ASSERT_GT(pitch, 0);

  bar->SetTabVerticalLine(0);
  EXPECT_EQ(at(3), origin + Vec2(3 * pitch, 0)) << "no line of under one tab";
  bar->SetTabVerticalLine(3);
  Step();
  const std::pair<int, Vec2> places[] = {{0, {0, 0}}, {2, {2, 0}}, {3, {0, 1}}, {5, {2, 1}}, {6, {0, 2}}};
  for (const auto& [index, cell] : places) {
    EXPECT_EQ(at(index), origin + Vec2(cell.x * pitch, -cell.y * height)) << "tab " << index;
  }
  EXPECT_EQ(bar->GetHeight(), 3 * height - origin.y);
}

TEST_F(SpecialPopupsTest, AKeyOpensAndClosesItsPopupButNotBehindAWaitOverlay) {
  UIManagerReceiver popups(*Popups());
  UICommand command(&popups, ToInt(POPUP_TYPE::CommingSoon));
  // The same command opens the popup on its first run and closes it on the second.
  for (const bool shown : {true, false}) {
    EXPECT_EQ(command.Execute(), ACTION_RESULT::SUCCESS);
    RunFor(0.5s);
    EXPECT_EQ(Popups()->IsPopupVisible(), shown);
  }
  UIGameWaitPacket::Instance()->SetActive(true);
  EXPECT_EQ(command.Execute(), ACTION_RESULT::FAILED);
}

}  // namespace
}  // namespace quellin
