#include "app/game_master.h"
#include "engine/assets/template.h"
#include "engine/base/fields.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/toggle.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/side_panel.h"
#include "lobby/side/side_panel_object.h"
#include "net/http/web_executer.h"
#include "scenes/scene_events.h"
#include "social/chat_manager.h"
#include "tests/support/sample_screen.h"
#include "tests/support/ui_test.h"
#include "world/background.h"

namespace quellin {
namespace {

class SidePanelAreaTest : public UiTest {
 protected:
  // The menu itself does not start: its side panel is all that is wanted here.
  SidePanelAreaTest() {
    m_master->webExecuter = Make<WebExecuter>();
    m_menu->SetEnabled(false);
  }

  Ref<GameMaster> m_master = GameMaster::FindOrCreate();
  Ref<MainMenu> m_menu = Instantiate(LoadTemplate("lobby/main_menu_kx"), Instantiate(LoadTemplate("kit/canvas")))
                             ->GetComponent<MainMenu>();
  Ref<SidePanel> m_side = m_menu->sidePanel;
};

// Home's first panel leaves the side panel for the screens' layer of its area style and fills it, so that screens
// pushed after it cover it; its card still slides in with the right container.
TEST_F(SidePanelAreaTest, TheSupportPanelFillsTheLayerOfItsAreaStyleAndSlidesWithTheContainer) {
  const Ref<SidePanel> side = m_side;
  ExpectError("playerQuickEmotionInfo");  // the side panel starts without a signed-in player
  const Ref<SidePanelObject> panel = side->OnClickSideMenu(
      SidePanelButton{.type = SidePanelType::SupportGamePanel, .state = SidePanelButton::STATE::Right});
  ASSERT_TRUE(panel);
  const Ref<SceneObject> object = panel->Object();
  EXPECT_EQ(object->Parent(), Screens()->GetParentByUIStyle(panel->GetUIStyle(), nullptr));
  EXPECT_NE(object->Parent(), side->GetPanel(SidePanel::PanelKind::RightPanel)->Find("RightPanel"));
  const Ref<RectTransform> rect = object->Rectangle();
  EXPECT_EQ(rect->AnchorMin(), Vec2(0));
  EXPECT_EQ(rect->AnchorMax(), Vec2(1));
  EXPECT_EQ(rect->Size(), object->Parent()->Rectangle()->Size());
  EXPECT_EQ(object->LocalScale(), Vec3(1));

  // It starts off screen to the right and comes to rest over the layer.
  EXPECT_GT(rect->AnchoredPosition().x, 0);
  RunFor(2s);
  EXPECT_EQ(rect->AnchoredPosition(), Vec2(0));

  // At home it stays open beneath the side menu, which opens into its container: it is put away meanwhile, since
  // its layer lies over the side panel's.
  panel->IsSelfDestory = true;
  const Ref<SidePanelObject> menu = side->OnClickSideMenu(
      SidePanelButton{.type = SidePanelType::SideMainMenuPanel, .state = SidePanelButton::STATE::Right});
  ASSERT_TRUE(menu);
  EXPECT_FALSE(object->IsActive());
  menu->OnClickClose();
  EXPECT_TRUE(object->IsActive());
  EXPECT_EQ(Screens()->GetCurrentSidePanel(), panel);
}

// A side button's icon is one of its own children: the one chosen shows and the rest, grandchildren aside, hide.
TEST_F(SidePanelAreaTest, ASideButtonShowsOnlyTheIconChosen) {
  const Ref<Button> widget = Make<Button>(nullptr, "Chat");
  for (const char* name : {"Plain", "Marked", "Muted"}) SceneObject::Create(name, widget->Object());
  const Ref<SceneObject> inner = SceneObject::Create("Inner", widget->Object()->Child(0));
  const SidePanelButton button{.type = SidePanelType::SideMainMenuPanel, .button = widget};
  for (const int chosen : {1, 0, 3}) {
    button.ChangeIcon(chosen);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(widget->Object()->Child(i)->IsActive(), i == chosen) << chosen << " " << i;
    EXPECT_TRUE(inner->IsActive());
  }
  SidePanelButton{}.ChangeIcon(0);
}

// Lines taken out of the chat, as when the player leaves a table or another channel, are no longer counted on the
// chat button.
TEST_F(SidePanelAreaTest, TheChatMarkCountsAgainOnceLinesAreRemoved) {
  using enum PlayerChat::TOPIC_KIND;
  ExpectError("playerQuickEmotionInfo");  // the side panel starts without a signed-in player
  const Ref<ChatManager> chat = ChatManager::Instance();
  Step();
  for (int i = 0; i < 3; ++i) chat->UpdateChatText({.kind = SYSTEM, .nickname = "Odette"});
  m_side->UpdateReadChatCount();
  const Ref<SceneObject> mark = m_side->Object()->Find("Buttons/Chat/Plate/Count");
  const Ref<Text> count = mark->Find("Count")->GetComponent<Text>();
  ASSERT_TRUE(mark->IsActive());
  EXPECT_EQ(count->GetText(), "3");

  chat->RemoveChannelChats(SYSTEM);
  EXPECT_FALSE(mark->IsActive());
}

// The pack panel opens over the top right group, which slides away.
TEST_F(SidePanelAreaTest, ThePackPanelPutsTheTopRightGroupAway) {
  AllowError("playerQuickEmotionInfo");  // the side panel starts without a signed-in player
  const Ref<RectTransform> group = m_side->GetRightTop();
  RunFor(1s);
  ASSERT_LT(group->AnchoredPosition().x, group->Size().x);
  SceneEvents::Get().HideRightTop();
  RunFor(1s);
  EXPECT_FLOAT_EQ(group->AnchoredPosition().x, group->Size().x + 200);
}

// The end of a table's showdown close-up gives the side controls back, but not over a screen that covers the table,
// such as the match lobby: its own header stands where the top right group would.
TEST_F(SidePanelAreaTest, TheTopRightGroupComesBackAfterACloseUpOnlyWithNothingOverThePlace) {
  AllowError("playerQuickEmotionInfo");  // the side panel starts without a signed-in player
  const Ref<RectTransform> group = m_side->GetRightTop();
  const float away = group->Size().x + 200;
  Screens()->PushSequence(kHomeScreen);
  Screens()->PushSequence(kLetterScreen);
  m_side->HideRightTop();
  RunFor(1s);
  m_side->ReturnSideButtonToggle();
  RunFor(1s);
  EXPECT_FLOAT_EQ(group->AnchoredPosition().x, away) << "over the screen";

  Screens()->PopSequence(kHomeScreen, {});
  m_side->HideRightTop();
  RunFor(1s);
  m_side->ReturnSideButtonToggle();
  RunFor(1s);
  EXPECT_FLOAT_EQ(group->AnchoredPosition().x, 0) << "with nothing over the place";
}

// The count of unread notices in the menu sits on its plate's corner and leaves the notice icon to be seen.
TEST_F(SidePanelAreaTest, TheMenusNoticeCountLeavesItsIconToBeSeen) {
  AllowError("playerQuickEmotionInfo");  // the side panel starts without a signed-in player
  const Ref<SidePanelObject> menu = m_side->OnClickSideMenu(
      SidePanelButton{.type = SidePanelType::SideMainMenuPanel, .state = SidePanelButton::STATE::Right});
  ASSERT_TRUE(menu);
  const Ref<SceneObject> plate = menu->Object()->Find("Card/Screens/Notice/Plate");
  const Ref<SceneObject> count = plate->Find("Dot/Dot");
  count->SetActive(true);
  count->Find("Count")->GetComponent<Text>()->SetText("12");
  const auto onScreen = [](const Ref<SceneObject>& object) {
    Layout::Flush();
    const auto corners = object->Rectangle()->WorldCorners();
    return Rect{Vec2(corners[0]), Vec2(corners[2] - corners[0])};
  };
  const Rect icon = onScreen(plate->Find("Icon")), badge = onScreen(count);
  const Rect covered = icon.Intersection(badge);
  EXPECT_LT(covered.size.x * covered.size.y, icon.size.x * icon.size.y / 8);
  EXPECT_FALSE(badge.Contains(icon.Center()));
}

// Down the left column each button's name stands nearer its own plate than the plate of the button under it, at home
// and on the floor alike.
TEST_F(SidePanelAreaTest, EachNameInTheLeftColumnStandsNearerItsOwnButton) {
  AllowError("playerQuickEmotionInfo");  // the side panel starts without a signed-in player
  const auto box = [](const Ref<SceneObject>& object) {
    const auto corners = object->Rectangle()->WorldCorners();
    return Rect{Vec2(corners[0]), Vec2(corners[2] - corners[0])};
  };
  // Between two boxes one above the other.
  const auto gap = [](const Rect& a, const Rect& b) { return std::max(b.min.y - a.Max().y, a.min.y - b.Max().y); };
  for (const SidePanel::TYPE place : {SidePanel::TYPE::Home, SidePanel::TYPE::Street}) {
    m_side->InitSideMenu(place);
    RunFor(1s);
    Layout::Flush();
    std::vector<Ref<SceneObject>> buttons;
    for (const Ref<SceneObject>& child : m_side->Object()->Find("LeftIcons")->Children())
      if (child->IsActive()) buttons.push_back(child);
    ASSERT_GE(buttons.size(), 3u) << EnumName(place);
    for (size_t i = 0; i + 1 < buttons.size(); ++i) {
      const Rect plate = box(buttons[i]->Find("Plate")), name = box(buttons[i]->Find("Label"));
      const Rect next = box(buttons[i + 1]->Find("Plate"));
      const float toOwn = gap(plate, name), toNext = gap(name, next);
      EXPECT_GE(toNext, 2 * toOwn) << EnumName(place) << " " << buttons[i]->Name();
    }
  }
}

TEST_F(SidePanelAreaTest, TheStylesGiveTheirLayers) {
  const Ref<GameUIManager> screens = Screens();
  const Ref<SceneObject> safe = screens->GetParentByUIStyle(GAME_UI_AREA_STYLE::SafeArea, nullptr);
  const Ref<SceneObject> whole = screens->GetParentByUIStyle(GAME_UI_AREA_STYLE::NotSafeArea, nullptr);
  const Ref<SceneObject> top = screens->GetParentByUIStyle(GAME_UI_AREA_STYLE::TopSafeArea, nullptr);
  EXPECT_EQ(safe->Name(), "NormalArea");
  EXPECT_EQ(whole->Name(), "FullArea");
  EXPECT_EQ(top->Name(), "TopArea");
}

// A hold'em table's U key flips the side panel's toggle: off, the left icons and the top right group slide away, and
// the next screen's start brings them back.
TEST_F(SidePanelAreaTest, TheSideButtonToggleTakesTheLeftIconsAndTheTopRightGroupAwayAndBack) {
  ExpectError("playerQuickEmotionInfo");  // the side panel starts without a signed-in player
  const Ref<Toggle> toggle = m_side->GetSideButtonToggle();
  ASSERT_TRUE(toggle);
  ASSERT_TRUE(toggle->IsOn());
  const Ref<RectTransform> left = m_side->Object()->Find("LeftIcons")->Rectangle();
  const Ref<RectTransform> rightTop = m_side->Object()->Find("RightTop")->Rectangle();

  toggle->SetOn(false);
  RunFor(1s);
  EXPECT_LT(left->AnchoredPosition().x, -400);
  EXPECT_GT(rightTop->AnchoredPosition().x, rightTop->Size().x);
  m_side->ShowLeftIcon();  // a screen that shows them meanwhile leaves them away
  RunFor(1s);
  EXPECT_LT(left->AnchoredPosition().x, -400);

  m_side->InitSideMenu(SidePanel::TYPE::TableGame);
  RunFor(1s);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(left->AnchoredPosition().x, 0);
  EXPECT_EQ(rightTop->AnchoredPosition().x, 0);
}

// The slides and the dimmer that no screen of the lobby asks for: the home strip comes in whatever the toggle says and
// tells nobody, any rectangle slides to the place it is given, the dimmer darkens only over a slot machine, and an
// icon flies to the purchase button's place and goes out there, but only for a button the edition has.
TEST_F(SidePanelAreaTest, TheHomeStripTheFreeSlideTheDimmerAndTheFlyingIcon) {
  AllowError("playerQuickEmotionInfo");  // the side panel starts without a signed-in player
  const Ref<RectTransform> left = m_side->Object()->Find("LeftIcons")->Rectangle();
  int shown = 0;
  m_side->ShowWithLeft.Add(m_side, [&] { ++shown; });
  m_side->GetSideButtonToggle()->SetOn(false);
  RunFor(1s);
  ASSERT_LT(left->AnchoredPosition().x, -400);
  m_side->ShowHomeLeftIcon();
  RunFor(1s);
  EXPECT_EQ(left->AnchoredPosition().x, 0);
  EXPECT_EQ(shown, 0);

  const Ref<RectTransform> loose = SceneObject::Create("Loose", m_side->Object())->AddComponent<RectTransform>();
  m_side->ShowRectFunc(loose, 340);
  RunFor(50ms);
  EXPECT_GT(loose->AnchoredPosition().x, 0);
  EXPECT_LT(loose->AnchoredPosition().x, 340) << "a slide, not a jump";
  RunFor(1s);
  EXPECT_EQ(loose->AnchoredPosition().x, 340);

  // The lobby's template has no dimmer of its own.
  const Ref<Image> dimmer = SceneObject::Create("SideDimmer", m_side->Object())->AddComponent<Image>();
  ForEachField(*m_side, [&](const Field& field) {
    if (field.name == "m_sideBackGround") field.As<Ref<Graphic>>() = dimmer;
  });
  const Ref<Background> background = SceneObject::Create("Background")->AddComponent<Background>();
  for (const auto [place, show, alpha] : {std::tuple{Background::GameType::Slot, true, 0.75f},
                                          {Background::GameType::Slot, false, 0.0f},
                                          {Background::GameType::Home, true, 0.0f}}) {
    dimmer->SetAlpha(0.4f);
    background->gameType = place;
    m_master->background = background;
    m_side->FadeBackPanel(show);
    RunFor(1s);
    EXPECT_FLOAT_EQ(dimmer->Alpha(), alpha) << EnumName(place) << " " << show;
  }
  m_master->background = nullptr;
  dimmer->SetAlpha(0.4f);
  m_side->FadeBackPanel(true);
  RunFor(1s);
  EXPECT_FLOAT_EQ(dimmer->Alpha(), 0) << "with no background";

  const Ref<SceneObject> elsewhere = SceneObject::Create("Elsewhere");
  const auto icon = [&] {
    const Ref<RectTransform> rect = SceneObject::Create("Icon", elsewhere)->AddComponent<RectTransform>();
    rect->SetAnchoredPosition(Vec2(-30, 20));
    return rect;
  };
  const Ref<RectTransform> unknown = icon();
  m_side->Start(m_side->CoStartSideLeftIconAnim(SidePanel::PANEL_TYPE::PurchasePanel, unknown));
  RunFor(1s);
  EXPECT_EQ(unknown->Object()->Parent(), elsewhere) << "no such button";
  EXPECT_EQ(unknown->AnchoredPosition(), Vec2(-30, 20));
  EXPECT_TRUE(unknown->Object()->IsActive());

  const Ref<RectTransform> flying = icon();
  const Vec2 target = m_side->GetRightTop()->AnchoredPosition();
  m_side->Start(m_side->CoStartSideLeftIconAnim(SidePanel::PANEL_TYPE::ChatPanel_KX, flying));
  Step();
  EXPECT_EQ(flying->Object()->Parent(), m_side->Object());
  RunFor(0.3s);
  EXPECT_TRUE(flying->Object()->IsActive()) << "still on its way";
  EXPECT_NE(flying->AnchoredPosition(), target);
  RunFor(0.6s);
  EXPECT_EQ(flying->AnchoredPosition(), target);
  EXPECT_FALSE(flying->Object()->IsActive());
}

// Closing the side menu by its own way closes the panel that is open, and the button that first opened the menu, wired
// afresh, opens it again and then closes it.
TEST_F(SidePanelAreaTest, ClosingTheSideMenuLeavesItsButtonOpeningIt) {
  AllowError("playerQuickEmotionInfo");  // the side panel starts without a signed-in player
  const SidePanelButton* placed = m_side->GetButton(SidePanelType::SideMainMenuPanel);
  ASSERT_TRUE(placed && placed->button);
  const auto menuOpen = [] {
    const Ref<SidePanelObject> open = Screens()->GetCurrentSidePanel().As<SidePanelObject>();
    return open && open->MyGameUIMode == GAME_UI_MODE::SideMainMenuPanel;
  };
  ASSERT_TRUE(m_side->OnClickSideMenu(*placed));
  RunFor(1.5s);
  ASSERT_TRUE(menuOpen());
  m_side->CloseMyMenu();
  RunFor(1.5s);
  EXPECT_FALSE(Screens()->GetCurrentSidePanel());
  for (const bool open : {true, false}) {
    placed->button->Clicked();
    RunFor(1.5s);
    EXPECT_EQ(menuOpen(), open);
  }
}

}  // namespace
}  // namespace quellin
