#include "instant/common/held_game.h"

#include "app/game_master.h"

namespace quellin {

std::optional<CancelToken> BeyondTheScene(const CrashServerManagerBase& manager) {
  if (manager.serverType() != eServerType::Server || !GameMaster::IsCreateInstance()) return std::nullopt;
  return GameMaster::Instance()->DestroyToken();
}

}  // namespace quellin
