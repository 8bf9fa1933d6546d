#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "scenes/scene_manager.h"
#include "tests/support/client_journey.h"
#include "world/character_ground.h"
#include "world/meta_executer.h"

namespace quellin {
namespace {

class WorldWalk : public ClientJourney {
 protected:
  void GoToFloor() {
    Click("RightTop/Play");
    RunFor(1s);
    Screenshot("home");
    Click("GoIndoor");
    WaitForScene(SceneType::Indoor_KX_1F);
    WaitUntil("the floor's channel", [] { return Master()->metaExecuter->IsConnect(); });
  }
};

TEST_F(WorldWalk, world_walk) {
  ArriveHome();
  GoToFloor();
  RunFor(3s);
  Screenshot("arrived");
}

}  // namespace
}  // namespace quellin
