#include "engine/render/3d/drawn_size.h"

#include "engine/render/3d/camera.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

// A camera tagged main, looking along z from the origin, and a thing whose unit is a design pixel of a 1080-line view
// at 5 units from it.
class DrawnSizeTest : public EngineTest {
 protected:
  DrawnSizeTest() {
    m_camera->Object()->SetTag("MainCamera");
    m_camera->fieldOfView = 45;
    m_thing->Object()->SetLocalScale(m_camera->ViewHeightAt(5) / 1080);
  }
  // Design pixels of a 1080-line view to one of its units, as the camera draws it at that distance.
  float DrawnAt(float distance) {
    m_thing->Object()->SetPosition({0.3f, -0.2f, distance});
    Step();
    return m_thing->Object()->LocalScale().y / (m_camera->ViewHeightAt(distance) / 1080);
  }

  Ref<Camera> m_camera = Make<Camera>();
  Ref<DrawnSize> m_thing = Make<DrawnSize>();
};

TEST_F(DrawnSizeTest, KeepsItsDrawnSizeBetweenTheBoundsAndItsOwnScaleBetweenThem) {
  const struct {
    float distance, drawn;
  } cases[] = {{0.5f, 1}, {2, 1}, {5, 1}, {6, 5.f / 6}, {20, 0.75f}, {60, 0.75f}};
  for (const auto& each : cases) EXPECT_NEAR(DrawnAt(each.distance), each.drawn, 1e-4f) << each.distance;

  m_thing->smallest = 0.5f;
  m_thing->largest = 2;
  EXPECT_NEAR(DrawnAt(2.5f), 2, 1e-4f);
  EXPECT_NEAR(DrawnAt(7.5f), 5.f / 7.5f, 1e-4f) << "its own scale, once more between the bounds";

  // Behind the camera, or with no main camera, it keeps what it had.
  const Vec3 scale = m_thing->Object()->LocalScale();
  m_thing->Object()->SetPosition({0, 0, -3});
  Step();
  EXPECT_EQ(m_thing->Object()->LocalScale(), scale);
  m_camera->Object()->SetTag("");
  m_thing->Object()->SetPosition({0, 0, 40});
  Step();
  EXPECT_EQ(m_thing->Object()->LocalScale(), scale);
}

}  // namespace
}  // namespace quellin
