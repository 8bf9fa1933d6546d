#pragma once

#include <deque>
#include <map>

#include "engine/audio/audio_source.h"
#include "fx/sound_options.h"
#include "fx/voice_scripts.h"
#include "ui/singleton_manager_object.h"

namespace quellin {

// Makes all sound outside the slot machines: one channel of music, a pool of effects and a few channels of voices, at
// the player's volumes. A source that it hands out is the caller's to adjust only while it plays. Whatever the names
// say, every call finishes at once.
class SoundManager final : public SingletonManagerObject<SoundManager> {
 public:
  static constexpr ResourceType LoadResourceType = ResourceType::SoundManager;

  void Describe(Fields& fields) override;

  // From the start, even when it is playing already. Nothing without a clip.
  void PlayBGM(AssetRef<AudioClip> clip, bool isLoop = true);
  void StopBGM();
  // The music plays on at volume 0.
  void FadeOutBGM(Seconds duration = 1s);
  // Stops the music and its fade.
  void EndFadeOutBGM();
  bool IsCompleteFadeSoundBGM() const { return IsCompleteFadeSound(_BGM); }

  // A loop ignores `startTime`. Without a clip nothing plays, and the result is empty.
  Ref<AudioSource> PlayFX(SOUND_TYPE type, bool loop = false, float startTime = 0);
  Ref<AudioSource> PlayFX(AssetRef<AudioClip> clip, bool loop = false, float startTime = 0);
  // Quiet where there is no sound manager, as in a scene tried on its own, and while the client quits.
  static void PlayFXIfAny(SOUND_TYPE type) {
    if (IsCreateInstance()) Instance()->PlayFX(type);
  }
  void PlayFXAsync(SOUND_TYPE type, bool loop = false, float startTime = 0) { PlayFX(type, loop, startTime); }
  Ref<AudioSource> GetPlayFXAsync(SOUND_TYPE type, bool loop = false) { return PlayFX(type, loop); }
  void PlayFXCallBack(const Callback<void(Ref<AudioSource>)>& callback, SOUND_TYPE type, bool loop = false);
  void FadeOutFX(Ref<AudioSource> source, Seconds duration = 1s);
  // Stops the source's fade and gives it back its volume.
  void EndFadeOutFX(Ref<AudioSource> source);
  static bool IsCompleteFadeSound(Ref<AudioSource> source) { return !source || source->Volume() == 0; }
  void StopAllFx();

  // On the next channel in turn, cutting off what that was saying, also when there is no clip.
  Ref<AudioSource> PlayVoice(AssetRef<AudioClip> clip, bool loop = false);
  // Empty for a channel that does not exist.
  Ref<AudioSource> PlayVoice(AssetRef<AudioClip> clip, bool loop, int channel);
  // Empty when the voice type is not a dealer's, or not a player's.
  Ref<AudioSource> PlayDealerVoiceAsync(VOICE_TYPE voiceType, VoiceDealerType dealerType, bool loop = false);
  Ref<AudioSource> PlayPlayerVoiceAsync(VOICE_TYPE voiceType, VoicPlayerType playerType, bool loop = false);

  void SetMusicVolum(float volume);
  void SetMusicMute(bool mute);
  void SetSoundVolum(float volume);
  void SetSoundMute(bool mute);
  void SetVoiceVolum(float volume);
  void SetVoiceMute(bool mute);
  void SetOption(const SoundOptions& option);

 private:
  void OnCreate() override;

  void InitSoundPool();
  Ref<AudioSource> CreateEffectSource();
  // Takes an idle source out of the pool, and puts one back.
  Ref<AudioSource> NEW();
  void DELETE(Ref<AudioSource> source);
  // Takes back the sources that have ended or that loop in silence.
  void FXSoundCheckPlaying();

  void StartFade(Ref<AudioSource> source, Seconds duration);
  void StopFade(Ref<AudioSource> source);
  Routine FadeOut(Ref<AudioSource> source, Seconds duration);

  Ref<AudioSource> _BGM;
  std::vector<Ref<AudioSource>> _voiceSources;
  Ref<SceneObject> _audioSourcePoolTr;

  // Handed out, and idle.
  std::vector<Ref<AudioSource>> _audioSources;
  std::deque<Ref<AudioSource>> _audioSourcePool;
  int _audioSourcePoolCount = 0;
  int _voiceindex = 0;
  // At most one for each source, so that none outlasts its sound and silences the next.
  std::map<Ref<AudioSource>, Routine> m_fades;

  float m_musicVolum = 0, m_soundVolum = 0, m_voiceVolum = 0;
  bool m_musicMute = false, m_soundmute = false, m_voiceMute = false;
};

}  // namespace quellin
