#pragma once

#include <memory>
#include <optional>

#include "avatar/animation/character_animation_base.h"

namespace quellin {

class CharacterParts;
class EmotionController;

// Animates a player's avatar, seated or walking; and the chair and chips that move with it.
class CharacterAction : public CharacterAnimationBase {
 public:
  NAMED_ENUM(CharacterType, None, Player, Player_Man, World_Player);
  using EmotionController = quellin::EmotionController;

  CharacterAction();
  ~CharacterAction() override;
  void Describe(Fields& fields) override;

  AnimationStateMachineType StateMachineType() const override;
  float GetAnimationSpeed() const override;

  using CharacterAnimationBase::StartAction;
  // Gives the condition that it started, from the seated actions or else the walking ones.
  std::string StartAction(GamePlayerAnimType type, int index);
  // A seated action, with its props. Gives its length; 0, and counts as finished, when it may not follow
  // `lastAnimType`.
  float PlayerStartAction(GamePlayerAnimType type, GamePlayerAnimType lastAnimType, int index, bool withSound);

  // An emote in the world, which walking ends.
  void DoEmotion(std::string_view animName);
  void StopEmotionInWorldScene();

  void AnimationCompletehandler(std::string event_parameter) override;

  EmotionController& emotionController();
  // Empty on a prop.
  Ref<CharacterParts> MyCharacterParts() const;

  CharacterType MyCharacterType = CharacterType::None;
  int PosIndex = -1;
  bool SameBet = false;  // repeats the last blackjack bet, faster
  std::optional<float> CustomAnimationSpeed;
  bool isSound = true;

 private:
  bool _isDoEmotion = false;
  mutable Ref<CharacterParts> m_mycharacterParts;
  std::unique_ptr<EmotionController> m_emotionController;
};

// A figure that is placed in a scene. It has no markers; its states are watched instead.
class CharacterActionByEvent final : public CharacterAction {
 public:
  enum class PlayState { None, Play, End };

  void Describe(Fields& fields) override;

  void SetLastPlayAnim(std::string name);
  // Nothing until the state has been seen. An empty name stands for the one that was set.
  std::optional<bool> IsAnimatorPlaying(std::string_view name);

  bool IsMyPlayer = true;

 private:
  void InitCharacterAnimationEventHandler() override {}

  PlayState m_currentPlayState = PlayState::None;
  std::string m_lastplayingAnim;
};

}  // namespace quellin
