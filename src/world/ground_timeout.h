#pragma once

#include <array>

#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace quellin {

class PopupMsgBase;

// Warns a player who does nothing in a walkable scene for five minutes, and takes them off the channel after ten.
class GroundTimeout final : public Component {
 public:
  static constexpr int MOVE_TIME_OUT_WARNNING = 300;
  static constexpr int MOVE_TIME_OUT = 600;
  NAMED_ENUM(State, Normal, Warning, Out);

  void CheckStart();
  void CheckStop();
  State GetState() const { return state; }
  // A move of the avatar counts, though it leaves the time as it is.
  void UpdateState() { state = State::Normal; }
  // The seconds that the warning shows.
  static int RemainingSeconds(double moveTime, double now);

 private:
  void OnCreate() override;
  void UserMoveCheck(Vec2);
  Routine Check();
  void SetTimeoutText();
  void OnWarningClosed();
  void OnTimeoutClosed();

  State state = State::Normal;
  double moveTime = 0;
  Routine m_check;
  Ref<PopupMsgBase> m_timeoutPopup;
  std::array<InputAction, 5> m_actions{InputAction{InputSource::Press}, InputAction{InputSource::SecondPress},
                                       InputAction{InputSource::Wheel}, InputAction{InputSource::Move},
                                       InputAction{InputSource::AnyKey}};
};

}  // namespace quellin
