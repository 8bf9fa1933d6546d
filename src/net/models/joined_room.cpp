#include "net/models/joined_room.h"

#include "engine/scene/engine.h"

namespace quellin {

JoinedRoom& JoinedRoom::Get() {
  static JoinedRoom unconnected;  // rules use chips without an engine
  return Engine::Exists() ? Service<JoinedRoom>() : unconnected;
}

}  // namespace quellin
