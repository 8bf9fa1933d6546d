/*
 * Lets requests outlast a scene for as long as the game master lives, but only with the real
 * server.
 */
#include "instant/common/held_game.h"

#include "app/game_master.h"

namespace quellin {

std::optional<CancelToken> BeyondTheScene(const CrashServerManagerBase& manager) {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (manager.serverType() != eServerType::Server || !master) return std::nullopt;
  return master->DestroyToken();
}

}  // namespace quellin
