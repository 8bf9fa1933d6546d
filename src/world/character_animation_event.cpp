/*
 * Plays the emotes that the server sends for avatars in the world. Each receiver listens from
 * `OnStart` to `OnDestroy`; for an emote it finds the avatar by its key, checks that the emote is
 * its own to play, and has the avatar play the animation and perhaps a voice.
 */
#include "world/character_animation_event.h"

#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "core/debug.h"
#include "data/csv/emotion_scripts.h"
#include "data/json/animation_tables.h"
#include "net/nats/nats_executer.h"
#include "world/character_ground.h"
#include "world/character_nav.h"
#include "world/meta_executer.h"

namespace quellin {

REGISTER_COMPONENT(CharacterAnimationEvent);

// Null while the program quits, which is why each user here checks it.
Ref<GameMaster> CharacterAnimationEvent::m_gameMaster() const { return GameMaster::InstanceUnlessQuitting(); }

Ref<CharacterAction> CharacterAnimationEvent::m_action() const {
  const auto master = m_gameMaster();
  return master && master->playerParts ? Ref<CharacterAction>(master->playerParts->action) : nullptr;
}

void CharacterAnimationEvent::OnStart() {
  if (const auto master = m_gameMaster(); master && master->natsExecuter)
    master->natsExecuter->RecvEmotionInfoAction.Add(this, &CharacterAnimationEvent::WorldCharacterEmotion);
}

void CharacterAnimationEvent::OnDestroy() {
  if (const auto master = m_gameMaster(); master && master->natsExecuter)
    master->natsExecuter->RecvEmotionInfoAction.Remove(this, &CharacterAnimationEvent::WorldCharacterEmotion);
}

Ref<CharacterNav> CharacterAnimationEvent::FindCharacter(const std::string& key) const {
  const auto master = m_gameMaster();
  if (!master) return nullptr;
  // The player's own avatar is reached through the game master; any other key is looked up in the
  // character ground. The result is null while either is not there.
  if (key == MetaExecuter::nickname64()) return master->playerParts ? master->playerParts->action : nullptr;
  return master->characterGround ? master->characterGround->GetPlayerNav(key) : nullptr;
}

void CharacterAnimationEvent::WorldCharacterEmotion(const EmotionInfo& info) {
  // A receiver on an inactive object stays subscribed, so it has to turn emotes away itself.
  if (!IsActiveInHierarchy()) return;
  const Ref<CharacterNav> character = FindCharacter(info.n64);
  if (!character)
    return Debug::Log("<color=#ff0000>WorldEmotionError</color> || Not Found Player || id = {}", info.n64);
  // Every receiver hears every emote: the avatar's own plays it, and a receiver of the scene only for an avatar
  // without one.
  if (const auto own = character->GetComponent<CharacterAnimationEvent>(); own && own.Get() != this) return;

  const auto* row = WorldPlayerAnim_Table::Instance()->GetAnimProperty(GamePlayerAnimType::WorldAct);
  // Without a row for world acts, no emote or sound is played; the avatar only gets its animation
  // marked as completed with 0.
  if (!row) return character->SetCompletedAnimation(0);
  const EmotionScriptData* emotion =
      GetScript<EmotionScript>()->GET(EmotionScriptData::Kind::WorldAct, info.emotionIndex);
  // An index that the emotion table does not know is dropped before anything plays.
  if (!emotion) return;
  character->DoEmotion(WorldPlayerAnim_Table::Instance()->GetAnimName(GamePlayerAnimType::WorldAct, info.emotionIndex));
  // An emotion of type `None` moves the avatar without a voice.
  if (emotion->type != EmotionScriptData::Type::None) character->PlaySound(emotion->VoiceType());
}

}  // namespace quellin
