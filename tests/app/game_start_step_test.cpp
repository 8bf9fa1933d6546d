#include "app/game_start_step.h"

#include "engine/scene/scene.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

using GameStartStepTest = UiTest;

// A sign-out before the title's start was over loads the title again, which starts its steps from the first.
TEST_F(GameStartStepTest, ATitleLoadedAgainCountsItsStepsAnew) {
  GameStartStep::Instance()->UpdateStep(7);
  GameStartStep::Instance()->UpdateStep(21);
  Scenes::Activate(Scenes::Create("Intro"), LoadMode::Single);
  Step();
  GameStartStep::Instance()->UpdateStep(7);
}

}  // namespace
}  // namespace quellin
