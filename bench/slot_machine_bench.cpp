#include "bench/figures.h"
#include "data/all_tables.h"
#include "engine/assets/scene_loader.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "tests/support/journey.h"

namespace quellin {
namespace {

size_t ObjectsBelow(const SceneObject& object) {
  size_t count = 1;
  for (const auto& child : object.OwnedChildren()) count += ObjectsBelow(*child);
  return count;
}

// The first machine spinning on its own rules, on auto spin, at 1920 by 1080.
class SlotMachineBench : public Journey {};

TEST_F(SlotMachineBench, SpinningMachineFrame) {
  StopReadingTexts();
  SetScreenSize({1920, 1080});
  Await(LoadAllTables());
  const Ref<Scene> scene = LoadSceneNow("slots/machines/aps1/Caverns-1.scene");
  Ref<SlotMain> main;
  ASSERT_TRUE(RunUntil([&] {
    main = Scenes::FindComponent<SlotMain>();
    return main && main->IsConnect() && main->curMachine && main->curMachine->GetCurrState() == eState::Idle;
  }));
  main->curMachine->IsAutoSpin = true;
  main->OnClickSpinButton();
  RunFor(600s);  // the pools have reached what the machine ever shows at once

  const size_t before = ObjectsBelow(*scene->Holder());
  RunFor(60s);
  ReportAtMost("scene objects made by a minute of steady spins",
               static_cast<double>(ObjectsBelow(*scene->Holder()) - before), 0, "objects");

  Screen::EnsureContext();
  RenderTexture target(Screen::Size());
  const RenderTexture::Scope scope(target);
  const auto frame = [] {
    Engine::Get().Step(Time::kFrame);
    DrawFrame();
  };
  frame();
  frame();
  ReportAtMost("a spinning machine's draw calls", gpu::Stats().drawCalls, 40, "draw calls");
  ReportAtMost("a spinning machine's frame before drawing, 99th percentile",
               Percentile99(600, [] { Engine::Get().Step(Time::kFrame); }), 2, "ms");
}

}  // namespace
}  // namespace quellin
