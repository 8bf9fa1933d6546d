/*
 * Checks collision shapes at two levels: bare volumes against rays and each other, then colliders
 * in a stepped scene. The collider tests set poses, then cast rays or step frames and read what
 * the trigger's events recorded. A default ray starts at the origin and runs along +z, so expected
 * distances are depths.
 */
#include "engine/physics/collider.h"

#include "tests/support/engine_test.h"
#include "tests/support/near.h"

namespace quellin {
namespace {

const Quat kDiagonal = FromEuler({0, 45, 0}), kLying = FromEuler({0, 0, 90});

TEST(Volume, RaysHitTheNearSurface) {
  const struct {
    const char* name;
    Volume volume;
    // Empty for a miss. The sphere 0.6 off the ray is hit sqrt(1 - 0.36) = 0.8 before its centre's
    // depth: 400 - 0.8 = 399.2.
    std::optional<float> distance;
  } cases[] = {
      {"box", Volume::Box({0, 0, 5}, Vec3(2)), 4},
      {"edge of a turned box", Volume::Box({0, 0, 5}, Vec3(2), kDiagonal), 5 - std::sqrt(2.f)},
      {"beside a box", Volume::Box({1.1f, 0, 5}, Vec3(2)), {}},
      {"box behind", Volume::Box({0, 0, -5}, Vec3(2)), {}},
      {"from inside", Volume::Box({0, 0, 0}, Vec3(2)), {}},
      {"sphere off centre", Volume::Sphere({0.6f, 0, 400}, 1), 399.2f},
      {"beside a sphere", Volume::Sphere({1.01f, 0, 5}, 1), {}},
      {"cap of a capsule", Volume::Capsule({2.6f, 0, 5}, 1, 6, kLying), 4.2f},
      {"over a capsule", Volume::Capsule({0, -1.1f, 5}, 1, 6, kLying), {}},
  };
  for (const auto& [name, volume, distance] : cases) {
    const auto hit = volume.Cast({});
    EXPECT_NEAR(hit ? hit->distance : -1, distance.value_or(-1), 1e-3f) << name;
  }
}

TEST(Volume, OverlapsFollowTheShapesAndNotTheirBounds) {
  // Turned, the box reaches 1.41 along x but only 1 along the diagonal: the unit box at (1.3, 1.3)
  // has its nearest corner 1.13 out and misses, though their axis-aligned bounds overlap.
  const Volume box = Volume::Box(Vec3(0), Vec3(2), kDiagonal);
  const std::pair<Volume, bool> cases[] = {
      {Volume::Box({1.8f, 0, 0}, Vec3(1)), true},          {Volume::Box({1.3f, 0, 1.3f}, Vec3(1)), false},
      {Volume::Sphere({1.8f, 0, 0}, 0.5f), true},          {Volume::Sphere({1.2f, 0, 1.2f}, 0.5f), false},
      {Volume::Capsule({4, 0, 0}, 0.5f, 6, kLying), true}, {Volume::Capsule({0, 4.1f, 0}, 0.5f, 6), false},
  };
  for (const auto& [other, overlaps] : cases) EXPECT_EQ(box.Overlaps(other), overlaps) << &other - &cases[0].first;
}

using ColliderTest = EngineTest;

TEST_F(ColliderTest, ARayFindsTheNearestOnItsLayersWithinReach) {
  const auto far = Make<BoxCollider>();
  const auto near = Make<SphereCollider>();
  far->Object()->SetPosition({0, 0, 10});
  far->Object()->SetLocalScale(4);
  far->Object()->SetLayer(Layers::kUi);
  near->center = {0, 0, 3};
  EXPECT_EQ(Raycast({})->collider, near);
  const auto hit = Raycast({}, 500, Layers::Mask({"UI"}));
  EXPECT_THAT(hit->point, Near({0, 0, 8}));
  EXPECT_THAT(hit->normal, Near(-kForward));
  near->SetEnabled(false);
  // The far box's near face is at 10 - 2 = 8, past this reach of 7.
  EXPECT_FALSE(Raycast({}, 7));
}

TEST_F(ColliderTest, ATriggerReportsBodiesComingStayingAndGoing) {
  const auto zone = Make<BoxCollider>();
  zone->isTrigger = true;
  Make<BoxCollider>();  // scenery, which is no body
  const auto body = Make<CapsuleCollider>();
  body->isBody = true;
  std::string story;
  zone->Entered.Add(this, [&] { story += '<'; });
  // Repeated stays fold into one '=', so the story doesn't depend on the number of frames stepped.
  zone->Stayed.Add(this, [&] { story += story.ends_with('=') ? "" : "="; });
  zone->Exited.Add(this, [&] { story += '>'; });
  for (const float x : {5.f, 0.9f, 1.1f, 0.f}) {
    body->Object()->SetPosition({x, 0, 0});
    Step(5);
  }
  body->Object()->Destroy();
  Step(5);
  // The body enters at 0.9, leaves at 1.1 and enters again at 0; destroying it inside adds no '>'.
  EXPECT_EQ(story, "<=><=");
}

}  // namespace
}  // namespace quellin
