#pragma once

#include "engine/scene/component.h"

namespace quellin {

// Scales its object evenly about its pivot so that its rectangle, which keeps its own size, fills as much of its
// parent's as it can without leaving it: what is laid out inside grows or shrinks with the room and keeps its shape.
class ScaleFitter final : public Component {
 private:
  void OnEnable() override { OnUpdate(); }
  void OnUpdate() override;
};

}  // namespace quellin
