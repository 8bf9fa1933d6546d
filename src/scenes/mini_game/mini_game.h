#pragma once

#include "engine/base/enum.h"
#include "engine/scene/component.h"

namespace quellin {

// The names are also those of animation triggers and of objects.
NAMED_ENUM(MiniGameMode, none = -1, Easy, Nomal, Hard, max);

// A game against the clock, behind `UI_MiniGame`.
class MiniGame : public Component {
 public:
  // `gameEnd` is told whether the player won. A restart skips the opening animation.
  virtual void GameStart(MiniGameMode mode, Callback<> timerStart, Callback<void(bool)> gameEnd, bool isRestart) = 0;
  virtual void Restart(bool IsGameScene) = 0;
  virtual void ResetGame() = 0;
  // The player is ready.
  virtual void OnClickGameStart() = 0;
  virtual void OnClose() = 0;
};

// Turns the events "EnterState" and "ExitState" of its object's clips into callbacks.
class MiniGameAnimationFunc final : public Component {
 public:
  void Describe(Fields& fields) override;

  void SetAnimtionAction(Callback<> enter, Callback<> exit);
  void EnterState() { enterAction(); }
  void ExitState() { exitAction(); }
  void SetTrigger(std::string_view trigger);
  // A disabled animator leaves its objects as they are, for code to move.
  void SetAnimatorEnabled(bool enabled);

 private:
  Callback<> enterAction, exitAction;
};

}  // namespace quellin
