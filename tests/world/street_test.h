#pragma once

#include "app/game_master.h"
#include "tests/avatar/avatar_test.h"
#include "world/background.h"

namespace quellin {

// A street with the player's own avatar in it.
class StreetTest : public AvatarTest {
 protected:
  StreetTest() {
    m_master->background = SceneObject::Create("Background")->AddComponent<Background>();
    m_master->background->gameType = Background::GameType::Street;
  }

  void MakeOwnAvatar() { m_master->playerParts = Assemble("{}"); }

  Ref<GameMaster> m_master = GameMaster::FindOrCreate();
};

}  // namespace quellin
