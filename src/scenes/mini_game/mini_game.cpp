/*
 * Hands the events of an object's animation clips to two replaceable callbacks, and passes
 * triggers and on/off switching to the animator beside it.
 */
#include "scenes/mini_game/mini_game.h"

#include "engine/animation/animator.h"

namespace quellin {

REGISTER_COMPONENT(MiniGameAnimationFunc);

void MiniGameAnimationFunc::Describe(Fields& fields) {
  fields.Action("EnterState", &MiniGameAnimationFunc::EnterState);
  fields.Action("ExitState", &MiniGameAnimationFunc::ExitState);
}

// Replaces both, so `{}` for one drops its earlier callback.
void MiniGameAnimationFunc::SetAnimtionAction(Callback<> enter, Callback<> exit) {
  enterAction = std::move(enter);
  exitAction = std::move(exit);
}

void MiniGameAnimationFunc::SetTrigger(std::string_view trigger) { GetComponent<Animator>()->SetTrigger(trigger); }

void MiniGameAnimationFunc::SetAnimatorEnabled(bool enabled) { GetComponent<Animator>()->SetEnabled(enabled); }

}  // namespace quellin
