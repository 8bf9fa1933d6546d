/*
 * Opening the screen requests its music by callback, and closing it is handed to the game master's
 * back-key action.
 */
#include "tables/holdem/canvas/holdem_pub_canvas.h"

#include "app/game_master.h"
#include "data/assets/persistent_object_manager.h"
#include "engine/audio/audio_clip.h"
#include "fx/sound_manager.h"

namespace quellin {

REGISTER_COMPONENT(UI_HoldemPubCanvas);

void UI_HoldemPubCanvas::StartGameSequence(const Parameters&) {
  // Without data for this track, no clip is requested and the screen opens all the same.
  if (const SoundData* sound = PersistentObjectManager::Instance()->GetSoundData(SOUND_TYPE::BGM_Indoor)) {
    sound->GetAudioClipCallback<AudioClip>(
        {this, [](AssetRef<AudioClip> clip) { SoundManager::GetInstance()->PlayBGM(clip, true); }});
  }
}

void UI_HoldemPubCanvas::Close() { GameMaster::Instance()->ActionAndroidBackKey(); }

}  // namespace quellin
