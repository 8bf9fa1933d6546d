/*
 * Watches for idle players with a routine that wakes once a second and compares the clock with
 * moveTime, the last counted input. While the state is Normal, input renews moveTime; once it is
 * Warning, input no longer does, and the warning has to be closed. CheckStart and CheckStop switch
 * the routine and the input actions together.
 */
#include "world/ground_timeout.h"

#include <algorithm>
#include <utility>

#include "app/game_master.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "ui/popups/popup_manager.h"
#include "ui/popups/popup_msg.h"
#include "world/meta_executer.h"

namespace quellin {

REGISTER_COMPONENT(GroundTimeout);

void GroundTimeout::OnCreate() {
  for (InputAction& action : m_actions) action.Performed.Add(this, &GroundTimeout::UserMoveCheck);
}

int GroundTimeout::RemainingSeconds(double moveTime, double now) {
  // The added second keeps the truncated count from running early. With moveTime 100 and now 400.5
  // the sum is 300.5, shown as 300; after exactly 600 idle seconds it still shows 1. The clamp
  // holds a fresh start, which would give 601, at 600.
  return static_cast<int>(std::clamp(moveTime + MOVE_TIME_OUT + 1 - now, 0.0, double{MOVE_TIME_OUT}));
}

void GroundTimeout::CheckStart() {
  m_check.Stop();
  moveTime = Time::RealNow();
  Restart(m_check, Check());
  for (InputAction& action : m_actions) action.SetEnabled(true);
}

void GroundTimeout::CheckStop() {
  m_check.Stop();
  state = State::Normal;
  for (InputAction& action : m_actions) action.SetEnabled(false);
}

void GroundTimeout::UserMoveCheck(Vec2) {
  if (state != State::Normal) return;
  moveTime = Time::RealNow();
  // A walk under the warning set the check back without answering it: the time now starts anew, and a warning left up
  // would stand with its count stopped until the next one took its place.
  if (m_timeoutPopup) PopupManager::Instance()->WithdrawPopup(std::exchange(m_timeoutPopup, nullptr));
}

Routine GroundTimeout::Check() {
  while (true) {
    co_await RealDelay(1s);
    // Only the check pauses outside walkable scenes; moveTime stands, so that time counts as idle
    // unless input renews it.
    if (!MetaExecuter::InWalkableScene()) continue;
    const double idle = Time::RealNow() - moveTime;
    if (state == State::Normal && idle > MOVE_TIME_OUT_WARNNING) {
      // Only its own warning: another popup on top is none of its business.
      if (m_timeoutPopup) PopupManager::Instance()->WithdrawPopup(m_timeoutPopup);
      m_timeoutPopup = PopupManager::Instance()->ShowPopup<PopupMsgBase>(POPUP_TYPE::MoveTimeoutWarning, {}, {},
                                                                         {this, &GroundTimeout::OnWarningClosed});
      // Waits until the popup is on screen, or gone, before its text is set.
      co_await Until([this] { return !m_timeoutPopup || m_timeoutPopup->IsActiveInHierarchy(); });
      SetTimeoutText();
      state = State::Warning;
    } else if (state == State::Warning) {
      SetTimeoutText();
      if (idle <= MOVE_TIME_OUT) continue;
      // Emptied first, so the member is free for the timeout popup that follows.
      const Ref<PopupMsgBase> warning = std::exchange(m_timeoutPopup, nullptr);
      GameMaster::Instance()->metaExecuter->Disconnect(false);
      if (warning) PopupManager::Instance()->WithdrawPopup(warning);
      m_timeoutPopup = PopupManager::Instance()->ShowPopup<PopupMsgBase>(POPUP_TYPE::MoveTimeout, {}, {},
                                                                         {this, &GroundTimeout::OnTimeoutClosed});
      // The routine ends here, and only CheckStart begins a new one.
      co_return;
    }
  }
}

void GroundTimeout::SetTimeoutText() {
  if (!m_timeoutPopup) return;
  const int remaining = RemainingSeconds(moveTime, Time::RealNow());
  m_timeoutPopup->SetMsgText(
      FormatText(Lang::GET_UI(Lang::AgreeKey("POPUP_MOVE_TIMEOUT_WARNING", remaining)), remaining));
}

// Closing the warning counts as activity: the idle time starts again from zero while Check runs
// on.
void GroundTimeout::OnWarningClosed() {
  m_timeoutPopup = nullptr;
  state = State::Normal;
  moveTime = Time::RealNow();
}

void GroundTimeout::OnTimeoutClosed() {
  state = State::Normal;
  GameMaster::Instance()->SceneToHome(false);
  m_timeoutPopup = nullptr;
}

}  // namespace quellin
