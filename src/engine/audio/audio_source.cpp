/*
 * Keeps a sound's place by the clock alone: a start time is stored, and whether the sound plays,
 * and how far in it is, are worked out from that when asked. The device's voice only follows, and
 * may be null while the source counts as playing. A new clip or a change of looping goes through
 * `Stop` or `Play`, which replace both, while volume and mute reach the running voice directly.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

namespace quellin {

REGISTER_COMPONENT(AudioSource);

void AudioSource::Describe(Fields& fields) {
  fields.Optional("clip", m_clip);
  fields.Optional("volume", m_volume);
  fields.Optional("mute", m_mute);
  fields.Optional("loop", m_loop);
  fields.Optional("playOnEnable", m_playOnEnable);
}

void AudioSource::SetClip(AssetRef<AudioClip> clip) {
  Stop();
  m_clip = std::move(clip);
}

void AudioSource::Play(float offset) {
  Stop();
  if (!m_clip || m_clip->Length() == 0 || !IsActiveInHierarchy() || !IsEnabled()) return;
  offset = offset > 0 ? std::min(offset, m_clip->Length()) : 0;
  // Set back by the offset: started at 100 s and 2 s in, it holds 98, so `Position` gives 2 at
  // once.
  m_startedAt = Time::RealNow() - offset;
  if (const auto& device = AudioDevice::Current()) m_voice = device->Play(m_clip, offset, m_loop, HeardVolume());
}

void AudioSource::Stop() {
  m_startedAt.reset();
  m_voice.reset();
}

bool AudioSource::IsPlaying() const {
  return m_startedAt && m_clip && (m_loop || Time::RealNow() - *m_startedAt < m_clip->Length());
}

float AudioSource::Position() const {
  return IsPlaying() ? static_cast<float>(std::fmod(Time::RealNow() - *m_startedAt, m_clip->Length())) : 0;
}

void AudioSource::SetVolume(float volume) {
  m_volume = Clamp01(volume);
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  m_mute = mute;
  ApplyVolume();
}

void AudioSource::SetLoop(bool loop) {
  if (loop == m_loop) return;
  // Both are read before `m_loop` changes, as they depend on it: 10 s into looping a 4 s clip, the
  // position is 2, but without the loop it would count as ended.
  const bool wasPlaying = IsPlaying();
  const float position = Position();
  m_loop = loop;
  wasPlaying ? Play(position) : Stop();
}

void AudioSource::OnEnable() {
  if (m_playOnEnable) Play();
}

void AudioSource::ApplyVolume() {
  if (m_voice) m_voice->SetVolume(HeardVolume());
}

}  // namespace quellin
