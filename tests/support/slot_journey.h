#pragma once

#include <string>

#include "slots/engine/root/slot_main.h"
#include "tests/support/journey.h"

namespace quellin {

// A machine played on its own, in test mode, with its result source at hand for the replies a test forces.
class SlotJourney : public Journey {
 protected:
  void OpenMachine(std::string scene);
  // Back in the base window with every reel at rest and no win popup up.
  void WaitForIdle(Seconds limit = 60s);

  Ref<SlotMain> m_main;
  Ref<VirtualServer> m_server;
};

}  // namespace quellin
