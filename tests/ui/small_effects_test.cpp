#include "ui/effects/small_effects.h"

#include "engine/animation/skeletal_view.h"
#include "engine/assets/template.h"
#include "engine/base/json.h"
#include "engine/render/image.h"
#include "tests/support/engine_test.h"
#include "ui/effects/animation_one_executer.h"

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

// Each event of the clip goes to the one handler kept for its name; the view hides at the end only when asked, and
// after `Dispose` neither handlers nor the hiding are left.
TEST_F(SmallEffectsTest, AnExecutersEventsReachTheHandlerOfTheirNameUntilItIsDisposed) {
  const Ref<SceneObject> chip = SceneObject::Create("Chip");
  const Ref<SkeletalView> view = chip->AddComponent<SkeletalView>();
  view->SetSkeleton(ClipSet::Read(ParseJson(R"({"Pop": {"length": 0.5, "events": {"0.1": "Hit", "0.3": "Ring"}}})")));
  AnimationOneExecuter executer(view);
  EXPECT_FALSE(chip->IsActive());

  std::vector<std::string> heard;
  const auto hear = [&](std::string who) {
    return AnimationOneExecuter::Handler(
        chip, [&heard, who](const ClipEvent& event) { heard.push_back(who + " " + event.name); });
  };
  executer.AddEventHandler("Hit", hear("first"));
  executer.AddEventHandler("Hit", hear("second"));
  EXPECT_TRUE(WasLogged("Already subscribing to the event!!! eventName : Hit"));
  executer.AddEventHandler("Miss", hear("missing"));
  EXPECT_TRUE(WasLogged("Invalid Event Name!!! eventName : Miss"));
  executer.AddEventHandler("Ring", hear("ring"));
  executer.RemoveEventhandler("Ring");
  EXPECT_FALSE(WasLogged("Invalid Event Key!!"));
  executer.RemoveEventhandler("Ring");
  EXPECT_TRUE(WasLogged("Invalid Event Key!!"));

  executer.Play("Pop", false);
  EXPECT_TRUE(chip->IsActive());
  RunFor(1s);
  EXPECT_EQ(heard, std::vector<std::string>{"first Hit"});
  EXPECT_TRUE(chip->IsActive()) << "it was not asked to hide";
  executer.Play("Pop", true);
  RunFor(1s);
  EXPECT_FALSE(chip->IsActive());
  EXPECT_EQ(heard.size(), 2u);

  executer.Play("Pop", true);
  executer.Dispose();
  RunFor(1s);
  EXPECT_TRUE(chip->IsActive());
  EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace quellin
