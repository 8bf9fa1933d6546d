#include "slots/engine/symbols/slot_audio.h"

#include "engine/assets/asset_store.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace quellin {

void iAudio::Describe(Fields& fields) { OPTIONAL_FIELDS(soundFolder); }

Ref<AudioSource> iAudio::SourceOf(std::string_view key) {
  if (const auto found = m_sources.find(key); found != m_sources.end()) return found->second;
  Ref<AudioSource> source;
  if (const auto clip = Assets().TryLoad<AudioClip>(fmt::format("{}/{}.sound", soundFolder, key))) {
    source = SceneObject::Create(std::string(key), Object())->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetMute(IsMusic(key) ? m_musicMuted : m_effectsMuted);
  }
  m_sources.emplace(std::string(key), source);
  return source;
}

void iAudio::Play(std::string_view key, bool loop) {
  if (const Ref<AudioSource> source = SourceOf(key)) {
    source->SetLoop(loop);
    source->Play();
  }
}

void iAudio::Stop(std::string_view key) {
  if (const auto found = m_sources.find(key); found != m_sources.end() && found->second) found->second->Stop();
}

bool iAudio::IsPlaying(std::string_view key) const {
  const auto found = m_sources.find(key);
  return found != m_sources.end() && found->second && found->second->IsPlaying();
}

void iAudio::SetDivisionMute(bool music, bool effects) {
  m_musicMuted = music;
  m_effectsMuted = effects;
  for (const auto& [key, source] : m_sources) {
    if (source) source->SetMute(IsMusic(key) ? music : effects);
  }
}

void iAudio::PlayMusic(std::string_view key) {
  if (!SourceOf(key)) return;
  StopMusic();
  _curBgmKey = key;
  Play(key, true);
}

void iAudio::StopMusic() {
  if (const auto found = m_sources.find(_curBgmKey); found != m_sources.end() && found->second) found->second->Stop();
}

void iAudio::RePlayMusic() {
  if (!_curBgmKey.empty() && !IsPlayingBGM(_curBgmKey)) PlayMusic(std::string(_curBgmKey));
}

bool iAudio::IsPlayingBGM(std::string_view key) const { return key == _curBgmKey && IsPlaying(key); }

REGISTER_COMPONENT(iAudio);

}  // namespace quellin
