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

  // A figure standing on the floor keeps its shadow just clear of it.
  const Ref<ContactShadow> figure = Make<ContactShadow>();
  figure->Object()->SetPosition({1, 0, 1});
  EXPECT_NEAR(figure->WorldBounds().min.y, 0.012f, 1e-5f);
}

}  // namespace
}  // namespace quellin
