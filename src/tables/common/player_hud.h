#pragma once

#include "engine/scene/component.h"

namespace quellin {

// The name box of a seat at a card table.
class PlayerHUD : public Component {
 public:
  // The seat's avatar has been pressed, and released.
  virtual void OnNameboxAreaPointerDown() = 0;
  virtual void OnNameboxAreaPointerUp() = 0;
};

}  // namespace quellin
