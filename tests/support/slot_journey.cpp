/*
 * Opens a slot scene and waits on its machine by polling conditions, first for readiness and then
 * for the end of each spin.
 */
#include "tests/support/slot_journey.h"

#include "data/all_tables.h"
#include "engine/assets/scene_loader.h"
#include "engine/scene/scene.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/popups/win_popup_manager.h"
#include "tests/support/slot_at_rest.h"

namespace quellin {

void SlotJourney::OpenMachine(std::string scene) {
  Await(LoadAllTables());
  LoadSceneNow(scene);
  WaitUntil("the machine is ready", [&] {
    // Searched for again at each poll, as it may not be there yet; null counts as not ready. A
    // machine without a win popup manager needs only to be at rest.
    m_main = Scenes::FindComponent<SlotMain>();
    return IsStartedAndAtRest(m_main) && (!m_main->WinPopup() || m_main->WinPopup()->IsReady());
  });
  m_server = m_main->virtualServer();
}

void SlotJourney::WaitForIdle(Seconds limit) {
  WaitUntil(
      "the spin has ended",
      [&] {
        return m_main->curMachine->sid == 0 && m_main->curMachine->GetCurrState() == eState::Idle &&
               !m_main->curMachine->IsPlayToMachine() && !(m_main->WinPopup() && m_main->WinPopup()->IsOpenPopup);
      },
      limit);
}

}  // namespace quellin
