/*
 * Plays music, effects and voices on audio sources, and keeps a volume and a mute for each of the
 * three groups. An effect source moves from the pool to the list of those handed out, and comes
 * back when a later PlayFX or change of effect settings sweeps up what has ended, or when
 * StopAllFx clears the list. Fades run as routines stored by source, so a source's fade has to be
 * stopped before it plays something new.
 */
#include "fx/sound_manager.h"

#include "core/debug.h"
#include "data/assets/persistent_object_manager.h"
#include "engine/animation/fade.h"

namespace quellin {
namespace {

constexpr int kFirstPoolSize = 10;

}  // namespace

REGISTER_COMPONENT(SoundManager);

void SoundManager::Describe(Fields& fields) { REQUIRED_FIELDS(_BGM, _voiceSources, _audioSourcePoolTr); }

void SoundManager::OnCreate() {
  // No effect is out yet, so the effect values are merely stored here; PlayFX puts them on a
  // source when it hands it out.
  SetOption(SoundOptions::Load());
  InitSoundPool();
}

void SoundManager::PlayBGM(AssetRef<AudioClip> clip, bool isLoop) {
  if (!clip) return;
  // Also brings back the full volume, without which music started after a fade would stay as quiet
  // as the fade left it.
  EndFadeOutBGM();
  _BGM->SetMute(m_musicMute);
  _BGM->SetLoop(isLoop);
  _BGM->SetClip(std::move(clip));
  _BGM->Play();
}

void SoundManager::StopBGM() { _BGM->SetClip(nullptr); }

void SoundManager::FadeOutBGM(Seconds duration) { StartFade(_BGM, duration); }

void SoundManager::EndFadeOutBGM() {
  StopBGM();
  StopFade(_BGM);
  _BGM->SetVolume(m_musicVolum);
}

Ref<AudioSource> SoundManager::PlayFX(SOUND_TYPE type, bool loop, float startTime) {
  const SoundData* row = PersistentObjectManager::Instance()->GetSoundData(type);
  return PlayFX(row ? row->GetData<AudioClip>() : nullptr, loop, startTime);
}

Ref<AudioSource> SoundManager::PlayFX(AssetRef<AudioClip> clip, bool loop, float startTime) {
  if (!clip) return nullptr;
  // Sweeping first lets sources that have just ended be used again before the pool has to grow.
  FXSoundCheckPlaying();
  if (!loop) Debug::Log("PlayFXSound : {}", clip->name);
  const Ref<AudioSource> source = _audioSources.emplace_back(NEW());
  // An effect that ends before its fade does goes back to the pool with the fade still running.
  // Left alone, that fade would go on turning down the new sound.
  StopFade(source);
  source->SetActive(true);
  source->SetClip(std::move(clip));
  source->SetMute(m_soundmute);
  source->SetLoop(loop);
  source->SetVolume(m_soundVolum);
  source->Play(loop ? 0 : startTime);
  return source;
}

void SoundManager::PlayFXCallBack(const Callback<void(Ref<AudioSource>)>& callback, SOUND_TYPE type, bool loop) {
  callback(PlayFX(type, loop));
}

void SoundManager::FadeOutFX(Ref<AudioSource> source, Seconds duration) { StartFade(source, duration); }

void SoundManager::EndFadeOutFX(Ref<AudioSource> source) {
  StopFade(source);
  if (source) source->SetVolume(m_soundVolum);
}

void SoundManager::StopAllFx() {
  for (const Ref<AudioSource> source : std::exchange(_audioSources, {})) DELETE(source);
}

Ref<AudioSource> SoundManager::PlayVoice(AssetRef<AudioClip> clip, bool loop) {
  // Between calls the index may rest one past the end. With three channels the turns go 0, 1, 2,
  // and the fourth call finds 3 and starts over at 0.
  if (_voiceindex == std::ssize(_voiceSources)) _voiceindex = 0;
  return PlayVoice(std::move(clip), loop, _voiceindex++);
}

Ref<AudioSource> SoundManager::PlayVoice(AssetRef<AudioClip> clip, bool loop, int channel) {
  if (channel < 0 || channel >= std::ssize(_voiceSources)) return nullptr;
  const Ref<AudioSource> source = _voiceSources[channel];
  source->SetClip(std::move(clip));
  source->SetMute(m_voiceMute);
  source->SetVolume(m_voiceVolum);
  source->SetLoop(loop);
  source->Play();
  return source;
}

Ref<AudioSource> SoundManager::PlayDealerVoiceAsync(VOICE_TYPE voiceType, VoiceDealerType dealerType, bool loop) {
  const auto voice = std::dynamic_pointer_cast<VoiceDealer>(VoicScriptDefault::Of(voiceType));
  return voice ? PlayVoice(voice->GetClipAsync(dealerType), loop) : nullptr;
}

Ref<AudioSource> SoundManager::PlayPlayerVoiceAsync(VOICE_TYPE voiceType, VoicPlayerType playerType, bool loop) {
  const auto voice = std::dynamic_pointer_cast<VoicePlayer>(VoicScriptDefault::Of(voiceType));
  return voice ? PlayVoice(voice->GetClipAsync(playerType), loop) : nullptr;
}

// The value is stored only when there is a music source to take it.
void SoundManager::SetMusicVolum(float volume) {
  if (_BGM) _BGM->SetVolume(m_musicVolum = volume);
}

void SoundManager::SetMusicMute(bool mute) {
  if (_BGM) _BGM->SetMute(m_musicMute = mute);
}

void SoundManager::SetSoundVolum(float volume) {
  // Has to come before the new volume is set: a loop that has faded to 0 would otherwise become
  // audible again and no longer count as over.
  FXSoundCheckPlaying();
  for (const Ref<AudioSource> source : _audioSources) source->SetVolume(volume);
  m_soundVolum = volume;
}

void SoundManager::SetSoundMute(bool mute) {
  FXSoundCheckPlaying();
  for (const Ref<AudioSource> source : _audioSources) source->SetMute(mute);
  m_soundmute = mute;
}

void SoundManager::SetVoiceVolum(float volume) {
  for (const Ref<AudioSource> source : _voiceSources) source->SetVolume(volume);
  m_voiceVolum = volume;
}

void SoundManager::SetVoiceMute(bool mute) {
  for (const Ref<AudioSource> source : _voiceSources) source->SetMute(mute);
  m_voiceMute = mute;
}

void SoundManager::SetOption(const SoundOptions& option) {
  SetMusicVolum(option.musicValue);
  SetMusicMute(!option.musicToggle);
  SetSoundVolum(option.soundValue);
  SetSoundMute(!option.soundToggle);
  SetVoiceVolum(option.voiceValue);
  SetVoiceMute(!option.voiceToggle);
}

void SoundManager::InitSoundPool() {
  for (int i = 0; i < kFirstPoolSize; ++i) _audioSourcePool.push_back(CreateEffectSource());
}

Ref<AudioSource> SoundManager::CreateEffectSource() {
  const std::string name = fmt::format("Effect_{}", _audioSourcePoolCount++);
  return SceneObject::Create(name, _audioSourcePoolTr)->AddComponent<AudioSource>();
}

Ref<AudioSource> SoundManager::NEW() {
  if (_audioSourcePool.empty()) return CreateEffectSource();
  // Taken from the front while DELETE adds at the back, so the source that has been idle longest
  // is used next.
  const Ref<AudioSource> source = _audioSourcePool.front();
  _audioSourcePool.pop_front();
  return source;
}

// The caller must also take the source off _audioSources, or it would be in use and idle at once.
void SoundManager::DELETE(Ref<AudioSource> source) {
  source->SetActive(false);
  _audioSourcePool.push_back(source);
}

void SoundManager::FXSoundCheckPlaying() {
  std::erase_if(_audioSources, [this](Ref<AudioSource> source) {
    // A loop never ends by itself, so volume 0 stands for its end, whether a fade or SetSoundVolum
    // brought it there.
    const bool isOver = !source->IsPlaying() || (source->Loops() && source->Volume() == 0);
    if (isOver) DELETE(source);
    return isOver;
  });
}

void SoundManager::StartFade(Ref<AudioSource> source, Seconds duration) {
  if (source) Restart(m_fades[source], FadeOut(source, duration));
}

void SoundManager::StopFade(Ref<AudioSource> source) {
  if (const auto fade = m_fades.extract(source)) fade.mapped().Stop();
}

// The volume falls in a straight line from where it stood at the start: from 0.8 over 2 seconds,
// it is 0.8 * (1 - 0.25) = 0.6 after half a second. Once the time is up it is set to 0, and the
// step after that ends the routine. A duration of 0 goes straight to 0 without dividing.
Routine SoundManager::FadeOut(Ref<AudioSource> source, Seconds duration) {
  const float initial = source->Volume();
  co_await SteppedWhile([source, initial, duration](float gone) {
    if (!source || source->Volume() <= 0) return false;
    source->SetVolume(gone < duration.value ? initial * static_cast<float>(1 - gone / duration.value) : 0);
    return true;
  });
}

}  // namespace quellin
