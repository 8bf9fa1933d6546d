#pragma once

#include "engine/scene/component.h"

namespace quellin {

// Answers what the layers below ask of the interface: error popups, the wait overlay, red dots from the message bus,
// the coming-soon popup and the sound of a click. It sits on the popup manager, and lasts as long.
class UiConnections final : public Component {
 private:
  void OnCreate() override;
  void ConnectWeb();
  void ConnectBus();
};

}  // namespace quellin
