#pragma once

#include <map>

#include "core/singleton.h"
#include "data/csv/avatar_scripts.h"
#include "engine/base/asset.h"

namespace quellin {

class AnimationClip;
class AnimatorController;

// The first riding controller that was built for each sort of mount and gender.
class MountAnimationManager final : public Singleton<MountAnimationManager> {
 public:
  using Sort = MountItemScriptData::Sort;

  // False when there is one already.
  bool AddAnimatorCon(Sort mountSortID, Gender gender, AssetRef<AnimatorController> controller) {
    return riddingAnimatorConList.try_emplace({mountSortID, gender}, std::move(controller)).second;
  }
  // Null when there is none.
  AssetRef<AnimatorController> GetAnimatorCon(Sort mountSortID, Gender gender) const;
  void riddingAnimationClear() { riddingAnimatorConList.clear(); }

 private:
  std::map<std::pair<Sort, Gender>, AssetRef<AnimatorController>> riddingAnimatorConList;
};

// The four clips of a character that a mount replaces.
struct MovableAnimationCharacter {
  NAMED_ENUM(Kind, Idle, Move, Set, Out);

  AssetRef<AnimationClip> _characterIdle, _characterMove, _characterMountSet, _characterMountOut;

  void Describe(Fields& fields);
  // Null, and nothing, for a missing clip or an unknown kind.
  AssetRef<AnimationClip> GetClipWhatKind(Kind kind) const;
  std::optional<std::string> GetClipNameWhatKind(Kind kind) const;
};

}  // namespace quellin
