/*
 * Places an avatar with its navigation agent switched off during the move, and sets up its voice.
 */
#include "avatar/character_nav.h"

#include "engine/base/not_yet.h"
#include "engine/navigation/nav_agent.h"
#include "fx/sound_player.h"

namespace quellin {

REGISTER_COMPONENT(CharacterNav);

void CharacterNav::SetPosition(Vec3 position, float rotation) {
  SetMovable(false);
  Object()->SetPosition(position);
  Object()->SetEuler({0, rotation, 0});
  // The agent ends up on, whatever it was before, so `SetAction` has to call `SetMovable` after
  // this to keep a seated avatar still.
  SetMovable(true);
}

void CharacterNav::SetMovable(bool movable) {
  if (const auto agent = GetComponent<NavAgent>()) agent->SetEnabled(movable);
}

void CharacterNav::SetSoundPack(VOICE_TYPE type, int voicepackID) {
  const auto voice = GetComponentInObject<SoundPlayer>();
  voice->SetVoiceType(type);
  voice->VoicePackID = voicepackID;
  voice->SetSoundPack(voicepackID, type == VOICE_TYPE::PLAYER_M_0 ? Gender::Man : Gender::Woman);
}

void CharacterNav::BecomeWorldPlayer() { NotYet("CharacterNav::BecomeWorldPlayer"); }

}  // namespace quellin
