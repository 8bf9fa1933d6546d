#pragma once

#include <memory>

#include "scenes/prepare_scene_load.h"

namespace quellin {

// What is loaded behind the loading screen, so that a scene of that kind does not stall in play.
std::unique_ptr<InGamePrepareSceneLoad> MakeScenePreparation(PrepareKind kind);

}  // namespace quellin
