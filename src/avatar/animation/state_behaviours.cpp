/*
 * Registers two behaviours for animator states and keeps the avatar's `CharacterNav` told while
 * its resting state plays.
 */
#include "avatar/animation/state_behaviours.h"

#include "world/character_nav.h"

namespace quellin {

REGISTER_CLASS(StateBehaviour, AnimationStateMachineBehaviour);
REGISTER_CLASS(StateBehaviour, ActionDefault);

void AnimationStateMachineBehaviour::Describe(Fields& fields) {
  OPTIONAL_FIELDS(MyCondition, StateName, NameHash, Length, ReversePlay, BlendPos);
}

void ActionDefault::OnStateEnter(Animator& animator) {
  if (!_characterNav) _characterNav = animator.GetComponent<CharacterNav>();
}

void ActionDefault::OnStateUpdate(Animator& animator) {
  // Frames of a transition are skipped, since the resting state does not play alone during one.
  if (_characterNav && !animator.IsInTransition()) _characterNav->OnActionDefault();
}

}  // namespace quellin
