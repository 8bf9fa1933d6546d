#pragma once

#include <string>

#include "data/all_tables.h"
#include "engine/assets/scene_loader.h"
#include "engine/scene/scene.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "tests/support/engine_test.h"
#include "tests/support/slot_at_rest.h"

namespace quellin {

// A slot scene played on its own, from the moment its base window rests.
class SlotSceneTest : public EngineTest {
 protected:
  void Open(std::string scene) {
    // The HUD's texts are in the tables.
    Await(LoadAllTables());
    LoadSceneNow(scene);
    EXPECT_TRUE(RunUntil([&] {
      main = Scenes::FindComponent<SlotMain>();
      return IsStartedAndAtRest(main);
    }));
    window = main->curMachine;
  }

  Ref<SlotMain> main;
  Ref<SlotMachine> window;
};

}  // namespace quellin
