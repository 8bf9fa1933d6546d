#pragma once

#include "engine/scene/component.h"

namespace quellin {

// Asks once for the consent to tracking, where the system wants that.
class TrackingPermissionHandler final : public Component {
 public:
  // Ends when the player has answered; at once where there is nothing to ask.
  Task<> Request();

 private:
  void OnUpdate() override;
};

}  // namespace quellin
