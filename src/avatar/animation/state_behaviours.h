#pragma once

#include "engine/animation/animator.h"

namespace quellin {

class CharacterNav;

// Describes its state, and tells when that is entered and left.
class AnimationStateMachineBehaviour final : public StateBehaviour {
 public:
  void Describe(Fields& fields) override;
  void OnStateEnter(Animator&) override { OnStateFunc(MyCondition, true); }
  void OnStateExit(Animator&) override { OnStateFunc(MyCondition, false); }

  std::string MyCondition;
  std::vector<std::string> StateName;
  int NameHash = 0;
  float Length = 0;
  bool ReversePlay = false;
  std::vector<Vec2> BlendPos;
  Callback<void(const std::string&, bool)> OnStateFunc;
};

// On the resting state of a walking avatar, which steers only while that plays.
class ActionDefault final : public StateBehaviour {
 public:
  void OnStateEnter(Animator& animator) override;
  void OnStateUpdate(Animator& animator) override;

 private:
  Ref<CharacterNav> _characterNav;
};

}  // namespace quellin
