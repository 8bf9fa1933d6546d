#pragma once

#include "engine/base/not_yet.h"
#include "engine/scene/component.h"

namespace quellin {

// Fills a scene's tables and machines with the people who play at them.
class RoomCharacterHandler : public Component {
 public:
  void Init() { NotYet("RoomCharacterHandler::Init"); }
};

}  // namespace quellin
