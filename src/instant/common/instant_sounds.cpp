/*
 * Plays an effect only when a sound manager instance already exists.
 */
#include "instant/common/instant_sounds.h"

#include "fx/sound_manager.h"

namespace quellin {

void PlayInstantSound(SOUND_TYPE sound) {
  if (SoundManager::IsCreateInstance()) SoundManager::Instance()->PlayFX(sound);
}

}  // namespace quellin
