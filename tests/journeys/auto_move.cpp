#include "app/game_master.h"
#include "tests/support/client_journey.h"
#include "world/meta_executer.h"
#include "world/panels/auto_move_panel.h"

namespace quellin {
namespace {

using AutoMove = ClientJourney;

// On a walkable floor the minimap's walk button opens the panel of places to walk to, and a second press closes it.
TEST_F(AutoMove, the_minimap_opens_the_places_to_walk_to) {
  ArriveHome();
  WaitFor("RightTop/Play");
  if (IsShown("support_game_panel")) Click("RightTop/Play");
  RunFor(1s);
  Click("RightBottom/GoIndoor");
  WaitForScene(SceneType::Indoor_KX_1F);
  WaitUntil("the floor's channel", [] { return Master()->metaExecuter->IsConnect(); });
  RunFor(1s);

  Click("AutoMove");
  WaitFor("auto_move_panel(Clone)/Card");
  RunFor(1s);
  Screenshot("places");
  // The casino's floors have none of the street's places.
  EXPECT_TRUE(IsShown("auto_move_panel(Clone)/Card/Empty"));
  Click("auto_move_panel(Clone)/Card/Close");
  WaitForGone("auto_move_panel(Clone)/Card");
}

}  // namespace
}  // namespace quellin
