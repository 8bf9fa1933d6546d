/*
 * Stores riding controllers, picks a character's clips by kind and ties the animator's mounting
 * states to the avatar. On entry a state raises CHECK_MOUNT and calls SetNavStop; on exit it
 * lowers the flag and calls the finishing method given as its template argument.
 */
#include "avatar/mounts/mount_animation.h"

#include "avatar/character_parts.h"
#include "engine/animation/animator.h"

namespace quellin {

// Null when no controller is stored for this pair of sort and gender.
AssetRef<AnimatorController> MountAnimationManager::GetAnimatorCon(Sort mountSortID, Gender gender) const {
  const auto found = riddingAnimatorConList.find({mountSortID, gender});
  return found == riddingAnimatorConList.end() ? nullptr : found->second;
}

void MovableAnimationCharacter::Describe(Fields& fields) {
  OPTIONAL_FIELDS(_characterIdle, _characterMove, _characterMountSet, _characterMountOut);
}

AssetRef<AnimationClip> MovableAnimationCharacter::GetClipWhatKind(Kind kind) const {
  // The kind serves as the index, so this order must match the values of Kind.
  const std::array clips{_characterIdle, _characterMove, _characterMountSet, _characterMountOut};
  return IsDefined(kind) ? clips[static_cast<size_t>(kind)] : nullptr;
}

std::optional<std::string> MovableAnimationCharacter::GetClipNameWhatKind(Kind kind) const {
  const AssetRef<AnimationClip> clip = GetClipWhatKind(kind);
  return clip ? std::optional(clip->name) : std::nullopt;
}

// Tells the avatar when its state for getting on or off starts and ends.
template <void (CharacterParts::*Finish)()>
class MountingState final : public StateBehaviour {
  void OnStateEnter(Animator& animator) override {
    animator.SetBool(CharacterParts::CHECK_MOUNT, true);
    if (const auto avatar = animator.GetComponent<CharacterParts>()) avatar->SetNavStop(animator.Object());
  }

  void OnStateExit(Animator& animator) override {
    // Lowered before Finish, which for getting off replaces the controller and rebinds the
    // animator.
    animator.SetBool(CharacterParts::CHECK_MOUNT, false);
    if (const auto avatar = animator.GetComponent<CharacterParts>()) ((*avatar).*Finish)();
  }
};

using ActionEnterMount = MountingState<&CharacterParts::ExitMountEnterAnimation>;
using ActionExitMount = MountingState<&CharacterParts::ExitMountAnimation>;

// The two states differ only in the method called on exit.
REGISTER_CLASS(StateBehaviour, ActionEnterMount);
REGISTER_CLASS(StateBehaviour, ActionExitMount);

}  // namespace quellin
