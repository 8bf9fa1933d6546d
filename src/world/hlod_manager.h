#pragma once

#include "engine/base/not_yet.h"
#include "engine/scene/component.h"

namespace quellin {

// Swaps the street's distant buildings for simpler ones.
class HLODManager final : public Component {
 public:
  void Init() { NotYet("HLODManager::Init"); }
  void HLODStart(Ref<SceneObject>) { NotYet("HLODManager::HLODStart"); }
};

}  // namespace quellin
