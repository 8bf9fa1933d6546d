#pragma once

#include <map>
#include <memory>
#include <vector>

#include "avatar/animation/animation_base.h"
#include "data/assets/asset_kinds.h"
#include "data/json/animation_kinds.h"
#include "fx/sound_player.h"

namespace quellin {

class AnimatorController;
struct AnimatorState;

// A figure that speaks, and whose actions can be waited for:
//   figure->StartAction(GamePlayerAnimType::M_Drop, 0);
//   co_await Until([&] { return figure->IsFinishedLastAnimation(0); });
// An action's markers count from 0 in playing order; -1 is its end.
class CharacterAnimationBase : public AnimationBase {
 public:
  static constexpr int kEnd = -1;

  void Describe(Fields& fields) override;
  virtual AnimationStateMachineType StateMachineType() const = 0;
  virtual void SetPosition(Vec3 position, float rotation);

  // A `Line` is a `VoicPlayerType` or a `VoiceDealerType`.
  using AnimationBase::StartAction;
  template <Enum Line>
  void StartAction(std::string_view name, Line type, Seconds audioDelaySec = 0s) {
    StartAction(name);
    PlaySound(type, audioDelaySec);
  }
  template <Enum Line>
  void PlaySound(Line type, Seconds audioDelaySec = 0s) {
    if (_soundPlayer) Start(_soundPlayer->PlayAsync(type, audioDelaySec));
  }
  bool HasSound(VoicPlayerType type) const { return _soundPlayer && _soundPlayer->HasSound(type); }
  void SetSoundPack(VOICE_TYPE type, int voicepackID);
  void ClearSoundPack();

  // True once that marker, or the end, has been reached.
  bool IsFinishedLastAnimation(int index) const;
  // Ends every wait for an action that has that many markers.
  void SetCompletedAnimation(int framecount);
  const std::vector<int>& CompletedFrames() const { return m_completedFrameList; }

  // The first two are false in the resting state.
  using AnimationBase::IsAnimatorPlaying;
  bool IsAnimatorPlaying() const;
  bool IsAnimatorPlayRatio(float ratio) const;
  bool IsAnimatorEnd() const;
  AnimatorState CurrentAnimatorInfo() const;

  // Called by clips. The first gets "CONDITION:MARKER"; the second spawns the prop that the event table has for `name`.
  virtual void AnimationCompletehandler(std::string event_parameter);
  void AnimEventActionChips(std::string name);
  Ref<SceneObject> currentEventObject() const { return m_currentEventObject; }

 protected:
  void OnCreate() override;
  void OnStart() override { InitCharacterAnimationEventHandler(); }
  void OnDestroy() override;
  void InitStartAction(std::string_view name) override;

  // Also runs before each action, as the controller may have changed.
  virtual void InitCharacterAnimationEventHandler() { InitCharacterAnimationEventHandler(StateMachineType()); }
  void InitCharacterAnimationEventHandler(AnimationStateMachineType type);

 private:
  std::vector<int> m_completedFrameList;
  std::map<ResourceType, Ref<SceneObject>> m_eventObject;
  Ref<SceneObject> m_currentEventObject;
  Ref<SoundPlayer> _soundPlayer;
};

// Puts the markers of the animation tables on the clips of the animator beside it. Clips are shared, so each gets them
// once.
class CharacterAnmationEventHandler final : public CacheObject {
 public:
  static constexpr std::string_view DIVIDE_FRAME = ":", HANDLER_NAME = "AnimationCompletehandler";

  // Appends the marker in `param` to the list if it is one of `condition`.
  static void ResultAnimationCompletehandler(std::string_view condition, std::string_view param,
                                             std::vector<int>& framelist);

  // Costs nothing while the controller stays the same.
  void AttachEvents();

  AnimationStateMachineType StateMachineType = AnimationStateMachineType::None;

 private:
  std::weak_ptr<AnimatorController> m_attachedTo;
};

}  // namespace quellin
