/*
 * Opens the auto move panel on different grounds, presses its buttons, and reads the outcome from
 * the item's selected mark, the panel's walking state, the avatar's position and the last event
 * kept on the shared game master. That event outlives a single panel, so a panel opened later in
 * the same test still sees the earlier walk. The fixture must place the avatar, camera and zones
 * before a panel opens, because a press acts on all three.
 */
#include "world/panels/auto_move_panel.h"

#include "engine/assets/template.h"
#include "engine/render/3d/camera_rig.h"
#include "engine/widgets/button.h"
#include "tests/world/street_test.h"
#include "world/cameras/player_cameras.h"
#include "world/character_nav.h"

namespace quellin {
namespace {

// The panel in a scene with six places to walk to, the avatar carrying its follow camera.
class AutoMoveWalkTest : public StreetTest {
 protected:
  AutoMoveWalkTest() {
    MakeOwnAvatar();
    const auto cameras = Make<PlayerCameras>(m_master->playerParts->Object(), "Cameras");
    cameras->freeLookCamera = cameras->Object()->AddComponent<OrbitViewpoint>();
    m_master->playerParts->playerCameras = cameras;
    for (int place = 0; place < 6; ++place) {
      // The order of the zones matters: the button at index n leads to the zone at index n, which
      // stands at x = 3n, z = 10.
      m_master->background->EventColliders.push_back(SceneObject::Create(fmt::format("Zone{}", place)));
      m_master->background->EventColliders.back()->SetPosition({place * 3.f, 0, 10});
    }
    // The home test expects this value to be unchanged after a press, so each test has to start
    // from None.
    m_master->lastAutoMoveEvent = EVENT_TYPE::None;
  }

  // The ground name and game type are written before the panel is created and initialised, since
  // they decide which buttons it shows and whether these respond.
  Ref<AutoMovePanel> Open(std::string ground, Background::GameType type = Background::GameType::Street) {
    m_master->background->groundName = std::move(ground);
    m_master->background->gameType = type;
    const auto panel = Instantiate(LoadTemplate("world/panels/auto_move_panel"))->GetComponent<AutoMovePanel>();
    panel->Init();
    return panel;
  }
  static bool IsSelected(const AutoMovePanel& panel, int index) { return panel.Items().at(index).selected->IsActive(); }
  Vec3 OwnPlace() const { return m_master->playerParts->Object()->Position(); }
  bool IsRecentering() const { return m_master->playerParts->playerCameras->freeLookCamera->recenterHeading.enabled; }
};

TEST_F(AutoMoveWalkTest, WalksToThePlaceOfAButtonAndChangesTargetOnAnother) {
  const auto panel = Open("Indoor-Main");
  // An assertion that ends the test here keeps the unchecked indexing below within range.
  ASSERT_EQ(panel->Items().size(), 6u);
  EXPECT_TRUE(panel->Object()->Find("Card/Indoor")->IsActive());
  EXPECT_FALSE(panel->Object()->Find("Card/Street")->IsActive()) << "the other area's buttons";
  EXPECT_FALSE(panel->Object()->Find("Card/Empty")->IsActive());

  panel->Items()[2].button->Press();
  EXPECT_EQ(m_master->lastAutoMoveEvent, EVENT_TYPE::Stadium);
  EXPECT_TRUE(IsSelected(*panel, 2));
  EXPECT_TRUE(panel->IsAutoMove());
  EXPECT_TRUE(IsRecentering()) << "the camera swings behind the walk";
  // Index 2 gives x = 2 * 3 = 6.
  EXPECT_EQ(OwnPlace(), Vec3(6, 0, 10)) << "an avatar that cannot walk is put there";

  panel->Items()[4].button->Press();
  EXPECT_EQ(m_master->lastAutoMoveEvent, EVENT_TYPE::Shop);
  EXPECT_FALSE(IsSelected(*panel, 2));
  EXPECT_TRUE(IsSelected(*panel, 4));

  // The walk ended elsewhere, as by a hand on the keys.
  panel->ExternalAction();
  // Only the panel's mark and walking state are cleared. The game master keeps Shop as the last
  // event, which is why the panel opened next marks index 4 again.
  EXPECT_FALSE(IsSelected(*panel, 4));
  EXPECT_FALSE(panel->IsAutoMove());

  // Opened again during a walk, it shows the place but does not count as walking.
  const auto again = Open("Indoor-Main");
  EXPECT_TRUE(IsSelected(*again, 4));
  EXPECT_FALSE(again->IsAutoMove());
}

TEST_F(AutoMoveWalkTest, HasNoPlacesElsewhereAndNoWiredButtonsAtHome) {
  const auto floor = Open("Indoor-KX-1F");
  EXPECT_TRUE(floor->Items().empty());
  EXPECT_TRUE(floor->Object()->Find("Card/Empty")->IsActive());
  // With the two joined by "or", a single visible group is enough to fail the check.
  EXPECT_FALSE(floor->Object()->Find("Card/Street")->IsActive() || floor->Object()->Find("Card/Indoor")->IsActive());

  const auto home = Open("Street-Main", Background::GameType::Home);
  ASSERT_EQ(home->Items().size(), 6u);
  // The list is full at home too, so only the unchanged event and walking state show that the
  // press did nothing.
  home->Items()[1].button->Press();
  EXPECT_EQ(m_master->lastAutoMoveEvent, EVENT_TYPE::None);
  EXPECT_FALSE(home->IsAutoMove());
}

}  // namespace
}  // namespace quellin
