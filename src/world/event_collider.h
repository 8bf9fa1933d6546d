#pragma once

#include "engine/scene/component.h"
#include "world/event_type.h"

namespace quellin {

// A zone of the world that leads somewhere.
class EventCollider final : public Component {
 public:
  EVENT_TYPE eventType = EVENT_TYPE::None;
};

}  // namespace quellin
