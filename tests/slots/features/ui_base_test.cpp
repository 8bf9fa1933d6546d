/*
 * Checks how a widget finds its children by name and how a popup opens and closes. The names of an
 * enum become slots, filled when the widget is first activated and then read by enum value, index
 * or name. The widget is built inactive, so a test can still change the tree before `Init` binds
 * it.
 */
#include "slots/features/ui/ui_base.h"

#include "engine/render/image.h"
#include "engine/text/text.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

// `Missing` has no child, which shows that a name without an object keeps its slot.
NAMED_ENUM(Labels, Title, Win, Bet, Coins, Lines, Missing);
NAMED_ENUM(Parts, Panel, Title);
NAMED_ENUM(Lamps, Bet);

// Binds in `Init`, and lets the tests reach the protected getters.
class SampleWidget final : public UI_Base {
 public:
  // `Title` is bound twice, as a text and as an object; each kind has slots of its own.
  void Init() override {
    Bind<Text, Labels>();
    Bind<SceneObject, Parts>();
  }

  using UI_Base::Bind;
  using UI_Base::Count;
  using UI_Base::Get;
  using UI_Base::GetAll;
  using UI_Base::GetObject;
  using UI_Base::GetText;
};

class UiBaseTest : public EngineTest {
 protected:
  // Widget/Panel/{Title, Win, Bet, Coins (inactive)} and Widget/Lines, each with a text; the widget is created last,
  // as one from a template is.
  UiBaseTest() {
    // Keeps `Init` from running when the widget is added; each test activates the root when its
    // tree is ready.
    root->SetActive(false);
    for (const char* name : {"Title", "Win", "Bet", "Coins"}) SceneObject::Create(name, panel)->AddComponent<Text>();
    SceneObject::Create("Lines", root)->AddComponent<Text>();
    panel->Find("Coins")->SetActive(false);
    widget = root->AddComponent<SampleWidget>();
  }

  // Members are initialised in this order, and `panel` needs `root` as its parent.
  Ref<SceneObject> root = SceneObject::Create("Widget");
  Ref<SceneObject> panel = SceneObject::Create("Panel", root);
  Ref<SampleWidget> widget;
};

TEST_F(UiBaseTest, CreationBindsEveryNamedChildInactiveOnesTooAndKeepsASlotPerName) {
  EXPECT_FALSE(widget->IsBind());
  root->SetActive(true);
  ASSERT_TRUE(widget->IsBind());
  // Counts slots, so `Missing` is included: six names, but five texts in the list below.
  EXPECT_EQ(widget->Count<Text>(), 6);
  EXPECT_EQ(widget->GetAll<Text>().size(), 5u);
  EXPECT_EQ(widget->GetText(Labels::Coins)->Object()->Name(), "Coins");
  EXPECT_EQ(widget->GetText(Labels::Lines)->Object(), root->Find("Lines"));
  EXPECT_FALSE(widget->GetText(Labels::Missing));
  EXPECT_EQ(widget->GetObject(Parts::Panel), panel);
  EXPECT_EQ(widget->Get<Text>("Bet"), widget->GetText(Labels::Bet));
  EXPECT_FALSE(widget->Get<Text>("bet")) << "names are compared exactly";
}

TEST_F(UiBaseTest, GettersGiveNothingOutOfRangeOrForAnUnboundKind) {
  root->SetActive(true);
  EXPECT_FALSE(widget->Get<Text>(-1));
  // One past the last slot.
  EXPECT_FALSE(widget->Get<Text>(widget->Count<Text>()));
  EXPECT_FALSE(widget->Get<Image>(0));
  EXPECT_FALSE(widget->Get<Image>("Title"));
  EXPECT_TRUE(widget->GetAll<Image>().empty());
  // The getters answer an unbound kind with nothing, but counting one throws.
  EXPECT_THROW(widget->Count<Image>(), std::logic_error);
}

TEST_F(UiBaseTest, BindingAKindAgainReplacesTheFirstBinding) {
  root->SetActive(true);
  // `Lamps` has just `Bet`, so index 0, formerly `Title`, is now `Bet`.
  widget->Bind<Text, Lamps>();
  EXPECT_EQ(widget->Count<Text>(), 1);
  EXPECT_EQ(widget->GetText(0)->Object()->Name(), "Bet");
  EXPECT_FALSE(widget->Get<Text>("Title"));
}

TEST_F(UiBaseTest, ARepeatedNameBindsTheFirstDepthFirstStartingWithTheWidget) {
  // Renamed before activation, since the binding compares names at that moment.
  root->SetName("Title");
  root->SetActive(true);
  EXPECT_EQ(widget->GetObject(Parts::Title), root);
  EXPECT_EQ(widget->GetText(Labels::Title)->Object(), panel->Find("Title")) << "the widget has no text of its own";
}

TEST_F(UiBaseTest, BindingWithoutNamesTakesEveryComponentTheWidgetsOwnFirst) {
  root->AddComponent<Text>();
  root->SetActive(true);
  // Without names the order is that of the tree: root, the panel's four, then `Lines` at index 5.
  widget->Bind<Text>();
  ASSERT_EQ(widget->Count<Text>(), 6);
  EXPECT_EQ(widget->GetText(0)->Object(), root);
  EXPECT_EQ(widget->GetText(4)->Object()->Name(), "Coins");
  EXPECT_EQ(widget->GetText(5)->Object()->Name(), "Lines");
}

class SamplePopup final : public UI_Popup {
 public:
  void Init() override {}
  using UI_Popup::OnDestroy;
};

TEST_F(UiBaseTest, APopupWithoutItsMachineRefusesToCloseAndSaysWhy) {
  const Ref<SamplePopup> popup = Make<SamplePopup>(nullptr, "Paytable");
  int closed = 0;
  popup->OpenPopup({this, [&] { ++closed; }});
  ASSERT_TRUE(popup->IsOpen());
  // Announced before the click that raises it.
  ExpectError("_slotMain==null:Paytable");
  popup->OnClickClose();
  EXPECT_EQ(closed, 0);
  // A refused close changes nothing: the callback is not run, and the popup stays open and active.
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_TRUE(popup->IsActive());
}

TEST_F(UiBaseTest, APopupClosedWhileItIsDestroyedLeavesItsObjectAlone) {
  const Ref<SamplePopup> popup = Make<SamplePopup>();
  popup->OpenPopup({});
  // Called directly, so the object still exists and can be inspected after the close.
  popup->OnDestroy();
  popup->ClosePopup();
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_TRUE(popup->IsActive());
}

}  // namespace
}  // namespace quellin
