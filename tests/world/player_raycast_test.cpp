/*
 * Drives the player's raycasting with pointer input and counts what arrives.
 * PlayerRaycastController runs on a scene template and is given that scene's camera, while
 * Clickable components count the presses and releases that land on their objects.
 * PlayerRaycastInput is tested by itself, with Receiver noting its callbacks as text so that their
 * order and number can be compared. Tap posts its events and then steps, so the checks after it
 * see the outcome.
 */
#include "world/input/player_raycast.h"

#include "engine/assets/template.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;

class Clickable final : public Component, public IRaycastObject {
 public:
  bool isMaintain() const override { return maintain; }
  void OnClickDownObject() override { ++downs; }
  void OnClickUpObject() override { ++ups; }

  bool maintain = false;
  int downs = 0, ups = 0;
};

class Receiver final : public Component, public IRaycastMapActions {
 public:
  void OnSelect(const InputContext& context) override { notes.push_back("select " + EnumName(context.phase)); }
  // Notes only the Performed phase, unlike OnSelect, so a full tap adds one pos line to its three
  // select lines.
  void OnPos(const InputContext& context) override {
    if (context.phase == InputPhase::Performed)
      notes.push_back(fmt::format("pos {},{}", context.value.x, context.value.y));
  }

  std::vector<std::string> notes;
};

class PlayerRaycastTest : public UiTest {
 protected:
  // The initialisers of m_scene and m_controller have run before this body, so Find and Enable can
  // be used here; m_camera has to be looked up in the built scene.
  PlayerRaycastTest() {
    m_camera = Find("Camera")->GetComponent<Camera>();
    m_controller->Enable(m_camera);
    Step();
  }

  Ref<SceneObject> Find(std::string_view name) const { return m_scene->FindDescendant(name); }
  Ref<Clickable> Target(std::string_view name, bool maintain = false) {
    const auto target = Find(name)->AddComponent<Clickable>();
    target->maintain = maintain;
    return target;
  }
  // Press and lift are posted before the one Step, so a whole tap is handled in a single step.
  // With lift false the finger stays down for the calls that follow.
  void Tap(Vec2 at, bool lift = true) {
    Input::Post(Device::PointerChange{at, true, PointerButton::Left, 0});
    if (lift) Input::Post(Device::PointerChange{at, false, PointerButton::Left, 0});
    Step();
  }
  Vec2 On(std::string_view name) const { return Vec2(m_camera->WorldToScreen(Find(name)->Position())); }

  Ref<SceneObject> m_scene = Instantiate(LoadTemplate("tests/world/raycast"));
  Ref<PlayerRaycastController> m_controller = Make<PlayerRaycastController>();
  Ref<Camera> m_camera;
};

TEST_F(PlayerRaycastTest, ReportsThePressAndTheReleaseOfWhatIsUnderThePointer) {
  const auto left = Target("Left"), right = Target("Right", true);
  ClickAt(On("Left"));
  EXPECT_EQ(std::pair(left->downs, left->ups), std::pair(1, 1));

  // Dragged off before the release: only an avatar keeps the selection.
  for (const auto& target : {left, right}) {
    // Left goes from 1 and 1 to 2 and 1, since its release lands elsewhere. Right, whose
    // isMaintain() is true, still gets its release and ends at 1 and 1.
    PointerDown(On(target->Object()->Name()));
    MovePointer(On("Elsewhere"));
    PointerUp(On("Elsewhere"));
  }
  EXPECT_EQ(std::pair(left->downs, left->ups), std::pair(2, 1));
  EXPECT_EQ(std::pair(right->downs, right->ups), std::pair(1, 1));
}

TEST_F(PlayerRaycastTest, ReachesOnlyItsTwoLayersWithinItsRangeAndNotThroughTheInterface) {
  const auto elsewhere = Target("Elsewhere"), distant = Target("Distant"), covered = Target("Covered"),
             left = Target("Left");
  // Two hits here against one at Left show that something else lies over Covered, so its missing
  // press below is not just a matter of aim.
  ASSERT_EQ(Pointer::ObjectsAt(On("Covered")).size(), 2u);
  ASSERT_EQ(Pointer::ObjectsAt(On("Left")).size(), 1u) << "the pad alone";
  for (const char* name : {"Elsewhere", "Distant", "Covered", "Left"}) ClickAt(On(name));
  // The counters only go up, so a sum of 0 means that none of the three was pressed.
  EXPECT_EQ(elsewhere->downs + distant->downs + covered->downs, 0);
  EXPECT_EQ(left->downs, 1);

  m_controller->Disable();
  ClickAt(On("Left"));
  EXPECT_EQ(left->downs, 1);
}

TEST_F(PlayerRaycastTest, ItsMapTellsEachReceiverOnceOfATapAndWhereItWas) {
  PlayerRaycastInput input;
  const auto map = input.RaycastMap();
  const auto receiver = Make<Receiver>(), other = Make<Receiver>();
  map.AddCallbacks(receiver);
  // The second add must not double the calls: the tap below leaves four notes, not eight. The null
  // is passed over, and other hears nothing once removed.
  map.AddCallbacks(receiver);
  map.AddCallbacks(nullptr);
  map.AddCallbacks(other);
  map.RemoveCallbacks(other);
  input.Enable();
  EXPECT_TRUE(map.enabled());
  Tap({40, 60});
  EXPECT_THAT(receiver->notes, ElementsAre("select Started", "select Performed", "select Cancelled", "pos 40,60"));
  EXPECT_THAT(other->notes, ElementsAre());

  // Takes the place of the earlier receivers: receiver stays at 4 notes while other gets this tap,
  // whose finger is left down.
  map.SetCallbacks(other);
  Tap({10, 20}, false);
  EXPECT_EQ(receiver->notes.size(), 4u);
  EXPECT_THAT(other->notes, ElementsAre("select Started", "select Performed", "pos 10,20"));

  EXPECT_EQ(input.KeyboardScheme().bindingGroup, "Keyboard");
  EXPECT_TRUE(input.GamepadScheme().devices.at(0).optional);
  InputAction* action = nullptr;
  EXPECT_EQ(input.FindBinding({.path = "<Touchscreen>/Press"}, action), 1);
  EXPECT_EQ(action, &map.Select());
  input.SetDevices(std::vector<std::string>{"<Mouse>"});
  // Narrowing the devices to the mouse adds no note by itself; the held press is cancelled in the
  // next Step.
  EXPECT_THAT(other->notes, ElementsAre("select Started", "select Performed", "pos 10,20"));
  Step();
  EXPECT_EQ(other->notes.back(), "select Cancelled") << "the held finger no longer counts";
  input.Dispose();
  EXPECT_FALSE(input.asset);
}

TEST_F(PlayerRaycastTest, AFingerPressesAndReleasesWhatItTaps) {
  const auto right = Target("Right", true);
  Tap(On("Right"), false);
  EXPECT_EQ(right->downs, 1);
  Input::Post(Device::PointerMove{On("Elsewhere"), 0});
  Step();
  // Posts another press at Elsewhere before the lift. Right counts no second press, but as a
  // maintained target it gets the release.
  Tap(On("Elsewhere"));
  EXPECT_EQ(std::pair(right->downs, right->ups), std::pair(1, 1));
}

}  // namespace
}  // namespace quellin
