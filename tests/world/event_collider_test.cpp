/*
 * Moves a tagged body between trigger zones and checks when each zone's icon or notice appears,
 * where it stands and when it goes. A zone's action may not exist until the first entry, so the
 * checks go through a helper that treats an absent one as not shown. Positions are set directly,
 * and frames must then run before the zones notice the change.
 */
#include "world/event_collider.h"

#include "app/game_master.h"
#include "core/config.h"
#include "engine/physics/collider.h"
#include "tests/support/ui_test.h"
#include "ui/stack/world_canvas_manager.h"
#include "world/event_icons.h"

namespace quellin {
namespace {

// Zones of a walkable floor, and the player's avatar walking into and out of them.
class EventColliderTest : public UiTest {
 protected:
  EventColliderTest() {
    WorldCanvasManager::GetInstance();
    m_player->isBody = true;
    m_player->Object()->SetTag("Player");
    // Far from each zone the tests build, the nearest being at x = 10, so that no test begins with
    // the player inside one.
    m_player->Object()->SetPosition({50, 0, 0});
  }

  // The type and target are filled in after the component is added, so a test must not step a
  // frame before this returns. The target stands 2 above the zone: one at (0, 0, -20) shows its
  // action at (0, 2, -20).
  Ref<EventCollider> Zone(EVENT_TYPE type, Vec3 at) {
    const auto zone = SceneObject::Create(fmt::format("Zone{}", EnumName(type)));
    zone->SetPosition(at);
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    const auto point = SceneObject::Create("Target", zone);
    point->SetLocalPosition({0, 2, 0});
    point->SetLocalEuler({0, 30, 0});
    const auto collider = zone->AddComponent<EventCollider>();
    collider->eventType = type;
    collider->m_targetPos = point;
    return collider;
  }
  // This is a jump, not a walk, so zones lying between the two points are never entered.
  void WalkTo(Vec3 at) {
    m_player->Object()->SetPosition(at);
    Step(3);
  }
  // An icon is made with neither of its pictures showing.
  static bool IsShown(const Ref<EventCollider>& zone) {
    // An active object is not enough for an icon, which also needs one of its two pictures on.
    // Other actions count as shown once active.
    const Ref<EventColliderAction> action = zone->action();
    if (!action || !action->Object()->IsActiveInHierarchy()) return false;
    if (!action.As<EventActionIcon>()) return true;
    return action->Object()->Find("Action")->IsActive() || action->Object()->Find("Passage")->IsActive();
  }

  Ref<GameMaster> m_master = GameMaster::FindOrCreate();
  Ref<CapsuleCollider> m_player = Make<CapsuleCollider>(nullptr, "Player");
};

TEST_F(EventColliderTest, ADoorwaysArrowShowsFromTheStartAndAPlacesIconWhileThePlayerStandsThere) {
  const auto door = Zone(EVENT_TYPE::Indoor, {0, 0, -20});
  const auto shop = Zone(EVENT_TYPE::Shop, {0, 0, 0});
  const auto building = Zone(EVENT_TYPE::Place, {10, 0, 0});
  Step();
  EXPECT_FALSE(IsShown(door)) << "not before a tenth of a second";
  RunFor(0.2s);
  ASSERT_TRUE(IsShown(door));
  EXPECT_TRUE(door->action()->Object()->Find("Passage")->IsActive());
  EXPECT_EQ(door->action()->Position(), Vec3(0, 2, -20));
  EXPECT_FALSE(shop->action()) << "made on the first entry";

  WalkTo({0, 0, 0});
  ASSERT_TRUE(IsShown(shop));
  EXPECT_TRUE(shop->action()->Object()->Find("Action")->IsActive());
  EXPECT_EQ(shop->action()->Position(), Vec3(0, 2, 0));
  WalkTo({50, 0, 0});
  EXPECT_FALSE(IsShown(shop));
  EXPECT_TRUE(IsShown(door));

  WalkTo({10, 0, 0});
  ASSERT_TRUE(IsShown(building));
  // The zone itself is not turned, so the target's 30 degrees arrive unchanged; the tolerance
  // allows for rounding in the angles.
  EXPECT_NEAR(building->action()->LocalEulerAngles().y, 30, 1e-3) << "the notice takes the point's angles";
  WalkTo({50, 0, 0});
  // The few frames in WalkTo are too short for the fade, whereas the shop's icon above is gone by
  // then.
  RunFor(1s);
  EXPECT_FALSE(IsShown(building)) << "faded out";
}

TEST_F(EventColliderTest, TheMachinesIconsStayAwayInTheEditionThatHasNone) {
  const auto wheel = Zone(EVENT_TYPE::BigWheel, {0, 0, 0});
  GameMaster::KOR() = true;
  WalkTo({0, 0, 0});
  EXPECT_FALSE(IsShown(wheel));
  // Leaving first makes the next WalkTo a fresh entry, made with the flag off.
  WalkTo({50, 0, 0});
  // The flag is static and shared, so it must be false again by the end. The check above does not
  // stop the test when it fails, so this is still reached.
  GameMaster::KOR() = false;
  WalkTo({0, 0, 0});
  EXPECT_TRUE(IsShown(wheel));
}

TEST_F(EventColliderTest, OnlyThePlayersAvatarCounts) {
  const auto shop = Zone(EVENT_TYPE::Shop, {0, 0, 0});
  // The body and the place are those that bring up the shop's icon in the first test; only the tag
  // differs.
  m_player->Object()->SetTag("Untagged");
  WalkTo({0, 0, 0});
  EXPECT_FALSE(shop->action());
}

}  // namespace
}  // namespace quellin
