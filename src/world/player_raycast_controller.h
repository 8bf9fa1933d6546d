#pragma once

#include "engine/base/not_yet.h"
#include "engine/scene/component.h"

namespace quellin {

class Camera;

// Finds the character that the player clicks on.
class PlayerRaycastController final : public Component {
 public:
  void Enable(Ref<Camera>) { NotYet("PlayerRaycastController::Enable"); }
};

}  // namespace quellin
