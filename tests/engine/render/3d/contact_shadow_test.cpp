#include <cmath>

#include "engine/render/3d/flats.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

class ContactShadowTest : public EngineTest {};

// A card lies 4 mm over the felt (at height 0), its face and back within 0.6 mm of its origin. Its shadow lies
// level between the felt and the card's lower side, face up or face down, at any turn across the table.
TEST_F(ContactShadowTest, LiesUnderACardOnTheFeltWhicheverWayItFaces) {
  const Ref<ContactShadow> shadow = Make<ContactShadow>();
  shadow->size = {0.105f, 0.14f};
  shadow->lift = -0.001f;
  constexpr float kCard = 0.004f, kCardsLowestSide = kCard - 0.0006f;
  const Vec3 turns[] = {{0, 0, 0}, {0, 0, -180}, {0, 35, 0}, {0, 35, -180}, {-180, 0, 0}};
  for (const Vec3& turn : turns) {
    shadow->Object()->SetPosition({0.3f, kCard, -0.2f});
    shadow->Object()->SetEuler(turn);
    const Bounds bounds = shadow->WorldBounds();
    EXPECT_NEAR(bounds.max.y - bounds.min.y, 0, 1e-5f) << "level, turned " << turn.x << " " << turn.y << " " << turn.z;
    EXPECT_GT(bounds.min.y, 0) << "over the felt, turned " << turn.x << " " << turn.y << " " << turn.z;
    EXPECT_LT(bounds.max.y, kCardsLowestSide) << "under the card, turned " << turn.x << " " << turn.y << " " << turn.z;
    EXPECT_GT(bounds.max.x - bounds.min.x, 0.1f) << "as wide as the card";
  }
}

// A card bent up on its far edge, as a squeeze lifts it, keeps its shadow on the felt under that edge: level with its
// middle, the patch cut through the half of the card nearer the felt and darkened its face.
TEST_F(ContactShadowTest, LiesOnTheFeltUnderACardBentUpOnItsEdge) {
  const Ref<ContactShadow> shadow = Make<ContactShadow>();
  shadow->size = {0.105f, 0.14f};
  shadow->lift = -0.001f;
  shadow->onEdge = true;
  constexpr float kCard = 0.004f, kHalfLength = 0.133f / 2, kCardsLowestSide = kCard - 0.0006f;
  for (const float bent : {0.f, 20.f, 46.f}) {
    const float angle = glm::radians(bent);
    shadow->Object()->SetPosition({0.3f, kCard + kHalfLength * std::sin(angle), -0.2f});
    shadow->Object()->SetEuler({bent, 0, 0});
    const Bounds bounds = shadow->WorldBounds();
    EXPECT_NEAR(bounds.max.y - bounds.min.y, 0, 1e-5f) << "level, bent " << bent;
    EXPECT_GT(bounds.min.y, 0) << "over the felt, bent " << bent;
    EXPECT_LT(bounds.max.y, kCardsLowestSide) << "under the card's edge on the felt, bent " << bent;
  }
}

// A figure on the floor keeps its shadow level just over it, however the figure is scaled, turned or tilted: the
// patch is as far over the floor, and as large, as the figure's own measure makes it, and lies under the figure's feet.
TEST_F(ContactShadowTest, LiesJustOverTheFloorUnderAFigureScaledOrTilted) {
  const Ref<ContactShadow> shadow = Make<ContactShadow>();
  shadow->size = {0.85f, 0.7f};
  struct Case {
    const char* figure;
    float scale;
    Vec3 turn;
  };
  const Case cases[] = {{"standing", 1, {0, 0, 0}},
                        {"twice as large", 2, {0, 0, 0}},
                        {"half as large", 0.5f, {0, 0, 0}},
                        {"turned", 1, {0, 70, 0}},
                        {"leaning forward", 1, {20, 0, 0}},
                        {"leaning aside", 1, {0, 0, -15}},
                        {"large, turned and leaning", 1.6f, {12, 40, 9}},
                        {"facing up", 1, {-90, 0, 0}}};
  for (const Case& each : cases) {
    shadow->Object()->SetPosition({1, 0, -2});
    shadow->Object()->SetEuler(each.turn);
    shadow->Object()->SetLocalScale(each.scale);
    const Bounds bounds = shadow->WorldBounds();
    EXPECT_NEAR(bounds.max.y - bounds.min.y, 0, 1e-5f) << "level, " << each.figure;
    EXPECT_NEAR(bounds.min.y, 0.012f * each.scale, 1e-5f) << "over the floor, " << each.figure;
    EXPECT_NEAR(bounds.Center().x, 1, 1e-4f) << each.figure;
    EXPECT_NEAR(bounds.Center().z, -2, 1e-4f) << each.figure;
    // Turned, the patch's box on the floor is no smaller than the patch.
    EXPECT_GE(bounds.max.x - bounds.min.x, 0.85f * each.scale - 1e-4f) << "as wide as the figure, " << each.figure;
    EXPECT_LE(bounds.max.x - bounds.min.x, 1.11f * each.scale) << "as wide as the figure, " << each.figure;
  }
}

}  // namespace
}  // namespace quellin
