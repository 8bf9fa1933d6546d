/*
 * Plays a seated player's actions and remembers the last accepted type and index, against which
 * the animation table checks the next one. PlayerLastAction replays that remembered pair. The rest
 * makes card objects for the seat, matches a table to its room levels, lists its chairs and turns
 * a clip event into a sound.
 */
#include "tables/common/seats/base_player.h"

#include <algorithm>

#include "avatar/animation/character_action.h"
#include "avatar/animation/emotion_controller.h"
#include "avatar/character_parts.h"
#include "core/debug.h"
#include "data/assets/resource_table.h"
#include "data/json/animation_tables.h"
#include "world/input/player_raycast.h"

namespace quellin {

REGISTER_COMPONENT(BasePlayer);
REGISTER_COMPONENT(IngameTableAndChair);
REGISTER_COMPONENT(CharacterTableAnimationEvent);

void BasePlayer::Describe(Fields& fields) { OPTIONAL_FIELDS(PosIndex, _playerCollider); }

Ref<CharacterParts> BasePlayer::_Parts() const { return m_actionObject ? m_actionObject->MyCharacterParts() : nullptr; }

float BasePlayer::PlayerStartAction(GamePlayerAnimType type, int index, bool isSound) {
  if (!m_actionObject) return 0;
  const GamePlayerAnim_Property* row = nullptr;
  const bool isAllowed = GamePlayerAnim_Table::Instance()->GetAnimProperty(type, m_lastAnimType, row);
  // This must come before the update below, because the character needs the previous type. It is
  // called even when the table refuses the action; only the remembering depends on isAllowed.
  const float length = m_actionObject->PlayerStartAction(type, m_lastAnimType, index, isSound);
  // The card's own opening is played between two actions, and the one before it carries on afterwards.
  if (isAllowed && row && (*row)[index] && row->TYPE != GamePlayerAnimType::Table_OpenTheCard_Baccara) {
    m_lastAnimType = row->TYPE;
    m_lastAnimIndex = index;
  }
  return length;
}

void BasePlayer::PlayerLastAction() {
  Debug::Log("PlayerLastAction:{}", EnumName(m_lastAnimType));
  // Takes the usual path, so the table is asked whether the type may follow itself.
  PlayerStartAction(m_lastAnimType, m_lastAnimIndex, true);
}

void BasePlayer::PlayerIdleSetting(int index) {
  if (!m_actionObject || !GamePlayerAnim_Table::Instance()->GetAnimProperty(GamePlayerAnimType::Idle)) return;
  m_actionObject->emotionController().PlayerIdleEmotionSet(index);
}

Wait BasePlayer::IsFinishedLastAnimation(int index) const {
  // The lambda holds its own reference to the character, so the wait stays with that one even if
  // SetPlayer gives the seat another.
  return Until([player = m_actionObject, index] { return !player || player->IsFinishedLastAnimation(index); });
}

void BasePlayer::PlaySound(VoicPlayerType type, Seconds audioDelaySec) {
  Debug::Log("PlaySound:Sound: {}", EnumName(type));
  // The character's isSound flag can mute this call; PlayDirectSound ignores the flag. The log
  // line appears either way.
  if (m_actionObject && m_actionObject->isSound) m_actionObject->PlaySound(type, audioDelaySec);
}

void BasePlayer::PlayDirectSound(VoicPlayerType type, Seconds delay) {
  Debug::Log("PlaySound:Sound: {}", EnumName(type));
  if (m_actionObject) m_actionObject->PlaySound(type, delay);
}

void BasePlayer::PlayerStartActionTime(float time) {
  if (m_actionObject) m_actionObject->StartActionTime(time);
}

void BasePlayer::SetActionSpeed(float speed) {
  if (!m_actionObject) return;
  m_actionObject->SetAmimationSpeed(speed);
  m_actionObject->emotionController().SetAmimationSpeed(speed);
}

Ref<SceneObject> BasePlayer::NewCard(Ref<SceneObject> cardroot, Vec3 localpos, Quat localqut) {
  const Ref<SceneObject> card =
      ResourceData_ScriptableTable::Instance()->LoadResourcesAsync(ResourceType::CardObject, cardroot);
  // GetCardControlAsync passes this null on to its caller.
  if (!card) return nullptr;
  card->SetLocalRotation(localqut);
  card->SetLocalPosition(localpos);
  return card;
}

// IngameTableAndChair

int IngameTableAndChair::LevelGroup(int level) {
  using L = INFO::ROOM_LEVEL;
  // The result is always one of three START levels, so a table whose m_gameLevel is a READY level
  // never matches in IsSameLevel.
  if (level == ToInt(L::READY_3) || level == ToInt(L::START_3)) return ToInt(L::START_3);
  if (level == ToInt(L::READY_4) || level == ToInt(L::START_4)) return ToInt(L::START_4);
  return ToInt(L::START_1);
}

const std::vector<Ref<BaseChair>>& IngameTableAndChair::Chairs() {
  if (m_found) return m_chairs;
  // Set before the search so that an empty result is kept too. Chairs added afterwards are not
  // picked up.
  m_found = true;
  m_chairs = Object()->GetComponentsInChildren<BaseChair>(Inactive::Include);
  // Text order puts a name ending in 10 before the same name ending in 2, so numbered chairs need
  // leading zeros to sort by number.
  std::ranges::sort(m_chairs, {}, [](const Ref<BaseChair>& chair) { return chair->Object()->Name(); });
  return m_chairs;
}

// CharacterTableAnimationEvent

void CharacterTableAnimationEvent::OnCreate() { action = GetComponent<CharacterAction>(); }

void CharacterTableAnimationEvent::SoundCrash() {
  if (action) action->PlaySound(VoicPlayerType::Check);
}

}  // namespace quellin
