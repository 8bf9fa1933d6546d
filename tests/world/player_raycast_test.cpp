#include "world/input/player_raycast.h"

#include "engine/assets/template.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

class Clickable final : public Component, public IRaycastObject {
 public:
  bool isMaintain() const override { return maintain; }
  void OnClickDownObject() override { ++downs; }
  void OnClickUpObject() override { ++ups; }

  bool maintain = false;
  int downs = 0, ups = 0;
};

class PlayerRaycastTest : public UiTest {
 protected:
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
  ASSERT_EQ(Pointer::ObjectsAt(On("Covered")).size(), 2u);
  ASSERT_EQ(Pointer::ObjectsAt(On("Left")).size(), 1u) << "the pad alone";
  for (const char* name : {"Elsewhere", "Distant", "Covered", "Left"}) ClickAt(On(name));
  EXPECT_EQ(elsewhere->downs + distant->downs + covered->downs, 0);
  EXPECT_EQ(left->downs, 1);

  m_controller->Disable();
  ClickAt(On("Left"));
  EXPECT_EQ(left->downs, 1);
}

}  // namespace
}  // namespace quellin
