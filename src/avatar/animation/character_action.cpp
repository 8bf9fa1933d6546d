/*
 * Plays the actions of a player's avatar, and decides whether the figure moves alone or with its
 * chair and chips. PlayerStartAction asks the seated table whether an action may follow the last
 * one, offers it to the EmotionController, and starts it on this figure when that declines. When
 * the end marker arrives, AnimationCompletehandler sends figure and props back to the last idle.
 * CharacterActionByEvent instead infers progress by polling the animator's state.
 */
#include "avatar/animation/character_action.h"

#include "app/game_master.h"
#include "avatar/animation/emotion_controller.h"
#include "avatar/character_parts.h"
#include "data/json/animation_tables.h"
#include "engine/animation/animator.h"

namespace quellin {
namespace {

bool IsInWorld() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  return master && master->isWorldScene();
}

}  // namespace

REGISTER_COMPONENT(CharacterAction);
REGISTER_COMPONENT(CharacterActionByEvent);

// Defined here, where EmotionController is a complete type, as the unique_ptr needs that to delete
// it.
CharacterAction::CharacterAction() = default;
CharacterAction::~CharacterAction() = default;

void CharacterAction::Describe(Fields& fields) {
  CharacterAnimationBase::Describe(fields);
  OPTIONAL_FIELDS(MyCharacterType);
}

AnimationStateMachineType CharacterAction::StateMachineType() const {
  switch (MyCharacterType) {
    case CharacterType::Player:
      return AnimationStateMachineType::Player;
    case CharacterType::World_Player:
      return AnimationStateMachineType::Player_World;
    // Player_Man ends up here too, so no markers are attached or recorded for it.
    default:
      return AnimationStateMachineType::None;
  }
}

float CharacterAction::GetAnimationSpeed() const {
  if (MyCharacterType != CharacterType::Player) return DEFAULT_ANIMATION_SPEED;
  // A custom speed wins over SameBet: with 1.2 set and SameBet true, the result is 1.2 and not
  // 1.5.
  return CustomAnimationSpeed.value_or(SameBet ? SAME_BET_SPEED : DEFAULT_ANIMATION_SPEED);
}

EmotionController& CharacterAction::emotionController() {
  if (!m_emotionController) m_emotionController = std::make_unique<EmotionController>(*this);
  return *m_emotionController;
}

Ref<CharacterParts> CharacterAction::MyCharacterParts() const {
  if (!m_mycharacterParts) m_mycharacterParts = GetComponent<CharacterParts>();
  return m_mycharacterParts;
}

std::string CharacterAction::StartAction(GamePlayerAnimType type, int index) {
  std::string condition = GamePlayerAnim_Table::Instance()->GetAnimName(type, index);
  if (condition.empty()) condition = WorldPlayerAnim_Table::Instance()->GetAnimName(type, index);
  StartAction(condition);
  return condition;
}

float CharacterAction::PlayerStartAction(GamePlayerAnimType type, GamePlayerAnimType lastAnimType, int index,
                                         bool withSound) {
  const GamePlayerAnim_Property* row = nullptr;
  const bool isAllowed = GamePlayerAnim_Table::Instance()->GetAnimProperty(type, lastAnimType, row);
  if (!isAllowed || !row || !(*row)[index]) {
    // Waits for a refused action must still end, so its markers are listed as reached: two markers
    // give -1, 0 and 1, and a missing row gives just -1.
    SetCompletedAnimation(row ? static_cast<int>(row->GetEventsFrame(index).size()) : 0);
    return 0;
  }
  isSound = withSound;
  if (!emotionController().PlayerEmotionAction(*row, std::max(index, 0), type == GamePlayerAnimType::Idle, false))
    StartAction(row->GetAnimName(index));
  return row->GetAnimLength(index);
}

void CharacterAction::DoEmotion(std::string_view animName) {
  StartAction(animName);
  if (IsInWorld()) _isDoEmotion = true;
  if (const auto parts = MyCharacterParts()) parts->PlayVeltrane(animName);
}

void CharacterAction::StopEmotionInWorldScene() {
  if (!_isDoEmotion || !IsInWorld()) return;
  // Cleared so that further calls while walking return early instead of restarting the idle.
  _isDoEmotion = false;
  StartAction(GamePlayerAnimType::IdleAction, -1);
}

void CharacterAction::AnimationCompletehandler(std::string event_parameter) {
  // A looping clip can report its end again, and SetCompletedAnimation may have listed it already.
  // Only the call that adds the end may start the idle.
  const bool wasOver = IsFinishedLastAnimation(kEnd);
  CharacterAnimationBase::AnimationCompletehandler(std::move(event_parameter));
  // The way back to rest begins after the end, so that no frame is long enough to lose a marker.
  const bool hasEnded = !wasOver && IsFinishedLastAnimation(kEnd);
  if (!hasEnded) return;
  isSound = false;
  _isDoEmotion = false;
  MyAnimator()->SetSpeed(DEFAULT_ANIMATION_SPEED);
  emotionController().PlayAction(EmotionScriptData::Kind::Idle, true);
}

void CharacterActionByEvent::Describe(Fields& fields) {
  CharacterAction::Describe(fields);
  OPTIONAL_FIELDS(IsMyPlayer);
}

void CharacterActionByEvent::SetLastPlayAnim(std::string name) {
  m_lastplayingAnim = std::move(name);
  m_currentPlayState = PlayState::None;
}

// The answer is nothing while the state has yet to be seen, true during its first run, and false
// once it has run through or been left. Each call updates what is remembered, so a state that
// comes and goes between two calls stays unseen.
std::optional<bool> CharacterActionByEvent::IsAnimatorPlaying(std::string_view name) {
  const AnimatorState state = CurrentAnimatorInfo();
  if (state.name == (name.empty() ? m_lastplayingAnim : name)) {
    m_currentPlayState = PlayState::Play;
    return state.normalizedTime < 1;
  }
  if (m_currentPlayState == PlayState::None) return std::nullopt;
  m_currentPlayState = PlayState::End;
  return false;
}

}  // namespace quellin
