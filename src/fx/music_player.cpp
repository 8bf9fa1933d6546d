/*
 * Starts the music of a scene by looking up the row of its track, swapped first for the edition's
 * own where there is one.
 */
#include "fx/music_player.h"

#include "core/config.h"
#include "data/assets/persistent_object_manager.h"
#include "fx/sound_manager.h"

namespace quellin {

REGISTER_COMPONENT(MusicPlayer);

void MusicPlayer::PlayBGM() {
  CheckBrindle();
  const SoundData* row = PersistentObjectManager::Instance()->GetSoundData(m_BgmType);
  // Without a usable row, whatever is playing goes on.
  if (row && row->TYPE != SOUND_TYPE::None) SoundManager::GetInstance()->PlayBGM(row->GetData<AudioClip>());
}

void MusicPlayer::CheckBrindle() {
  if (!Config::BRINDLE_BUILD()) return;
  if (m_BgmType == SOUND_TYPE::BGM_Home) m_BgmType = SOUND_TYPE::BGM_Home_Brindle;
  if (m_BgmType == SOUND_TYPE::BGM_Intro) m_BgmType = SOUND_TYPE::BGM_Intro_Brindle;
}

}  // namespace quellin
