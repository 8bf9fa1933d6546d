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

// Two agents never stand in each other's room (0.3 + 0.3), whether one waits, both walk or the player steers.
TEST_F(NavAgentTest, KeepsItsRoomFromOthersWhoWaitWalkOrCrossItsWay) {
  struct Case {
    const char* what;
    Vec3 other, otherGoesTo, goesTo, endsNear;
  };
  const Vec3 stays(0);
  const Case cases[] = {
      {"walking at each other", {8, 0, -3}, {0, 0, -3}, {8, 0, -3}, {8, 0, -3}},
      {"crossing in the middle", {4, 0, -7}, {4, 0, 1}, {8, 0, -3}, {8, 0, -3}},
      {"the other stands just past its destination", {4, 0, -3}, stays, {3.8f, 0, -3}, {3.4f, 0, -3}},
      {"the other stands on its destination", {4, 0, -3}, stays, {4, 0, -3}, {3.4f, 0, -3}},
  };
  for (const Case& each : cases) {
    const auto other = Make<NavAgent>();
    other->Warp(each.other);
    m_agent->Warp({0, 0, -3});
    ASSERT_TRUE(m_agent->SetDestination(each.goesTo));
    if (each.otherGoesTo != stays) ASSERT_TRUE(other->SetDestination(each.otherGoesTo));
    float nearest = 10;
    const bool ends = RunUntil(
        [&] {
          nearest = std::min(nearest, glm::distance(Place(), other->Object()->Position()));
          return !m_agent->HasPath() && !other->HasPath();
        },
        8s);
    EXPECT_TRUE(ends) << each.what << ": a walk that ends";
    EXPECT_GE(nearest, 0.59f) << each.what;
    EXPECT_THAT(Place(), Near(each.endsNear, 0.1f)) << each.what;
    other->Object()->Destroy();
    Step();
  }

  // Steered straight at someone, the player stops in front of them and slides past once it turns aside.
  const auto other = Make<NavAgent>();
  other->Warp({1, 0, -3});
  m_agent->Warp({0, 0, -3});
  for (int frame = 0; frame < 30; ++frame) m_agent->Move({0.06f, 0, 0});
  EXPECT_THAT(Place(), Near({0.4f, 0, -3}, 0.01f));
  for (int frame = 0; frame < 30; ++frame) m_agent->Move({0.06f, 0, 0.03f});
  EXPECT_GT(Place().x, 1.5f);
  EXPECT_GE(glm::distance(Place(), other->Object()->Position()), 0.59f);
}

// Put where someone stands, as a newcomer is at the place the others were told of, an agent steps out of their room
// rather than stand inside them; one held still again at once, as a seated avatar is, keeps its place.
TEST_F(NavAgentTest, OnePutWhereAnotherStandsStepsAside) {
  const auto other = Make<NavAgent>();
  other->Warp({4, 0, -3});
  Step();
  m_agent->SetEnabled(false);
  m_agent->Object()->SetPosition({4, 0, -3});
  m_agent->SetEnabled(true);
  Step();
  EXPECT_GE(glm::distance(Place(), other->Object()->Position()), 0.59f);
  EXPECT_THAT(other->Object()->Position(), Near({4, 0, -3})) << "the one who stood there";
  EXPECT_THAT(Place(), Near({4, 0, -3}, 0.65f));

  const auto seated = Make<NavAgent>();
  seated->Object()->SetPosition(other->Object()->Position());
  seated->SetEnabled(false);
  Step();
  EXPECT_THAT(seated->Object()->Position(), Near(other->Object()->Position()));

  // Two put on one spot in the same frame end a room apart.
  const auto first = Make<NavAgent>(), second = Make<NavAgent>();
  first->Warp({-4, 0, -6});
  second->Warp({-4, 0, -6});
  Step();
  EXPECT_GE(glm::distance(first->Object()->Position(), second->Object()->Position()), 0.59f);
}

// A walker takes someone crossing its way where they will be by the time it gets there: it keeps its line when the
// crosser will have passed, and steps round them by little when they will not.
TEST_F(NavAgentTest, SwervesForWhereACrosserWillBeNotWhereTheyAre) {
  struct Case {
    Vec3 crosserFrom;
    float mostOffItsLine;
  };
  for (const Case& each : {Case{{5, 0, -6}, 0.05f}, Case{{4, 0, -5}, 0.05f}, Case{{3, 0, -6}, 0.8f}}) {
    const auto other = Make<NavAgent>();
    other->Warp(each.crosserFrom);
    m_agent->Warp({0, 0, -3});
    ASSERT_TRUE(m_agent->SetDestination({8, 0, -3}));
    ASSERT_TRUE(other->SetDestination(each.crosserFrom + Vec3(0, 0, 8)));
    float off = 0;
    EXPECT_TRUE(RunUntil(
        [&] {
          off = std::max(off, std::abs(Place().z + 3));
          return !m_agent->HasPath() && !other->HasPath();
        },
        8s));
    EXPECT_LT(off, each.mostOffItsLine) << "crossing from " << each.crosserFrom.x << ", " << each.crosserFrom.z;
    other->Object()->Destroy();
    Step();
  }
}

}  // namespace
}  // namespace quellin
