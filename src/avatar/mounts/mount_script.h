#pragma once

#include <vector>

#include "core/cache_object.h"
#include "data/csv/avatar_scripts.h"
#include "engine/base/asset.h"

namespace quellin {

class AnimationClip;
class CharacterParts;
class NavAgent;

// An avatar's mount: shows and animates a board, speeds the avatar up, and makes the effect of getting on and off.
// Skates have no model here, as they are worn in place of the shoes.
class MountScript final : public CacheObject {
 public:
  using Sort = MountItemScriptData::Sort;

  static bool IsPartsMount(Sort mountkind) { return mountkind == Sort::Skate; }
  // The kind of part that the mount replaces; `Count` for none.
  static AvatarItemScriptData::Kind GetPartsMount(Sort mountkind);

  void MountSet(Ref<NavAgent> nav, int mountid, float baseSpeed, Ref<CharacterParts> owner);
  void SetMountInfo(int mountid);
  // Readies the models of that mount's sort.
  void EquimentMountItemSet(int newid);
  // Null before the first mount.
  const MountItemScriptData* Row() const { return mountItemScriptData; }
  bool MyPartsMount() const { return Row() && IsPartsMount(Row()->sort); }

  // The starts and ends of getting on and off.
  void EnterMount(int mountid);
  void ExitMountEnterAnimation() { mountExitAnimRun = false; }
  void ExitState(bool effectOn);
  void ExitMountAction();
  // Outside the world scenes, wakes the mount's animator again.
  void ExitStreetScene();
  // On or off at once.
  void MountAnimationPlay(bool isMount);
  void RiddingAnimationRun(float stateValue);

  // A clip for the rider, or null. The mount's controller carries them.
  AssetRef<AnimationClip> GetAnimationClip(Gender gender, MountEmotionScriptData::Kind kind) const;
  // Works out the four values below, once for each mount.
  void SetMountEffectPos();

  // Where in the avatar's space the effect shows, and how far into getting on and off.
  Vec3 enterPos{0}, exitPos{0};
  float enterTime = 0, exitTime = 0;

 private:
  void ShowBoard();
  Vec3 BoardPositionAt(const AssetRef<AnimationClip>& clip, float time) const;
  void SetRiding(bool isMount);
  void AddMountApperenceEffect(bool mount);

  Ref<CharacterParts> m_own;
  Ref<NavAgent> m_playerNav;
  float m_playerBaseSpeed = 0;
  const MountItemScriptData* mountItemScriptData = nullptr;
  std::vector<const MountEmotionScriptData*> m_animationClipList;
  Ref<Animator> m_animator;
  Ref<SceneObject> m_myMount;                  // the boards' object, with the animator
  std::vector<Ref<SceneObject>> m_myChildren;  // one model for each mount of the sort
  int m_effectPosID = 0;
  bool m_isMount = false, mountExitAnimRun = false;
};

}  // namespace quellin
