#include "ui/effects/small_effects.h"

#include "engine/assets/template.h"
#include "engine/render/image.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using SmallEffectsTest = EngineTest;

// At two alpha a second with half-second holds: unseen, a hold, half a second in, a hold, half a second out, again.
TEST_F(SmallEffectsTest, ABlinkRepeatsEveryTwoSecondsAndStopsWithItsObject) {
  const Ref<SceneObject> blink = Instantiate(LoadTemplate("tests/ui/blink"));
  const Ref<Image> image = blink->GetComponent<Image>();
  std::vector<float> seen;
  for (int quarter = 1; quarter <= 12; ++quarter) {
    RunFor(0.25s);
    seen.push_back(image->Alpha());
  }
  const float expected[] = {0, 0, 0.5f, 1, 1, 1, 0.5f, 0, 0, 0, 0.5f, 1};
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 0.05f) << "at " << (i + 1) * 0.25 << " s";

  blink->SetActive(false);
  const float stopped = image->Alpha();
  RunFor(1s);
  EXPECT_EQ(image->Alpha(), stopped);
}

}  // namespace
}  // namespace quellin
