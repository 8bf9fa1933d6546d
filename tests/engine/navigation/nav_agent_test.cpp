#include "engine/navigation/nav_agent.h"

#include "tests/support/engine_test.h"
#include "tests/support/near.h"
#include "tests/support/solids.h"

namespace quellin {
namespace {

// A floor with a wall across its middle, from x = -2 to 2, and an island beyond its right edge.
class NavAgentTest : public EngineTest {
 protected:
  NavAgentTest() {
    AddSolid(MeshFrom(R"({"shapes": [{"shape": "Plane", "size": 20}, {"shape": "Box", "size": [4, 4, 1]},
        {"shape": "Plane", "size": 4, "position": [14, 0, 0]}]})"),
             Vec3(0), Make<NavSurface>()->Object());
    m_agent->Warp({0, 0, -3});
  }
  Vec3 Place() const { return m_agent->Object()->Position(); }
  bool Arrives() {
    return RunUntil([&] { return m_agent->RemainingDistance() < 0.05f; }, 10s);
  }

  Ref<NavAgent> m_agent = Make<NavAgent>();
};

TEST_F(NavAgentTest, WalksRoundAWallAtAnyTimeScale) {
  ASSERT_TRUE(m_agent->SetDestination({0, 0, 3}));
  EXPECT_NEAR(m_agent->RemainingDistance(), 7.9f, 0.4f);
  m_agent->stopped = true;
  Step(10);
  EXPECT_THAT(Place(), Near({0, 0, -3}));
  m_agent->stopped = false;
  ASSERT_TRUE(RunUntil([&] { return Place().z > 0; }, 1.5s));
  EXPECT_GT(std::abs(Place().x), 2.2f);
  ASSERT_TRUE(Arrives());
  EXPECT_THAT(Place(), Near({0, 0, 3}, 0.05f));

  Time::SetScale(100);
  m_agent->SetDestination({0, 0, -3});
  Step(2);
  EXPECT_THAT(Place(), Near({0, 0, -3}));
}

TEST_F(NavAgentTest, SlidesAlongWallsAndGetsAsNearAsItCan) {
  m_agent->Move({1, 0, 5});
  EXPECT_THAT(Place(), Near({1, 0, -0.85f}, 0.1f));
  EXPECT_FALSE(m_agent->SetDestination({100, 0, 0}));
  EXPECT_FALSE(m_agent->CalculatePath({14, 0, 0}).complete);
  m_agent->SetDestination({14, 0, 0});
  ASSERT_TRUE(Arrives());
  EXPECT_THAT(Place(), Near({9.6f, 0, 0}, 0.2f));
  m_agent->Warp({100, 0, 0});
  EXPECT_FALSE(m_agent->IsOnMesh());
}

TEST_F(NavAgentTest, SwervesRoundSomeoneStandingInItsWay) {
  const auto other = Make<NavAgent>();
  other->Warp({4, 0, -3});
  m_agent->SetDestination({8, 0, -3});
  float nearest = 10;
  ASSERT_TRUE(RunUntil(
      [&] {
        nearest = std::min(nearest, glm::distance(Place(), other->Object()->Position()));
        return !m_agent->HasPath();
      },
      5s));
  EXPECT_GT(nearest, 0.5f);
  EXPECT_NEAR(m_agent->Object()->Euler().y, 90, 15);
}

}  // namespace
}  // namespace quellin
